// Benchmark of the city, province and postal code file on a directory of
// 800,000 rows: the time to open the form on its first row (cp1form_open_ms)
// and of a city search counted over the whole directory, filter set and
// first match shown (cp1form_search_ms). Prints "key: value" lines, on
// SQLite and, with a test server, on the server ("pg_").
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "shell/ui/cp1form.h"

using namespace torq;

namespace {

constexpr int kRows = 800000;

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& cp = session.use("cp001");
    for (int i = 0; i < kRows; ++i)
        cp.appendValues({Value::character("CITY " + std::to_string(i % 20000)),
                         Value::character("ON"), Value::character("CAN"),
                         Value::character(std::to_string(100000 + i)), Value::character("416")});
    unit.commit();
}

// The search form: answers the city condition and closes.
class CitySearch : public framework::ui::cbaseform {
  public:
    CitySearch(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
        setModalForm(true);
    }
    bool Init() override {
        cbaseform::Init();
        setRetVal(QStringLiteral("cp100 = \"CITY 12345\""));
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
};

bool report(const char* prefix, const char* backend) {
    QTemporaryDir dir;
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    const std::filesystem::path root = dir.path().toStdString();
    db::Installation installation(root, catalogue,
                                  torq::testing::databaseOptions(root, true, backend));
    db::Location location(installation, root / "COMPANY", true);
    {
        db::Session writer(location);
        fill(writer);
    }
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    app.appGlobals.gcid = "SUPERVISOR";
    app.appGlobals.gcdealercode = "AAAAA";
    framework::ui::FormRegistry forms;
    forms.add("frmQVXQuery",
              [](const framework::ui::FormContext& c, QVariant* a) -> framework::ui::cbaseform* {
                  return new CitySearch(c, a);
              });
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
