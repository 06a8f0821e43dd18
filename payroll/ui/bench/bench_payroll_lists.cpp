// Speed of the payroll file pick list over 2,000 payroll files of 100 lines
// each of the company (and 200 of another): prints the median milliseconds
// until the drop-down can show, as it reads its first window of rows with
// their totals and counts (picklist_open_ms), and of the whole list as the
// cursor `tmp1` holds it; and the first windows of the register screens'
// lists, the files without a register (half of them) and those with one
// (register_lists_open_ms, both together); on SQLite, then, with
// TORQ_TEST_PG naming a server, the same with "pg_". Targets:
// picklist_open_ms and register_lists_open_ms 100, pg_ 200.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/ui/row_source.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/payroll_file_rows.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/counters.h"

namespace {

using namespace torq;

const int kFiles = torq::testing::benchSize(2000, 40);
constexpr int kLines = 100;
constexpr int kRuns = 7;
// The grid's first read.
constexpr int kFirstRead = 64;

void fill(db::Session& session, const char* company, int files) {
    db::Session::Transaction unit(session);
    db::Cursor& headers = session.use("py003");
    db::Cursor& lines = session.use("py004");
    for (int f = 0; f < files; ++f) {
        const std::string number = std::to_string(100000 + f);
        headers.append({{"py300", Value::character(company)},
                        {"py301", Value::character(number)},
                        {"py305", Value::date(Date::fromYmd(2024, 1 + f % 12, 1 + f % 28))},
                        {"py307", Value::character(f % 2 ? std::to_string(100000 + f / 2) : "")},
                        {"py308", Value::character("PP" + std::to_string(f % 26))},
                        {"py309", Value::logical(f % 50 == 0)}});
        for (int l = 0; l < kLines; ++l)
            lines.append({{"py400", Value::character(company)},
                          {"py401", Value::character(number)},
                          {"py402", Value::character(std::to_string(200000 + l))},
                          {"py408", Value::numeric(Decimal::fromScaled(100000 + l * 37, 2))}});
    }
    unit.commit();
    session.close("py003");
    session.close("py004");
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payroll::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-payroll-lists", backend, catalogue);
    db::Session& session = bench.session;
    fill(session, "BENCH", kFiles);
    fill(session, "OTHER", kFiles / 10);
    const payroll::PayrollFileList clerk{"BENCH", false};
    size_t shown = 0, whole = 0;
    const double open = torq::testing::medianMs(kRuns, [&](int) {
        payroll::ui::PayrollFileRows rows(session, clerk);
        shown = rows.after(nullptr, kFirstRead).size();
    });
    const double all = torq::testing::medianMs(
        kRuns, [&](int) { whole = payroll::payrollFiles(session, clerk).size(); });
    size_t free = 0, registered = 0;
    const double registers = torq::testing::medianMs(kRuns, [&](int) {
        payroll::ui::RegisterFileRows unregistered(
            session, {"BENCH", false, payroll::FileSelection::Unregistered});
        free = unregistered.after(nullptr, kFirstRead).size();
        payroll::ui::RegisterFileRows withRegister(
            session, {"BENCH", false, payroll::FileSelection::Registered});
        registered = withRegister.after(nullptr, kFirstRead).size();
    });
    std::printf("%spayroll_files: %d of %d lines\n", p, kFiles, kLines);
    std::printf("%sfirst_window_rows: %zu\n", p, shown);
    std::printf("%swhole_list_rows: %zu\n", p, whole);
    std::printf("%spicklist_open_ms: %.1f\n", p, open);
    std::printf("%spicklist_whole_ms: %.1f\n", p, all);
    std::printf("%sregister_first_windows_rows: %zu and %zu\n", p, free, registered);
    std::printf("%sregister_lists_open_ms: %.1f\n", p, registers);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
