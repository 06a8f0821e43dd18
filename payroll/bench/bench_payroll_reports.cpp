// Speed of the payroll reports: the employee salary record of misc/py100
// over 2,000 employees with 50 pays each of the year (100,000 history rows)
// and an advance row each, every employee in the range:
// salary_record_rows_per_s on SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target: 20,000. The payroll journal over the
// same rows, every row selected by a range of deposit dates, built into its
// cursors and totals (buildPayrollJournal): journal_rows_per_s, target
// 20,000. Then, with 20,000
// employees on file, the From and To lists' whole read, a window of 500 at
// a time as the list reads it when first opened (employee_list_ms; the
// screen itself reads nothing of them when it opens).
#include <chrono>
#include <cstdio>
#include <string>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/employee_reports.h"
#include "payroll/employees.h"
#include "payroll/payroll_journal.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;
using payroll::bench::money;
using payroll::bench::text;

const int kEmployees = torq::testing::benchSize(2000, 40);
constexpr int kPays = 50;
constexpr const char* kCompany = "BENCH";

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& employees = session.use("py001");
    db::Cursor& history = session.use("py005");
    db::Cursor& advances = session.use("py00c");
    for (int e = 0; e < kEmployees; ++e) {
        const std::string number = std::to_string(200000 + e);
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(number)},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py112", text("123-456-789")},
                          {"py123", text("Y")}});
        advances.append(
            {{"pyc00", text(kCompany)}, {"pyc01", text(number)}, {"pyc03", money("250.00")}});
        for (int h = 0; h < kPays; ++h)
            history.append({{"py500", text(kCompany)},
                            {"py501", text(std::to_string(110000 + h))},
                            {"py502", text(number)},
                            {"py543", Value::date(Date::fromYmd(2024, 1 + h % 12, 1 + h % 28))},
                            {"py504", money("1000.00")},
                            {"py505", money("800.00")},
                            {"py536", money("50.00")},
                            {"py585", money("5.00")},
                            {"py539", money("150.00")}});
    }
    unit.commit();
    for (const char* t : {"py001", "py005", "py00c"}) session.close(t);
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-reports", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    payroll::EmployeeReportRequest request;
    request.type = payroll::EmployeeReport::SalaryRecord;
    request.company = kCompany;
    request.year = 2024;
    request.today = Date::fromYmd(2024, 12, 31);
    const auto start = std::chrono::steady_clock::now();
    const long long rows = payroll::buildEmployeeReport(session, request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ssalary_record_rows: %lld\n", p, rows);
    std::printf("%ssalary_record_rows_per_s: %.0f\n", p, seconds > 0 ? rows / seconds : 0.0);
    payroll::JournalRequest journal;
    journal.company = kCompany;
    journal.start = Date::fromYmd(2024, 1, 1);
    journal.end = Date::fromYmd(2024, 12, 31);
    const auto journalStart = std::chrono::steady_clock::now();
    const payroll::JournalRun run = payroll::buildPayrollJournal(session, journal);
    const double journalSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - journalStart).count();
    std::printf("%sjournal_rows: %lld\n", p, run.rows);
    std::printf("%sjournal_rows_per_s: %.0f\n", p,
                journalSeconds > 0 ? double(run.rows) / journalSeconds : 0.0);
    {
        db::Session::Transaction unit(session);
        db::Cursor& employees = session.use("py001");
        for (int e = kEmployees; e < 10 * kEmployees; ++e)
            employees.append({{"py100", text(kCompany)},
                              {"py101", text(std::to_string(200000 + e))},
                              {"py102", text("FIRST" + std::to_string(e))},
                              {"py104", text("LAST")},
                              {"py123", text(e % 3 ? "Y" : "N")}});
        unit.commit();
        session.close("py001");
    }
    size_t listed = 0;
    const double list = torq::testing::medianMs(3, [&](int) {
        listed = 0;
        std::string after;
        for (;;) {
            const auto window = payroll::employeesAfter(session, kCompany, after, 500);
            listed += window.size();
            if (window.size() < 500) break;
            after = window.back().number;
        }
    });
    std::printf("%semployee_list_rows: %zu\n", p, listed);
    std::printf("%semployee_list_ms: %.1f\n", p, list);
    std::fflush(stdout);
    return rows == static_cast<long long>(kEmployees) * kPays &&
           run.rows == static_cast<long long>(kEmployees) * kPays &&
           listed == static_cast<size_t>(10 * kEmployees);
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
