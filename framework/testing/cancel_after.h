// Test support for runs a user waits on: a run's progress whose user
// presses Cancel once a number of units are done, of a stretch of the run
// named by its units or of any, or in the run's first pause. Header only.
#pragma once

#include <QString>
#include <utility>

#include "framework/run_progress.h"

namespace torq::framework::testing {

// Presses Cancel once `after` units of the stretch named `units` are done
// (any stretch when `units` is empty; 0: as soon as that stretch begins).
class CancelAfter : public RunProgress {
  public:
    explicit CancelAfter(long long after, QString units = {})
        : after_(after), units_(std::move(units)) {}

  protected:
    void changed() override {
        if (units().isEmpty() || (!units_.isEmpty() && units() != units_)) return;
        if (completed() >= after_) requestStop();
    }

  private:
    long long after_;
    QString units_;
};

// Presses Cancel in the first pause the run keeps on purpose (between two
// messages), without waiting it out; `pauses` counts the pauses asked for
// and `longest` is the longest, in milliseconds.
class CancelInPause : public RunProgress {
  public:
    int pauses = 0;
    int longest = 0;

  protected:
    void wait(int milliseconds) override {
        ++pauses;
        if (milliseconds > longest) longest = milliseconds;
        requestStop();
    }
};

}  // namespace torq::framework::testing
