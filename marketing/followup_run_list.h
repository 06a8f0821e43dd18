// The follow-up's runs in the program's run registry, so that the bench of
// every run measures them, and the engine's settings from the globals of
// the signed-in user's company.
#pragma once

#include "marketing/next_due_date.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
struct AppGlobals;
class RunProgress;
class RunRegistry;
}  // namespace torq::framework

namespace torq::marketing {

// The captions of the runs' progress windows.
inline constexpr const char* kRecalculationRun = "Re-Calculate Next Due Dates";
inline constexpr const char* kCompanyFiltersRun = "Apply Company Filters";

// The company gcdealercode, gccountry "USA", company option 59 and `today`
// (empty: the system date).
DueDateSettings dueDateSettings(const framework::AppGlobals& globals, Date today = Date());

// The printed lists the Marketing page starts at once, without a screen of
// their own: progs/sr100 (the operations by code), progs/sr200 (by type)
// and progs/bkc100 (the booklets' customer pages).
enum class ServiceList { ByCode, ByType, CustomerPages };
struct ServiceListInfo {
    const char* caption;  // the run's progress window
    const char* layout;
    const char* cursor;   // the rows the layout prints
    const char* unit;     // "operation", for what the run says it did
    const char* units;    // "operations"
};
const ServiceListInfo& serviceListInfo(ServiceList list);
// Builds the list's cursors for the signed-in company of `globals`:
// returns the rows (0: none, nothing left open; -1: cancelled, nothing
// left open). closeServiceList closes what it built.
long long buildServiceList(db::Session& session, const framework::AppGlobals& globals,
                           ServiceList list, framework::RunProgress* progress);
void closeServiceList(db::Session& session, ServiceList list);

// Registers the recalculation over all customers in each of its three modes
// and the company filters.
void registerFollowUpRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
