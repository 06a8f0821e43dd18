// The pick lists of the payable invoice entry: the selector of Inquire and
// Modify (every invoice, posted or not, whose document line is open or in
// history) and the delete list (unposted invoices whose document line is
// their only open line), both newest first and for the connected company
// only; their five sorts; the selector's 80-character result; and the
// delete of the ticked invoices with their vehicle cost lines as one unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One row of a list (`oGrid`).
struct InvoicePickRow {
    bool ticked = false;           // chk (delete list)
    std::string supplier;          // su101; blank when the supplier is not on file
    std::string name;              // su102; blank likewise
    std::string registerSupplier;  // pa301 as the register holds it
    std::string control;           // pa302
    Date date;                     // pa303
    Decimal total;                 // pa309, negative for a credit note
    std::string currency;          // pa310
    std::string reference;         // pa109 of the document line, or pa209 in history
    long long registerRecno = 0;   // recnum_pa3
    long long historyRecno = 0;    // recnum_pa2: 0 when the line is open
    long long openRecno = 0;       // recnum_pa1: 0 when paid off
    std::string posted;            // pa322

    friend bool operator==(const InvoicePickRow&, const InvoicePickRow&) = default;
};

enum class InvoicePickList { Selector, Delete };

// The whole list as the screen opens: the company's live register rows
// from the newest to the oldest, void placeholders left out; the selector
// leaves out a row whose document line is in neither `pa001` nor `pa002`,
// the delete list a posted row and a row whose document is not open with
// exactly its line "  0".
std::vector<InvoicePickRow> invoicePickRows(db::Session& session, std::string_view company,
                                            InvoicePickList list);

// The same list a window at a time, as the screens read it: the register
// is read by record number from a row (newest first), each row's supplier
// and lines found by their keys, so the cost follows the rows given, not
// the size of the register. `afterRecno` / `beforeRecno` name a register
// row (0: from the newest / from the oldest); rows come nearest first,
// fewer than `n` where the list ends.
std::vector<InvoicePickRow> invoicePickRowsAfter(db::Session& session, std::string_view company,
                                                 InvoicePickList list, long long afterRecno, int n);
std::vector<InvoicePickRow> invoicePickRowsBefore(db::Session& session, std::string_view company,
                                                  InvoicePickList list, long long beforeRecno,
                                                  int n);

// "BY AMOUNT", "BY INVOICE NO.", "BY DATE", "BY SUPPLIER NAME", "BY REF NO.".
enum class InvoicePickSort { Amount, Control, Date, Name, Reference };
// Orders the rows ascending by the column, equal values keeping their order.
void sortInvoicePickRows(std::vector<InvoicePickRow>& rows, InvoicePickSort sort);

// The selector's result: the register, history and open record numbers
// right-aligned in 10 characters each, the supplier code in 5 and the name
// in 45; for no row, three zeros and blanks.
std::string invoiceSelectorResult(const InvoicePickRow* row);
// "Invoice Entry - " and the mode, "Inquire" when none is given.
std::string invoiceSelectorCaption(std::string_view mode);

// What a picked result names.
struct InvoicePick {
    long long registerRecno = 0;
    long long historyRecno = 0;
    long long openRecno = 0;
    std::string supplier;  // trimmed; blank for a supplier no longer on file
    std::string name;      // trimmed
};
// Characters 1-10, 11-20 and 21-30 as numbers (0 for what is none), 31-35
// and 36-80 trimmed.
InvoicePick parseInvoicePick(std::string_view result);

// The delete of the ticked rows as one unit of work holding the company
// database's write lock, so no payment or posting writes between what it
// reads and what it removes. Each ticked register row is read again under
// its lock and removed only while it is still the company's row of that
// supplier and control number, unposted, not void, and its document's only
// open line is "  0"; that line goes too (without a copy in history), then
// the invoice's cost lines: the `ve002` lines whose control number `ve208`
// and supplier `ve204` are the invoice's, each lowering its vehicle's
// `ve126` by its amount under the vehicle's lock, and likewise the `ve003`
// lines (`ve308`, `ve304`) without a total. Counter "011", `ve115`, `cu1a4`,
// the receivables and the purchase-order marks are left as they are.
// Rows changed since the list was built stay and are named in `kept`.
struct InvoiceDeleteResult {
    std::vector<std::string> deleted;  // control numbers removed
    std::vector<std::string> kept;     // ticked but changed since the list was built
    bool refresh = false;              // lrefresh: some row was ticked
};
InvoiceDeleteResult deletePickedPayables(db::Session& session, std::string_view company,
                                         std::string_view vehicleInventory,
                                         const std::vector<InvoicePickRow>& rows);

// The message naming the invoices a delete kept.
std::string keptPayablesMessage(const std::vector<std::string>& kept);

}  // namespace torq::payables
