// Speed of the commissions over 20,000 delivered deals and their 60,000
// commission rows, every row one salesperson's: prints the median
// milliseconds of opening the commission adjustment entry and choosing that
// salesperson until the list's first rows show (adjustment_open_ms, target
// 100), on SQLite; then, with TORQ_TEST_PG naming a server, the same with
// "pg_". Then the seconds of the commission report over every deal of the
// year (report_s, the median of three) and of the commission journal's OK
// clearing every row it listed (journal_ok_s, one run), target 10 each.
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "payables/bench/commission_bench_fill.h"
#include "customers/commission_report.h"
#include "framework/errorlog.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payables/commission_journal.h"
#include "payables/ui/pa6_frm.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

using namespace torq;

const int kDeals = torq::testing::benchSize(20000, 300);
constexpr int kRuns = 9;

// The ledger the commission journal posts to: the integration switch on,
// the retained-earnings, commission payable and expense accounts named and
// in the chart.
void integrate(db::Session& session, const std::string& company) {
    const auto text = [](const char* t) { return Value::character(t); };
    db::Session::Transaction unit(session);
    db::Cursor& de001 = session.use("de001", "bench_setup");
    de001.goTop();
    if (de001.eof()) de001.appendBlank();
    de001.replace({{"de100", Value::character(company)},
                   {"de1g6", Value::numeric(Decimal::fromInt(12))},
                   {"de1g7", Value::numeric(Decimal::fromInt(2026))},
                   {"de1g9", Value::logical(true)}});
    session.close("bench_setup");
    db::Cursor& gl005 = session.use("gl005", "bench_setup");
    gl005.append({{"gl500", Value::character(company)},
                  {"gl501", Value::numeric(Decimal::fromInt(6))},
                  {"gl502", text("3900")},
                  {"gl514", text("2000")},
                  {"gl515", text("6200")}});
    session.close("bench_setup");
    db::Cursor& gl001 = session.use("gl001", "bench_setup");
    for (const auto& [code, type] :
         {std::pair{"3900", "EQUITY"}, std::pair{"2000", "CURRENT LIABILITIES"},
          std::pair{"6200", "EXPENSE"}})
        gl001.append(
            {{"gl100", Value::character(company)}, {"gl101", text(code)}, {"gl103", text(type)}});
    session.close("bench_setup");
    unit.commit();
}

bool report(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-commissions", backend, catalogue);
    payables::bench::CommissionBenchShape shape;
    shape.deals = kDeals;
    int rows = 0;
    {
        db::Session session(bench.location);
        rows = payables::bench::fill_commission_deals(session, shape);
    }

    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = QString::fromStdString(shape.company);
    app.appGlobals.gccountry = "CAN";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    payables::ui::registerCommissionAdjustments(registry);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &bench.location;
    context.forms = &registry;
    int shown = 0;
    const double open = torq::testing::medianMs(kRuns, [&](int) {
        payables::ui::frmComm_Adj form(context, nullptr);
        form.setFormClass("misc/pa6_frm");
        form.start();
        form.show();
        form.cboSalesperson->setValue(QString::fromStdString(shape.people.front()));
        form.choosePerson(false);
        QCoreApplication::processEvents();
        shown = form.listed();
        form.release();
    });
    if (shown == 0) return false;

    customers::CommissionSelection selection;
    selection.company = shape.company;
    selection.start = Date::fromYmd(2025, 6, 30);
    selection.end = Date::fromYmd(2026, 6, 30);
    selection.other = true;
    customers::CommissionListing listed;
    const double reportMs = torq::testing::medianMs(3, [&](int) {
        db::Session session(bench.location);
        listed = customers::commission_report(session, selection, {});
        customers::close_commission_report(session);
    });
    if (listed.deals.empty()) return false;
    std::optional<double> journalS;
    {
        db::Session session(bench.location);
        integrate(session, shape.company);
        payables::CommissionJournal run;
        run.company = shape.company;
        run.userId = "BENCH";
        run.period = 6;
        run.end = selection.end;
        const auto started = std::chrono::steady_clock::now();
        const ledger::JournalPostingResult result = payables::clear_journal(session, listed, run);
        if (!result.posted || result.documents.size() != listed.deals.size()) return false;
        journalS =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    const std::vector<std::pair<const char*, std::optional<double>>> figures = {
        {"adjustment_open_ms", open}, {"report_s", reportMs / 1000}, {"journal_ok_s", journalS}};
    std::printf("%sdeals: %d\n", p, kDeals);
    std::printf("%scommission_rows: %d\n", p, rows);
    for (const auto& [name, value] : figures)
        if (value) std::printf("%s%s: %.1f\n", p, name, *value);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
