// Speed of the statements over several periods and of the comparisons of
// two period ranges over company locations of 20,000 accounts each (the
// same codes in every location, spread over the seven balance-sheet types,
// income and expense, amounts in the brought-forward value and every
// period of the current and the previous year). Prints, on SQLite and then
// with TORQ_TEST_PG naming a server with the prefix "pg_", each composed
// and written as a PDF, the median of three runs (target 10 each):
// balancex_s and balancex_consolidated_s, the balance sheet over periods 3
// to 6 year to date, of one location and merged over five; balancey_s and
// balancey_consolidated_s, periods 1 to 6 of the current year against the
// previous year; profitx_s, profitx_consolidated_s, profity_s and
// profity_consolidated_s, the profit and loss statement the same ways.
// Then misc/gl500x opened with the setup's values for the
// first location: gl500x_open_ms until it shows (target 100) and
// gl500x_lines_ms until its lines are listed.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "glreports/balance_periods.h"
#include "glreports/profit_periods.h"
#include "glreports/statement_lines.h"
#include "glreports/ui/gl500.h"
#include "glreports/ui/gl500x.h"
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
using Clock = std::chrono::steady_clock;

const int kAccounts = testing::benchSize(20000, 200);

// The statement `compose` makes, written as a PDF of `layout`.
size_t toPdf(db::Session& session,
             const std::function<std::pair<glreports::StatementHeader,
                                           std::vector<glreports::StatementLine>>()>& compose,
             const report::Layout& layout, const fs::path& file) {
    const auto [header, lines] = compose();
    glreports::fillStatementCursors(session, header, lines, glreports::StatementWidth::Columns);
    {
        report::SessionData rows(session, glreports::kStatementRows);
        report::renderPdf(layout, rows, file.string());
    }
    glreports::closeStatementCursors(session);
    return lines.size();
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-statements-periods", backend,
                                     testing::benchCompanyCatalogue());
    testing::StatementBenchLocations company = testing::makeStatementLocations(bench, kAccounts);
    db::Session& connected = company.connected();
    const report::LayoutStore store(framework::layoutFolders(nullptr));
    const report::Layout periodsLayout = store.load(glreports::kBalancePeriodsLayout);
    const report::Layout comparisonLayout = store.load(glreports::kBalanceComparisonLayout);
    glreports::BalanceSheetRequest request;
    request.period = 6;
    request.foreignExchange = "NO";
    request.inventory = "NO";
    request.yearToDate = 1;
    request.dealerName = "BENCH MOTORS";
    glreports::BalanceComparisonRequest comparison;
    comparison.statement = request;
    comparison.first = {"CY", 1, 6};
    comparison.second = {"LY", 1, 6};
    const fs::path pdf = bench.root() / "statement.pdf";
    bool whole = true;
    const auto timed = [&](const char* name, const report::Layout& layout, const auto& compose) {
        size_t lines = 0;
        const auto texts = [&] {
            auto statement = compose();
            return std::pair{std::move(statement.header), std::move(statement.lines)};
        };
        const double ms =
            testing::medianMs(3, [&](int) { lines = toPdf(connected, texts, layout, pdf); });
        std::printf("%s%s: %.2f\n", p, name, ms / 1000);
        whole = whole && lines > size_t(kAccounts / 5);
    };
    glreports::BalanceSheetRequest merged = request;
    merged.locations = "*****";
    glreports::BalanceComparisonRequest mergedComparison = comparison;
    mergedComparison.statement.locations = "*****";
    timed("balancex_s", periodsLayout,
          [&] { return glreports::computeBalancePeriods(connected, request); });
    timed("balancex_consolidated_s", periodsLayout,
          [&] { return glreports::computeBalancePeriods(connected, merged); });
    timed("balancey_s", comparisonLayout,
          [&] { return glreports::computeBalanceComparison(connected, comparison); });
    timed("balancey_consolidated_s", comparisonLayout,
          [&] { return glreports::computeBalanceComparison(connected, mergedComparison); });

    const report::Layout profitPeriodsLayout = store.load(glreports::kProfitPeriodsLayout);
    const report::Layout profitComparisonLayout = store.load(glreports::kProfitComparisonLayout);
    glreports::ProfitLossRequest profit;
    profit.period = 6;
    profit.budget = "NO";
    profit.dealerName = "BENCH MOTORS";
    glreports::ProfitLossRequest mergedProfit = profit;
    mergedProfit.locations = "*****";
    glreports::ProfitComparisonRequest profitComparison;
    profitComparison.statement = profit;
    profitComparison.first = comparison.first;
    profitComparison.second = comparison.second;
    glreports::ProfitComparisonRequest mergedProfitComparison = profitComparison;
    mergedProfitComparison.statement.locations = "*****";
    timed("profitx_s", profitPeriodsLayout,
          [&] { return glreports::computeProfitPeriods(connected, profit); });
    timed("profitx_consolidated_s", profitPeriodsLayout,
          [&] { return glreports::computeProfitPeriods(connected, mergedProfit); });
    timed("profity_s", profitComparisonLayout,
          [&] { return glreports::computeProfitComparison(connected, profitComparison); });
    timed("profity_consolidated_s", profitComparisonLayout,
          [&] { return glreports::computeProfitComparison(connected, mergedProfitComparison); });

    // The lines on screen, opened as the setup's "+SEARCH " opens them.
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = testing::kStatementBenchCompany;
    app.appGlobals.gcdealername = "BENCH MOTORS";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    glreports::ui::registerGl500Forms(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = company.locations.front().get();
    context.forms = &forms;
    bool shown = true;
    std::vector<double> opens, lines;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        QVariant values = QVariantList{"B", 0, 1, 1, 0, "NO", "NO", "NO", 6, 1, 0, 1};
        std::unique_ptr<framework::ui::cbaseform> form(
            forms.create("misc/gl500x", context, &values));
        shown = form->start() && shown;
        form->show();
        QCoreApplication::processEvents();
        opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        auto* screen = static_cast<glreports::ui::gl500x*>(form.get());
        shown = QTest::qWaitFor([&] { return screen->finished(); }, 120000) && shown;
        shown = shown && screen->lines().size() > size_t(kAccounts / 2);
        lines.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        form->release();
    }
    std::sort(opens.begin(), opens.end());
    std::sort(lines.begin(), lines.end());
    std::printf("%sgl500x_open_ms: %.1f\n", p, opens[1]);
    std::printf("%sgl500x_lines_ms: %.1f\n", p, lines[1]);
    company.clear();
    return whole && shown && messages.shown.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's layouts of this build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with, and the screen
    return testing::reportOnEachBackend(measure);
}
