// Speed of the payroll journal: 2,000 employees with 50 history rows each
// (100,000 rows), every row selected by a range of deposit dates, built
// into the journal's cursors and totals (buildPayrollJournal);
// journal_rows_per_s on SQLite, then, with TORQ_TEST_PG naming a server,
// the same with "pg_". Target: 20,000 rows a second.
#include <chrono>
#include <cstdio>
#include <string>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/payroll_journal.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(2000, 40);
constexpr int kHistory = 50;
constexpr const char* kCompany = "BENCH";

using payroll::bench::money;
using payroll::bench::text;

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& employees = session.use("py001");
    db::Cursor& history = session.use("py005");
    for (int e = 0; e < kEmployees; ++e) {
        const std::string number = std::to_string(200000 + e);
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(number)},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py119", text(std::to_string(e % 7))},
                          {"py123", text("Y")}});
        for (int h = 0; h < kHistory; ++h)
            history.append({{"py500", text(kCompany)},
                            {"py501", text(std::to_string(110000 + h))},
                            {"py502", text(number)},
                            {"py503", text(std::to_string(h))},
                            {"py543", Value::date(Date::fromYmd(2024, 1 + h % 12, 1 + h % 28))},
                            {"py504", money("1000.00")},
                            {"py505", money("750.00")},
                            {"py535", money("16.30")},
                            {"py536", money("55.10")},
                            {"py539", money("120.00")},
                            {"py540", money("58.60")}});
    }
    unit.commit();
    for (const char* t : {"py001", "py005"}) session.close(t);
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-journal", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    payroll::JournalRequest request;
    request.company = kCompany;
    request.start = Date::fromYmd(2024, 1, 1);
    request.end = Date::fromYmd(2024, 12, 31);
    const auto start = std::chrono::steady_clock::now();
    const payroll::JournalRun run = payroll::buildPayrollJournal(session, request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%sjournal_rows: %lld\n", p, run.rows);
    std::printf("%sjournal_rows_per_s: %.0f\n", p, double(run.rows) / seconds);
    std::fflush(stdout);
    return run.rows == (long long)kEmployees * kHistory;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
