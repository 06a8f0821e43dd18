// Speed of creating a payroll file: "All Employees" over a company of 5,000
// active employees (and a second company's 500), each line filled by the
// new-line rule and calculated, the whole file in one unit
// (create_lines_per_s); on SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target: create_lines_per_s 2,000.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "payroll/payroll_file_create.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "program_paths.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(5000, 100);

void fill(db::Session& session, const char* company, int employees) {
    db::Session::Transaction unit(session);
    db::Cursor& rows = session.use("py001");
    for (int e = 0; e < employees; ++e)
        rows.append({{"py100", Value::character(company)},
                     {"py101", Value::character(std::to_string(200000 + e))},
                     {"py102", Value::character("FIRST" + std::to_string(e))},
                     {"py104", Value::character("LAST")},
                     {"py123", Value::character("Y")},
                     {"py124", Value::character(e % 3 ? "W" : "H")},
                     {"py126", Value::numeric(Decimal::parse("40.00"))},
                     {"py127", Value::numeric(Decimal::parse("21.50"))},
                     {"py128", Value::numeric(Decimal::fromInt(40000 + e))},
                     {"py167", Value::character("ON ")},
                     {"py137", Value::character("Y")},
                     {"py138", Value::character("Y")}});
    unit.commit();
    session.close("py001");
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    payroll::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-payroll-create", backend, catalogue);
    db::Session& session = bench.session;
    fill(session, "BENCH", kEmployees);
    fill(session, "OTHER", kEmployees / 10);
    const payroll::TaxYearTable figures = payroll::TaxYearTable::load(
        std::filesystem::path(TORQ_BUILD_DATA_DIR) / "tax" / "payroll_deductions.txt");
    payroll::LineCalculation calculation;
    calculation.figures = &figures;
    payroll::PayrollFileRequest request;
    request.company = "BENCH";
    request.today = Date::fromYmd(2024, 9, 11);
    request.dates = payroll::creationDefaults(request.today);
    request.group = payroll::PayGroup::all;

    const auto start = std::chrono::steady_clock::now();
    const payroll::PayrollFileCreated created =
        payroll::createPayrollFile(session, request, calculation);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%screate_employees: %d\n", p, kEmployees);
    std::printf("%screate_lines: %lld\n", p, created.lines);
    std::printf("%screate_lines_per_s: %.0f\n", p, double(created.lines) / seconds);
    std::fflush(stdout);
    return !created.refused && created.lines == kEmployees;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
