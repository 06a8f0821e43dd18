// The monthly retention run over a large company: 100,000 customer records
// and 1,000,000 history rows across 13 months, with repair-order headers
// and second records. Prints retention_run_s, the passes with the derived
// figures and every list cursor for March 2025 and all customers (target
// 10), and retention_page_s, the same run writing the web page; then with
// TORQ_TEST_PG naming a server the same with "pg_".
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "marketing/bench/bench_rows.h"
#include "marketing/retention.h"
#include "marketing/retention_page.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"

namespace {

using namespace torq;
using marketing::bench::appendRows;

const int kCustomers = torq::testing::benchSize(100000, 200);
// fill() divides this back by kCustomers to get the rows per vehicle, and uses the remainder as an
// index into a table of ten types. A larger factor needs a longer table there.
const int kHistory = 10 * kCustomers;
const char* const kCompany = "BENCH";
const Date kFirst = Date::fromYmd(2024, 3, 1);  // 13 months to 31 March 2025

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
// Nine digits, so 42 becomes "000000042" and "BENCHVIN" plus the number is 17 characters, the
// width of a VIN.
std::string number(int n) {
    return utf8::padLeft(std::to_string(n), 9, "0");
}
// Odd numbers get "S-" and even ones "V-". The customer, second-record, order and history rows all
// take their customer number from here, which is what makes them match.
std::string customer(int n) {
    return (n % 2 ? "S-" : "V-") + number(n);
}

// Appends in batches so that a million rows are never held at once.
void appendBatched(db::Session& s, const char* table, int count,
                   const std::function<db::FieldValues(int)>& row) {
    std::vector<db::FieldValues> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(row(i));
        // A full batch or the last row triggers the write; the second test is what saves a final
        // batch of fewer than 50,000. With a count of 0 nothing is written.
        if (rows.size() == 50000 || i + 1 == count) {
            appendRows(s, table, rows);
            rows.clear();
        }
    }
}

void fill(db::Session& s) {
    appendRows(s, "de001", {{{"de100", text(kCompany)}, {"de101", text("BENCH MOTORS")},
                             {"de1g2", text("BN")}}});
    // Indexed by n % 10, so six customers in ten have a blank code and the other four have one
    // code each.
    const char* codes[] = {"", "", "", "", "", "", "HOL", "CAN", "END", "MOV"};
    appendBatched(s, "cu001", kCustomers, [&](int n) {
        return db::FieldValues{{"cu100", text(kCompany)},
                               {"cu101", text("BENCHVIN" + number(n))},
                               {"cu1d9", text(customer(n))},
                               {"cu102", text("OWNER")},
                               {"cu104", text("NUMBER" + std::to_string(n))},
                               {"cu106", text(std::to_string(n % 900 + 1) + " MAIN ST")},
                               {"cu108", text("TORONTO")},
                               {"cu109", text("ON")},
                               {"cu111", text("M5V 2T6")},
                               {"cu117", text(n % 7 == 0 ? "NO ADDRESS" : "owner@bench.ca")},
                               {"cu150", text("CAR")},
                               {"cu160", Value::date(kFirst.addDays(n % 395))},
                               {"cu1b9", text(codes[n % 10])}};
    });
    appendBatched(s, "cu002", kCustomers / 10, [](int i) {
        // Takes customers 7, 17, 27 and so on, each an existing number. They are the ones whose
        // cu1b9 was set to "CAN" above.
        const int n = i * 10 + 7;
        return db::FieldValues{{"cu200", text(kCompany)},
                               {"cu201", text(customer(n))},
                               {"cu2g6", Value::date(kFirst.addDays(n % 395))},
                               {"cu2g7", text(i % 3 == 0 ? "POSTAL CODE" : "")}};
    });
    // One header per customer, dated with the same day offset as that customer's cu160.
    appendBatched(s, "oe001h", kCustomers, [](int n) {
        return db::FieldValues{{"oe100", text(kCompany)},
                               {"oe101", text(std::to_string(n + 1))},
                               {"oe154", text(customer(n))},
                               {"oe146", text("RO")},
                               {"oe147", text("H")},
                               {"oe132", Value::date(kFirst.addDays(n % 395))}};
    });
    const char* types[] = {"THK", "APP", "SRV", "REM", "SRV", "PLC", "SRV", "APP", "DEL", "SRV"};
    const int perVehicle = kHistory / kCustomers;
    appendBatched(s, "hi001", kHistory, [&](int h) {
        // The rows of one vehicle are consecutive: h = 23 gives vehicle 2 and k = 3, its fourth
        // row, with type "REM" and hi102 = 4.
        const int n = h / perVehicle, k = h % perVehicle;
        const bool visit = std::string(types[k]) == "SRV";
        db::FieldValues v = {{"hi100", text(kCompany)},
                             {"hi101", text("BENCHVIN" + number(n))},
                             {"hi102", whole(k + 1)},
                             {"hi103", Value::date(kFirst.addDays((n * 7 + k * 39) % 395))},
                             {"hi106", text(types[k])},
                             {"hi131", text(customer(n))}};
        // True for k = 2, 4, 6 and 9, so four rows in ten carry an amount. The other rows don't
        // name these fields, and appendRows leaves them empty.
        if (visit) {
            v.push_back({"hi120", Value::numeric(Decimal::fromScaled(12345 + n % 1000, 2))});
            v.push_back({"hi124", text(k == 9 ? "W" : "C")});
            v.push_back({"hi125", text("A" + std::to_string(n % 12))});
        }
        return v;
    });
}

// Uses the steady clock, so a change of the system time during a run can't distort the result.
double seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fills a new installation once, then times two runs over the same rows. The result is false when
// no visits or no active customers were counted, so a fast run over data that matched nothing
// doesn't pass.
bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-retention", backend,
                                         torq::testing::benchCompanyCatalogue());
    fill(run.session);
    QTemporaryDir folder;
    marketing::RetentionChoices choices;
    choices.company = kCompany;
    choices.companyName = "BENCH MOTORS";
    choices.options = std::string(59, '0') + "1";
    choices.month = 3;
    choices.year = 2025;
    long long visits = 0, active = 0;
    const double runS = seconds([&] {
        framework::RunProgress progress;
        const marketing::RetentionRun r = marketing::runRetention(run.session, choices, progress);
        // The figures are copied out because r ends with the lambda, while the printing comes
        // after both timings.
        visits = r.figures.visits[14];
        active = r.figures.activeCustomers;
        marketing::closeRetentionCursors(run.session);
    });
    const double pageS = seconds([&] {
        framework::RunProgress progress;
        // The cursors of the first run were closed, so the run is made again for the page to read.
        // retention_page_s therefore includes a complete run, and its excess over retention_run_s
        // is roughly the cost of the page.
        marketing::runRetention(run.session, choices, progress);
        marketing::writeRetentionPage(run.session, choices,
                                      std::filesystem::path(folder.path().toStdString()) / "internet",
                                      Date::fromYmd(2025, 4, 1));
        marketing::closeRetentionCursors(run.session);
    });
    std::printf("%scustomers: %d\n", prefix, kCustomers);
    std::printf("%shistory_rows: %d\n", prefix, kHistory);
    std::printf("%sretention_visits: %lld\n", prefix, visits);
    std::printf("%sretention_active: %lld\n", prefix, active);
    std::printf("%sretention_run_s: %.2f\n", prefix, runS);
    std::printf("%sretention_page_s: %.2f\n", prefix, pageS);
    return visits > 0 && active > 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
