// The quotation register of the customer look-up's showroom quotation modes:
// every quotation customer ("Q-") of the company whose as-of date lies in a
// range, in the order the quotations were taken, built into the report work
// cursor `results` that feeds both the layout CU300 and the export file.
// Reads cu001 and sp002 without locks.
#pragma once

#include <functional>
#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
struct TableDecl;
}  // namespace torq::db

namespace torq::customers {

inline constexpr const char* kQuotationResults = "results";

// The 27 columns of `results`, in their order (also the export's columns).
db::TableDecl quotationResultsLayout();

// Called for every kept row with "Percent complete: n%": the running count
// of the company's rows read, over the table's records (all companies,
// deleted ones included), as a whole percentage.
using RegisterProgress = std::function<void(const std::string& text)>;

// Builds `results` (replacing an open one) from the rows of `company` with
// a customer number beginning "Q-" and an as-of date from `from` to `to`,
// both included, ordered by as-of date and time. The period column reads
// "From: <from> To: <to>" in the session's date form with a four-digit
// year. Returns the number of rows; the cursor stays open for the caller,
// who closes it.
long long buildQuotationRegister(db::Session& session, const std::string& company, Date from,
                                 Date to, const RegisterProgress& progress = {});

// Writes `results` to `path` as a worksheet whatever the name's extension:
// a first row of the 27 column names, then one row per quotation; texts
// are text cells, the model year a number, the dates date cells. Throws
// report::OutputError when the file cannot be written.
void writeQuotationExport(db::Session& session, const std::string& path);

}  // namespace torq::customers
