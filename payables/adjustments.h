// Payment adjustments and discounts `pa006`: the adjustment screen's
// supplier boxes, its open-item list with the ageing, the Save of an
// adjustment with its direct posting, and the posting lines of a `pa006`
// row, which the adjustments journal shares. Signs: as the `pa001` line, so
// a negative amount lowers what is owed to the supplier.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/adjustment_entry.h"
#include "ledger/adjustment_rows.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The connected company and user as the adjustment routines need them.
struct AdjustmentCompany {
    std::string code;              // gcdealercode
    std::string userId;            // gcid
    std::string dealerType;        // gcdealertype
    std::string vehicleInventory;  // gcvehicleinventory
};

// --- the supplier ---------------------------------------------------------------

struct AdjustmentSupplier {
    std::string code;       // su101
    std::string name;       // su102, trimmed
    std::string address;    // su103, su105, su106 joined by ", ", three blanks, su108
    std::string telephone;  // su109
    std::string fax;        // su110
    // The five lines of a transfer target: name; su103 + " " + su104; su105
    // + ", " + su106 + three blanks + su108; "TEL: " su109 + three blanks +
    // "FAX: " su110; "E-MAIL: " su112.
    std::string info[5];
};

// The supplier `code` of the company; none when it is not in su001.
std::optional<AdjustmentSupplier> adjustment_supplier(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view code);

// --- the open-item list ---------------------------------------------------------

// One row of the list CURRENT.
struct AdjustmentListRow {
    long long recno = 0;  // of the pa001 line: where a window reads on from
    std::string invoice;  // on an invoice's first row only
    std::string transtype;
    Date transdate;
    Date paymentdate;        // "INV" and "D/N": the discount date, else the due date
    std::string discount;    // "2.00", or blank
    std::string transmemo;   // pa109 on the document line, pa108 on later lines
    std::string amount;      // "    100.00  ", "     25.00CR"
    std::string currencycd;  // "CAN$", four blanks without a code
    std::string remarks;
    std::string pa101, pa102, pa103;  // the hidden key
};

using ledger::AdjustmentAgeing;

struct AdjustmentList {
    std::vector<AdjustmentListRow> rows;  // key order: control number, then line
    AdjustmentAgeing ageing;              // each invoice aged whole by its earliest line
};

// The supplier's open lines; an unknown or empty supplier gives none.
AdjustmentList adjustment_open_items(db::Session& session, std::string_view company,
                                     std::string_view supplier, Date today);
// The list a window at a time: up to `n` rows after the line at record
// number `from` in key order (0: from the first), or before it (0: from the
// last), nearest first, each read from the index whatever lies before it. A
// row's control number shows as in the whole list. A `from` of another
// supplier, or a line gone meanwhile, ends the window.
std::vector<AdjustmentListRow> adjustment_open_items_after(db::Session& session,
                                                           std::string_view company,
                                                           std::string_view supplier,
                                                           long long from, int n);
std::vector<AdjustmentListRow> adjustment_open_items_before(db::Session& session,
                                                            std::string_view company,
                                                            std::string_view supplier,
                                                            long long from, int n);
// The list's ageing alone, read through the supplier's lines in key order.
AdjustmentAgeing adjustment_ageing(db::Session& session, std::string_view company,
                                   std::string_view supplier, Date today);

// The list's texts of one line, for the list and its tests.
std::string adjustmentDiscountText(const Decimal& percent, const Decimal& discountAmount,
                                   const Decimal& amount, const Decimal& taxes);
std::string adjustmentAmountText(std::string_view type, const Decimal& amount);
std::string adjustmentCurrencyText(std::string_view currency);

// --- the Save -------------------------------------------------------------------

struct AdjustmentEntry {
    std::string supplier;
    std::string invoice;  // the control number
    Date date;
    Decimal amount;
    std::string currency;
    std::string remark;  // up to 30 characters
    std::string glCode;  // "G/L Code": blank takes gl521
    int period = 1;      // the screen's spinner
    bool previousYear = false;
};

// The ledger's outcome of a Save, shared with the other adjustment screen.
using ledger::AdjustmentSaveResult;

// The Save as one unit of work: the closed-period test of the spinner's
// period (the previous year's flags with its box), the lock tests of the
// offset account (the G/L code, else gl521) and of gl523, the date window,
// the invoice's lines read again (an invoice no longer open is refused) and
// the amount rule against that balance; then the pa006 row, the "ADJ" line,
// the move to history at a zero balance, batch number "002" and, with the
// integration usable (de1g9, gl521, gl523, gl502), the blank accounts filled
// from gl523/gl521 and the two lines posted. Without the integration the
// adjustment stays recorded unposted, with the integration message. Any
// refusal, a posting refused (an account missing from the chart) and any
// error leave nothing written. Throws PayableError for input wider than its
// field.
AdjustmentSaveResult save_adjustment(db::Session& session, const AdjustmentCompany& company,
                                     const AdjustmentEntry& entry, Date today = Date::today());

// --- the posting lines ------------------------------------------------------------

// One row of pa006: `party` the supplier, `controlAccount` pa607 (blank
// while unposted), `offsetAccount` pa608 (the chosen G/L code, else blank
// until posted).
using ledger::AdjustmentRow;
// The table's columns and the defaults of its accounts (gl523, gl521).
const ledger::AdjustmentTable& paymentAdjustments();

// The entry lines of rows: per row with an amount other than 0.00 one line,
// the offset account with + amount and the control account with - amount,
// dated with the row's date, type "ADJ", described by the supplier's name +
// " - " + control number, or "{code} - " + control number for a supplier
// not in su001. `names` holds the suppliers' names by code; a code missing
// from it is a supplier not found.
std::vector<ledger::EntryLine> adjustment_entry_lines(
    const std::map<std::string, std::string>& names, const std::vector<AdjustmentRow>& rows);

// The names of the suppliers of `rows` (su101 -> su102 trimmed), the
// company's suppliers sought on their key together: a few rows read a few
// suppliers, never the whole supplier file.
std::map<std::string, std::string> supplier_names(db::Session& session, std::string_view company,
                                                  const std::vector<AdjustmentRow>& rows);

// The rows of the company in table order with a record number up to `bound`
// (0: all), dated `from` to `to` when both are given (else of any date),
// read in one statement.
std::vector<AdjustmentRow> adjustment_rows(db::Session& session, std::string_view company,
                                           long long bound = 0, Date from = {}, Date to = {});

}  // namespace torq::payables
