// The frame of the system month-end and year-end and the shell's own steps.
#include "shell/period_end.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <cmath>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/login_journal.h"
#include "framework/run_registry.h"
#include "framework/table_pack.h"
#include "platform/db/batch_delete.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"

namespace torq::shell {

namespace {

// The folder's year-end mark: a de000 row of no company under this key,
// `dedata` the calendar year rolled. Once per company database, which
// holds every company of the folder.
constexpr const char* kYearEndKey = "YER";
const std::string kNoCompany(5, ' ');

QString plural(long long n, const char* one, const char* many) {
    return framework::RunProgress::count(n) + " " + (n == 1 ? one : many);
}

// A month-end's steps as the user reads them, in the order they run, and
// what each has done so far.
struct MonthEndTally {
    long long retired = 0;
    long long documents = 0;
    long long cheques = 0;
    long long messages = 0;
    long long packed = 0;
    long long skipped = 0;

    static QString retirement() { return QStringLiteral("retiring inactive customers"); }
    static QString repairOrders() { return QStringLiteral("closing out repair orders"); }
    static QString earlierCheques() { return QStringLiteral("moving earlier years' cheques"); }
    static QString tables() { return QStringLiteral("packing tables"); }
    static QString datedMessages() { return QStringLiteral("renewing dated messages"); }

    // What step `step` did, in words: "19,420 customers retired".
    QString didOf(const QString& step) const {
        if (step == retirement()) return plural(retired, "customer retired", "customers retired");
        if (step == repairOrders())
            return plural(documents, "document closed out", "documents closed out");
        if (step == earlierCheques()) return plural(cheques, "cheque moved", "cheques moved");
        if (step == datedMessages())
            return plural(messages, "dated message renewed", "dated messages renewed");
        return plural(packed, "table packed", "tables packed") + ", " +
               framework::RunProgress::count(skipped) + " skipped";
    }

    // The steps of this run, `retiring` when the retirement was asked for.
    static QStringList steps(bool retiring) {
        QStringList all;
        if (retiring) all << retirement();
        all << repairOrders() << earlierCheques() << tables() << datedMessages();
        return all;
    }

    QString words(bool retiring) const {
        QStringList parts;
        for (const QString& step : steps(retiring)) parts << didOf(step);
        return parts.join(", ");
    }

