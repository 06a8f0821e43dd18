// Speed of the balance sheet over company locations of 20,000 accounts each
// (the same codes in every location, spread over the seven balance-sheet
// types, income and expense, amounts in the brought-forward value and every
// period of the current and the previous year). Prints, on SQLite and then
// with TORQ_TEST_PG naming a server with the prefix "pg_": bs_s, the
// complete year-to-date statement of one location with the last year and
// the inventory movement composed and written as a PDF (target 3), and
// bs_consolidated_s, the same merged over five locations (target 10); each
// the median of three runs.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/program_folders.h"
#include "glreports/balance_sheet.h"
#include "glreports/statement_lines.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "glreports/ui/bench/statement_bench.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kAccounts = testing::benchSize(20000, 200);

// The statement of the request, composed and written as a PDF.
size_t toPdf(db::Session& session, const glreports::BalanceSheetRequest& request,
             const report::Layout& layout, const fs::path& file) {
    const glreports::BalanceSheet sheet = glreports::computeBalanceSheet(session, request);
    glreports::fillStatementCursors(session, sheet.header, sheet.lines,
                                    glreports::StatementWidth::BalanceSheet);
    {
        report::SessionData rows(session, glreports::kStatementRows);
        report::renderPdf(layout, rows, file.string());
    }
    glreports::closeStatementCursors(session);
    return sheet.lines.size();
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-balance-sheet", backend,
                                     testing::benchCompanyCatalogue());
    testing::StatementBenchLocations company = testing::makeStatementLocations(bench, kAccounts);
    db::Session& connected = company.connected();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(nullptr)).load("GL500");
    glreports::BalanceSheetRequest request;
    request.period = 6;
    request.foreignExchange = "NO";
    request.inventory = "YES";
    request.previousYear = 1;
    request.yearToDate = 1;
    request.dealerName = "BENCH MOTORS";
    const fs::path pdf = bench.root() / "balance.pdf";
    size_t lines = 0, mergedLines = 0;
    const double single =
        testing::medianMs(3, [&](int) { lines = toPdf(connected, request, layout, pdf); });
    glreports::BalanceSheetRequest merged = request;
    merged.locations = "*****";
    const double consolidated =
        testing::medianMs(3, [&](int) { mergedLines = toPdf(connected, merged, layout, pdf); });
    std::printf("%sbs_s: %.2f\n", p, single / 1000);
    std::printf("%sbs_consolidated_s: %.2f\n", p, consolidated / 1000);
    company.clear();
    // The same codes merge: the consolidated statement has the lines of one.
    return lines > size_t(kAccounts / 2) && mergedLines == lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's layouts of this build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with
    return testing::reportOnEachBackend(measure);
}
