// Speed of the T4 chooser misc/py820 and the T4 edit form misc/py821 over a
// company of 2,000 employees with their 2,000 T4s of the year: the
// milliseconds from the chooser's creation until it shows (t4_chooser_open_ms),
// until its employee list has every row (t4_chooser_list_ms), and from the
// edit form's creation until it shows one T4 (t4_edit_open_ms); medians on
// SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Target: t4_chooser_open_ms 100.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/py820.h"
#include "payroll/ui/py821.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "program_paths.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(2000, 40);
constexpr int kRuns = 7;
constexpr int kYear = 2024;

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& employees = session.use("py001");
    db::Cursor& t4s = session.use("py00a");
    for (int e = 0; e < kEmployees; ++e) {
        const std::string number = std::to_string(200000 + e);
        employees.append({{"py100", Value::character("BENCH")},
                          {"py101", Value::character(number)},
                          {"py102", Value::character("FIRST" + std::to_string(e))},
                          {"py104", Value::character("LAST")}});
        t4s.append({{"pya00", Value::character("BENCH")},
                    {"pya01", Value::character(std::to_string(kYear))},
                    {"pya02", Value::character(number)},
                    {"pya07", Value::numeric(Decimal::fromInt(40000 + e))}});
    }
    unit.commit();
    session.close("py001");
    session.close("py00a");
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    payroll::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-t4-chooser", backend, catalogue);
    fill(bench.session);

    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = "BENCH";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    payroll::ui::registerPy820Form(forms);
    payroll::ui::registerPy821Form(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &bench.location;
    context.forms = &forms;
    const auto close = [](framework::ui::cbaseform* form) {
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto openChooser = [&] {
        auto* form = static_cast<payroll::ui::py820frm*>(forms.create("misc/py820", context, nullptr));
        form->start();
        form->show();
        QCoreApplication::processEvents();
        return form;
    };
    const double open = torq::testing::medianMs(kRuns, [&](int) { close(openChooser()); });
    int listed = 0;
    const double list = torq::testing::medianMs(kRuns, [&](int) {
        auto* form = openChooser();
        form->cboEmpNo->showPopup();
        form->cboEmpNo->hidePopup();
        listed = int(form->cboEmpNo->rows().size());
        close(form);
    });
    const double edit = torq::testing::medianMs(kRuns, [&](int i) {
        QVariant argument = QVariantList{kYear, QString::number(200000 + i * 97 % kEmployees)};
        auto* form = forms.create("misc/py821", context, &argument);
        form->start();
        form->show();
        QCoreApplication::processEvents();
        close(form);
    });
    std::printf("%st4_employees: %d\n", p, kEmployees);
    std::printf("%st4_chooser_open_ms: %.1f\n", p, open);
    std::printf("%st4_chooser_list_rows: %d\n", p, listed);
    std::printf("%st4_chooser_list_ms: %.1f\n", p, list);
    std::printf("%st4_edit_open_ms: %.1f\n", p, edit);
    std::fflush(stdout);
    return listed == kEmployees + 1 && messages.shown.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
