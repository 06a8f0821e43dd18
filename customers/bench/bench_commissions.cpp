// Speed of the commissions over 20,000 delivered deals and their 60,000
// commission rows, every row one salesperson's: prints the median
// milliseconds of opening the commission adjustment entry and choosing that
// salesperson until the list's first rows show (adjustment_open_ms, target
// 100), on SQLite; then, with TORQ_TEST_PG naming a server, the same with
// "pg_". The report's and the journal's seconds (report_s, journal_ok_s,
// target 10 each) are printed once their routines are timed here.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "customers/bench/commission_bench_fill.h"
#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "payables/ui/pa6_frm.h"
#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace {

using namespace torq;

const int kDeals = torq::testing::benchSize(20000, 300);
constexpr int kRuns = 9;

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    service::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    testing::BenchInstallation bench("torq-bench-commissions", backend, catalogue);
    customers::bench::CommissionBenchShape shape;
    shape.deals = kDeals;
    int rows = 0;
    {
        db::Session session(bench.location);
        rows = customers::bench::fill_commission_deals(session, shape);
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

    const std::vector<std::pair<const char*, std::optional<double>>> figures = {
        {"adjustment_open_ms", open}, {"report_s", std::nullopt}, {"journal_ok_s", std::nullopt}};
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
