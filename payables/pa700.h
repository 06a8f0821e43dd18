// The payable analysis by G/L account (the program pa700): one report row
// per distribution line with an account of the register `pa003`, with the
// line's shares of the document's GST and PST, for the documents not yet
// posted or for an invoice-date range, of every supplier or one; the rows
// in the order account, invoice date, document number, shown on the layout
// PA700 over `Receipts` and `header1`. Nothing is written to any table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct AnalysisCompany {
    std::string code;     // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
};

struct AnalysisRequest {
    bool history = false;    // lhistory: the date range; false: the unposted documents
    Date start, end;         // dstart, dend: the invoice dates, both included
    std::string supplier;    // csuppliercode: one supplier, or empty for all
    bool controlNo = false;  // lcontrolno: the supplier's invoice number as the document
};

// Shows the layout over the selected alias.
using AnalysisPreview =
    std::function<void(db::Session& session, const std::string& layout, const std::string& alias)>;

// Builds header1 and Receipts and previews "PA700". Only the connected
// company's register rows are read, and only those present when the scan
// began (the bound); deleted rows are passed over, void placeholders are
// not. Each share is the line's part of pa307 or pa308 in the proportion
// of the line amount to pa304 - pa305 + pa306 (0 when that base is 0); the
// line total is the amount plus both shares summed before rounding; each
// figure is rounded to the cent where it is stored. A document without an
// account on any line gives one row of its own GST, PST and total. Rows
// equal in the three sort keys keep register and line order. Returns the
// bound, or none, with nothing shown, when no document was selected. The
// cursors are closed before it returns.
std::optional<long long> pa700(db::Session& session, const AnalysisCompany& company,
                               const AnalysisRequest& request, const AnalysisPreview& preview);

// The work cursor vendor_table of the selection screen: the company's
// suppliers in name order (SU001B), code (tmp100) and name (tmp101), then
// one blank row.
struct AnalysisSupplier {
    std::string code, name;
    friend bool operator==(const AnalysisSupplier&, const AnalysisSupplier&) = default;
};
std::vector<AnalysisSupplier> vendor_table(db::Session& session, const std::string& company);
// The row of vendor_table whose code is `code`, found through the
// suppliers' code order (SU001A): the blank row for a blank code, nothing
// when the company has no such supplier.
std::optional<AnalysisSupplier> vendor_row(db::Session& session, const std::string& company,
                                           const std::string& code);

}  // namespace torq::payables
