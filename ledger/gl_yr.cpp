// The year-end rollover and its reversal, each one unit of work over the
// journal tables it holds exclusively.
#include "ledger/gl_yr.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "framework/marlock.h"
#include "framework/run_progress.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_record.h"
#include "ledger/period_end_tables.h"
#include "ledger/table_access.h"
#include "platform/db/batch_delete.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::ledger {

namespace {

using detail::JournalHold;
using detail::kBalanceYears;
using detail::padded;

constexpr long long kRetainedSequence = 99999;
constexpr int kFourBack = 4;  // index of the fourth year back in kBalanceYears

Value number(const Decimal& d) {
    return Value::numeric(d);
}
Value number(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Moves the company's currency rates one year group back (the year end:
// four back is dropped, the current group takes the current rate) or
// forward (its reversal: four back takes the current rate), every rate row
// in a few statements that move the values inside the database.
void rollRates(db::Session& session, std::string_view company, bool back) {
    std::vector<std::pair<std::string, std::string>> moves;
    if (back) {
        for (int g = kFourBack; g >= 1; --g)
            for (int p = 1; p <= 12; ++p)
                moves.emplace_back(detail::rateField(g, p), detail::rateField(g - 1, p));
    } else {
        for (int g = 0; g < kFourBack; ++g)
            for (int p = 1; p <= 12; ++p)
                moves.emplace_back(detail::rateField(g, p), detail::rateField(g + 1, p));
    }
    const int reset = back ? 0 : kFourBack;
    for (int p = 1; p <= 12; ++p) moves.emplace_back(detail::rateField(reset, p), "cr102");
    std::vector<long long> recnos;
    detail::forCompanyRows(session, "cr001", "CR001A", company,
                           [&](db::Cursor& rate) { recnos.push_back(rate.recno()); });
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor(session, "cr001")->replaceFromFields(recnos, moves);
}

// The percentage shown before the account `visited` of `total`, rounded half up.
std::string progressText(long long visited, long long total) {
    const long long percent = total > 0 ? (visited * 200 + total) / (2 * total) : 100;
    return "Percent complete: " + std::to_string(percent) + "%";
}

// Whether the run was asked to stop (its Cancel).
bool stopped(const PeriodEndContext& context) {
    return context.run && context.run->stopRequested();
}

// Tells the run one more step done; true when it is to stop.
bool stepDone(const PeriodEndContext& context) {
    return context.run && !context.run->unitDone();
}

// The end of a run stopped before its commit: the unit rolls back.
PeriodEndResult cancelledRun() {
    PeriodEndResult r;
    r.cancelled = true;
    return r;
}

// The commit of the run's unit: refused (nothing committed) when the run
// was stopped; Cancel refused from here on.
bool commitRun(const PeriodEndContext& context, db::Session::Transaction& unit) {
    if (stopped(context)) return false;
    if (context.run) context.run->commitBegins(QStringLiteral("The year end is being written."));
    unit.commit();
    return true;
}

// Everything a run checks before it changes anything, inside its unit.
struct Preconditions {
    std::optional<IntegrationRecord> record;
    std::vector<LedgerMessage> refusals;
};

bool accountExists(db::Session& session, std::string_view company, std::string_view account) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    detail::ScopedCursor chart(session, "gl001");
    chart->setOrder("GL001A");
    return chart->seek(padded(company, detail::kCompanyWidth) +
                       padded(account, detail::kAccountWidth));
}

// Sets gl501 of the company's integration record.
void setPeriod(db::Session& session, const IntegrationRecord& record, int period) {
    detail::ScopedCursor integration(session, "gl005");
    integration->go(record.recno);
    integration->replace("gl501", static_cast<long long>(period));
}

// Every row of gl008 under its row lock.
void forEachFlagRow(db::Session& session, const std::function<void(db::Cursor&)>& body) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor flags(session, "gl008");
    for (flags->goTop(); !flags->eof(); flags->skip()) {
        db::UnlockOnExit release(*flags);
        framework::marlock(*flags);
        body(*flags);
    }
}

std::string flagField(int n) {
    return letteredField("gl8", n);
}

// The journal lines of one table moved to the next, in the order given.
using Moves = std::vector<std::pair<std::string, std::string>>;

// --- the rollover ------------------------------------------------------------

