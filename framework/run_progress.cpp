// The progress of a run and its Cancel.
#include "framework/run_progress.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace torq::framework {

// Holds what a run reports about itself and turns it into the text and share a watcher shows. Each
// setter stores its values first and calls changed() last, so a watcher that reads back from there
// sees the new state. Stop and commit are two flags that bar each other: mayCommit() gives way to
// an earlier stop, and requestStop() is refused once committing.
void RunProgress::begin(const QString& units, long long total) {
    units_ = units;
    status_.clear();
    percent_ = -1;
    total_ = total > 0 ? total : 0;
    done_ = 0;
    changed();
}

void RunProgress::setStatus(const QString& words, int percent) {
    status_ = words;
    percent_ = percent < 0 ? -1 : std::min(percent, 100);
    changed();
}

void RunProgress::setStep(const QString& step) {
    step_ = step;
    changed();
}

double RunProgress::share() const {
    if (percent_ >= 0) return percent_ / 100.0;
    // Capped at the total, so 12 done of 10 gives 1 and not 1.2.
    if (total_ > 0) return double(std::min(done_, total_)) / double(total_);
    return -1;
}

bool RunProgress::progressed(long long done) {
    done_ = done;
    changed();
    // Read after changed(), so a Cancel clicked while the watcher handled that call already stops
    // this unit's successor.
    return !stopRequested();
}

void RunProgress::commitBegins(const QString& reason) {
    commitReason_ = reason;
    committing_ = true;
    changed();
}

bool RunProgress::mayCommit(const QString& reason) {
    if (stopRequested()) return false;
    commitBegins(reason);
    return true;
}

bool RunProgress::pause(int milliseconds) {
    if (stopRequested()) return false;
    if (milliseconds > 0) wait(milliseconds);
    return !stopRequested();
}

bool RunProgress::requestStop() {
    if (committing_.load()) return false;
    stop_ = true;
    return true;
}

QString RunProgress::text() const {
    if (!status_.isEmpty()) return status_;
    if (units_.isEmpty()) return QString();
    if (total_ > 0) return units_ + ": " + count(done_) + " of " + count(total_);
    if (done_ > 0) return units_ + ": " + count(done_);
    return units_;
}

QString RunProgress::count(long long n) {
    const bool negative = n < 0;
    QString digits = QString::number(negative ? -n : n);
    // Works from the right so that earlier inserts don't shift later positions: "1204567" gets
    // commas at 4, then 1, giving "1,204,567". The sign is kept out, or -123 would become "-,123".
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return negative ? "-" + digits : digits;
}

QString RunProgress::cancelledNote(long long done, long long total, const QString& what,
                                   const QString& rest) {
    const QString of = total > 0 ? " of " + count(total) : QString();
    return "Cancelled: " + count(done) + of + " " + what + "; nothing of the rest was " + rest +
           ".";
}

QString RunProgress::cancelledBeforeCommit() {
    return QStringLiteral("Cancelled: nothing was written.");
}

void RunProgress::wait(int milliseconds) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopRequested()) {
        const auto now = steady_clock::now();
        if (now >= end) return;
        // Sleeps at most 50 ms at a time so that a stop is noticed soon; a 120 ms pause takes
        // about 50, 50 and 20.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(end - now, 50ms));
    }
}

std::function<bool(long long, long long)> rowsCountedTo(RunProgress& progress,
                                                      const QString& units) {
    // Holds `progress` by reference, so it must outlive the returned function. `begun` forces the
    // first begin() even when the total is 0, which a new progress already has.
    return [&progress, units, begun = false](long long done, long long total) mutable {
        if (!begun || total != progress.total()) {
            progress.begin(units, total);
            begun = true;
        }
        return progress.progressed(done);
    };
}

}  // namespace torq::framework
