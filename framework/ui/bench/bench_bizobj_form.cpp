// Benchmark of the business-object form over 200,000 rows of a row-buffered
// table: the time to open the form (create, start, show, first activation),
// and the medians of next (leave the row, step, refresh) and of save (write
// the typed value, commit, refresh). Prints "key: value" lines, on SQLite
// and, when TORQ_TEST_PG names a server, on it as "pg_" figures.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/tests/support/rows_form.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

using namespace torq;
namespace fs = std::filesystem;

namespace {

const int kRows = torq::testing::benchSize(200000, 2000);
constexpr int kSteps = 200;
constexpr int kSaves = 50;

// Five characters of base 36: the keys sort in row order.
std::string key(int n) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text(5, '0');
    for (int i = 4; i >= 0; --i, n /= 36) text[size_t(i)] = kDigits[n % 36];
    return text;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        framework::testing::declareRowTables(*catalogue);
        testing::BenchInstallation bench("torq-bench-bizobj-form", backend, catalogue, "COMPANY");
        db::Location& location = bench.location;
        {
            db::Session seed(location);
            db::Session::Transaction unit(seed);
            db::Cursor& heads = seed.use("bf001");
            for (int i = 0; i < kRows; ++i)
                heads.append({{"bf100", Value::character(key(i))},
                              {"bf101", Value::character("n" + std::to_string(i))}});
            unit.commit();
        }
        framework::testing::registerRowClasses();
        framework::testing::TestApplication app;
        framework::testing::ScriptedMessages messages;
        framework::ui::FormContext context;
        context.app = &app;
        context.messages = &messages;
        context.location = &location;

        QElapsedTimer timer;
        timer.start();
        auto* form = new framework::testing::RowsBizForm(context, "BfRowEnv", "bf001");
        form->start();
        form->show();
        QApplication::setActiveWindow(form);
        QCoreApplication::processEvents();
        const double open = double(timer.nsecsElapsed()) / 1e6;

        const double next = testing::medianMs(kSteps, [&](int) { form->next(); });
        framework::ui::ctextbox* name = form->boxes[1];
        name->setFocus();
        const double save = testing::medianMs(kSaves, [&](int i) {
            name->setText(QStringLiteral("saved %1").arg(i));
            form->save();
        });
        std::printf("%sbizobj_form_rows: %d\n", p, kRows);
        std::printf("%sform_open_ms: %.1f\n", p, open);
        std::printf("%snext_ms: %.2f\n", p, next);
        std::printf("%ssave_ms: %.2f\n", p, save);
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
