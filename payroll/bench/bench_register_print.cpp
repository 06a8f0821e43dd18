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

using payroll::bench::kCompany;
using payroll::bench::text;

// The bench's own rows of the register and beside it.
payroll::bench::RegisterRows registerRows(db::Session& session) {
    payroll::bench::RegisterRows extra;
    extra.employee = {{"py125", text("50000")}};
    extra.line = {{"py408", payroll::bench::money("800.00")}};
    extra.before = [&] {
        db::Cursor& chart = session.use("gl001");
        for (const char* code : {"10000", "21000", "22000", "50000"})
            chart.append(
                {{"gl100", text(kCompany)}, {"gl101", text(code)}, {"gl102", text("ACCOUNT")}});
        session.use("py006").append({{"py600", text(kCompany)},
                                     {"py604", text("21000")},
                                     {"py614", text("10000")},
                                     {"py615", text("22000")}});
    };
    extra.opened = {"gl001", "py006"};
    return extra;
}

bool report(const char* p, const char* backend) {
    payroll::bench::RegisterBench bench("torq-bench-register-print", backend, kLines, registerRows);
    db::Session& session = bench.installation.session;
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
