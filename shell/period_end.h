// The system month-end and year-end of a company folder: the ordered passes
// of the two procedures, which the subsystems that own them fill in at
// start-up (the shell may not call them), and the shell's own steps:
// packing the company's tables, renewing the dated messages, the check that
// nobody else is signed in and the year-end's mark. Headless; the forms
// misc/sm100 and misc/sm200 run these under the run progress window.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::shell {

// What the month-end's retirement of inactive customers is asked to do.
struct RetirementChoices {
    bool sales = false;  // "S-" customers, inactive as of salesAsOf
    Date salesAsOf;
    bool service = false;  // "V-" customers, inactive as of serviceAsOf
    Date serviceAsOf;
    // The missed appointment letters since the last visit that retire a
    // customer; 0 retires whatever the letters.
    int appointments = 0;
    bool any() const { return sales || service; }
};

// One run of a procedure: the session on the connected company (its
// database holds every company of the folder), the company's code
// (`gcdealercode`), today (the forms pass Date::today()), the signed-in
// user and the progress the run reports to and whose Cancel it obeys.
struct PeriodEndRun {
    db::Session& session;
    std::string company;
    Date today;
    std::string user;
    framework::RunProgress& progress;
    RetirementChoices retirement;
};

// What a pass that obeys Cancel did: how many units it finished, whole,
// and whether it stopped on Cancel before its end.
struct PassCount {
    long long done = 0;
    bool stopped = false;
};

// The passes the owners register. A slot left empty is a pass the program
// has not got (a test's registry): the procedure goes on without it.
struct PeriodEndPasses {
    // --- month-end, each pass in units of its own, outside any unit of work
    // Retires the inactive customers of the run's company (customers/).
    std::function<PassCount(PeriodEndRun&)> retirement;
    // Closes out the closed repair orders of the company and files the
    // history by year (service/); counts documents moved.
    std::function<PassCount(PeriodEndRun&)> repairOrders;
    // Moves the cheques of earlier calendar years, of every company, from
    // the current-year register to the earlier-years one, as one unit
    // (cheques/); returns how many moved.
    std::function<long long(PeriodEndRun&)> earlierYearsCheques;

    // --- year-end, every pass inside the frame's one unit of work -----------
    // True when every queued cheque of every company is printed; read
    // before anything is written (cheques/).
    std::function<bool(db::Session&)> chequeQueuePrinted;
    // Moves every cheque of every company to the earlier-years register;
    // returns how many moved (cheques/).
    std::function<long long(PeriodEndRun&)> allCheques;
    // Sets every supplier's amount paid this year to 0.00; returns how many
    // suppliers (payables).
    std::function<long long(PeriodEndRun&)> supplierReset;
    // Moves the monthly parts sales and receipts histories of every company
    // back one year; returns how many rows (parts/).
    std::function<long long(PeriodEndRun&)> rollover;

    // --- the recalculation, each part whole in a unit (service/) -------------
    // Rebuilds the sales and receipts histories of the run's company from
    // the repair-order history and the parts journal; counts parts rebuilt.
    std::function<PassCount(PeriodEndRun&)> recalculation;

    // The program's passes, filled at start-up.
    static PeriodEndPasses& global();
};

// `done` rows of `total` as a whole percent, rounded; 100 when `total` is 0.
int percentOf(long long done, long long total);
// "Percent complete: 42%": percentOf(done, total).
QString percentComplete(long long done, long long total);

// Shows percentComplete on `progress` as rows are handled, each time the
// figure changes, and the bar with it.
class PercentShown {
  public:
    PercentShown(framework::RunProgress& progress, long long total)
        : progress_(progress), total_(total) {}
    void handled(long long rows);

  private:
    framework::RunProgress& progress_;
    long long total_;
    int last_ = -1;
};

// The sizes of a pass's units when many rows may share one: 1, 1, 2, 2,
// 4, 4 and so on up to `largest`, so that the first rows show at once and
// a Cancel early on loses little, while the rest go in few round trips.
class GrowingUnits {
  public:
    explicit GrowingUnits(size_t largest = 256) : largest_(largest) {}
    size_t next() {
        const size_t size = size_;
        if (++taken_ % 2 == 0 && size_ < largest_) size_ = std::min(largest_, size_ * 2);
        return size;
    }

  private:
    size_t largest_;
    size_t size_ = 1;
    long long taken_ = 0;
};

