// A ledger report's run under the shared run progress (framework::RunProgress):
// the run is cut into units (a company location's accounts), and its
// progress hears each unit done; the progress's Cancel stops it at the next
// unit, or within a long one at its next check. A stopped run outputs
// nothing; the units it read leave nothing behind either, as a report
// writes no table.
#pragma once

#include <QString>
#include <optional>
#include <type_traits>

#include "framework/run_progress.h"

namespace torq::glreports {

// Thrown by a run its progress stopped: the program's one such error.
using RunStopped = framework::RunStopped;

// The units of one stretch of a run, told to `progress` (may be null: a run
// nobody watches and nothing stops).
class RunUnits {
  public:
    RunUnits(framework::RunProgress* progress, const QString& units, long long total)
        : progress_(progress) {
        if (progress_) progress_->begin(units, total);
    }
    // One unit done and whole: throws RunStopped when a stop was asked.
    void done() {
        if (progress_ && !progress_->unitDone()) throw RunStopped();
    }
    // Within a long unit: throws RunStopped when a stop was asked.
    void poll() const {
        if (progress_ && progress_->stopRequested()) throw RunStopped();
    }

  private:
    framework::RunProgress* progress_;
};

// What `read` gives a registered run, or none when the run's Cancel stopped
// it (RunStopped): `result` then says that the run was cancelled before it
// wrote anything.
template <class Read>
std::optional<std::invoke_result_t<Read&>> readUnlessStopped(framework::RunResult& result,
                                                             Read&& read) {
    try {
        return read();
    } catch (const RunStopped&) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return std::nullopt;
    }
}

}  // namespace torq::glreports
