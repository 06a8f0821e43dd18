// Speed of the payroll file editor's work over the tables, on a file of
// 2,000 lines (and a second company's file of the same number): the reads
// it makes as it opens, its first window of lines with their names and the
// eight totals (editor_reads_ms), and one Accept of a line, re-read under
// its lock, written and recalculated in its unit (accept_ms); the median
// milliseconds on SQLite, then, with TORQ_TEST_PG naming a server, the same
// with "pg_". Targets: editor_reads_ms 100 (pg_ 200), accept_ms 100.
#include <cstdio>
#include <memory>
#include <string>

#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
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

const int kLines = torq::testing::benchSize(2000, 40);
constexpr int kRuns = 7;
constexpr int kFirstRead = 64;
constexpr const char* kNumber = "100001";

std::string employee(int n) {
    return std::to_string(200000 + n);
}

void fill(db::Session& session, const char* company, int lines) {
    db::Session::Transaction unit(session);
    db::Cursor& headers = session.use("py003");
    db::Cursor& employees = session.use("py001");
    db::Cursor& rows = session.use("py004");
    headers.append({{"py300", Value::character(company)},
                    {"py301", Value::character(kNumber)},
                    {"py306", Value::date(Date::fromYmd(2024, 9, 13))}});
    for (int l = 0; l < lines; ++l) {
        employees.append({{"py100", Value::character(company)},
                          {"py101", Value::character(employee(l))},
                          {"py102", Value::character("FIRST" + std::to_string(l))},
                          {"py104", Value::character("LAST")},
                          {"py123", Value::character("Y")},
                          {"py124", Value::character("W")},
                          {"py167", Value::character("ON ")},
                          {"py137", Value::character("Y")},
                          {"py138", Value::character("Y")}});
        rows.append({{"py400", Value::character(company)},
                     {"py401", Value::character(kNumber)},
                     {"py402", Value::character(employee(l))},
                     {"py403", Value::numeric(Decimal::parse("40.00"))},
                     {"py404", Value::numeric(Decimal::parse("25.00"))},
                     {"py405", Value::numeric(Decimal::parse("1000.00"))},
                     {"py443", Value::character("W")},
                     {"py408", Value::numeric(Decimal::fromScaled(80000 + l * 37, 2))}});
    }
    unit.commit();
    session.close("py001");
    session.close("py003");
    session.close("py004");
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    payroll::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-payroll-editor", backend, catalogue);
    db::Session& session = bench.session;
    fill(session, "BENCH", kLines);
    fill(session, "OTHER", kLines / 10);
    const payroll::TaxYearTable figures = payroll::TaxYearTable::load(
        std::filesystem::path(TORQ_BUILD_DATA_DIR) / "tax" / "payroll_deductions.txt");

    size_t shown = 0;
    const double open = torq::testing::medianMs(kRuns, [&](int) {
        shown = payroll::payrollLinesAfter(session, "BENCH", kNumber, "", kFirstRead).size();
        payroll::payrollFileTotals(session, "BENCH", kNumber);
    });

    payroll::LineCalculation calculation;
    calculation.figures = &figures;
    int saved = 0;
    const double accept = torq::testing::medianMs(kRuns, [&](int i) {
        payroll::LineEdit edit;
        edit.employee = employee((i * 97) % kLines);
        edit.payCode = "W";
        edit.rate = Decimal::parse("25.00");
        edit.hours.at10 = Decimal::fromInt(40 + i);
        const auto loaded = payroll::readLineSnapshot(session, "BENCH", kNumber, edit.employee);
        if (loaded &&
            payroll::acceptPayrollLine(session, "BENCH", kNumber, *loaded, edit, calculation)
                    .status == payroll::LineSaveStatus::saved)
            ++saved;
    });
    std::printf("%spayroll_lines: %d\n", p, kLines);
    std::printf("%sfirst_window_rows: %zu\n", p, shown);
    std::printf("%seditor_reads_ms: %.1f\n", p, open);
    std::printf("%saccepted: %d of %d\n", p, saved, kRuns);
    std::printf("%saccept_ms: %.1f\n", p, accept);
    std::fflush(stdout);
    return saved == kRuns;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
