// The wait after failed sign-ins: none for the first three, then doubling
// from one second up to thirty; a success starts afresh.
#include <gtest/gtest.h>

#include "framework/sign_in_throttle.h"

using torq::DateTime;
using torq::framework::SignInThrottle;

TEST(SignInThrottleRule, FromTheThirdFailureOnEachAttemptWaitsTwiceAsLongUpToThirtySeconds) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0},  {2, 0},  {3, 1},  {4, 2},   {5, 4},
                                         {6, 8}, {7, 16}, {8, 30}, {9, 30}, {64, 30}, {100000, 30}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_EQ(std::chrono::seconds(seconds), SignInThrottle::waitAfter(failures)) << failures;
}

TEST(SignInThrottleRule, TheWaitRunsFromTheLastFailureOnTheGivenClock) {
    const DateTime last(torq::Date::fromYmd(2026, 3, 2), 36000);
    DateTime now = last;
    SignInThrottle throttle([&] { return now; });
    EXPECT_EQ(0, throttle.remainingSeconds(2, last));
    EXPECT_EQ(1, throttle.remainingSeconds(3, last));
    EXPECT_EQ(2, throttle.remainingSeconds(4, last));
    now = last.addSeconds(1);
    EXPECT_EQ(0, throttle.remainingSeconds(3, last));
    EXPECT_EQ(1, throttle.remainingSeconds(4, last));
    now = last.addSeconds(60);
    EXPECT_EQ(0, throttle.remainingSeconds(100, last));
    EXPECT_EQ(0, throttle.remainingSeconds(5, DateTime())) << "no failure on record";
}
