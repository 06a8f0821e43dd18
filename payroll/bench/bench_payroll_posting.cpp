// Speed of the register update: one register of 10,000 payroll lines over
// 1,000 employees in ten files, posted in its unit of work (history, year
// to date, ledgers and the two G/L batches, cheque mode: a bank line per
// line); register_lines_per_s on SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target: register_lines_per_s 1,000.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "payroll/payroll_register_update.h"
#include "payroll/bench/bench_payroll_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kLines = torq::testing::benchSize(10000, 200);
const int kEmployees = std::max(1, kLines / 10);
constexpr int kFiles = 10;
constexpr const char* kCompany = "BENCH";

Value text(const std::string& t) {
    return Value::character(t);
}
Value money(const char* t) {
    return Value::numeric(Decimal::parse(t));
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    payroll::bench::addPostingCompany(session, kCompany);
    db::Cursor& employees = session.use("py001");
    for (int e = 0; e < kEmployees; ++e)
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(std::to_string(200000 + e))},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py125", text("50000")}});
    db::Cursor& headers = session.use("py003");
    db::Cursor& lines = session.use("py004");
    for (int f = 0; f < kFiles; ++f) {
        const std::string number = std::to_string(300000 + f);
        headers.append({{"py300", text(kCompany)},
                        {"py301", text(number)},
                        {"py303", text(" ")},
                        {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                        {"py306", Value::date(Date::fromYmd(2024, 6, 5))},
                        {"py307", text("100000")}});
        for (int l = f; l < kLines; l += kFiles)
            lines.append({{"py400", text(kCompany)},
                          {"py401", text(number)},
                          {"py402", text(std::to_string(200000 + (l / kFiles) % kEmployees))},
                          {"py443", text("W")},
                          {"py435", text("A")},
                          {"py434", money("4.00")},
                          {"py405", money("1000.00")},
                          {"py415", money("150.00")},
                          {"py416", money("50.00")},
                          {"py417", money("55.00")},
                          {"py419", money("16.00")},
                          {"py408", money("729.00")}});
    }
    unit.commit();
    for (const char* t : {"de001", "gl005", "gl001", "py006", "py001", "py003", "py004"})
        session.close(t);
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-posting", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    payroll::RegisterUpdateRun run;
    run.company = kCompany;
    run.userId = "BENCH";
    run.registerNumber = "100000";
    run.payEnding = Date::fromYmd(2024, 5, 31);
    run.deposit = Date::fromYmd(2024, 6, 5);
    run.period = 3;
    const auto start = std::chrono::steady_clock::now();
    const payroll::RegisterUpdateResult r = payroll::post_payroll_register(session, run);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%sregister_lines: %d\n", p, r.lines);
    std::printf("%sjournal_lines: %d\n", p, r.journalLines);
    std::printf("%sregister_lines_per_s: %.0f\n", p, seconds > 0 ? r.lines / seconds : 0.0);
    if (!r.messages.empty()) std::printf("%srefused: %s\n", p, r.messages[0].text.c_str());
    std::fflush(stdout);
    return r.posted && r.lines == kLines;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
