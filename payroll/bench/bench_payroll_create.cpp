// Speed of creating a payroll file: "All Employees" over a company of 5,000
// active employees (and a second company's 500), each line filled by the
// new-line rule and calculated, the whole file in one unit
// (create_lines_per_s); then the time-clock import of a 10,000-person
// export file into it, half of the persons with a line and half given a
// new one, each record's line recalculated (timeclock_records_per_s). On
// SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Targets: create_lines_per_s 2,000, timeclock_records_per_s 2,000.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>
#include <string>

#include "payroll/payroll_file_create.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "payroll/time_clock_import.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/value/utf8.h"
#include "program_paths.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(5000, 100);

void fill(db::Session& session, const char* company, int employees, int from = 0) {
    db::Session::Transaction unit(session);
    db::Cursor& rows = session.use("py001");
    for (int e = from; e < from + employees; ++e)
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
    auto catalogue = torq::testing::benchCompanyCatalogue();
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
    if (created.refused || created.lines != kEmployees) return false;

    // The export: every employee of the file, then as many without a line.
    fill(session, "BENCH", kEmployees, kEmployees);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("torq-bench-timeclock-" + std::to_string(::getpid()) + p + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        out << payroll::kExportHeader << "\r\n";
        for (int e = 0; e < 2 * kEmployees; ++e)
            out << "P" << utf8::padRight(std::to_string(200000 + e), 8) << "00\r\n"
                << "M" << utf8::padLeft(std::to_string(30 + e % 11) + ".50", 8)
                << utf8::padLeft(std::to_string(e % 4), 8) << "\r\n";
    }
    const auto clock = std::chrono::steady_clock::now();
    const payroll::TimeClockResult imported =
        payroll::importTimeClockFile(session, "BENCH", created.number, file, calculation);
    const double importSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clock).count();
    std::filesystem::remove(file);
    std::printf("%stimeclock_records: %lld\n", p, imported.records);
    std::printf("%stimeclock_records_per_s: %.0f\n", p, double(imported.records) / importSeconds);
    std::fflush(stdout);
    return !imported.refused && imported.records == 2 * kEmployees;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
