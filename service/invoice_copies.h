// The invoice copies: the company's documents of the history closed in a
// range, narrowed to a VIN, a company name and a document type, reprinted
// one after the other in order of their R.O. date. Reads only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/value/value.h"
#include "service/invoice_reprint.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The document types offered, in order: code and text shown.
const std::vector<std::pair<std::string, std::string>>& copyDocumentTypes();

struct CopiesRequest {
    std::string company;  // gcdealercode
    Date from, to;        // the closing date, both days included
    // Empty: no test. A VIN or company name selects every row whose value
    // begins with the trimmed text (compared as a value, never as part of
    // the query); a type selects its code exactly.
    std::string vin, companyName, type;
};

inline constexpr const char* kCopiesCursor = "tmp_invoices";

// Fills the work cursor `tmp_invoices` with every column of the selected
// `oe001h` rows, in R.O. date order (then by number), and returns how many
// it holds. A from date after the to date selects nothing and opens no
// cursor.
int selectInvoiceCopies(db::Session& session, const CopiesRequest& request);

// Reprints each row of `tmp_invoices` in its order ("PT" and "RT" by the
// parts copy, any other type by the repair-order copy), each preview
// returning before the next is shown, then closes the cursor. Returns the
// layouts previewed, in order; a row the copy cannot find previews nothing.
std::vector<std::string> printInvoiceCopies(db::Session& session, const ReprintSettings& settings,
                                            const ReprintPreview& preview);

}  // namespace torq::service
