// Speed of the pay statements: one register of 1,000 payroll lines, one an
// employee, each employee with 50 history rows of the year and a few ledger
// rows, built into EmpList and written as a PDF on the statement layout,
// without mail; statements_pdf_s on SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target: 20 s.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/pay_statements.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "program_paths.h"

namespace {

using namespace torq;

const int kLines = torq::testing::benchSize(1000, 20);

using payroll::bench::kCompany;
using payroll::bench::money;
using payroll::bench::text;

// The bench's own rows of the register and beside it.
payroll::bench::RegisterRows registerRows(db::Session& session) {
    payroll::bench::RegisterRows extra;
    extra.employee = {{"py105", text("1 MAIN ST")},
                      {"py107", text("TORONTO")},
                      {"py108", text("ON")},
                      {"py123", text("Y")}};
    extra.line = {{"py417", money("45.00")}, {"py442", money("10.00")}, {"py408", money("755.00")}};
    extra.history = {{"py578", money("10.00")}};
    extra.more = [&](const std::string& number) {
        session.cursor("py00c").append(
            {{"pyc00", text(kCompany)}, {"pyc01", text(number)}, {"pyc03", money("50.00")}});
        session.cursor("py00b").append({{"pyb00", text(kCompany)},
                                        {"pyb01", text(number)},
                                        {"pyb07", text("*")},
                                        {"pyb04", money("100.00")}});
    };
    extra.before = [&] {
        session.use("py00c");
        session.use("py00b");
    };
    extra.opened = {"py00c", "py00b"};
    return extra;
}

bool run(const char* p, const char* backend) {
    payroll::bench::RegisterBench bench("torq-bench-pay-statements", backend, kLines, registerRows);
    db::Session& session = bench.installation.session;
    const report::LayoutStore layouts({std::filesystem::path(TORQ_BUILD_DATA_DIR) / "output"});
    const report::Layout layout = layouts.load(payroll::statementLayout(false, ""));
    const std::string pdf =
        (std::filesystem::temp_directory_path() / "torq-bench-pay-statements.pdf").string();
    payroll::StatementRequest request;
    request.company = kCompany;
    request.payrollNumber = "300000";
    const auto start = std::chrono::steady_clock::now();
    payroll::createStatementCursors(session, "BENCH MOTORS", "1 MAIN ST");
    const long long n = payroll::fillStatements(session, request);
    {
        report::SessionData rows(session, "EmpList");
        report::renderPdf(layout, rows, pdf);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    payroll::closeStatementCursors(session);
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    std::printf("%sstatements_lines: %lld\n", p, n);
    std::printf("%sstatements_pdf_s: %.2f\n", p, seconds);
    std::fflush(stdout);
    return n == kLines;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(run);
}
