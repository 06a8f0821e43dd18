// Schedules by control number (`gl_frm300`'s report of kind 2) and their
// clearing. A schedule lists the open journal lines of the accounts of one
// schedule kind (gl001.gl160) over the ten kept years, grouped by control
// number, spreads the amounts over six account columns and names each
// control number from the deal, customer, vehicle, supplier or salesperson
// files; the layouts GL301 (grouped) and GL301A (one line per control
// number) print it. The clearing sets the off-schedule mark (gl313/gl413)
// of every line of each control number whose lines net to zero on every
// account.
//
// Both read the ten year tables side by side in one merging pass, smallest
// control number first and within one the oldest year first, the current
// year last; a group is summed ahead and the pass goes back to where the
// group started, so no line is read more than twice. A group counts as
// zero when its lines net to zero on each account (two accounts that share
// column 6 are still summed apart). Only the connected company's accounts
// and lines take part.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

inline constexpr int kScheduleColumns = 6;
// The heading of column 6 once a seventh account shares it.
inline constexpr const char* kSharedColumnHeading = "?????";

struct ScheduleRequest {
    // "Current Year" against any other choice of the year box.
    bool currentYear = true;
    int period = 12;   // the current year's last period taken, 1 to 12
    std::string kind;  // the schedule kind; blank: nothing is listed
    bool includeZero = false;  // "Include $0.00 Control No. Schedules"
    bool summary = false;      // GL301A
    std::string company;       // gcdealercode
    std::string dealerName;    // gcdealername
    std::string address;       // gcaddress
    // gcvehicleinventory: where the vehicle stock lies (empty: the
    // company's own database).
    std::string vehiclePrefix;
};

// One listed journal line (a GL_RESULTS row).
struct ScheduleLine {
    int table = 0;          // 0 gl003, 1 gl004, 2 to 9 gl004x2 to gl004x9
    long long recno = 0;    // its row in that table
    std::string account;    // gl301, trailing blanks dropped
    int period = 0;         // gl302
    int sequence = 0;       // gl303
    Date date;              // gl304
    std::string type;         // gl305
    std::string description;  // gl306
    Decimal amount;           // gl307
    std::string batch;        // gl308
    std::string control;      // gl311, trailing blanks dropped
    std::string controlText;  // gl311x
    int column = 0;           // 0 to 5: which of t101 to t106 holds the amount
    std::array<std::string, kScheduleColumns> headings;  // t101x to t106x
};

struct Schedule {
    std::vector<ScheduleLine> lines;  // in the order of the pass
    std::array<std::string, kScheduleColumns> headings;  // GL_RESULTSx: as they end
};

// The table name a line's `table` stands for in the clearing's list
// ("GL003", "GL004", "GL004X2" ... "GL004X9").
std::string scheduleTableName(int table);

// The description of a control number of `kind` for the company (the
// deal, customer, vehicle, supplier, sales manager and salesperson look-ups
// in that order, a later hit replacing an earlier one), cut at 100; blank
// for a blank control number or a kind named by none of them.
std::string scheduleDescription(db::Session& session, const ScheduleRequest& request,
                                const std::string& control);

// Works the schedule out in one read snapshot. The units are the year
// tables read; `progress` (may be null) may stop the run (RunStopped).
// Throws DbError.
Schedule computeSchedule(db::Session& session, const ScheduleRequest& request,
                         framework::RunProgress* progress = nullptr);

// "GL301A" with Summary ticked, else "GL301".
std::string scheduleLayout(const ScheduleRequest& request);
// The year choice and period a schedule lists, for its page heading:
// "Current Year to period 3, with the older years".
std::string scheduleSelectionText(const ScheduleRequest& request);
// The cursors the layouts print: `header1` (rpt100 "Schedule: " + the
// kind), `GL_RESULTSx` and `GL_RESULTS` (selected, at its top), made anew.
void fillScheduleCursors(db::Session& session, const ScheduleRequest& request,
                         const Schedule& schedule);
void closeScheduleCursors(db::Session& session);

inline constexpr const char* kScheduleRows = "GL_RESULTS";
inline constexpr const char* kScheduleHeadings = "GL_RESULTSx";

// What a clearing marked.
struct ClearingCount {
    long long lines = 0;
    long long groups = 0;
};

// Sets the off-schedule mark of every line of each control number of the
// kind that nets to zero on every account: with "Current Year" the current
// year up to the period and every earlier year, else only the second to
// ninth previous years. Each group is its own unit of work under the
// company database's write lock: its lines are read again inside it and
// marked only when they are still exactly the lines scanned (none added,
// removed, changed or marked meanwhile), so a line posted after the scan
// is never marked. `count` holds what was marked, also when the progress
// stopped the run between groups (RunStopped) or it failed.
void clearSchedules(db::Session& session, const ScheduleRequest& request, ClearingCount& count,
                    framework::RunProgress* progress = nullptr);

// The account of the manual mark window: of the company's accounts in
// account-code order that are not deleted and whose schedule kind is
// `kind`, the last; empty for a blank kind or none of the kind.
std::string lastScheduleAccount(db::Session& session, const std::string& company,
                                const std::string& kind);

}  // namespace torq::glreports
