// The automatic calculation of the statistics ("Auto Calculate"): the
// figures of one statistics record recomputed from the company's vehicle
// stock, the vehicles sold since the period's last day, the delivered deals
// and the closed repair orders of the history. The calculation reads only;
// it returns the record's new values, every field it zeroes with what its
// passes added, for the caller to write in one unit.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/value/value.h"
#include "statements/statistics_layout.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
class RunRegistry;
struct RunResult;
}  // namespace torq::framework

namespace torq::statements {

// The fields a run of the layout sets to 0 before its passes add to them.
std::vector<int> zeroedByCalculation(const StatisticsLayout& layout);

struct CalculationRequest {
    std::string company;         // gcdealercode
    std::string vehiclePrefix;   // gcvehicleinventory: the stock the company uses
    Date from, to;               // the period, both filled
    Date today;                  // the sold-vehicle pass runs only when `to` is not today
};

// Field number -> value: every field of zeroedByCalculation, and nothing else.
using CalculatedFigures = std::map<int, Decimal>;

// Runs the four passes over the company's data. `keepGoing`, when given, is
// asked between two rows read; when it says stop the run ends with nullopt
// and nothing to write. Throws DbError for table errors.
std::optional<CalculatedFigures> calculateStatistics(db::Session& session,
                                                     const StatisticsLayout& layout,
                                                     const CalculationRequest& request,
                                                     const std::function<bool()>& keepGoing = {});

// The calculation of the company's record of `yearCode` and `period` as a
// run a user waits on: the passes under `progress` (Cancel stops them and
// nothing is written), then every figure written into the record in one
// unit, one update of the record. A figure that does not fit its field
// refuses the run, naming the field, and nothing is written; so does a
// missing record. The note says which record was written, how many of its
// figures changed and the first few of them by their boxes' names.
framework::RunResult runAutoCalculate(db::Session& session, const StatisticsLayout& layout,
                                      const CalculationRequest& request,
                                      const std::string& yearCode, int period,
                                      framework::RunProgress& progress);

// The caption of the run's progress window.
inline constexpr const char* kAutoCalculateRun = "Auto Calculate";

// Registers "statistics_auto_calculate": the standard layout's calculation
// of this year's period 1 record of the connected company.
void registerAutoCalculateRun(framework::RunRegistry& runs);

}  // namespace torq::statements
