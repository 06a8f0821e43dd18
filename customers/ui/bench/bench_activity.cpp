// Speed of the activity and productivity reports and of the customer
// database analysis over 200,000 customer records with 500,000 contact
// history rows: prints the seconds of the registered runs, each from its
// start to its file: "sales_productivity", the dealership productivity of
// every date as a PDF file (productivity_s, target 10), "sales_contact_report",
// the salesperson contact report of every date as a PDF file
// (contact_report_s, target 10), and "database_analysis", the analysis by
// postal code as a PDF file (database_analysis_s, target 10); one run each,
// with the rows; then, with TORQ_TEST_PG naming a server, the same with "pg_".
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "customers/cu200b.h"
#include "customers/ui/database_analysis.h"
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

const int kRecords = torq::testing::benchSize(200000, 400);
const int kHistory = torq::testing::benchSize(500000, 1000);
constexpr const char* kCompany = "BENCH";
const Date kLast = Date::fromYmd(2026, 6, 30);

Value text(const std::string& s) {
    return Value::character(s);
}
Value flag(bool on) {
    return Value::logical(on);
}

// A row of `c` with the given fields set, the others empty.
std::vector<Value> row(const db::Cursor& c, const db::FieldValues& values) {
    const db::TableDecl& t = c.structure();
    std::vector<Value> out;
    for (const db::FieldDecl& f : t.fields) out.push_back(Value::empty(f.type));
    for (const auto& [name, value] : values) out[size_t(t.fieldIndex(name))] = value;
    return out;
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const char* const people[] = {"AL", "BO", "CY", "DI", "ED"};
    const char* const types[] = {"RT", "NC", "FL"};
    const char* const ups[] = {"WALK IN", "OWNER UP", "BE BACK", "REFERRAL", "PHONE UP"};
    const char* const sources[] = {"RADIO", "INTERNET", "WALK BY", "NEWSPAPER", "REFERRAL"};
    const char* const makes[] = {"HONDA", "FORD", "TOYOTA", "MAZDA"};
    const char* const kinds[] = {"SRV", "SRV", "THK", "LAB", "LET", "APP", "REM", "SRV", "DEL", "LET"};
    db::Cursor& cu001 = session.use("cu001", "bench_cu001");
    db::Cursor& hi001 = session.use("hi001", "bench_hi001");
    std::vector<std::vector<Value>> records, history;
    records.reserve(10000);
    history.reserve(25000);
    int written = 0;
    for (int r = 0; r < kRecords; ++r) {
        const std::string number = (r % 10 == 0 ? "Q-" : r % 10 == 1 ? "V-" : "S-") +
                                   utf8::padLeft(std::to_string(r + 1), 8, "0");
        const std::string vin = "2BENCH" + utf8::padLeft(std::to_string(r), 11, "0");
        const Date asOf = kLast.addDays(-(r % 730));
        records.push_back(row(cu001, {{"cu100", text(kCompany)},
                                      {"cu1d9", text(number)},
                                      {"cu101", text(vin)},
                                      {"cu104", text("BUYER " + std::to_string(r % 5000))},
                                      {"cu102", text("PAT")},
                                      {"cu106", text(std::to_string(r % 900) + " MAIN ST")},
                                      {"cu108", text("TORONTO")},
                                      {"cu111", text("M" + std::to_string(r % 9) + "A 1B2")},
                                      {"cu112", text("416-555-0100")},
                                      {"cu145", Value::numeric(Decimal::fromInt(2010 + r % 15))},
                                      {"cu146", text(makes[r % 4])},
                                      {"cu147", text("MODEL " + std::to_string(r % 40))},
                                      {"cu171", text(people[r % 5])},
                                      {"cu175", Value::date(asOf)},
                                      {"cu159", Value::date(asOf.addDays(-(r % 4000)))},
                                      {"cu160", r % 3 == 0 ? Value::date(asOf) : Value::date(Date())},
                                      {"cu137", flag(r % 4 == 0)},
                                      {"cu178", text(types[r % 3])},
                                      {"cu1p4", flag(r % 5 != 4)},
                                      {"cu1p3", text(ups[r % 5])},
                                      {"cu174", text(sources[r % 5])},
                                      {"cu182", flag(true)},
                                      {"cu183", flag(r % 2 == 0)},
                                      {"cu184", flag(r % 3 == 0)},
                                      {"cu1k4", flag(r % 3 == 0)}}));
        // Two or three history rows a record: 500,000 for 200,000 records.
        const int rows = r % 2 == 0 ? 3 : 2;
        for (int h = 0; h < rows && written < kHistory; ++h, ++written)
            history.push_back(row(hi001, {{"hi100", text(kCompany)},
                                          {"hi101", text(vin)},
                                          {"hi131", text(number)},
                                          {"hi102", Value::numeric(Decimal::fromInt(h + 1))},
                                          {"hi106", text(kinds[(r + h) % 10])},
                                          {"hi107", text(h % 2 ? "L1" : "THX")},
                                          {"hi108", Value::date(asOf.addDays(h * 30))}}));
        if (records.size() == 10000) {
            cu001.appendRows(records);
            records.clear();
        }
        if (history.size() >= 25000) {
            hi001.appendRows(history);
            history.clear();
        }
    }
    if (!records.empty()) cu001.appendRows(records);
    if (!history.empty()) hi001.appendRows(history);
    db::Cursor& salespeople = session.use("sp002", "bench_sp002");
    for (const char* code : people)
        salespeople.append({{"sp200", text(kCompany)}, {"sp201", text(code)}, {"sp202", text(code)}});
    db::Cursor& ct = session.use("ct001", "bench_ct001");
    for (const char* code : types)
        ct.append({{"ct100", text(kCompany)}, {"ct101", text(code)}, {"ct102", text(code)}});
    db::Cursor& as = session.use("as001", "bench_as001");
    for (const char* source : sources) as.append({{"as101", text(source)}});
    db::Cursor& le = session.use("le002", "bench_le002");
    le.append({{"le200", text(kCompany)}, {"le201", text("L1")}, {"le202", text("FIRST OFFER")}});
    le.append({{"le200", text(kCompany)}, {"le201", text("THX")}, {"le202", text("THANK YOU")}});
    db::Cursor& logged = session.use("sp006", "bench_sp006");
    for (int d = 0; d < 365; ++d)
        logged.append({{"sp600", text(kCompany)},
                       {"sp601", text(people[d % 5])},
                       {"sp602", Value::date(kLast.addDays(-d))},
                       {"sp603", Value::numeric(Decimal::fromInt(2))}});
    db::Cursor& settings = session.use("de001", "bench_de001");
    settings.append({{"de100", text(kCompany)}});
    unit.commit();
    for (const char* alias : {"bench_cu001", "bench_hi001", "bench_sp002", "bench_ct001",
                              "bench_as001", "bench_le002", "bench_sp006", "bench_de001"})
        session.close(alias);
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-activity", backend,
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
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    framework::RunRegistry runs;
    customers::ui::registerSalesReportRuns(runs);
    customers::ui::registerDatabaseAnalysisRuns(runs);
    std::printf("%srecords: %d\n", p, kRecords);
    std::printf("%shistory_rows: %d\n", p, kHistory);
    const struct {
        const char* run;
        const char* file;
        const char* figure;
    } measured[] = {{"sales_productivity", "productivity.pdf", "productivity_s"},
                    {"sales_contact_report", "contact.pdf", "contact_report_s"},
                    {"database_analysis", "database_analysis.pdf", "database_analysis_s"}};
    bool ok = true;
    for (const auto& m : measured) {
        const framework::RunEntry* run = runs.find(m.run);
        if (!run) return false;
        const std::filesystem::path pdf = bench.root() / m.file;
        const auto started = std::chrono::steady_clock::now();
        framework::RunResult result;
        {
            db::Session session(bench.location);
            framework::RunProgress progress;
            framework::RunStart start{session, app.appGlobals, progress, bench.root()};
            result = run->start(start);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!std::filesystem::exists(pdf)) {
            std::fprintf(stderr, "%s: no file (%s)\n", m.run, result.note.toStdString().c_str());
            ok = false;
            continue;
        }
        std::printf("%s%s_note: %s\n", p, m.run, result.note.toStdString().c_str());
        std::printf("%s%s_pdf_kb: %lld\n", p, m.run,
                    (long long)(std::filesystem::file_size(pdf) / 1024));
        std::printf("%s%s: %.1f\n", p, m.figure, seconds);
        std::fflush(stdout);
    }
    report::setMessageHook(nullptr);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
