// The work of a report's run under the progress window, and the reading of
// the company's locations that the consolidated reports run that way.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/run_progress.h"
#include "shell/fiscal_calendar.h"

namespace torq::framework {
struct RunStart;
}
namespace torq::framework::ui {
class cbaseform;
}

namespace torq::glreports::ui {

// `compute`, told the progress, as the work of a run: a Cancel, which stops
// it with RunStopped, sets `stopped`, and the run's note says that nothing
// was printed, after how many of the `units` were read when they are named
// ("Cancelled: 3 of 12 accounts read; nothing was printed.").
std::function<framework::RunResult(framework::RunProgress&)> stoppable(
    bool& stopped, std::function<void(framework::RunProgress&)> compute, std::string units = {});

// The company's fiscal calendar for a registered run; none when the
// company's fiscal year is not set, `result` then saying that nothing was
// `done` ("written", "printed").
std::optional<shell::FiscalCalendar> runCalendar(framework::RunStart& start,
                                                 framework::RunResult& result, const char* done);

// Runs `work` under the progress window of a registered run's caption: the
// caller passes runWithProgress with its caption as a literal.
using StatementProgress =
    std::function<void(const std::function<framework::RunResult(framework::RunProgress&)>& work)>;

// How a read over the company's locations ended.
enum class LocationsRead { Read, Stopped, Unreadable };

// Runs `read` under `progress`, stoppable, its Cancel counted in company
// locations; a location that cannot be read is said in a box on `form`
// and on the status bar ("<title>: nothing printed, ...").
LocationsRead readLocations(framework::ui::cbaseform& form, const std::string& title,
                            const StatementProgress& progress,
                            const std::function<void(framework::RunProgress&)>& read);

}  // namespace torq::glreports::ui