// The live rows of each of `keys` under `cursor`'s order, read together,
// a key's rows in the order's order: the look-ups of a unit of many rows.
// The order must be a plain text key (std::logic_error otherwise).
std::vector<std::vector<db::Cursor::KeyedRow>> liveRowsOfKeys(
    db::Cursor& cursor, const std::vector<std::string>& keys,
    const std::vector<std::string>& fields);

// The tables the month-end packs, in the order it packs them: the first 65
// (APPCHANGES to mk003) before the dated messages are renewed, the other
// 82 (ms001 to QXQuery) after.
const std::vector<std::string>& packList();
inline constexpr int kPackedBeforeMessages = 65;

// Packs one table: opens it exclusively, removes its rows marked deleted
// for good, rebuilds its index tags and closes it. False, changing nothing,
// when it cannot be opened exclusively (another open of it anywhere, this
// program's other forms included) or is missing. Outside a unit of work.
bool packtables(db::Session& session, const std::string& table);

// Renews or drops the dated messages `ms001` of every company, each row
// with d its renewal days: when `today` is after both its effective and its
// expiry date both move on by d days; then, when the expiry is `today` or
// earlier, the row is removed when d is 0 and both dates move on by d days
// once more otherwise. One unit of work; returns the rows changed.
long long renewDatedMessages(db::Session& session, Date today);

// A running copy of the program signed in, as the login journal knows it:
// its user, its workstation's host name and its process.
struct SignedInCopy {
    QString user;
    QString host;
    long long processId = 0;
};

// The copies of the program signed in other than this process itself (the
// login journal's live rows), each named once, in the order they signed in.
std::vector<SignedInCopy> otherSignIns(const db::Location& location);
// The refusal a procedure gives while others are signed in, naming each
// copy: "THE MONTH-END PROCEDURE CANNOT RUN WHILE OTHER USERS ARE SIGNED IN:
// ANNA ON DESK-2 (PROCESS 4512), BOB ON DESK-3 (PROCESS 77)."
QString signedInRefusal(const QString& procedure, const std::vector<SignedInCopy>& copies);

// The calendar year whose year-end the folder last ran; 0 when none has.
int yearEndYear(db::Session& session);

// The month-end of the run's company: the retirement when asked, the
// repair orders, the cheques of earlier years (then the current register
// packed when nobody holds it), the first part of the pack list, the dated
// messages and the rest of the pack list. Cancel stops between customers,
// documents and tables; what is done stays whole and the note names what
// each step did.
framework::RunResult runMonthEnd(PeriodEndRun& run, const PeriodEndPasses& passes);

// What the year-end did, or why it refused (nothing changed then).
struct YearEndOutcome {
    framework::RunResult result;
    // The text of the warning shown instead of running; empty when it ran
    // or was cancelled.
    QString refusal;
};

// The two lines shown while a queued cheque is not printed.
QString unprintedChequesRefusal();
// "THE YEAR-END HAS ALREADY BEEN RUN IN 2027." (the calendar year it ran in)
QString yearEndRunRefusal(int year);

// The year-end of every company of the folder, as one unit of work: the
// cheques, the suppliers' amounts paid, the roll-over of the parts
// histories and the folder's mark of the year, so that a run killed midway
// leaves nothing shifted. Refused while a queued cheque is unprinted and
// when the year-end of `run.today`'s year has run. Cancel is taken until
// the unit begins; afterwards the run finishes. The current cheque
// register is packed after the commit when nobody holds it.
YearEndOutcome runYearEnd(PeriodEndRun& run, const PeriodEndPasses& passes);

// The recalculation of the run's company's parts sales and receipts
// histories; Cancel stops between parts, each part rebuilt or as it was.
framework::RunResult runRecalculation(PeriodEndRun& run, const PeriodEndPasses& passes);

}  // namespace torq::shell

namespace torq::framework {
class RunRegistry;
}

namespace torq::shell {

// The captions of the three runs' progress windows.
inline constexpr const char* kMonthEndCaption = "System Month-End";
inline constexpr const char* kYearEndCaption = "System Year-End";
inline constexpr const char* kRecalculationCaption = "Re-Calculate Sales & Purchases";

// Registers the month-end (both retirements as of today, no appointment
// threshold), the year-end and the recalculation over the program's passes.
void registerPeriodEndRuns(framework::RunRegistry& runs);

}  // namespace torq::shell
