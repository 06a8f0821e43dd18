// Benchmark of the manufacturer statement's engine on a chart of 20,000
// accounts (one in eleven carrying the maker code 105, so that each balance
// adds some 1,800 accounts): the generic balance of "105* " over its seven
// variants, from the account index read once, and the clearing of the
// statement grid. Prints
//   update1_generic_per_s   calls a second, the index read included (target 2000)
//   grid_zero_ms            the grid taken and every cell of its 20 pages zeroed (target 300)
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
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "statements/value_sources.h"

using namespace torq;

namespace {

const int kAccounts = torq::testing::benchSize(20000, 500);
const int kCalls = torq::testing::benchSize(20000, 200);
constexpr const char* kCompany = "00001";

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-fs-engine", backend, catalogue);
    db::Session& s = bench.session;
    {
        db::Cursor& gl001 = s.use("gl001", "fill");
        db::Session::Transaction unit(s);
        const char* letters = " ABCDEF";
        for (int i = 0; i < kAccounts; ++i) {
            const std::string code = std::to_string(100 + i / 7) + letters[i % 7];
            gl001.append(
                {{"gl100", Value::character(kCompany)},
                 {"gl101", Value::character(code)},
                 {"gl103", Value::character(i % 2 ? "CURRENT ASSETS" : "CURRENT LIABILITIES")},
                 {"gl1d6", Value::character(i % 11 == 0 ? "105" : "")},
                 {"gl104", Value::numeric(Decimal::fromInt(i))}});
        }
        unit.commit();
        s.close("fill");
    }
    QElapsedTimer timer;
    timer.start();
    const statements::AccountIndex index = statements::AccountIndex::read(s, kCompany);
    const statements::ValueSources sources(index,
                                           statements::readPeriodFigures(s, kCompany, "TY", 3),
                                           statements::AccountMatching::Generic, 3, 0, 199);
    Decimal sum;
    for (int i = 0; i < kCalls; ++i) sum += sources.update1("105* ").sr1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (sum == Decimal()) {
        std::fprintf(stderr, "the balance found no account\n");
        return false;
    }
    std::printf("%supdate1_generic_per_s: %.0f\n", prefix, double(kCalls) / seconds);

    // The grid as a statement leaves it: its pages there, every cell to clear.
    statements::StatementGrid grid(s);
    if (!grid.take()) {
        std::fprintf(stderr, "the grid could not be taken\n");
        return false;
    }
    grid.clear(kCompany);
    grid.release();
    timer.restart();
    if (!grid.take()) return false;
    grid.clear(kCompany);
    grid.release();
    std::printf("%sgrid_zero_ms: %.1f\n", prefix, double(timer.nsecsElapsed()) / 1e6);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
