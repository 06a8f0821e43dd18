// Speed of the sales and F&I gross reports over 100,000 sold deals, each
// with its two deal records and a sold vehicle of its own with two cost
// lines: prints the seconds of the registered run "sales_gross_report", the
// F&I manager's gross (report type 1) of every deal written as a PDF file,
// from its start to the completion message (gross_report_s, target 10 on
// SQLite and 20 on the server, one run), with the rows and the file's size;
// then, with TORQ_TEST_PG naming a server, the same with "pg_".
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "customers/cu200a.h"
#include "customers/ui/sales_report_programs.h"
#include "framework/run_registry.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"
#include "program_paths.h"

namespace {

using namespace torq;

const int kDeals = torq::testing::benchSize(100000, 300);
constexpr const char* kCompany = "BENCH";
const Date kLast = Date::fromYmd(2026, 6, 30);

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(long long cents) {
    return Value::numeric(Decimal::fromScaled(cents, 2));
}

// The deals, their records, their vehicles and lines, and the people, in one unit.
void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    std::vector<std::vector<Value>> deals, seconds, thirds, vehicles, lines;
    db::Cursor& cu001 = session.use("cu001", "bench_cu001");
    db::Cursor& cu002 = session.use("cu002", "bench_cu002");
    db::Cursor& cu003 = session.use("cu003", "bench_cu003");
    db::Cursor& ve001h = session.use("ve001h", "bench_ve001h");
    db::Cursor& ve003 = session.use("ve003", "bench_ve003");
    // A row of `c` with the given fields set, the others empty.
    const auto row = [](const db::Cursor& c, const db::FieldValues& values) {
        const db::TableDecl& t = c.structure();
        std::vector<Value> out;
        for (const db::FieldDecl& f : t.fields) out.push_back(Value::empty(f.type));
        for (const auto& [name, value] : values) out[size_t(t.fieldIndex(name))] = value;
        return out;
    };
    const char* const methods[] = {"CASH", "FINANCE", "LEASE", "DEALER TRADE", "WHOLESALE"};
    const char* const people[] = {"AL", "BO", "CY", "DI", "ED"};
    for (int d = 0; d < kDeals; ++d) {
        const std::string number = "S-" + utf8::padLeft(std::to_string(d + 1), 7, "0");
        const std::string id = "V" + utf8::padLeft(std::to_string(d + 1), 9, "0");
        const std::string vin = "2BENCH" + utf8::padLeft(std::to_string(d), 11, "0");
        deals.push_back(row(cu001, {{"cu100", text(kCompany)},
                                    {"cu1d9", text(number)},
                                    {"cu101", text(vin)},
                                    {"cu104", text("BUYER " + std::to_string(d % 5000))},
                                    {"cu102", text("PAT")},
                                    {"cu1a7", text("B" + std::to_string(d + 1))},
                                    {"cu145", Value::numeric(Decimal::fromInt(2020 + d % 7))},
                                    {"cu146", text("MAKE")},
                                    {"cu147", text("MODEL " + std::to_string(d % 40))},
                                    {"cu160", Value::date(kLast.addDays(-(d % 365)))},
                                    {"cu1n0", Value::date(kLast.addDays(-(d % 365) - 60))},
                                    {"cu188", Value::logical(true)},
                                    {"cu1k4", Value::logical(true)},
                                    {"cu171", text(people[d % 5])},
                                    {"cu169", text("MG")},
                                    {"cu191", text(methods[d % 5])},
                                    {"cu1k3", text(id)},
                                    {"cu190", money(2000000 + (d % 1000) * 1000)},
                                    {"cu1a4", money(1700000)},
                                    {"cu1c8", money(50000)},
                                    {"cu1m6", money(60000)},
                                    {"cu1g1", money(40000)},
                                    {"cu1a6", money(52500)}}));
        seconds.push_back(row(cu002, {{"cu200", text(kCompany)},
                                      {"cu201", text(number)},
                                      {"cu205", money(10000)},
                                      {"cu2n0", Value::numeric(Decimal::parse("10.000"))}}));
        thirds.push_back(row(
            cu003, {{"cu300", text(kCompany)}, {"cu301", text(number)}, {"cu355", money(50000)}}));
        vehicles.push_back(row(ve001h, {{"ve100", text(id)},
                                        {"ve107", text(vin)},
                                        {"ve109", text("2024 SEDAN 4 DOOR")},
                                        {"ve121", text("LOT1")}}));
        for (long long amount : {30000, 15000})
            lines.push_back(row(ve003, {{"ve300", text(id)}, {"ve305", money(amount)}}));
    }
    cu001.appendRows(deals);
    cu002.appendRows(seconds);
    cu003.appendRows(thirds);
    ve001h.appendRows(vehicles);
    ve003.appendRows(lines);
    db::Cursor& managers = session.use("sp001", "bench_sp001");
    managers.append({{"sp100", text(kCompany)}, {"sp101", text("MG")}, {"sp102", text("MARY")}});
    db::Cursor& salespeople = session.use("sp002", "bench_sp002");
    for (const char* code : people)
        salespeople.append(
            {{"sp200", text(kCompany)}, {"sp201", text(code)}, {"sp202", text(code)}});
    db::Cursor& settings = session.use("de001", "bench_de001");
    settings.append({{"de100", text(kCompany)}, {"de1l7", Value::logical(true)}});
    unit.commit();
    for (const char* alias : {"bench_cu001", "bench_cu002", "bench_cu003", "bench_ve001h",
                              "bench_ve003", "bench_sp001", "bench_sp002", "bench_de001"})
        session.close(alias);
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-sales-reports", backend,
                                     testing::benchCompanyCatalogue());
    {
        db::Session session(bench.location);
        fill(session);
    }
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = kCompany;
    app.appGlobals.gcdealername = "BENCH MOTORS";
    app.appGlobals.gccountry = "CAN";
    app.appGlobals.gcid = "BENCH";
    bool announced = false;
    report::setMessageHook(
        [&](report::MessageIcon, const std::string&, const std::string&) { announced = true; });
    // The run as the runs' bench starts it: its registered entry.
    framework::RunRegistry runs;
    customers::ui::registerSalesReportRuns(runs);
    const framework::RunEntry* run = runs.find("sales_gross_report");
    if (!run) return false;
    const std::filesystem::path pdf = bench.root() / "gross_report.pdf";
    const auto started = std::chrono::steady_clock::now();
    {
        db::Session session(bench.location);
        framework::RunProgress progress;
        framework::RunStart start{session, app.appGlobals, progress, bench.root()};
        run->start(start);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long long rows = 0;
    {
        db::Session session(bench.location);
        customers::SalesReportParameters all;
        all.from = Date();
        all.to = Date::fromYmd(9999, 12, 31);
        all.reportType = 1;
        customers::SalesReportCompany company;
        company.company = kCompany;
        rows = customers::cu200a(session, all, company).rows;
        customers::close_gross_report(session);
    }
    report::setMessageHook(nullptr);
    if (!announced || !std::filesystem::exists(pdf) || rows != kDeals) return false;
    std::printf("%sdeals: %d\n", p, kDeals);
    std::printf("%srows: %lld\n", p, rows);
    std::printf("%spdf_kb: %lld\n", p, (long long)(std::filesystem::file_size(pdf) / 1024));
    std::printf("%sgross_report_s: %.1f\n", p, seconds);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The layouts of the build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
