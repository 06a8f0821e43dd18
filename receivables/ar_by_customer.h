// The receivables by customer as of a date: the company's open items and
// the history invoices still unpaid at that date, each line aged by its own
// date, totalled per customer and currency (`AR110` summary, `AR111` bank
// list) or listed line by line (`AR120` detail). Reads only, without locks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ledger/ageing.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

struct CustomerReportRequest {
    std::string company;             // gcdealercode: only its rows are read
    std::string interCompanyPrefix;  // gcintercompanyap; empty: every customer at home
    Date asOf;                       // empty: no line qualifies
    // The ticked columns: current, 30, 60 and 90+ days.
    std::array<bool, 4> buckets{true, true, true, true};
    std::string account;       // one receivable account; empty: every one
    bool funding = false;      // funding-in-transit lines of FINANCE customers only
    bool groupName = false;    // a group's lines under its first customer
    bool undeposited = false;  // customer payments not yet deposited added back
    // The history invoices whose lines are read: those unpaid at the as-of
    // date (their lines not summing to 0.00), every one, settled or not, or
    // none (the open items alone).
    enum class History { Unpaid, All, None };
    History history = History::Unpaid;
};

// The four ageing columns and their total, shared with the payables.
using ledger::AgedAmounts;

// One row of `summary_rpt`: a customer in one currency.
struct CustomerSummaryRow {
    std::string customerno, vin, stockno, cname, ccurrency, ccustaddress;
    AgedAmounts amounts;
};

// One row of `detail_rpt`: a receivable line.
struct CustomerDetailRow {
    std::string customerno, vin, invoice, transtype;
    Date transdate;
    std::string transmemo, amount, currencycd, remarks, aracct, artype, custname, restel, bustel;
    AgedAmounts amounts;
};

struct CustomerDetailReport {
    std::vector<CustomerDetailRow> rows;
    AgedAmounts totals;  // the rows' columns summed
};

// The summary: one row per customer number and currency over the selected
// lines (and the undeposited payments when asked), rows whose total is 0.00
// dropped, by printed name and customer number.
std::vector<CustomerSummaryRow> receivablesByCustomer(db::Session& session,
                                                      const CustomerReportRequest& request);

// The detail: one row per selected line in customer, invoice and line
// order, rows whose total is 0.00 dropped, then by printed name and
// customer number (a customer's rows keep their order); never the
// undeposited payments.
CustomerDetailReport receivablesByCustomerDetail(db::Session& session,
                                                 const CustomerReportRequest& request);

// The selected lines' columns summed, each line aged by its own date: the
// totals of the detail without its rows (lines of a customer not on file
// included).
AgedAmounts receivableTotalsAsOf(db::Session& session, const CustomerReportRequest& request);

// The selection line of the header: "Summary Listing  AsOf: " (or "Detail
// Listing") and the date with its four-digit year, then "  for G/L
// Account: " and the account when one is chosen.
std::string customerReportSelection(bool detail, Date asOf, const std::string& account);

struct CustomerReportHeader {
    std::string title, dealerName, address, selection, second;
};

// `header1` and `summary_rpt`, each closed first when open.
void buildCustomerSummaryCursors(db::Session& session, const CustomerReportHeader& header,
                                 const std::vector<CustomerSummaryRow>& rows);
// `header1`, `detail_rpt` and the one row of totals in `summary_rpt`.
void buildCustomerDetailCursors(db::Session& session, const CustomerReportHeader& header,
                                const CustomerDetailReport& report);

}  // namespace torq::receivables
