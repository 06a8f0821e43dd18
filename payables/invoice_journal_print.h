// The supplier inquiry's "Preview": one supplier's invoices from the
// invoice register within the inquiry's dates, under the title
// " INVOICE JOURNAL ", through the layout `pa520`. Reads without locks;
// writes only the company's country into a register row without currency.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/report_output.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

inline constexpr const char* kInvoiceJournalTitle = " INVOICE JOURNAL ";
inline constexpr const char* kInvoiceJournalLayout = "pa520";
inline constexpr const char* kInvoiceJournalAlias = "detail1";

// The selection text: "Between " + start + " AND " + end when both dates
// are set (dates as the settings write them), else empty; then "  -  For
// SUPPLIER: " + the supplier code when one is set.
std::string invoiceJournalSelection(Date start, Date end, const std::string& supplier,
                                    const ValueSettings& dates);

// One detail row: a copy of the register row's printed fields, the
// supplier code (`su101`, or `pa301` for a supplier not on file), the
// supplier's invoice number and remarks of the invoice's document line
// (open, else settled, else blank) and the supplier's name (cut at 50).
struct InvoiceJournalRow {
    std::string vin;
    std::vector<std::pair<std::string, Value>> copied;  // pa301 ... pa352, as stored
    std::string crefno, cremarks, cname;
};

// The company and what the page header shows.
struct InvoiceJournalPlace {
    std::string company;     // gcdealercode
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
    std::string country;     // gccountry: written into a register row without currency
    std::vector<std::filesystem::path> layoutFolders;
};

// The register rows of the company and `supplier` that are not void,
// dated from `start` to `end` (both days included) when both dates are
// set, with no date condition otherwise; in currency, supplier and date
// order (equal keys in stored order). Kept rows whose currency `pa310` is
// blank get `place.country` written into them, together in a unit of work
// of their own, each under its row lock; the rows listed show it.
// Throws DbError.
std::vector<InvoiceJournalRow> invoice_journal_rows(db::Session& session,
                                                    const InvoiceJournalPlace& place,
                                                    const std::string& supplier, Date start,
                                                    Date end);

// `header1` (rpt100 title, rpt101 dealer name, rpt102 address, rpt103 the
// selection text) and `detail1` with the rows, each closed first when open.
void buildInvoiceJournalCursors(db::Session& session, const InvoiceJournalPlace& place,
                                const std::string& selection,
                                const std::vector<InvoiceJournalRow>& rows);

// "Preview" of the inquiry: the rows, and when there is at least one the
// layout `pa520` run to `output` (the preview by default); nothing is
// shown, and Empty returned, without rows. The two cursors are closed
// again whatever happens. Throws DbError, LayoutError or OutputError.
report::OutputResult print_invoice_journal(db::Session& session, const InvoiceJournalPlace& place,
                                           const std::string& supplier, Date start, Date end,
                                           const report::OutputRequest& output = {});

}  // namespace torq::payables