// A closing line of the year, by position in gl004: on a closed account
// (its raised counter as sequence, minus its net) or on the retained-earnings
// account (99999 and the net).
std::vector<Value> closingLine(const db::Cursor& closedYear, const PeriodEndContext& context,
                               const std::string& account, long long sequence,
                               const Decimal& amount) {
    std::vector<Value> line;
    for (const db::FieldDecl& field : closedYear.structure().fields)
        line.push_back(Value::empty(field.type));
    line[0] = Value::character(padded(context.company, detail::kCompanyWidth));
    line[1] = Value::character(account);
    line[2] = number(12);
    line[3] = number(sequence);
    line[4] = Value::date(context.today);
    line[5] = Value::character("***");
    line[6] = Value::character("YEAR-END PROCEDURE");
    line[7] = number(amount);
    line[8] = Value::character("AUTO");
    line[9] = Value::logical(false);
    line[10] = Value::logical(false);
    line[19] = Value::character(context.userId);
    return line;
}

// The accounts of one kind as the rollover and its reversal write them:
// their rows, and the values of their own of those that have some.
struct AccountWrites {
    std::vector<long long> recnos;
    std::vector<std::pair<long long, db::FieldValues>> own;
};

// Writes the accounts together, each row once: `moves` in every account,
// on balance accounts the brought-forward moves `broughtForward` besides,
// on income and expense accounts every brought-forward value emptied, and
// each account's own values in the same write.
void writeAccounts(db::Session& session, const Moves& moves, const Moves& broughtForward,
                   const AccountWrites& balance, const AccountWrites& earnings) {
    Moves balanceMoves = moves, earningsMoves = moves;
    for (const auto& move : broughtForward) balanceMoves.push_back(move);
    for (FiscalYear y : kBalanceYears) earningsMoves.emplace_back(broughtForwardField(y), "");
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    detail::ScopedCursor chart(session, "gl001");
    chart->replaceFromFields(balance.recnos, balanceMoves, balance.own);
    chart->replaceFromFields(earnings.recnos, earningsMoves, earnings.own);
}

// Through the accounts: shifts the year groups, writes the closing lines
// into gl004 and returns the year's net of the closed accounts. The
// accounts are read one by one (the progress follows them) and written
// together: the values that move from one year group to another move
// inside the database, with what each account adds of its own (its
// closing balance, its raised counter) in the same write.
Decimal rollAccounts(db::Session& session, const PeriodEndContext& context,
                     db::Cursor& closedYear) {
    Decimal closingTotal;
    long long total = 0;
    {
        detail::ScopedCursor all(session, "gl001");
        total = all->recordCount();
    }
    long long visited = 0;
    const IntegrationRecord record = *readIntegrationRecord(session, context.company);
    const std::string retained = padded(record.retainedEarnings, detail::kAccountWidth);
    AccountWrites balance, earnings;
    std::vector<std::vector<Value>> closingLines;
    if (context.run) context.run->begin(QStringLiteral("Accounts"), total);
    detail::forCompanyRows(session, "gl001", "GL001A", context.company, [&](db::Cursor& account) {
        if (stopped(context)) return;
        if (context.progress) context.progress(progressText(++visited, total));
        if (context.run) context.run->progressed(visited);
        const bool isEarnings = detail::isEarningsType(account.text("gl103"));
        AccountWrites& writes = isEarnings ? earnings : balance;
        writes.recnos.push_back(account.recno());
        Decimal net;
        for (int p = 1; p <= 12; ++p)
            net += account.decimal(periodTotalField(FiscalYear::Current, p));
        if (!isEarnings) {
            // Balance accounts carry their closing balance.
            if (!net.isZero())
                writes.own.push_back(
                    {account.recno(),
                     {{broughtForwardField(FiscalYear::Current),
                       number(account.decimal(broughtForwardField(FiscalYear::Current)) + net)}}});
            return;
        }
        const Decimal closing = net.rounded(2);
        if (closing.isZero()) return;
        const long long counter = account.integer("gl153") + 1;
        writes.own.push_back({account.recno(), {{"gl154", number(counter)}}});
        closingLines.push_back(
            closingLine(closedYear, context, account.padded("gl101"), counter, -closing));
        closingLines.push_back(
            closingLine(closedYear, context, retained, kRetainedSequence, closing));
        closingTotal += closing;
    });
    if (stopped(context)) return closingTotal;

    // Period totals and budgets one year back, the current budgets staying;
    // the counters and posting locks one year back.
    std::vector<std::pair<std::string, std::string>> moves;
    for (int g = kFourBack; g >= 1; --g)
        for (int p = 1; p <= 12; ++p) {
            moves.emplace_back(periodTotalField(kBalanceYears[g], p),
                               periodTotalField(kBalanceYears[g - 1], p));
            moves.emplace_back(budgetField(kBalanceYears[g], p),
                               budgetField(kBalanceYears[g - 1], p));
        }
    for (int p = 1; p <= 12; ++p) moves.emplace_back(periodTotalField(FiscalYear::Current, p), "");
    moves.emplace_back("gl154", "gl153");
    moves.emplace_back("gl153", "");
    moves.emplace_back("gl1e0", "gl1d9");
    moves.emplace_back("gl1d9", "");
    // Brought forward: one year back on balance accounts.
    Moves broughtForward;
    for (int g = kFourBack; g >= 1; --g)
        broughtForward.emplace_back(broughtForwardField(kBalanceYears[g]),
                                    broughtForwardField(kBalanceYears[g - 1]));
    writeAccounts(session, moves, broughtForward, balance, earnings);
    if (!closingLines.empty()) closedYear.appendRows(closingLines);
    return closingTotal;
}

