// The wait after failed sign-ins: none for the first three, then doubling
// from one second up to thirty; a success starts afresh.
#include <gtest/gtest.h>

#include "framework/sign_in_throttle.h"

using torq::framework::SignInThrottle;

TEST(SignInThrottleRule, FromTheThirdFailureOnEachAttemptWaitsTwiceAsLongUpToThirtySeconds) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0},  {2, 0},  {3, 1},  {4, 2},   {5, 4},
                                         {6, 8}, {7, 16}, {8, 30}, {9, 30}, {64, 30}, {100000, 30}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_EQ(std::chrono::seconds(seconds), SignInThrottle::waitAfter(failures)) << failures;
}

TEST(SignInThrottleRule, TheWaitRunsOnTheGivenClockAndASuccessEndsIt) {
    std::chrono::steady_clock::time_point now{};
    SignInThrottle throttle([&] { return now; });
    for (int i = 0; i < 3; ++i) throttle.failed();
    EXPECT_EQ(std::chrono::milliseconds(1000), throttle.remaining());
    now += std::chrono::milliseconds(999);
    EXPECT_EQ(1, throttle.remainingSeconds());
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(0, throttle.remainingSeconds());
    throttle.failed();
    EXPECT_EQ(2, throttle.remainingSeconds());
    throttle.succeeded();
    EXPECT_EQ(0, throttle.failures());
    EXPECT_EQ(std::chrono::milliseconds(0), throttle.remaining());
}
