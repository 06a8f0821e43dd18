// The payables by invoice number (misc/pa200): the company's open items
// aged against today line by line into the ticked buckets (`pa210`
// summary, `pa200` detail), or every open and history line of a date range
// with the warranty contract of the vehicle deal a line concerns (`pa220`
// or a spreadsheet file). Reads only, without locks.
#pragma once

#include <string>
#include <vector>

#include "ledger/ageing.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One row of `DETAIL_RPT` or `INVOICE_RPT`.
struct PayableReportRow {
    std::string vin;  // the supplier code
    std::string invoice;
    long long seqno = 0;
    std::string transtype;
    Date transdate, paymentdate;
    std::string discount, transmemo, amount, currencycd, remarks;
    // By invoice number: "(code) name", or "Customer Undefined..." for a
    // supplier missing from the master. By transaction: empty.
    std::string custname;
    // By transaction: "(code) name", empty for a missing supplier.
    std::string suppliername;
    std::string s_amount;    // by invoice number: the invoice's balance (balanceText)
    std::string contractno;  // by transaction: the deal's warranty contract, or empty
    friend bool operator==(const PayableReportRow&, const PayableReportRow&) = default;
};

// The supplier as the listings show it: "(" + the trimmed code + ") " + the
// trimmed name, cut at 45 characters.
std::string supplierDisplayText(const std::string& code, const std::string& name);

// The ageing by invoice number, by control number and line: the open
// items of `company` walked in key order; an "INV", "C/N", "O/A" or "D/N"
// line takes a decision (listed when its own age against `today` falls in
// a ticked bucket and its invoice's open lines do not sum to 0.00), every
// other line follows the last decision before it (listed when there is
// none yet) and shows the balance of the last decision's invoice (0.00
// after a change of supplier). With `summary`, one row per control number:
// its first listed line's, with an empty amount text.
std::vector<PayableReportRow> payablesByInvoice(db::Session& session, const std::string& company,
                                                const ledger::BucketSwitches& buckets, Date today,
                                                bool summary);

enum class PayableTransactionOrder { Date, Supplier, InvoiceNo };

// The open lines of `company`, then its history lines, dated from `start`
// to `end` (either empty: no bound on that side), in `order`: date, control
// number, line; supplier text, control number, line; or control number,
// line. A line whose reference is the stock number of a deal of the
// company whose remarks contain the deal's first or second warranty
// product name (trimmed; a blank name never matches) shows that deal's
// contract number.
std::vector<PayableReportRow> payablesByTransaction(db::Session& session,
                                                    const std::string& company, Date start,
                                                    Date end, PayableTransactionOrder order);

// `header1` (rpt100 the title, rpt101, rpt102, rpt103 the period text) and
// `INVOICE_RPT` of the ageing listing (`transactions` false: with
// `s_amount`) or of the transaction listing (with `suppliername` and
// `contractno`), each closed first when open.
void buildPayableReportCursors(db::Session& session, const std::string& title,
                               const std::string& dealerName, const std::string& address,
                               const std::string& period, const std::vector<PayableReportRow>& rows,
                               bool transactions);

}  // namespace torq::payables