    // What a month-end stopped by Cancel did: each step finished with what
    // it did, the step it stopped in with what it did of it, and the steps
    // not begun.
    QString cancelled(bool retiring, const QStringList& finished, const QString& stoppedIn) const {
        QStringList done, notBegun;
        for (const QString& step : steps(retiring)) {
            if (finished.contains(step))
                done << step + " (" + didOf(step) + ")";
            else if (step != stoppedIn)
                notBegun << step;
        }
        const QString none = QStringLiteral("none");
        QString note = "Month-end cancelled";
        if (!stoppedIn.isEmpty())
            note += " while " + stoppedIn + ", " + didOf(stoppedIn) + " before the Cancel";
        return note + ". Steps finished: " + (done.isEmpty() ? none : done.join(", ")) +
               ". Not begun: " + (notBegun.isEmpty() ? none : notBegun.join(", ")) + ".";
    }
};

// Packs the tables [from, to) of the pack list; false when Cancel stopped it.
bool packRange(PeriodEndRun& run, size_t from, size_t to, MonthEndTally& tally) {
    const std::vector<std::string>& tables = packList();
    for (size_t i = from; i < to && i < tables.size(); ++i) {
        if (run.progress.stopRequested()) return false;
        if (packtables(run.session, tables[i]))
            ++tally.packed;
        else
            ++tally.skipped;
        run.progress.progressed(static_cast<long long>(i + 1));
    }
    return true;
}

// "Closing out repair orders" of "closing out repair orders".
QString capitalised(const QString& step) {
    return step.isEmpty() ? step : step.left(1).toUpper() + step.mid(1);
}

}  // namespace

PeriodEndPasses& PeriodEndPasses::global() {
    static PeriodEndPasses passes;
    return passes;
}

int percentOf(long long done, long long total) {
    return total <= 0 ? 100 : int(std::llround(100.0 * double(done) / double(total)));
}

QString percentComplete(long long done, long long total) {
    return "Percent complete: " + QString::number(percentOf(done, total)) + "%";
}

std::vector<std::vector<db::Cursor::KeyedRow>> liveRowsOfKeys(
    db::Cursor& cursor, const std::vector<std::string>& keys,
    const std::vector<std::string>& fields) {
    db::Session::SettingsGuard guard(cursor.session());
    cursor.session().setDeleted(true);
    auto found = db::rowsOfPrefixes(cursor, keys, fields);
    if (!found) throw std::logic_error(cursor.alias() + ": its order is not a plain key");
    return std::move(*found);
}

void PercentShown::handled(long long rows) {
    const int percent = percentOf(rows, total_);
    if (percent == last_) return;
    last_ = percent;
    progress_.setStatus(percentComplete(rows, total_), percent);
}

const std::vector<std::string>& packList() {
    static const std::vector<std::string> tables = {
        "APPCHANGES", "APPHIST", "ap001",   "ap002",   "ap003",   "ap004",   "ar001",   "ar001h",
        "ar002",      "ar003",   "ar004",   "ar005",   "ar006",   "as001",   "bb001",   "bb002",
        "bb003",      "bb004",   "bb005",   "bc001",   "bf001",   "cl001",   "cm001",   "co001",
        "cp001",      "cp002",   "cr001",   "ct001",   "cu003",   "cu002",   "cu001",   "cx001",
        "de000",      "de001",   "de002",   "dt001",   "em001",   "fi001",   "fi002",   "fi003",
        "fi004",      "FIXXX",   "fs000",   "gl001",   "gl002",   "gl003",   "gl004",   "gl005",
        "gl006",      "gl007",   "gl008",   "gl00a",   "hi001",   "in001",   "io001",   "io002",
        "jr001",      "jr002",   "la001",   "le001",   "le002",   "lt001",   "mk001",   "mk002",
        "mk003",      "ms001",   "ms002",   "mt001",   "oe004",   "oe003",   "oe002",   "oe001",
        "oe004h",     "oe003h",  "oe002h",  "oe001h",  "op001",   "op002",   "pa001",   "pa001h",
        "pa002",      "pa003",   "pa004",   "pa005",   "pa006",   "pa007",   "pa008",   "pa009",
        "pl001",      "po002",   "po001",   "pq001",   "pr002",   "pr001",   "ps001",   "ps001x",
        "pt001",      "pt002",   "pt003",   "pt004",   "pt005",   "pt006",   "pt007",   "re001",
        "re002",      "sa001",   "sh001",   "sk001",   "sp001",   "sp002",   "sp003",   "sp004",
        "sp005",      "sp006",   "sp007",   "sr002",   "sr001",   "su001",   "tb001",   "tb002",
        "tb003",      "tb004",   "tb005",   "tb006",   "tb007",   "tb008",   "tm001",   "tm002",
        "tm003",      "TRANS00", "TRANS01", "TRANS02", "TRANS03", "TRANS04", "TRANS05", "TRANS06",
        "TRANS07",    "TRANS08", "TRANS09", "ve001",   "ve002",   "ve003",   "ve004",   "ve005",
        "vl001",      "vn001",   "QXQuery"};
    return tables;
}

bool packtables(db::Session& session, const std::string& table) {
    // Only the company's own tables: a name the company database does not
    // hold would resolve to the system or installation database.
    db::TableDecl declared;
    if (!session.location().companyDatabase()->findTable(table, declared)) return false;
    // The pack rebuilds every tag from the rows it keeps.
    try {
        return framework::packTable(session, table).has_value();
    } catch (const db::DbError& e) {
        if (e.number() == db::err::kFileNotFound) return false;
        throw;
    }
}

long long renewDatedMessages(db::Session& session, Date today) {
    return db::inUnit(
        session,
        [&] {
            db::Session::SettingsGuard guard(session);
            session.setDeleted(true);
            db::Cursor& messages = session.use("ms001", "month_end_ms001");
            // Read in one walk, then written together: the renewed dates
            // and the messages that go.
            std::vector<std::pair<long long, db::FieldValues>> renewed;
            std::vector<long long> dropped;
            for (messages.goTop(); !messages.eof(); messages.skip()) {
                const long long d = messages.integer("ms104");
                Date effective = messages.date("ms102");
                Date expiry = messages.date("ms103");
                const Date before = expiry;
                const Date effectiveBefore = effective;
                if (today > effective && today > expiry) {
                    effective = effective.addDays(d);
                    expiry = expiry.addDays(d);
                }
                if (expiry <= today) {
                    if (d == 0) {
                        dropped.push_back(messages.recno());
                        continue;
                    }
                    effective = effective.addDays(d);
                    expiry = expiry.addDays(d);
                }
                if (effective == effectiveBefore && expiry == before) continue;
                renewed.push_back(
                    {messages.recno(),
                     {{"ms102", Value::date(effective)}, {"ms103", Value::date(expiry)}}});
            }
            if (!renewed.empty()) messages.replaceEach(renewed);
            if (!dropped.empty()) db::markDeletedRows(messages, dropped);
            session.close("month_end_ms001");
            return static_cast<long long>(renewed.size() + dropped.size());
        },
        "ms001");
}

std::vector<SignedInCopy> otherSignIns(const db::Location& location) {
    const long long self = QCoreApplication::applicationPid();
    const QString host = QSysInfo::machineHostName();
    std::vector<SignedInCopy> copies;
    for (const framework::LoginEntry& entry : framework::loginEntries(location)) {
        if (!entry.active || entry.refused) continue;
        const QString entryHost = entry.host.trimmed();
        if (entry.processId == self && !entryHost.isEmpty() && host.startsWith(entryHost)) continue;
        SignedInCopy copy{entry.userId.trimmed(), entryHost, entry.processId};
        const bool named = std::any_of(copies.begin(), copies.end(), [&](const SignedInCopy& c) {
            return c.processId == copy.processId &&
                   c.host.compare(copy.host, Qt::CaseInsensitive) == 0 &&
                   c.user.compare(copy.user, Qt::CaseInsensitive) == 0;
        });
        if (!named) copies.push_back(copy);
    }
    return copies;
}

QString signedInRefusal(const QString& procedure, const std::vector<SignedInCopy>& copies) {
    QStringList named;
    for (const SignedInCopy& copy : copies)
        named << copy.user + (copy.host.isEmpty() ? QString() : " ON " + copy.host) +
                     " (PROCESS " + QString::number(copy.processId) + ")";
    return "THE " + procedure.toUpper() +
           " CANNOT RUN WHILE OTHER USERS ARE SIGNED IN: " + named.join(", ") + ".";
}

namespace {

// The folder's de000 row of the year-end mark made current under an alias
// of its own, deleted rows hidden and keys compared whole; closed when it
// goes.
class YearEndMark {
  public:
    explicit YearEndMark(db::Session& session) : session_(session), keep_(session) {
        session.setDeleted(true);
        session.setExact(true);
        cursor_ = &session.use("de000", "year_end_mark");
        cursor_->setOrder("DEINDEX");
        found_ = cursor_->seek(kNoCompany + kYearEndKey);
    }
    ~YearEndMark() { session_.close("year_end_mark"); }
    YearEndMark(const YearEndMark&) = delete;
    YearEndMark& operator=(const YearEndMark&) = delete;

