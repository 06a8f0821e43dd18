// Speed of the register print: one register of 5,000 payroll lines, one an
// employee, each employee with 50 history rows of the year, printed in the
// earnings and deductions form (every line reads its year-to-date figures)
// with its G/L update sheet; register_print_s on SQLite, then, with
// TORQ_TEST_PG naming a server, the same with "pg_". Target: 5 s.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/register_print.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kLines = torq::testing::benchSize(5000, 100);
constexpr int kHistory = 50;
constexpr const char* kCompany = "BENCH";

Value text(const std::string& t) {
    return Value::character(t);
}
Value money(const char* t) {
    return Value::numeric(Decimal::parse(t));
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& chart = session.use("gl001");
    for (const char* code : {"10000", "21000", "22000", "50000"})
        chart.append({{"gl100", text(kCompany)}, {"gl101", text(code)}, {"gl102", text("ACCOUNT")}});
    session.use("py006").append({{"py600", text(kCompany)},
                                 {"py604", text("21000")},
                                 {"py614", text("10000")},
                                 {"py615", text("22000")}});
    session.use("py003").append({{"py300", text(kCompany)},
                                 {"py301", text("300000")},
                                 {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                                 {"py306", Value::date(Date::fromYmd(2024, 6, 5))},
                                 {"py307", text("100000")}});
    db::Cursor& employees = session.use("py001");
    db::Cursor& lines = session.use("py004");
    db::Cursor& history = session.use("py005");
    for (int e = 0; e < kLines; ++e) {
        const std::string number = std::to_string(200000 + e);
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(number)},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py125", text("50000")}});
        lines.append({{"py400", text(kCompany)},
                      {"py401", text("300000")},
                      {"py402", text(number)},
                      {"py403", money("40.00")},
                      {"py410", money("5.00")},
                      {"py404", money("20.00")},
                      {"py405", money("950.00")},
                      {"py415", money("150.00")},
                      {"py408", money("800.00")}});
        for (int h = 0; h < kHistory; ++h)
            history.append({{"py500", text(kCompany)},
                            {"py501", text(std::to_string(110000 + h))},
                            {"py502", text(number)},
                            {"py543", Value::date(Date::fromYmd(2024, 1, 1 + h % 28))},
                            {"py513", money("40.00")},
                            {"py514", money("20.00")},
                            {"py515", money("800.00")},
                            {"py539", money("150.00")}});
    }
    unit.commit();
    for (const char* t : {"gl001", "py006", "py003", "py001", "py004", "py005"}) session.close(t);
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-register-print", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    payroll::RegisterPrintRequest request;
    request.company = kCompany;
    request.registerNumber = "100000";
    request.payEnding = Date::fromYmd(2024, 5, 31);
    request.deposit = Date::fromYmd(2024, 6, 5);
    request.form = payroll::RegisterForm::EarningsDeductions;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<payroll::RegisterLine> lines = payroll::registerPrintLines(session, request);
    payroll::fillRegisterCursor(session, "rept", 150, lines);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%sregister_print_lines: %d\n", p, kLines);
    std::printf("%sregister_print_s: %.2f\n", p, seconds);
    std::fflush(stdout);
    return lines.size() > size_t(kLines);
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
