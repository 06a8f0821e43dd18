// The payables by supplier as of a date (misc/pa100): the company's open
// items, merged on or before a past date with history, aged invoice by
// invoice by their earliest line, totalled per supplier (`pa110` summary)
// or listed line by line (`pa120` detail). Reads only, without locks.
#pragma once

#include <string>
#include <vector>

#include "ledger/ageing.h"
#include "payables/payable_lines.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct SupplierReportRequest {
    std::string company;   // gcdealercode: only its rows are read
    std::string country;   // gccountry: its first three characters stand for a blank currency
    Date asOf;             // empty: no line is selected
    Date today;            // as of today only the open items are read
    std::string supplier;  // one supplier code; empty: every supplier
    ledger::BucketSwitches buckets{true, true, true, true};
};

// The lines as of the date (`PA001x`), in key order: as of today the open
// items alone, else the open items and history merged on company, supplier
// and control number (open lines first on equal keys); either way only the
// lines dated on or before the as-of date, with a blank currency replaced.
std::vector<PayableLine> payablesAsOf(db::Session& session, const SupplierReportRequest& request);

// One row of `summary_rpt`: a supplier of the master with its totals.
struct SupplierSummaryRow {
    std::string suppliercode, suppliername;
    ledger::AgedAmounts amounts;
};

// The summary: one row per supplier on file whose counted invoices do not
// sum to 0.00, in supplier-code order; lines of a supplier missing from the
// master are left out.
std::vector<SupplierSummaryRow> payablesBySupplier(db::Session& session,
                                                   const SupplierReportRequest& request);

// One row of `detail_rpt`: a printed line with its supplier's totals.
struct SupplierDetailRow {
    std::string suppliercode, invoice, transtype;
    Date transdate, paymentdate;
    std::string discount, transmemo, amount, currencycd, remarks;
    std::string suppliername;  // trimmed; "{code}" when the supplier is not on file
    std::string restel, bustel;
    ledger::AgedAmounts amounts;
};

struct SupplierDetailReport {
    std::vector<SupplierDetailRow> rows;
    ledger::AgedAmounts totals;  // every supplier's totals, printed or not
};

// The detail, in the order of the lines: a document line ("  0") is printed
// when its own age falls in a ticked bucket and its invoice's lines sum to
// anything but 0.00, with the lines after it; a skipped document line takes
// the lines after it along, up to the next document line or supplier. Lines
// whose document line is not selected are printed as they come.
SupplierDetailReport payablesBySupplierDetail(db::Session& session,
                                              const SupplierReportRequest& request);

// The period line of the header: "Summary Listing  AsOf: " (or "Detail
// Listing  AsOf: ") and the date with its four-digit year.
std::string supplierReportSelection(bool detail, Date asOf);

struct SupplierReportHeader {
    std::string title = "ACCOUNTS PAYABLE BY SUPPLIER";
    std::string dealerName, address, selection;
};

// `header1` and `summary_rpt`, each closed first when open.
void buildSupplierSummaryCursors(db::Session& session, const SupplierReportHeader& header,
                                 const std::vector<SupplierSummaryRow>& rows);
// `header1`, `detail_rpt` and the one row of grand totals in `summary_rpt`.
void buildSupplierDetailCursors(db::Session& session, const SupplierReportHeader& header,
                                const SupplierDetailReport& report);

}  // namespace torq::payables
