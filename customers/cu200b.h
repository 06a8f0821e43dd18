// progs/cu200b without its output: the activity and productivity reports'
// cursors. From the company's customer records (cu001), its salespeople
// (sp002), customer types (ct001), sources (as001), logged ups (sp006),
// contact history (hi001) and letter templates (le002), a run builds one
// report cursor of the caller's session by the report type:
// - 0, the Activity Report: `Activities`, one row per quotation or sales
//   record in the period with its contact history, for CU200a (as-of date
//   basis) or CU200l (in-service or purchase date basis);
// - 1, the Dealership Productivity: `tempProd`, one summary, for CU200b;
// - 2, the Salesperson Productivity: `tempProd`, one summary per
//   salesperson, for CU200c;
// - 3, the Salesperson Contact: `Activities`, one row per letter sent in
//   the period to an unsold sales customer, for CU200g.
// Each table is read once, without locks; nothing is written. The run goes
// in units, each of which reports its progress and may be told to stop.
#pragma once

#include <string>
#include <vector>

#include "customers/cu200a.h"
#include "customers/sales_report_parameters.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::customers {

inline constexpr const char* kActivityRows = "Activities";
inline constexpr const char* kProductivityRows = "tempProd";

// The up types, and the activity steps' fields in print order.
extern const std::vector<std::string> kUpTypes;
extern const std::vector<std::string> kActivityStepFields;
// The ten activity captions of label set `labelSet` ("B": the alternative
// fifth and eighth).
std::vector<std::string> activityCaptions(const std::string& labelSet);

// The memo columns of the report cursors (the CSV leaves them out).
extern const std::vector<std::string> kActivityMemoColumns;

// A share as the summaries print it: count / divisor x 100 rounded to a
// whole number, halves away from zero, and "%"; "0%" for a divisor of 0.
std::string activityPercent(long long count, long long divisor);

// The contact-history text of a listed record: one line per shown history
// row, "date - (code) description", joined by carriage returns.
struct ContactLine {
    Date processed;
    std::string code;
    std::string description;
};
std::string contactHistoryText(const std::vector<ContactLine>& lines, ValueSettings dates);

// Why a run produced no report.
enum class ActivityNoReport {
    None,
    NoCustomerTypes,  // the company has no customer type
    NoSources,        // as001 holds no source
    NothingSelected,  // a listing whose query selected no record
    UnknownType,      // a report type outside 0 to 3
};

struct ActivityReportResult {
    ActivityNoReport none = ActivityNoReport::None;
    std::string layout;  // the layout due; empty with no report
    std::string cursor;  // kActivityRows or kProductivityRows
    long long rows = 0;  // rows of the cursor
    bool stopped = false;  // cancelled: no cursor is left open
};

// The layout of a report type and date basis (the date flags 13 to 15).
std::string activityReportLayout(const SalesReportParameters& p);

// Builds the report cursor, left open (and selected) until
// close_activity_report. `progress` (may be null) hears of the tables read
// and of the customer records passed; a Cancel stops the run at its next
// unit.
ActivityReportResult cu200b(db::Session& session, const SalesReportParameters& p,
                            const SalesReportCompany& company,
                            framework::RunProgress* progress = nullptr);

void close_activity_report(db::Session& session);

}  // namespace torq::customers