void creditRetainedEarnings(db::Session& session, std::string_view company,
                            std::string_view retainedAccount, const Decimal& closingTotal) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    detail::ScopedCursor chart(session, "gl001");
    chart->setOrder("GL001A");
    if (!chart->seek(padded(company, detail::kCompanyWidth) +
                     padded(retainedAccount, detail::kAccountWidth)))
        return;
    chart->replace("gl104", number(chart->decimal("gl104") + closingTotal));
}

// The company's future-year lines into gl003 and the account totals: the
// lines are read in their stored order and each account's sequence and
// totals counted on as the lines come, then every account, line and mark
// is written together.
void bringInFutureLines(db::Session& session, std::string_view company, db::Cursor& future,
                        db::Cursor& current) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string key = padded(company, detail::kCompanyWidth);
    struct Line {
        std::string account;
        long long period = 0;
        Decimal amount;
        std::vector<Value> values;
    };
    std::vector<long long> recnos;
    std::vector<Line> lines;
    future.clearOrder();
    future.setFilter(
        db::Condition([&](const db::Cursor& row) { return row.padded("gl700") == key; }));
    for (future.goTop(); !future.eof(); future.skip()) {
        recnos.push_back(future.recno());
        lines.push_back({future.padded("gl701"), future.integer("gl702"), future.decimal("gl707"),
                         future.rowValues()});
    }
    future.clearFilter();
    if (lines.empty()) return;

    detail::ScopedCursor chart(session, "gl001");
    chart->setOrder("GL001A");
    session.setExact(true);
    // Each account of the lines as the chart holds it.
    struct Account {
        long long recno = 0;
        long long sequence = 0;
        std::map<int, Decimal> totals;  // the periods the lines add to
    };
    std::map<std::string, Account> accounts;
    for (const Line& line : lines) accounts.emplace(line.account, Account());
    std::vector<Value> keys;
    std::vector<std::string> fields = {"gl153"};
    for (int p = 1; p <= 12; ++p) fields.push_back(periodTotalField(FiscalYear::Current, p));
    for (const auto& [account, _] : accounts)
        keys.push_back(Value::character(key + padded(account, detail::kAccountWidth)));
    const std::vector<db::Cursor::KeyedRow> found = chart->seekEach(keys, fields);
    size_t k = 0;
    for (auto& [account, a] : accounts) {
        const db::Cursor::KeyedRow& row = found[k++];
        a.recno = row.recno;
        if (a.recno == 0) continue;
        a.sequence = row.values[0].asDecimal().scaled(0);
        for (int p = 1; p <= 12; ++p) a.totals[p] = row.values[p].asDecimal();
    }
    // The sequences of lines of accounts the company lacks, by account and
    // period; gl003 holds no line of the company but these.
    std::map<std::pair<std::string, long long>, long long> unknownSequences;
    std::vector<std::vector<Value>> moved;
    std::map<std::string, std::set<int>> periodsAdded;
    for (Line& line : lines) {
        Account& a = accounts.at(line.account);
        long long sequence = 0;
        if (a.recno > 0) {
            sequence = ++a.sequence;
            if (line.period >= 1 && line.period <= 12) {
                const int p = static_cast<int>(line.period);
                a.totals[p] += line.amount;
                periodsAdded[line.account].insert(p);
            }
        } else {
            sequence = ++unknownSequences[{line.account, line.period}];
        }
        line.values[3] = number(sequence);
        moved.push_back(std::move(line.values));
    }
    std::vector<std::pair<long long, db::FieldValues>> writes;
    for (const auto& [account, a] : accounts) {
        if (a.recno == 0) continue;
        db::FieldValues values = {{"gl153", number(a.sequence)}};
        for (int p : periodsAdded[account])
            values.emplace_back(periodTotalField(FiscalYear::Current, p), number(a.totals.at(p)));
        writes.emplace_back(a.recno, std::move(values));
    }
    chart->replaceEach(writes);
    current.appendRows(moved);
    db::markDeletedRows(future, recnos);
}

}  // namespace

