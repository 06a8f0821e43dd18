// The follow-up's runs in the program's run registry, so that the bench of
// every run measures them, and the engine's settings from the globals of
// the signed-in user's company.
#pragma once

#include "marketing/next_due_date.h"

namespace torq::framework {
struct AppGlobals;
class RunRegistry;
}  // namespace torq::framework

namespace torq::marketing {

// The captions of the runs' progress windows.
inline constexpr const char* kRecalculationRun = "Re-Calculate Next Due Dates";
inline constexpr const char* kCompanyFiltersRun = "Apply Company Filters";

// The company gcdealercode, gccountry "USA", company option 59 and `today`
// (empty: the system date).
DueDateSettings dueDateSettings(const framework::AppGlobals& globals, Date today = Date());

// Registers the recalculation over all customers in each of its three modes
// and the company filters.
void registerFollowUpRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
