// Benchmark of the KIA statement on a chart of 20,000 accounts: every code
// its pages read on an account of its own (department accounts A to F
// included), the rest of the chart accounts of other numbers, some found
// through their maker account code, and the 24 statistics records. Prints
//   kia_statement_s   the grid taken and cleared, then the fill of all four
//                     pages written into it and each page's cursor loaded
//                     (target 5)
// on SQLite, then with TORQ_TEST_PG naming a server the same prefixed "pg_".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"
#include "statements/kia_statement.h"
#include "statements/statement_grid.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"

using namespace torq;

namespace {

const int kAccounts = torq::testing::benchSize(20000, 1000);
constexpr const char* kCompany = "00001";

// Every code the KIA map passes to the ledger, as account codes.
std::set<std::string> kiaCodes(const statements::StatementProgramDecl& kia) {
    std::set<std::string> codes;
    for (const statements::MapRow& row : kia.map)
        if (row.kind == statements::LineKind::Balance || row.kind == statements::LineKind::Amount)
            for (const std::string& code : row.codes) {
                std::string c = code;
                while (!c.empty() && c.back() == ' ') c.pop_back();
                codes.insert(c);
            }
    return codes;
}

const char* typeOf(const std::string& code) {
    switch (code[0]) {
        case '2':
            return "CURRENT ASSETS";
        case '3':
            return code < "3900" ? "CURRENT LIABILITIES" : "SHAREHOLDER'S EQUITY";
        case '4':
        case '8':
            return "INCOME";
        default:
            return "EXPENSE";
    }
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-kia-statement", backend, catalogue);
    db::Session& s = bench.session;
    const statements::StatementProgramDecl kia = statements::kiaStatement();
    {
        s.use("de001", "fill").append({{"de100", Value::character(kCompany)},
                                       {"de101", Value::character("BENCH KIA")},
                                       {"de1g4", Value::character("KIA")},
                                       {"de1g6", Value::numeric(Decimal::fromInt(9))},
                                       {"de1g7", Value::numeric(Decimal::fromInt(2012))}});
        s.close("fill");
        db::Cursor& gl001 = s.use("gl001", "fill");
        const std::set<std::string> codes = kiaCodes(kia);
        std::vector<std::string> chart(codes.begin(), codes.end());
        // The rest of the chart: accounts 10000 and up, one in five carrying a
        // maker code the pages read, so that a look-up finds it by that code.
        for (int i = 0; int(chart.size()) < kAccounts; ++i) chart.push_back(std::to_string(10000 + i));
        db::Session::Transaction unit(s);
        for (size_t i = 0; i < chart.size(); ++i) {
            const std::string& code = chart[i];
            const bool kiaCode = code.size() < 5 || !std::isdigit((unsigned char)code[4]);
            db::FieldValues values = {
                {"gl100", Value::character(kCompany)},
                {"gl101", Value::character(code)},
                {"gl103", Value::character(kiaCode ? typeOf(code) : "EXPENSE")},
                {"gl1d6", Value::character(!kiaCode && i % 5 == 0 ? "7100" : "")},
                {"gl104", Value::numeric(Decimal::fromInt(int(i % 97)))}};
            for (int p = 0; p < 24; ++p)
                values.emplace_back("gl" + std::to_string(105 + p),
                                    Value::numeric(Decimal::fromInt(int((i * 7 + p) % 113))));
            gl001.append(values);
        }
        unit.commit();
        s.close("fill");
        statements::ensureStatisticsRecords(s, kCompany);
    }
    QElapsedTimer timer;
    timer.start();
    statements::StatementGrid grid(s);
    if (!grid.take()) {
        std::fprintf(stderr, "the grid could not be taken\n");
        return false;
    }
    grid.clear(kCompany);
    statements::StatementRunRequest request;
    request.call = statements::statementCall("KIA", {true, true, true, true}, 12, 0, false,
                                             false, {});
    request.company = kCompany;
    framework::RunProgress progress;
    int pages = 0;
    const framework::RunResult r = statements::runStatement(
        s, grid, kia, request,
        [&](int, const std::string&) {
            ++pages;
            return statements::PageOutcome{};
        },
        progress);
    grid.release();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (pages != 4 || r.cancelled) {
        std::fprintf(stderr, "the statement put out %d pages: %s\n", pages,
                     r.note.toStdString().c_str());
        return false;
    }
    std::printf("%skia_statement_s: %.2f\n", prefix, seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
