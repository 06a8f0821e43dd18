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

void SignInThrottle::failed() {
    ++failures_;
    until_ = now_() + waitAfter(failures_);
}

void SignInThrottle::succeeded() {
    failures_ = 0;
    until_ = {};
}

std::chrono::milliseconds SignInThrottle::remaining() const {
    const auto left = until_ - now_();
    if (left <= std::chrono::steady_clock::duration::zero()) return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(left);
}

int SignInThrottle::remainingSeconds() const {
    return int(std::chrono::ceil<std::chrono::seconds>(remaining()).count());
}

}  // namespace torq::framework