    int year() const {
        return found_ ? QString::fromStdString(cursor_->text("dedata")).toInt() : 0;
    }
    // Writes `year`, inside the caller's unit.
    void mark(int year) {
        const Value text = Value::character(std::to_string(year));
        if (found_)
            cursor_->replace("dedata", text);
        else
            cursor_->append({{"dedealer", Value::character(kNoCompany)},
                             {"dekey", Value::character(kYearEndKey)},
                             {"dedata", text}});
    }

  private:
    db::Session& session_;
    db::Session::SettingsGuard keep_;
    db::Cursor* cursor_ = nullptr;
    bool found_ = false;
};

}  // namespace

int yearEndYear(db::Session& session) {
    return YearEndMark(session).year();
}

framework::RunResult runMonthEnd(PeriodEndRun& run, const PeriodEndPasses& passes) {
    MonthEndTally tally;
    const bool retiring = run.retirement.any() && passes.retirement;
    QStringList finished;
    QString current;
    // The step `step` begins: the window names it.
    const auto begins = [&](const QString& step) {
        current = step;
        run.progress.setStep(capitalised(step));
    };
    const auto ends = [&] {
        if (!finished.contains(current)) finished << current;
        current.clear();
    };
    const auto stopped = [&] {
        return framework::RunResult{tally.cancelled(retiring, finished, current), true, {}};
    };
    // A pass that obeys Cancel, its count kept; false when it stopped.
    const auto counted = [&](const QString& step, const char* units,
                             const std::function<PassCount(PeriodEndRun&)>& pass,
                             long long& count) {
        begins(step);
        run.progress.begin(units, 0);
        const PassCount done = pass(run);
        count = done.done;
        if (done.stopped) return false;
        ends();
        return !run.progress.stopRequested();
    };
    if (retiring &&
        !counted(MonthEndTally::retirement(), "Customers", passes.retirement, tally.retired))
        return stopped();
    if (passes.repairOrders && !counted(MonthEndTally::repairOrders(), "Repair orders",
                                        passes.repairOrders, tally.documents))
        return stopped();
    begins(MonthEndTally::earlierCheques());
    if (passes.earlierYearsCheques) {
        run.progress.begin("Cheques", 0);
        tally.cheques = passes.earlierYearsCheques(run);
        // Packed now when nobody holds it; otherwise its moved rows wait for
        // a later month-end.
        packtables(run.session, "pa008");
    }
    ends();
    if (run.progress.stopRequested()) return stopped();
    const long long tables = static_cast<long long>(packList().size());
    begins(MonthEndTally::tables());
    run.progress.begin("Tables", tables);
    if (!packRange(run, 0, kPackedBeforeMessages, tally)) return stopped();
    begins(MonthEndTally::datedMessages());
    run.progress.begin("Dated messages", 0);
    tally.messages = renewDatedMessages(run.session, run.today);
    ends();
    begins(MonthEndTally::tables());
    run.progress.begin("Tables", tables);
    run.progress.progressed(kPackedBeforeMessages);
    if (!packRange(run, kPackedBeforeMessages, packList().size(), tally)) return stopped();
    ends();
    return {"Month-end done: " + tally.words(retiring) + ".", false, {}};
}

QString unprintedChequesRefusal() {
    return QStringLiteral(
        "    Year-End Procedure may not be executed.    \nAccounts Payable cheques must be "
        "printed first.");
}

QString yearEndRunRefusal(int year) {
    // Named by the calendar year it was run in: run in January, it closed
    // the year before, so "for <year>" would read as the coming December's.
    return "THE YEAR-END HAS ALREADY BEEN RUN IN " + QString::number(year) + ".";
}

YearEndOutcome runYearEnd(PeriodEndRun& run, const PeriodEndPasses& passes) {
    YearEndOutcome outcome;
    const int year = run.today.year();
    if (yearEndYear(run.session) == year) {
        outcome.refusal = yearEndRunRefusal(year);
        return outcome;
    }
    if (passes.chequeQueuePrinted && !passes.chequeQueuePrinted(run.session)) {
        outcome.refusal = unprintedChequesRefusal();
        return outcome;
    }
    if (!run.progress.mayCommit("The year-end is being written.")) {
        outcome.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return outcome;
    }
    long long cheques = 0, suppliers = 0, rows = 0;
    {
        db::Session::Transaction unit(run.session);
        // The first writer of the unit: a second year-end started meanwhile
        // waits here and then finds the mark.
        db::holdWriteLock(run.session, "de000");
        if (yearEndYear(run.session) == year) {
            outcome.refusal = yearEndRunRefusal(year);
            return outcome;
        }
        if (passes.chequeQueuePrinted && !passes.chequeQueuePrinted(run.session)) {
            outcome.refusal = unprintedChequesRefusal();
            return outcome;
        }
        run.progress.setStep("Moving every cheque to the earlier years' register");
        if (passes.allCheques) cheques = passes.allCheques(run);
        run.progress.setStep("Resetting the suppliers' amounts paid");
        if (passes.supplierReset) suppliers = passes.supplierReset(run);
        run.progress.setStep("Rolling the parts histories back a year");
        if (passes.rollover) rows = passes.rollover(run);
        YearEndMark(run.session).mark(year);
        unit.commit();
    }
    packtables(run.session, "pa008");
    outcome.result = {
        "Year-end run in " + QString::number(year) +
            " done: " + plural(cheques, "cheque moved", "cheques moved") + ", " +
            plural(suppliers, "supplier reset", "suppliers reset") + ", " +
            plural(rows, "history row rolled back a year", "history rows rolled back a year") + ".",
        false,
        {}};
    return outcome;
}

framework::RunResult runRecalculation(PeriodEndRun& run, const PeriodEndPasses& passes) {
    if (!passes.recalculation) return {"Recalculation done: no parts.", false, {}};
    run.progress.begin("Parts", 0);
    const PassCount rebuilt = passes.recalculation(run);
    if (rebuilt.stopped)
        return {
            "Recalculation cancelled: " + plural(rebuilt.done, "part rebuilt", "parts rebuilt") +
                "; the others are as they were.",
            true,
            {}};
    return {"Recalculation done: " + plural(rebuilt.done, "part rebuilt", "parts rebuilt") + ".",
            false,
            {}};
}

void registerPeriodEndRuns(framework::RunRegistry& runs) {
    const auto runOf = [](framework::RunStart& s) {
        return PeriodEndRun{s.session,     s.globals.gcdealercode.toStdString(),
                            Date::today(), s.globals.gcid.trimmed().toStdString(),
                            s.progress,    {}};
    };
    runs.add({"system_month_end", kMonthEndCaption, "System > Month-End Procedure (misc/sm100), OK",
              [runOf](framework::RunStart& s) {
                  PeriodEndRun run = runOf(s);
                  run.retirement = {true, run.today, true, run.today, 0};
                  return runMonthEnd(run, PeriodEndPasses::global());
              }});
    runs.add({"system_year_end", kYearEndCaption, "System > Year-End Procedure (misc/sm200), OK",
              [runOf](framework::RunStart& s) {
                  PeriodEndRun run = runOf(s);
                  YearEndOutcome outcome = runYearEnd(run, PeriodEndPasses::global());
                  if (!outcome.refusal.isEmpty()) outcome.result.note = outcome.refusal;
                  return outcome.result;
              }});
    runs.add({"parts_recalculation", kRecalculationCaption,
              "System > Year-End Procedure (misc/sm200), Re-Calculate Sales & Purchases, OK",
              [runOf](framework::RunStart& s) {
                  PeriodEndRun run = runOf(s);
                  return runRecalculation(run, PeriodEndPasses::global());
              }});
}

}  // namespace torq::shell
