// Speed of the payroll file editor misc/py721 on a file of 2,000 lines (and
// a second company's file of the same number): the milliseconds from its
// creation until it shows, with its first window of lines, their names and
// the eight totals (editor_open_ms), and of one Accept of a changed line,
// re-read under its lock, written, recalculated and shown again
// (accept_ms); medians on SQLite, then, with TORQ_TEST_PG naming a server,
// the same with "pg_". Targets: editor_open_ms 100 (pg_ 200), accept_ms 100.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "customers/commission_records.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/py721.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "program_paths.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kLines = torq::testing::benchSize(2000, 40);
constexpr int kRuns = 7;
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
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-editor", backend, catalogue);
    fill(bench.session, "BENCH", kLines);
    fill(bench.session, "OTHER", kLines / 10);

    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = "BENCH";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    payroll::ui::registerPy721Form(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &bench.location;
    context.forms = &forms;
    const auto openEditor = [&] {
        QVariant argument = QString(kNumber);
        auto* form =
            static_cast<payroll::ui::py721*>(forms.create("misc/py721", context, &argument));
        form->readingPauseMs = 0;
        form->start();
        form->show();
        QCoreApplication::processEvents();
        return form;
    };
    const auto close = [](payroll::ui::py721* form) {
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const double open = torq::testing::medianMs(kRuns, [&](int) { close(openEditor()); });

    payroll::ui::py721* form = openEditor();
    const bool listed = form->lines->listRow(0) != nullptr;
    int saved = 0;
    const double accept = torq::testing::medianMs(kRuns, [&](int i) {
        form->lines->setCurrentIndex(form->lines->model()->index(i % 20, 1));
        form->modify();
        form->lineHours[0]->setText(QString::number(41 + i) + ".00");
        form->accept();
        if (form->state() == payroll::ui::py721::State::browse) ++saved;
    });
    close(form);
    std::printf("%spayroll_lines: %d\n", p, kLines);
    std::printf("%sfirst_window_shown: %s\n", p, listed ? "yes" : "no");
    std::printf("%seditor_open_ms: %.1f\n", p, open);
    std::printf("%saccepted: %d of %d\n", p, saved, kRuns);
    std::printf("%saccept_ms: %.1f\n", p, accept);
    std::fflush(stdout);
    return listed && saved == kRuns && messages.shown.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TORQ_DATA_DIR")) qputenv("TORQ_DATA_DIR", TORQ_BUILD_DATA_DIR);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
