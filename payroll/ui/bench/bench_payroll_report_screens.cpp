// Speed of opening the vacation and holiday pay report screen misc/py300 and
// the payroll journal misc/py600 with 20,000 employees on file: the median
// milliseconds from creation until each shows (py300_open_ms,
// py600_open_ms); the From list reads the employees only when it first
// opens. On SQLite, then, with TORQ_TEST_PG naming a server, the same with
// "pg_". Targets: 100 each (pg_ 200).
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/py300.h"
#include "payroll/ui/py600.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(20000, 200);
constexpr int kRuns = 7;

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& employees = session.use("py001");
    for (int e = 0; e < kEmployees; ++e)
        employees.append({{"py100", Value::character("BENCH")},
                          {"py101", Value::character(std::to_string(100000 + e))},
                          {"py102", Value::character("FIRST" + std::to_string(e))},
                          {"py104", Value::character("LAST")},
                          {"py123", Value::character(e % 10 ? "Y" : "N")}});
    unit.commit();
    session.close("py001");
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    payroll::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-payroll-report-screens", backend, catalogue);
    fill(bench.session);

    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = "BENCH";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    payroll::ui::registerPy300Form(forms);
    payroll::ui::registerPy600Form(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &bench.location;
    context.forms = &forms;
    bool started = true;
    const auto openAndClose = [&](const char* name) {
        framework::ui::cbaseform* form = forms.create(name, context, nullptr);
        started = form->start() && started;
        form->show();
        QCoreApplication::processEvents();
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const double py300 = torq::testing::medianMs(kRuns, [&](int) { openAndClose("misc/py300"); });
    const double py600 = torq::testing::medianMs(kRuns, [&](int) { openAndClose("misc/py600"); });
    std::printf("%semployees: %d\n", p, kEmployees);
    std::printf("%spy300_open_ms: %.1f\n", p, py300);
    std::printf("%spy600_open_ms: %.1f\n", p, py600);
    std::fflush(stdout);
    return started && messages.shown.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