LedgerMessage reversalRefusedMessage(bool linesInNewYear, int fiscalYear) {
    return {linesInNewYear
                ? "THE YEAR-END PROCEDURE CAN'T BE REVERSED\nTRANSACTIONS HAVE BEEN ENTERED "
                  "INTO THE NEW FISCAL YEAR"
                : "THE YEAR-END PROCEDURE CAN'T BE REVERSED\nFISCAL YEAR " +
                      std::to_string(fiscalYear) + " IS NOT THE YEAR LAST CLOSED",
            16, "Warning", false};
}

PeriodEndResult gl_yr(db::Session& session, const PeriodEndContext& context, int fiscalYear) {
    PeriodEndResult result;
    if (!mayRunPeriodEnd(context)) {
        result.messages = {accessDeniedMessage()};
        return result;
    }
    if (session.inTransaction())
        throw db::DbError(db::err::kStorageError, "the year end runs in a unit of its own");
    JournalHold hold(session);
    if (auto refused = hold.open()) {
        result.messages = {*refused};
        return result;
    }
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "gl001");
    if (currentFiscalYear(session) != fiscalYear) {
        result.messages = {yearAlreadyClosedMessage(fiscalYear)};
        return result;
    }
    const auto record = readIntegrationRecord(session, context.company);
    if (!record || record->retainedEarnings.empty() ||
        !accountExists(session, context.company, record->retainedEarnings)) {
        result.messages = {retainedEarningsMissingMessage()};
        return result;
    }

    detail::setCurrentFiscalYear(session, fiscalYear + 1);
    setPeriod(session, *record, 1);

    const Moves back = {{"gl004x8", "gl004x9"}, {"gl004x7", "gl004x8"}, {"gl004x6", "gl004x7"},
                        {"gl004x5", "gl004x6"}, {"gl004x4", "gl004x5"}, {"gl004x3", "gl004x4"},
                        {"gl004x2", "gl004x3"}, {"gl004", "gl004x2"},   {"gl003", "gl004"}};
    if (context.run)
        context.run->begin(QStringLiteral("Journal tables"), static_cast<long long>(back.size()) + 1);
    detail::dropCompanyLines(session, hold["gl004x9"], context.company);
    if (stepDone(context)) return cancelledRun();
    for (const auto& [from, to] : back) {
        detail::moveCompanyLines(session, hold[from], hold[to], context.company);
        if (stepDone(context)) return cancelledRun();
    }

    const Decimal closingTotal = rollAccounts(session, context, hold["gl004"]);
    if (stopped(context)) return cancelledRun();
    creditRetainedEarnings(session, context.company, record->retainedEarnings, closingTotal);

    rollRates(session, context.company, true);
    detail::replaceInCompanyRows(session, "su001", "SU001A", context.company,
                                 {{"su167", number(Decimal())}});
    detail::moveStatistics(session, context.company, "TY", "LY");
    bringInFutureLines(session, context.company, hold["gl007"], hold["gl003"]);
    forEachFlagRow(session, [](db::Cursor& flags) {
        db::FieldValues values;
        for (int p = 1; p <= 12; ++p) {
            values.emplace_back(flagField(12 + p), flags.value(flagField(p)));
            values.emplace_back(flagField(p), Value::logical(false));
        }
        flags.replace(values);
    });
    if (!commitRun(context, unit)) return cancelledRun();
    result.done = true;
    return result;
}

// --- the reversal ------------------------------------------------------------

