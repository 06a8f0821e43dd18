// The cost of repeated wrong passwords: after three failed sign-ins in a
// row each further attempt has to wait, 1 second after the third failure,
// then 2, 4, 8 … seconds, never more than 30; a successful sign-in starts
// the count afresh. The clock is given, so that tests need not wait.
#pragma once

#include <chrono>
#include <functional>

namespace torq::framework {

class SignInThrottle {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `now` reads the time; the steady clock by default.
    explicit SignInThrottle(Clock now = [] { return std::chrono::steady_clock::now(); });

    // The wait before the attempt that follows `failures` failures in a row:
    // none below three, then 1 s doubled with each further failure, at most
    // 30 s.
    static std::chrono::seconds waitAfter(int failures);

    // A sign-in was refused; the wait of the next attempt starts now.
    void failed();
    // A sign-in succeeded: no failures and no wait.
    void succeeded();
    int failures() const { return failures_; }
    // What is left of the wait before an attempt may be checked (zero when
    // it may be checked now).
    std::chrono::milliseconds remaining() const;
    // The remaining wait in whole seconds, rounded up, for the user.
    int remainingSeconds() const;

  private:
    Clock now_;
    int failures_ = 0;
    std::chrono::steady_clock::time_point until_{};
};

}  // namespace torq::framework
