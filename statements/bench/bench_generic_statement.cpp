// Benchmark of the fill of the generic and MAZDA statements on a chart of
// 20,000 accounts, each carrying a maker code of the pages (the codes 100
// to 799 with and without their department letters, some 28 accounts a
// code): the accounts read, the four pages and the totals across them
// worked, and the grid written. Prints
//   generic_statement_s   the generic program's fill (target 5)
//   mazda_statement_s     the MAZDA program's fill (target 5)
// on SQLite, then with TORQ_TEST_PG naming a server the same prefixed "pg_".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"
#include "statements/statement_grid.h"
#include "statements/statement_run.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"

using namespace torq;

namespace {

const int kAccounts = torq::testing::benchSize(20000, 700);
constexpr const char* kCompany = "00001";

const char* typeOf(int code) {
    if (code < 200) return "CURRENT ASSETS";
    if (code < 300) return "CURRENT LIABILITIES";
    if (code < 400) return "INCOME";
    return "EXPENSE";
}

// The fill of `program` on the grid, no page put out; seconds.
double fill(db::Session& s, const char* program, const char* maker) {
    statements::StatementGrid grid(s);
    if (!grid.take()) return -1;
    grid.clear(kCompany);
    QElapsedTimer timer;
    timer.start();
    statements::StatementRunRequest request;
    request.call = statements::statementCall(maker, {false, false, false, false, false}, 6, 0,
                                             false, false, {});
    request.company = kCompany;
    framework::RunProgress progress;
    statements::runStatement(s, grid, *statements::findStatementProgram(program), request,
                             [](int, const std::string&) { return statements::PageOutcome{}; },
                             progress);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The fill found the accounts: page 2's total expenses of the month.
    db::Cursor& lines = grid.table(3);
    Decimal total;
    for (lines.goTop(); !lines.eof(); lines.skip())
        if (lines.integer("xx100pg") == 2) total += lines.decimal("xx159a");
    if (total.isZero()) {
        std::fprintf(stderr, "%s found no account\n", program);
        return -1;
    }
    return seconds;
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-generic-statement", backend, catalogue);
    db::Session& s = bench.session;
    {
        s.use("de001").append({{"de100", Value::character(kCompany)},
                               {"de101", Value::character("BENCH MOTORS")},
                               {"de1g6", Value::numeric(Decimal::fromInt(12))},
                               {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
        s.close("de001");
        db::Cursor& gl001 = s.use("gl001", "fill");
        db::Session::Transaction unit(s);
        const char* letters = " ABCDEF";
        for (int i = 0; i < kAccounts; ++i) {
            const int code = 100 + i % 700;
            db::FieldValues v = {
                {"gl100", Value::character(kCompany)},
                {"gl101", Value::character(std::to_string(10000 + i))},
                {"gl103", Value::character(typeOf(code))},
                {"gl1d6", Value::character(std::to_string(code) + letters[(i / 700) % 7])},
                {"gl104", Value::numeric(Decimal::fromInt(i % 1000))}};
            for (int p = 105; p <= 116; ++p)
                v.emplace_back("gl" + std::to_string(p), Value::numeric(Decimal::fromInt(i % 97)));
            gl001.append(v);
        }
        unit.commit();
        s.close("fill");
    }
    statements::ensureStatisticsRecords(s, kCompany);
    const double generic = fill(s, "progs/fs080", "OTHER");
    const double mazda = fill(s, "progs/fs011", "MAZDA");
    if (generic < 0 || mazda < 0) {
        std::fprintf(stderr, "the fill did not run\n");
        return false;
    }
    std::printf("%sgeneric_statement_s: %.2f\n", prefix, generic);
    std::printf("%smazda_statement_s: %.2f\n", prefix, mazda);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
