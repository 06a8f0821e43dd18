// The invoice pick lists of the invoice entry: the delete list (unposted
// invoices whose document line is their only open line) and the selector
// (every invoice), both newest first and for the connected company only;
// their five sorts; the delete of the ticked invoices as one unit; the
// selector's 107-character result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// One row of a list (`oGrid`).
struct PickRow {
    bool ticked = false;          // chk
    std::string vin;              // the customer's VIN, or its number; empty when not found
    std::string name;             // custname, by the list's name rule, cut to its width
    std::string document;         // ar302
    Date date;                    // ar303
    Decimal total;                // ar309, negative for a credit note
    std::string currency;         // ar310
    std::string reference;        // ar109 of the document line, or ar209 in history
    long long registerRecno = 0;  // recnum_ar3
    long long historyRecno = 0;   // recnum_ar2 (selector only)
    long long openRecno = 0;      // recnum_ar1
    std::string salesperson;      // ar324 (delete list)
    std::string customer;         // custno: cu1d9, or ar301 when not found (selector)
    std::string posted;           // ar322 (selector)
};

enum class PickList { Delete, Selector };

// The rows of a list, as the screen opens: the company's live register
// rows from the newest to the oldest, void placeholders left out; the
// delete list also leaves out posted rows and rows whose document is not
// open with exactly its line "  0".
std::vector<PickRow> pickRows(db::Session& session, std::string_view company, PickList list);

// The same list a window at a time, as the screens read it: each call reads
// the register by record number from a row (newest first) and looks up each
// row's customer and lines by their keys, so its cost follows the rows it
// gives, not the size of the register. The delete list reads only the
// register rows of the company's open document lines ("  0", through
// AR001L): its cost follows the company's open documents, however few of
// the register's rows it keeps. `afterRecno` / `beforeRecno` name a
// register row of the list (0: from the newest / from the oldest); the rows
// come nearest first, fewer than `n` where the list ends. A row removed
// meanwhile is still a valid place to read on from.
std::vector<PickRow> pickRowsAfter(db::Session& session, std::string_view company, PickList list,
                                   long long afterRecno, int n);
std::vector<PickRow> pickRowsBefore(db::Session& session, std::string_view company, PickList list,
                                    long long beforeRecno, int n);
// The number of the selector's rows, by one count query over the register
// (its grid asks it once the first screenful shows); nullopt for the delete
// list, whose rows each need their document's lines (a screen counts it by
// reading on).
std::optional<long long> pickRowCount(db::Session& session, std::string_view company,
                                      PickList list);

// The sort boxes: "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY CUSTOMER
// NAME", "BY REF NO.".
enum class PickSort { Amount, Document, Date, Name, Reference };
// Orders the rows ascending by the column, equal values keeping their order.
void sortPickRows(std::vector<PickRow>& rows, PickSort sort);

// Whether an index of the register gives the sort's order (by date, by
// invoice number). Such a sorted list is read a window at a time through
// that index, like the list in the register's order: the rows after (or
// before) `row`, a row of the sorted list (null: from the first or from the
// last row), nearest first, fewer than `n` where the list ends. The rows
// and their order are those sortPickRows gives the whole list: ascending
// by the column, equal values newest first. Another sort gives no rows.
bool pickSortIndexed(PickSort sort);
std::vector<PickRow> pickRowsSortedAfter(db::Session& session, std::string_view company,
                                         PickList list, PickSort sort, const PickRow* after, int n);
std::vector<PickRow> pickRowsSortedBefore(db::Session& session, std::string_view company,
                                          PickList list, PickSort sort, const PickRow* before,
                                          int n);

// The delete of the ticked rows, as one unit of work: each register row is
// re-read under its lock and removed only while it is still the company's,
// unposted, not void and its document's only open line is "  0"; then that
// line and the commission record (salesperson + invoice + "  1") go too. A
// removed row first gets a blank company code, then is deleted. Rows that
// changed meanwhile stay and are named in `kept`.
struct PickDeleteResult {
    std::vector<std::string> deleted;  // invoice numbers removed
    std::vector<std::string> kept;     // ticked but changed since the list was built
};
PickDeleteResult deletePickedInvoices(db::Session& session, std::string_view company,
                                      const std::vector<PickRow>& rows);

// The message naming the invoices a delete kept.
std::string keptInvoicesMessage(const std::vector<std::string>& kept);

// The selector's result: the three record numbers right-aligned in 10
// characters, the customer number in 17 and the name in 60; for no row,
// three zeros and blanks.
std::string selectorResult(const PickRow* row);

// The caption of the selector: "Invoice Entry - " + a blank + the mode,
// "Inquire" when none is given.
std::string selectorCaption(std::string_view mode);

}  // namespace torq::receivables