namespace {

// The highest sequence of each of the company's accounts among the lines of
// the given tables, 99999 left out.
std::map<std::string, long long> highestSequences(db::Session& session, std::string_view company,
                                                  const std::vector<db::Cursor*>& tables) {
    std::map<std::string, long long> highest;
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setDeleted(false);  // a removed line's number stays used
    const std::string key = padded(company, detail::kCompanyWidth);
    for (db::Cursor* table : tables) {
        const auto& fields = table->structure().fields;
        table->setOrder(1);
        if (!table->seek(key)) continue;
        for (; !table->eof() && table->padded(fields[0].name) == key; table->skip()) {
            const long long sequence = table->integer(fields[3].name);
            if (sequence == kRetainedSequence) continue;
            long long& h = highest[table->padded(fields[1].name)];
            h = std::max(h, sequence);
        }
    }
    return highest;
}

// The twelve totals of each account recounted from the company's live
// lines of a table, closing lines left out.
std::map<std::string, std::array<Decimal, 12>> recount(db::Session& session,
                                                       std::string_view company,
                                                       db::Cursor& table) {
    std::map<std::string, std::array<Decimal, 12>> totals;
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setDeleted(true);
    const std::string key = padded(company, detail::kCompanyWidth);
    const auto& fields = table.structure().fields;
    table.setOrder(1);
    if (!table.seek(key)) return totals;
    for (; !table.eof() && table.padded(fields[0].name) == key; table.skip()) {
        const std::string type = detail::trimmed(table.text(fields[5].name));
        const std::string text = detail::trimmed(table.text(fields[6].name));
        if (type == "***" && text == "YEAR-END PROCEDURE") continue;
        const long long period = table.integer(fields[2].name);
        if (period < 1 || period > 12) continue;
        totals[table.padded(fields[1].name)][period - 1] += table.decimal(fields[7].name);
    }
    return totals;
}

// Through the accounts: shifts the year groups one year forward and gives
// the fourth year back its totals recounted from its lines. The accounts
// are read one by one (the progress follows them) and written together: the
// values that move from one year group to another move inside the database,
// with what each account takes of its own (its recounted totals, its
// brought-forward value, its highest sequence) in the same write.
void reopenAccounts(db::Session& session, const PeriodEndContext& context,
                    const std::string& retainedAccount, const JournalHold& hold) {
    const auto sequences = highestSequences(session, context.company,
                                            {&hold["gl004"], &hold["gl004x2"], &hold["gl004x3"]});
    const auto fourBack = recount(session, context.company, hold["gl004x4"]);
    // The fourth year back's net of the income and expense accounts, part of
    // the retained earnings brought into the third year back.
    Decimal fourBackEarnings;
    detail::forCompanyRows(session, "gl001", "GL001A", context.company, [&](db::Cursor& account) {
        if (!detail::isEarningsType(account.text("gl103"))) return;
        const auto found = fourBack.find(account.padded("gl101"));
        if (found != fourBack.end())
            for (const Decimal& d : found->second) fourBackEarnings += d;
    });
    const std::string retained = padded(retainedAccount, detail::kAccountWidth);

    long long total = 0;
    {
        detail::ScopedCursor all(session, "gl001");
        total = all->recordCount();
    }
    long long visited = 0;
    AccountWrites balance, earnings;
    if (context.run) context.run->begin(QStringLiteral("Accounts"), total);
    detail::forCompanyRows(session, "gl001", "GL001A", context.company, [&](db::Cursor& account) {
        if (stopped(context)) return;
        if (context.progress) context.progress(progressText(++visited, total));
        if (context.run) context.run->progressed(visited);
        const bool isEarnings = detail::isEarningsType(account.text("gl103"));
        AccountWrites& writes = isEarnings ? earnings : balance;
        writes.recnos.push_back(account.recno());
        const std::string code = account.padded("gl101");
        db::FieldValues own;
        // The fourth year back's totals recounted from its lines.
        Decimal countedSum;
        if (const auto found = fourBack.find(code); found != fourBack.end())
            for (int p = 1; p <= 12; ++p) {
                own.emplace_back(periodTotalField(FiscalYear::FourthBack, p),
                                 number(found->second[p - 1]));
                countedSum += found->second[p - 1];
            }
        if (!isEarnings) {
            // The third year back's brought-forward value came from this one.
            Decimal taken = countedSum;
            if (code == retained) taken += fourBackEarnings;
            if (!taken.isZero())
                own.emplace_back(
                    broughtForwardField(FiscalYear::FourthBack),
                    number(account.decimal(broughtForwardField(FiscalYear::FourthBack)) - taken));
        }
        if (const auto highest = sequences.find(code); highest != sequences.end())
            own.emplace_back("gl154", number(highest->second));
        if (!own.empty())
            writes.own.push_back({account.recno(), std::move(own)});
    });
    if (stopped(context)) return;

    // Period totals and budgets one year forward, the fourth year back's
    // budgets emptied; the counters one year forward.
    std::vector<std::pair<std::string, std::string>> moves;
    for (int g = 0; g < kFourBack; ++g)
        for (int p = 1; p <= 12; ++p) {
            moves.emplace_back(periodTotalField(kBalanceYears[g], p),
                               periodTotalField(kBalanceYears[g + 1], p));
            moves.emplace_back(budgetField(kBalanceYears[g], p),
                               budgetField(kBalanceYears[g + 1], p));
        }
    for (int p = 1; p <= 12; ++p) {
        moves.emplace_back(periodTotalField(FiscalYear::FourthBack, p), "");
        moves.emplace_back(budgetField(FiscalYear::FourthBack, p), "");
    }
    moves.emplace_back("gl153", "gl154");
    moves.emplace_back("gl154", "");
    // Brought forward: one year forward on balance accounts.
    Moves broughtForward;
    for (int g = 0; g < kFourBack; ++g)
        broughtForward.emplace_back(broughtForwardField(kBalanceYears[g]),
                                    broughtForwardField(kBalanceYears[g + 1]));
    writeAccounts(session, moves, broughtForward, balance, earnings);
}

}  // namespace

