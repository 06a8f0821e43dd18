// Year-end speed: a company of 5,000 accounts (a fifth of them income and
// expense) with 1,000,000 journal lines spread over gl003 to gl004x8 and
// 20,000 future-year lines, rolled into the next year and, once the moved
// future lines are taken out of the new year again, reversed. Prints the
// seconds of each run and the process's peak resident memory. A first
// argument scales the line counts down (0.1: a tenth) for a quick look.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ledger/gl_yr.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kAccounts = torq::testing::benchSize(5000, 50);
const long long kLines = torq::testing::benchSize(1000000, 5000);
const long long kFutureLines = torq::testing::benchSize(20000, 200);
const char* const kCompany = "BENCH";
const char* const kJournals[] = {"gl003",   "gl004",   "gl004x2", "gl004x3", "gl004x4",
                                 "gl004x5", "gl004x6", "gl004x7", "gl004x8"};

std::string accountCode(int n) {
    return std::to_string(10000 + n);
}

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

Value num(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

}  // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const long long lines = static_cast<long long>(kLines * scale);
    const long long future = static_cast<long long>(kFutureLines * scale);

    auto catalogue = torq::testing::benchCompanyCatalogue();
    {
        torq::testing::BenchInstallation bench("torq-bench-year-end", "sqlite", catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        const auto fillStart = Clock::now();
        {
            db::Session::Transaction unit(session);
            db::Cursor& de = session.use("de001", "fill");
            de.append(
                {{"de100", Value::character(kCompany)}, {"de1g6", num(12)}, {"de1g7", num(2024)}});
            session.close("fill");
            db::Cursor& gl005 = session.use("gl005", "fill");
            gl005.append({{"gl500", Value::character(kCompany)},
                          {"gl501", num(13)},
                          {"gl502", Value::character(accountCode(0))}});
            session.close("fill");
            session.use("gl008", "fill").appendBlank();
            session.close("fill");
            db::Cursor& chart = session.use("gl001", "fill");
            for (int a = 0; a < kAccounts; ++a) {
                db::FieldValues values = {
                    {"gl100", Value::character(kCompany)},
                    {"gl101", Value::character(accountCode(a))},
                    {"gl103", Value::character(a % 5 == 4 ? "INCOME" : "CURRENT ASSETS")},
                    {"gl153", num(lines / kAccounts)},
                    {"gl154", num(lines / kAccounts)}};
                chart.append(values);
            }
            session.close("fill");
            unit.commit();
        }
        // The lines, a table at a time, each line on its own account and
        // period; the totals they would give are not kept (the run does not
        // read lines to roll the totals).
        const long long perTable = lines / static_cast<long long>(std::size(kJournals));
        for (const char* table : kJournals) {
            db::Session::Transaction unit(session);
            db::Cursor& journal = session.use(table, "fill");
            std::vector<Value> row(21);
            for (int f = 0; f < 21; ++f) row[f] = Value::empty(journal.structure().fields[f].type);
            row[0] = Value::character(kCompany);
            row[5] = Value::character("J/E");
            row[6] = Value::character("BENCH LINE");
            row[8] = Value::character("010000");
            for (long long i = 0; i < perTable; ++i) {
                row[1] = Value::character(accountCode(static_cast<int>(i % kAccounts)));
                row[2] = num(1 + i % 12);
                row[3] = num(1 + i / kAccounts);
                row[7] = Value::numeric(Decimal::fromScaled(i % 2 ? 1250 : -1250, 2));
                journal.appendValues(row);
            }
            session.close("fill");
            unit.commit();
        }
        {
            db::Session::Transaction unit(session);
            db::Cursor& journal = session.use("gl007", "fill");
            for (long long i = 0; i < future; ++i)
                journal.append(
                    {{"gl700", Value::character(kCompany)},
                     {"gl701", Value::character(accountCode(static_cast<int>(i % kAccounts)))},
                     {"gl702", num(1 + i % 12)},
                     {"gl707", Value::numeric(Decimal::fromScaled(500, 2))},
                     {"gl708", Value::character("020000")}});
            session.close("fill");
            unit.commit();
        }
        std::printf("fill_s: %.1f\n", seconds(fillStart));
        std::printf("lines: %lld\n", lines);
        std::printf("future_lines: %lld\n", future);
        std::printf("accounts: %d\n", kAccounts);

        ledger::PeriodEndContext context;
        context.company = kCompany;
        context.userId = "SUPERVISOR";
        context.today = Date::fromYmd(2025, 1, 3);
        auto start = Clock::now();
        const ledger::PeriodEndResult rolled = ledger::gl_yr(session, context, 2024);
        const double yearEnd = seconds(start);
        if (!rolled.done) {
            std::printf("year end refused: %s\n", rolled.messages.at(0).text.c_str());
            return 1;
        }
        // The moved future lines out of the new year, so that it may be reversed.
        {
            db::Cursor& journal = session.use("gl003", "empty", db::OpenMode::Exclusive);
            journal.zap();
            session.close("empty");
        }
        start = Clock::now();
        const ledger::PeriodEndResult reversed = ledger::gl_yr_reverse(session, context, 2024);
        const double reversal = seconds(start);
        if (!reversed.done) {
            std::printf("reversal refused: %s\n", reversed.messages.at(0).text.c_str());
            return 1;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("year_end_s: %.1f\n", yearEnd);
        std::printf("reversal_s: %.1f\n", reversal);
        std::printf("peak_rss_mb: %.0f\n", usage.ru_maxrss / 1024.0);
    }
    return 0;
}
