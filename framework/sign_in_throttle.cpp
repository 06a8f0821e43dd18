// The growing wait after failed sign-ins.
#include "framework/sign_in_throttle.h"

#include <algorithm>

namespace torq::framework {

namespace {

constexpr int kFreeFailures = 3;
constexpr std::chrono::seconds kLongestWait{30};

}  // namespace

SignInThrottle::SignInThrottle(Clock now) : now_(std::move(now)) {}

std::chrono::seconds SignInThrottle::waitAfter(int failures) {
    if (failures < kFreeFailures) return std::chrono::seconds(0);
    const int doublings = failures - kFreeFailures;
    // 2^5 = 32 already passes the longest wait; no shift can overflow.
    if (doublings >= 5) return kLongestWait;
    return std::min(std::chrono::seconds(1LL << doublings), kLongestWait);
}

int SignInThrottle::remainingSeconds(int failures, DateTime last) const {
    if (last.isEmpty()) return 0;
    const long long until = last.seconds() + waitAfter(failures).count();
    return int(std::max<long long>(0, until - now_().seconds()));
}

}  // namespace torq::framework