PeriodEndResult gl_yr_reverse(db::Session& session, const PeriodEndContext& context,
                              int fiscalYear) {
    PeriodEndResult result;
    if (!detail::isSupervisor(context.userId)) {
        result.messages = {accessDeniedMessage()};
        return result;
    }
    if (session.inTransaction())
        throw db::DbError(db::err::kStorageError, "the reversal runs in a unit of its own");
    JournalHold hold(session);
    if (auto refused = hold.open()) {
        result.messages = {*refused};
        return result;
    }
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "gl001");
    if (currentFiscalYear(session) != fiscalYear + 1) {
        result.messages = {reversalRefusedMessage(false, fiscalYear)};
        return result;
    }
    if (hold["gl003"].recordCount() != 0) {
        result.messages = {reversalRefusedMessage(true, fiscalYear)};
        return result;
    }
    const auto record = readIntegrationRecord(session, context.company);
    if (!record || record->retainedEarnings.empty()) {
        result.messages = {retainedEarningsMissingMessage()};
        return result;
    }

    detail::setCurrentFiscalYear(session, fiscalYear);
    setPeriod(session, *record, 1);

    const Moves forward = {{"gl004x2", "gl004"},   {"gl004x3", "gl004x2"}, {"gl004x4", "gl004x3"},
                           {"gl004x5", "gl004x4"}, {"gl004x6", "gl004x5"}, {"gl004x7", "gl004x6"},
                           {"gl004x8", "gl004x7"}, {"gl004x9", "gl004x8"}};
    if (context.run)
        context.run->begin(QStringLiteral("Journal tables"),
                           static_cast<long long>(forward.size()) + 1);
    detail::moveCompanyLines(session, hold["gl004"], hold["gl003"], context.company, true);
    if (stepDone(context)) return cancelledRun();
    for (const auto& [from, to] : forward) {
        detail::moveCompanyLines(session, hold[from], hold[to], context.company);
        if (stepDone(context)) return cancelledRun();
    }

    reopenAccounts(session, context, record->retainedEarnings, hold);
    if (stopped(context)) return cancelledRun();

    rollRates(session, context.company, false);
    detail::replaceInCompanyRows(session, "su001", "SU001A", context.company,
                                 {{"su167", number(Decimal())}});
    detail::moveStatistics(session, context.company, "LY", "TY");
    forEachFlagRow(session, [](db::Cursor& flags) {
        db::FieldValues values;
        for (int p = 1; p <= 12; ++p) {
            values.emplace_back(flagField(p), flags.value(flagField(12 + p)));
            values.emplace_back(flagField(12 + p), Value::logical(true));
        }
        flags.replace(values);
    });
    if (!commitRun(context, unit)) return cancelledRun();
    result.done = true;
    return result;
}

}  // namespace torq::ledger
