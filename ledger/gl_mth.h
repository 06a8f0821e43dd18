// The ledger's month-end `misc/gl_mth`: raising the current period of the
// integration record, with the year-end rollover when it passes 12, and the
// period-end check list `progs/doc01` that tells the user what to print and
// post first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/period_end.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// "Unable to OPEN G/L Integration File" (title "Warning", OK only).
LedgerMessage integrationFileMissingMessage();

struct MonthEndResult {
    bool done = false;                    // the period was raised, or the due year end ran
    int period = 0;                       // gl501 as the run left it
    bool yearEndRan = false;              // the rollover ran and closed the year
    // Stopped on Cancel (context.run): before the period was raised,
    // nothing changed (done false); in the due year end, the period stays
    // 13 and the next month end runs the year end again.
    bool cancelled = false;
    std::vector<LedgerMessage> messages;  // the refusals, the rollover's included
};

// Closes the current period of context.company: gl501 + 1 in one write. The
// period that reaches 13 runs the year-end rollover of the current fiscal
// year (gl_yr) in its own unit; it sets 1, or a refusal leaves 13. A period
// already at 13 or more is a year end still due: the rollover runs again
// and the period is never raised past 13. Refused with nothing written for
// a user without the right (accessDeniedMessage) and when the company has
// no integration record (integrationFileMissingMessage). Must be called
// outside a unit of work; throws DbError for table errors. The rollover
// runs under context.run; Cancel before the period is raised changes
// nothing.
MonthEndResult gl_mth(db::Session& session, const PeriodEndContext& context);

// One block of the check list: its department and its lines (joined with
// a carriage return in the listing).
struct CheckListBlock {
    std::string department;
    std::vector<std::string> lines;
};

// The blocks of the check list for `period` on `today`, in order: 1 to 9
// and 11 always, 10 only at period 12, 12 only from 25 December to 25
// January, both included.
std::vector<CheckListBlock> checkListBlocks(int period, Date today);

// "Period: " and the period right-aligned in two characters; blank without
// a period.
std::string checkListPeriodText(std::optional<int> period);

// Builds the check list's cursors: `header1` (rpt100 "MONTH-END PROCEDURE
// CHECK LIST", rpt101 the company name, rpt102 the address, rpt103 the
// period text of the company's gl501) and `tmp_listing` (tmp100 the
// department, tmp101 the memo of the block's lines), replacing open ones.
// Returns the number of blocks.
long long doc01(db::Session& session, std::string_view company, const std::string& companyName,
                const std::string& address, Date today);

}  // namespace torq::ledger
