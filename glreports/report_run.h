// How a ledger report run tells its progress and hears a stop: the run is
// cut into units (a location's accounts, a column's pass), and after each
// unit it calls the caller's progress, which may say stop. A stopped run
// outputs nothing; the units it read leave nothing behind either, as a
// report writes no table.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace torq::glreports {

// Called after each unit with the units done and the units in all (the
// total may grow as a run learns how much there is), and now and then
// within a long unit with the count unchanged. False stops the run there.
// An empty function never stops it.
using RunProgress = std::function<bool(long long done, long long total)>;

// Thrown by a run its progress stopped; what() says so.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("stopped") {}
};

// The units of one run: counts them and asks the progress after each.
class RunUnits {
  public:
    explicit RunUnits(RunProgress progress, long long total = 0)
        : progress_(std::move(progress)), total_(total) {}
    void add(long long units) { total_ += units; }
    // One unit done: throws RunStopped when the progress says stop.
    void done() {
        ++done_;
        poll();
    }
    // Within a long unit: the progress is asked again with the count as it
    // is, so that a stop need not wait for the unit's end.
    void poll() {
        if (progress_ && !progress_(done_, std::max(done_, total_))) throw RunStopped();
    }
    long long count() const { return done_; }

  private:
    RunProgress progress_;
    long long total_ = 0;
    long long done_ = 0;
};

}  // namespace torq::glreports
