// Speed of the trial balance over five company locations of 20,000 accounts
// each (the same codes in every location, amounts in the brought-forward
// value and every period of the current year). Prints, on SQLite and then
// with TORQ_TEST_PG naming a server with the prefix "pg_": tb_pdf_s, the
// opening and closing balances of one location worked out and written as a
// PDF; consolidated_tb_s, the same over the five locations merged;
// ratio_consolidated, the consolidated trial balance's figures against five
// single-location runs of the same figures in one process (the cost of the
// merge and of opening the locations); each the median of three runs. Then
// the rows on screen (misc/gl400x opened with the setup's values for the
// first location): gl400x_open_ms until it shows (target 100), and
// gl400x_rows_ms until its rows are shown.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/program_folders.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "glreports/consolidation.h"
#include "glreports/trial_balance.h"
#include "glreports/ui/gl400.h"
#include "glreports/ui/gl400x.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"
#include "shell/company_setup.h"
#include "shell/de_tables.h"
#include "shell/fiscal_calendar.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kAccounts = testing::benchSize(20000, 200);
constexpr int kLocations = 5;
const char* const kCompany = "BENCH";

// The location's company and its chart: account n with n cents brought
// forward and in each period, every fifth one a credit.
void fill(db::Session& session) {
    shell::NewCompany company;
    company.code = kCompany;
    company.yearEndMonth = 12;
    company.fiscalYear = 2024;
    shell::ensureCompanySettings(session, company);
    db::Cursor& gl001 = session.use("gl001");
    const db::TableDecl& decl = gl001.structure();
    const auto at = [&](const std::string& name) { return size_t(gl001.fieldIndex(name)); };
    std::vector<size_t> amounts = {at(ledger::broughtForwardField(ledger::FiscalYear::Current))};
    for (int p = 1; p <= 12; ++p)
        amounts.push_back(at(ledger::periodTotalField(ledger::FiscalYear::Current, p)));
    std::vector<Value> blank;
    for (const db::FieldDecl& f : decl.fields) blank.push_back(Value::empty(f.type));
    std::vector<std::vector<Value>> rows;
    rows.reserve(size_t(kAccounts));
    for (int n = 0; n < kAccounts; ++n) {
        std::vector<Value> row = blank;
        row[at("gl100")] = Value::character(kCompany);
        row[at("gl101")] = Value::character(std::to_string(10000000 + n).substr(1));
        row[at("gl102")] = Value::character("ACCOUNT NUMBER " + std::to_string(n));
        row[at("gl103")] = Value::character("CURRENT ASSETS");
        const Decimal cents = Decimal::fromScaled((n % 5 == 0 ? -1 : 1) * (n + 1), 2);
        for (size_t a : amounts) row[a] = Value::numeric(cents);
        rows.push_back(std::move(row));
    }
    gl001.appendRows(rows);
    session.close("gl001");
}

// The trial balance of the request, worked out and written as a PDF.
void toPdf(db::Session& session, const glreports::TrialBalanceRequest& request,
           const report::Layout& layout, const fs::path& file) {
    const glreports::TrialBalance balance =
        glreports::computeTrialBalance(session, shell::FiscalCalendar(12, 2024), request);
    glreports::fillTrialBalanceCursors(session, request, balance);
    {
        report::SessionData rows(session, glreports::kTrialBalanceRows);
        report::renderPdf(layout, rows, file.string());
    }
    glreports::closeTrialBalanceCursors(session);
}

bool measure(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-trial-balance", backend,
                                   testing::benchCompanyCatalogue());
    std::vector<std::unique_ptr<db::Location>> locations;
    std::vector<std::unique_ptr<db::Session>> sessions;
    {
        db::Cursor& setup = bench.session.use("de_setup");
        setup.appendBlank();
        const char* paths[] = {"local_path", "net_path", "net_path2", "net_path3", "net_path4"};
        for (int n = 0; n < kLocations; ++n) {
            const std::string folder = "LOC" + std::to_string(n + 1);
            locations.push_back(
                std::make_unique<db::Location>(bench.installation, bench.root() / folder, true));
            sessions.push_back(std::make_unique<db::Session>(*locations.back()));
            fill(*sessions.back());
            setup.replace(paths[n], Value::character(folder + "/"));
        }
        bench.session.close("de_setup");
    }
    db::Session& connected = *sessions.front();
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(nullptr)).load("GL400B");
    glreports::TrialBalanceRequest request;
    request.period = 6;
    request.form = glreports::TrialBalanceForm::OpeningClosing;
    request.company = kCompany;
    request.dealerName = "BENCH MOTORS";
    const fs::path pdf = bench.root() / "trial.pdf";

    const double single =
        testing::medianMs(3, [&](int) { toPdf(connected, request, layout, pdf); });
    glreports::TrialBalanceRequest merged = request;
    merged.locations = "*****";
    const double consolidated =
        testing::medianMs(3, [&](int) { toPdf(connected, merged, layout, pdf); });
    // The figures alone: five single runs against one consolidated run.
    const shell::FiscalCalendar calendar(12, 2024);
    const double five = testing::medianMs(3, [&](int) {
        for (auto& s : sessions) glreports::computeTrialBalance(*s, calendar, request);
    });
    const double together = testing::medianMs(
        3, [&](int) { glreports::computeTrialBalance(connected, calendar, merged); });
    // The rows on screen, opened as the setup's "+SEARCH " opens them.
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = kCompany;
    app.appGlobals.gcdealername = "BENCH MOTORS";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    glreports::ui::registerGl400Forms(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = locations.front().get();
    context.forms = &forms;
    bool shown = true;
    std::vector<double> opens, rows;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        QVariant values = glreports::ui::searchArguments(request);
        std::unique_ptr<framework::ui::cbaseform> form(
            forms.create("misc/gl400x", context, &values));
        shown = form->start() && shown;
        form->show();
        QCoreApplication::processEvents();
        opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        auto* screen = static_cast<glreports::ui::gl400x*>(form.get());
        shown = QTest::qWaitFor([&] { return screen->finished(); }, 120000) && shown;
        rows.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        form->release();
    }
    std::sort(opens.begin(), opens.end());
    std::sort(rows.begin(), rows.end());
    const double openMs = opens[1], rowsMs = rows[1];
    std::printf("%stb_pdf_s: %.2f\n", p, single / 1000);
    std::printf("%sconsolidated_tb_s: %.2f\n", p, consolidated / 1000);
    std::printf("%sratio_consolidated: %.2f\n", p, together / five);
    std::printf("%sgl400x_open_ms: %.1f\n", p, openMs);
    std::printf("%sgl400x_rows_ms: %.1f\n", p, rowsMs);
    sessions.clear();
    locations.clear();
    return shown && messages.shown.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's layouts of this build.
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication application(argc, argv);  // the fonts the layouts print with, and the screen
    return testing::reportOnEachBackend(measure);
}
