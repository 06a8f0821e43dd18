// Benchmark of the Browse utility on a table of 500,000 rows: the time from
// OK to the grid on the last row (browse_open_ms), and the rows per second
// of a CSV export of the whole table (export_rows_per_s). Prints "key:
// value" lines, on SQLite and, with a test server, on the server ("pg_").
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "framework/security_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "shell/ui/brw_frm.h"

using namespace torq;

namespace {

const int kRows = torq::testing::benchSize(500000, 5000);

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& cp = session.use("cp001");
    for (int i = 0; i < kRows; ++i)
        cp.appendValues({Value::character("CITY " + std::to_string(i)), Value::character("ON"),
                         Value::character("CAN"), Value::character(std::to_string(100000 + i)),
                         Value::character("416")});
    unit.commit();
}

bool report(const char* prefix, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    shell::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-browse", backend, catalogue, "COMPANY");
    db::Location& location = bench.location;
    {
        db::Session writer(location);
        fill(writer);
    }
    framework::testing::TestApplication app;
    app.appGlobals.gcid = "SUPERVISOR";
    framework::ui::FormContext context;
    context.app = &app;
    context.location = &location;

    shell::ui::frm_Browse form(context, nullptr);
    form.start();
    const double open = torq::testing::medianMs(3, [&](int) {
        form.txtTableName()->setText("cp001");
        form.cmdOK()->click();
        QCoreApplication::processEvents();
        if (!form.working() || form.grid()->nLastRow() != kRows)
            throw std::runtime_error("the grid did not open on the last row");
        form.endWork();
    });
    form.chkExportCSV()->setChecked(true);
    const double exportMs = torq::testing::medianMs(3, [&](int) {
        form.txtTableName()->setText("cp001");
        form.cmdOK()->click();
    });
    std::printf("%sbrowse_open_ms: %.1f\n", prefix, open);
    std::printf("%sexport_rows_per_s: %.0f\n", prefix, kRows / (exportMs / 1000.0));
    form.release();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
