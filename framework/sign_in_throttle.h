// The cost of repeated wrong passwords: after three failed sign-ins in a
// row of one user id each further attempt for it has to wait, 1 second after
// the third failure, then 2, 4, 8 … seconds, never more than 30; a
// successful sign-in starts the count afresh. The failures are the login
// journal's (failedStreak), so the wait outlives the program; the clock is
// given, so that tests need not wait.
#pragma once

#include <chrono>
#include <functional>

#include "platform/value/value.h"

namespace torq::framework {

class SignInThrottle {
  public:
    using Clock = std::function<DateTime()>;

    // `now` reads the time; the wall clock by default.
    explicit SignInThrottle(Clock now = [] { return DateTime::now(); });

    // The wait before the attempt that follows `failures` failures in a row:
    // none below three, then 1 s doubled with each further failure, at most
    // 30 s.
    static std::chrono::seconds waitAfter(int failures);

    DateTime now() const { return now_(); }
    // What is left, in whole seconds, of the wait of a user whose last of
    // `failures` failures in a row was at `last` (zero when the attempt may
    // be checked now).
    int remainingSeconds(int failures, DateTime last) const;

  private:
    Clock now_;
};

}  // namespace torq::framework
