// Benchmark of the city, province and postal code file on a directory of
// 800,000 rows: the time to open the form on its first row (cp1form_open_ms)
// and of a city search counted over the whole directory, filter set and
// first match shown (cp1form_search_ms), the condition typed into the
// search dialog. Prints "key: value" lines, on SQLite and, with a test
// server, on the server ("pg_").
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "framework/errorlog.h"
#include "framework/query_conditions.h"
#include "framework/security_tables.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "shell/ui/cp1form.h"

using namespace torq;

namespace {

const int kRows = torq::testing::benchSize(800000, 8000);

// Forty rows to a city, and the city the search asks for.
const int kCities = kRows / 40;
const std::string kSearched = "CITY " + std::to_string(std::min(12345, kCities - 1));

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& cp = session.use("cp001");
    for (int i = 0; i < kRows; ++i)
        cp.appendValues({Value::character("CITY " + std::to_string(i % kCities)),
                         Value::character("ON"), Value::character("CAN"),
                         Value::character(std::to_string(100000 + i)), Value::character("416")});
    unit.commit();
}

// The search dialog, filled as a user would: the city equal to one name.
void answerCitySearch() {
    framework::testing::whenShown<framework::ui::frmQVXQuery>(
        [](framework::ui::frmQVXQuery& query) {
            query.cboField[0]->setCurrentIndex(query.cboField[0]->findText("cp100"));
            query.cboOperator[0]->setCurrentIndex(int(framework::ConditionOp::Equal));
            query.txtValue[0]->setText(QString::fromStdString(kSearched));
            query.OK();
        });
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    torq::testing::BenchInstallation bench("torq-bench-cp1form", backend, catalogue, "COMPANY");
    db::Location& location = bench.location;
    {
        db::Session writer(location);
        fill(writer);
    }
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    app.appGlobals.gcid = "SUPERVISOR";
    app.appGlobals.gcdealercode = "AAAAA";
    framework::ui::FormRegistry forms;
    framework::ui::registerUtilityForms(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &location;
    context.forms = &forms;

    const double open = torq::testing::medianMs(3, [&](int) {
        shell::ui::cp1form form(context);
        if (!form.start()) throw std::runtime_error("the form did not open");
        form.show();
        QCoreApplication::processEvents();
        if (!form.bizCursor() || form.bizCursor()->eof())
            throw std::runtime_error("the form shows no row");
        form.release();
    });
    shell::ui::cp1form form(context);
    form.start();
    form.show();
    QCoreApplication::processEvents();
    const double search = torq::testing::medianMs(3, [&](int) {
        messages.notices.clear();
        answerCitySearch();
        form.search();
        if (messages.notices.value(0) != QStringLiteral("40 Records Found"))
            throw std::runtime_error("the search did not count the whole directory");
    });
    std::printf("%scp1form_open_ms: %.1f\n", prefix, open);
    std::printf("%scp1form_search_ms: %.1f\n", prefix, search);
    form.release();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
