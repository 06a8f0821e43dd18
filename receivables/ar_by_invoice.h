// The receivables by invoice number (`ar200` summary, `ar210` detail) and
// by transaction (`AR220` or a spreadsheet file): the company's open items
// whose invoice still has a balance, aged against today into the ticked
// buckets, or every open and history line within a date range. Reads only.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// One row of `DETAIL_RPT`, `SUMMARY_RPT` or `INVOICE_RPT`.
struct ReceivableReportRow {
    std::string vin;  // cu101, else cu1d9; blank for a customer not found
    std::string invoice;
    long long seqno = 0;
    std::string transtype;
    Date transdate;
    std::string transmemo, amount, currencycd, remarks;
    std::string custname;  // the company name, else first, initial and last
    Decimal s_amount;      // the line's amount; on a summary row the invoice's sum
    friend bool operator==(const ReceivableReportRow&, const ReceivableReportRow&) = default;
};

struct ReceivableReportScope {
    std::string company;             // gcdealercode: only its rows are read
    std::string interCompanyPrefix;  // gcintercompanyap; empty: every customer at home
    std::string account;             // the chosen receivable account; empty: any
};

// The by-invoice rows, by invoice and line across customers: a line whose
// own age against `today` falls in a ticked bucket and whose invoice's
// open items (the company's, any account, date or bucket) do not sum to
// 0.00; with `summary` one row per invoice, its first line's with a blank
// amount text and the sum of the listed lines.
std::vector<ReceivableReportRow> receivablesByInvoice(db::Session& session,
                                                      const ReceivableReportScope& scope,
                                                      const std::array<bool, 4>& buckets,
                                                      Date today, bool summary);

enum class TransactionOrder { Date, Customer, InvoiceNo };

// The open lines, then the history lines, dated from `start` (empty: no
// lower bound) to `end` (empty: no upper bound), in `order`: date, invoice,
// line; printed name, invoice, line; or invoice, line.
std::vector<ReceivableReportRow> receivablesByTransaction(db::Session& session,
                                                          const ReceivableReportScope& scope,
                                                          Date start, Date end,
                                                          TransactionOrder order);

// The drop-down's accounts (tmp100, tmp101): the receivable control
// accounts of the first `gl005` row in their order, each once, that the
// company's chart holds.
std::vector<std::pair<std::string, std::string>> receivableAccounts(db::Session& session,
                                                                    const std::string& company);

// `header1` (rpt100 ... rpt103) and `INVOICE_RPT` (with `s_amount` when
// `amounts`), each closed first when open.
void buildReceivableReportCursors(db::Session& session, const std::string& title,
                                  const std::string& dealerName, const std::string& address,
                                  const std::string& accountText,
                                  const std::vector<ReceivableReportRow>& rows, bool amounts);

}  // namespace torq::receivables
