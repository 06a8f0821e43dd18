#include "framework/unique_name.h"

#include <QCoreApplication>
#include <QDateTime>
#include <atomic>

namespace torq::framework {

namespace {

constexpr unsigned long long kDigitsOf36 = 36ULL * 36 * 36 * 36 * 36 * 36 * 36 * 36 * 36;
// Process ids stay below 2^22 (the kernel's largest pid_max): each id owns
// its own range of serials, so two running copies never meet.
constexpr unsigned long long kProcesses = 1ULL << 22;
constexpr unsigned long long kSerials = kDigitsOf36 / kProcesses;

QString base36(unsigned long long n, int digits) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString out(digits, QLatin1Char('0'));
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = QLatin1Char(kDigits[n % 36]);
        n /= 36;
    }
    return out;
}

}  // namespace

QString uniqueName() {
    // The start time makes a later process with a reused id begin elsewhere.
    static const unsigned long long start =
        static_cast<unsigned long long>(QDateTime::currentMSecsSinceEpoch());
    static std::atomic<unsigned long long> counter{0};
    const unsigned long long pid =
        static_cast<unsigned long long>(QCoreApplication::applicationPid()) % kProcesses;
    const unsigned long long serial = (start + counter.fetch_add(1)) % kSerials;
    return QLatin1Char('_') + base36(pid * kSerials + serial, 9);
}

}  // namespace torq::framework
