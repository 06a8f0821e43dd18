// Benchmark of the automatic calculation of one month on a large company:
// 20,000 stock vehicles with 100,000 cost lines, 200,000 deals and 1,000,000
// history repair orders of three labour lines each, 20,000 of them closed in
// the month. Prints, in seconds, the run of the standard layout for March
// 2024 with its one-unit write,
//   auto_calculate_s     (target 5)
// on SQLite, then with TORQ_TEST_PG naming a server the same prefixed "pg_".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "customers/customer_tables.h"
#include "framework/run_progress.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "statements/auto_calculate.h"
#include "statements/statement_tables.h"
#include "statements/statistics_record.h"
#include "vehicles/vehicle_tables.h"

using namespace torq;

namespace {

const int kVehicles = torq::testing::benchSize(20000, 200);
const int kCostLines = torq::testing::benchSize(100000, 1000);
const int kDeals = torq::testing::benchSize(200000, 2000);
const int kRepairOrders = torq::testing::benchSize(1000000, 10000);
const int kInMonth = torq::testing::benchSize(20000, 200);
constexpr const char* kCompany = "00001";
constexpr int kBatch = 5000;

Value text(const std::string& v) {
    return Value::character(v);
}
Value number(long long v) {
    return Value::numeric(Decimal::fromInt(v));
}
Value day(Date d) {
    return Value::date(d);
}

// Appends `count` rows made by `row`, a unit every few thousand.
template <typename F>
void fill(db::Session& session, const char* table, int count, F row) {
    db::Cursor& c = session.use(table, std::string("fill_") + table);
    for (int i = 0; i < count;) {
        db::Session::Transaction unit(session);
        for (int end = std::min(count, i + kBatch); i < end; ++i) c.append(row(i));
        unit.commit();
    }
    session.close(std::string("fill_") + table);
}

void fillCompany(db::Session& s) {
    const Date march = Date::fromYmd(2024, 3, 1);
    const Date longAgo = Date::fromYmd(2019, 1, 1);
    s.use("gl005").append({{"gl500", text(kCompany)},
                           {"gl533", text("300")},
                           {"gl534", text("324")},
                           {"gl537", text("317")},
                           {"gl536", text("330")},
                           {"gl535", text("354")}});
    fill(s, "mt001", 50, [](int i) {
        return db::FieldValues{{"mt100", text(kCompany)},
                               {"mt101", text("M" + std::to_string(i))},
                               {"mt115", text(std::to_string(300 + i % 12))}};
    });
    fill(s, "op001", 200, [](int i) {
        return db::FieldValues{{"op100", text(kCompany)},
                               {"op101", text("OP" + std::to_string(i))},
                               {"op108", text(std::to_string(330 + i % 4))}};
    });
    const char* types[] = {"NEW", "USED", "DEMO"};
    fill(s, "ve001", kVehicles, [&](int i) {
        return db::FieldValues{{"ve100", text("V" + std::to_string(i))},
                               {"ve124", text(types[i % 3])},
                               {"ve113", text("M" + std::to_string(i % 50))},
                               {"ve119", text("IN INVENTORY")},
                               {"ve114", day(Date::fromDayNumber(march.dayNumber() - i % 200))},
                               {"ve115", Value::numeric(Decimal::parse("15000.00"))},
                               {"ve117", number(8)}};
    });
    fill(s, "ve002", kCostLines, [&](int i) {
        return db::FieldValues{{"ve200", text("V" + std::to_string(i % kVehicles))},
                               {"ve202", day(Date::fromDayNumber(march.dayNumber() - i % 90))},
                               {"ve205", number(25)}};
    });
    // The deals of the month come last in the period's days; the others
    // were delivered long ago.
    fill(s, "cu001", kDeals, [&](int i) {
        const bool inMonth = i % (kDeals / kInMonth) == 0;
        return db::FieldValues{
            {"cu100", text(kCompany)},
            {"cu101", text("VIN" + std::to_string(i))},
            {"cu160", day(inMonth ? Date::fromYmd(2024, 3, 1 + i % 28)
                                  : Date::fromDayNumber(longAgo.dayNumber() + i % 1500))},
            {"cu1n0", day(Date::fromDayNumber(longAgo.dayNumber() - 30))},
            {"cu179", text(types[i % 3])},
            {"cu150", text("M" + std::to_string(i % 50))},
            {"cu188", Value::logical(true)},
            {"cu1k4", Value::logical(true)},
            {"cu144", Value::logical(true)},
            {"cu190", number(20000)},
            {"cu1m6", number(i % 2 ? 400 : 0)}};
    });
    // Repair orders: one in fifty closed in the month.
    const int every = kRepairOrders / kInMonth;
    fill(s, "oe001h", kRepairOrders, [&](int i) {
        const Date closed = i % every == 0 ? Date::fromYmd(2024, 3, 1 + i % 28)
                                           : Date::fromDayNumber(longAgo.dayNumber() + i % 1800);
        return db::FieldValues{{"oe100", text(kCompany)},
                               {"oe101", text(std::to_string(1000000 + i))},
                               {"oe147", text("H")},
                               {"oe185", text("*")},
                               {"oe132", day(closed)},
                               {"oe189", number(i % 3 == 0 ? 5 : 0)}};
    });
    fill(s, "oe002h", kRepairOrders * 3, [&](int i) {
        return db::FieldValues{{"oe200", text(kCompany)},
                               {"oe201", text(std::to_string(1000000 + i / 3))},
                               {"oe202", number(1 + i % 3)},
                               {"oe203", text("OP" + std::to_string(i % 200))},
                               {"oe205", number(60)}};
    });
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    service::declareTables(*catalogue);
    statements::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-fs-autocalc", backend, catalogue);
    fillCompany(bench.session);
    statements::ensureStatisticsRecords(bench.session, kCompany);
    const statements::CalculationRequest request{kCompany, "", Date::fromYmd(2024, 3, 1),
                                                 Date::fromYmd(2024, 3, 31),
                                                 Date::fromYmd(2024, 6, 1)};
    framework::RunProgress progress;
    QElapsedTimer timer;
    timer.start();
    const framework::RunResult result = statements::runAutoCalculate(
        bench.session, statements::standardLayout(), request, "TY", 3, progress);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (result.cancelled || !result.problems.isEmpty()) {
        std::fprintf(stderr, "the run failed: %s\n", qPrintable(result.problems.join("; ")));
        return false;
    }
    std::printf("%sauto_calculate_s: %.2f\n", prefix, seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
