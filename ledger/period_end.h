// What the month-end, the year-end rollover and its reversal share: who runs
// them, the date and progress text of a run, and the result they hand back
// to their screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
class RunProgress;
}

namespace torq::ledger {

// The position of gcaccessoptions that lets a user other than "SUPERVISOR"
// run the month-end and the year-end (their main-menu entries carry it).
// The reversal is the supervisor's alone.
inline constexpr int kPeriodEndRight = 29;

// The connected company and user of a period-end run.
struct PeriodEndContext {
    std::string company;        // gcdealercode
    std::string userId;         // gcid, written into the closing lines
    std::string accessOptions;  // gcaccessoptions: position n "1" grants right n
    Date today;                 // the date of the run (the closing lines' date)
    // Receives "Percent complete: " + n + "%" before each account; may be empty.
    std::function<void(const std::string&)> progress;
    // The run's progress: told each step and account; its Cancel before
    // the commit leaves everything as it was (the result says cancelled),
    // and it is refused once the commit begins. Null: none.
    framework::RunProgress* run = nullptr;
};

// True for "SUPERVISOR" and for a user holding kPeriodEndRight.
bool mayRunPeriodEnd(const PeriodEndContext& context);

struct PeriodEndResult {
    bool done = false;
    bool cancelled = false;  // stopped on Cancel before the commit: nothing changed
    std::vector<LedgerMessage> messages;  // why nothing was changed
};

// The current fiscal year de1g7 of the first row of `de001`; 0 without a row.
int currentFiscalYear(db::Session& session);

// "Access denied!": the user may not run the routine.
LedgerMessage accessDeniedMessage();
// "Unable to open table GL004X5 exclusively." and "Processing will be
// aborted.", separated by a carriage return and a line feed.
LedgerMessage tableInUseMessage(const std::string& table);
// The year asked for is no longer the current fiscal year.
LedgerMessage yearAlreadyClosedMessage(int fiscalYear);

}  // namespace torq::ledger
