// The progress of a run a user waits on (a journal, a report, a statement
// run, an import, a month-end), as the run tells it and its watcher reads
// it, and the watcher's Cancel, which the run obeys between its units. No
// Widgets: a headless run in a rules target takes a RunProgress&; the
// screen's window over it is framework/ui/run_progress_dialog.h.
//
// A run works through units (a statement, a document, a message, a page):
//
//     progress.begin("Statements", customers);
//     for (...) {
//         if (progress.stopRequested()) break;   // nothing of the next unit begun
//         ...one whole unit...
//         progress.unitDone();
//     }
//     if (progress.stopRequested())
//         return {RunProgress::cancelledNote(done, customers, "statements printed"), true};
//
// A run that is one unit (a posting journal, the year-end) reads and checks
// under the progress, calls commitBegins() as it starts writing, and from
// then on finishes: Cancel is refused with the reason given. Nothing here
// throws; a run's own errors go their usual way. The run and its watcher
// share one thread (the watcher lets the screen paint from changed() and
// wait()); only requestStop() and stopRequested() may be called across
// threads.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <stdexcept>

namespace torq::framework {

// What a run did, as it tells the user when it ends.
struct RunResult {
    // One sentence, shown on the status bar: "Statements printed: 50,000."
    // or cancelledNote(...).
    QString note;
    // True when the run stopped on Cancel before its end.
    bool cancelled = false;
    // Lines listed to the user at the end, one a thing that went wrong and
    // why ("Message to J. Smith refused: 550 mailbox unavailable"); empty
    // when all went through.
    QStringList problems;
};

class RunProgress {
  public:
    RunProgress() = default;
    virtual ~RunProgress() = default;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // --- the run's side -------------------------------------------------------
    // The units of the next stretch of work, as the user reads them
    // ("Statements"), and how many there are (0 while not known); the count
    // of units done starts again at 0. A run may begin several stretches
    // (reading, then printing).
    void begin(const QString& units, long long total);
    // `done` units of the stretch are finished and whole. Returns false when
    // the run is to stop before its next unit.
    bool progressed(long long done);
    // One more unit finished: progressed(completed() + 1).
    bool unitDone() { return progressed(done_ + 1); }
    // What the run is at in words of its own ("Percent complete: 42%"),
    // shown in place of the count until the next begin(); empty: the count.
    // `percent` (0 to 100) is how far the stretch has gone when the run
    // counts it otherwise than in its units (rows walked of a table), which
    // the bar then follows; -1 leaves the bar to the count.
    void setStatus(const QString& words, int percent = -1);
    // The step of a run of several ("Closing out repair orders"), shown
    // above what it is at until the next step; begin() keeps it.
    void setStep(const QString& step);
    // True once the user asked to stop (and the commit had not begun).
    bool stopRequested() const { return stop_.load(); }
    // The run starts writing what it cannot leave half done: Cancel is
    // refused from now on, `reason` saying why ("The journal is being
    // posted."). Lasts to the end of the run.
    void commitBegins(const QString& reason);
    // The one-unit run's commit: false when Cancel came first (the run then
    // keeps nothing of its unit); otherwise commitBegins(reason) and true.
    bool mayCommit(const QString& reason);
    // The pause a run keeps on purpose (between two messages): waits
    // `milliseconds`, ending early on Cancel (and, under the progress
    // window, at a key press or mouse click). Returns false when the run
    // is to stop. A pause of 0 or less returns at once.
    bool pause(int milliseconds);

    // --- the watcher's side ---------------------------------------------------
    // Cancel: the run stops at its next unit. Refused (false) once the
    // commit has begun; true also when asked before.
    bool requestStop();
    QString units() const { return units_; }
    QString step() const { return step_; }
    long long total() const { return total_; }
    // How far the stretch has gone, 0 to 1: the run's own percent when it
    // gave one, else the units done of a known total; -1 when not known.
    double share() const;
    long long completed() const { return done_; }
    bool committing() const { return committing_.load(); }
    QString commitReason() const { return commitReason_; }
    // What the run is at: "Statements: 1,204 of 50,000", "Statements: 1,204"
    // while the total is not known, "Statements" before the first unit of an
    // unknown total, "" before begin(); the run's own words when it set
    // them.
    QString text() const;

    // --- notes ----------------------------------------------------------------
    // `n` with a comma between each group of three digits: "50,000".
    static QString count(long long n);
    // What a cancelled run says it did: `what` is the finished units' noun
    // and verb ("statements printed"), as in "Cancelled: 1,204 of 50,000
    // statements printed; nothing of the rest was written." A total of 0
    // leaves "of ..." out; `rest` is what did not happen to the others
    // ("sent" for a mail run).
    static QString cancelledNote(long long done, long long total, const QString& what,
                                 const QString& rest = QStringLiteral("written"));
    // What a one-unit run cancelled before its commit says: "Cancelled:
    // nothing was written."
    static QString cancelledBeforeCommit();

  protected:
    // Called after each change the run makes (begin, progressed,
    // commitBegins), on the run's thread: a watcher shows it and lets the
    // user act. The default does nothing.
    virtual void changed() {}
    // The pause itself, `milliseconds` > 0: returns when it has passed or
    // a stop was requested. The default sleeps in short steps.
    virtual void wait(int milliseconds);

  private:
    QString units_;
    QString status_;
    QString step_;
    int percent_ = -1;
    long long total_ = 0;
    long long done_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> committing_{false};
    QString commitReason_;
};

// Thrown from inside a run's one unit of work when the user asked to stop,
// so that the unit is left as a failure would leave it (its transaction
// rolled back, its file under a temporary name removed); the run's caller
// catches it and says that nothing was written.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("the run was cancelled") {}
};

// Throws RunStopped when `progress` is given and its user asked to stop.
inline void stopIfRequested(const RunProgress* progress) {
    if (progress && progress->stopRequested()) throw RunStopped();
}

// A report's keepGoing (report::RenderOptions) that counts the rows it
// reads to `progress` (`units`, "Rows" unless named) and stops the report
// on Cancel.
std::function<bool(long long done, long long total)> rowsCountedTo(
    RunProgress& progress, const QString& units = QStringLiteral("Rows"));

}  // namespace torq::framework
