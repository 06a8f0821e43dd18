// Speed of the customer and deal master CU_AUTO over 1,000,000 customer
// records of one company: the milliseconds to open it on a record near the
// end of the file (create, start, show: the record read and shown), the
// median of several openings, and the median of a save of one changed field
// (write the box, commit in one unit, show again). Prints "key: value"
// lines, on SQLite and, when TORQ_TEST_PG names a server, as "pg_" figures.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "customers/customer_tables.h"
#include "customers/ui/cu_auto.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kCustomers = torq::testing::benchSize(1000000, 5000);
constexpr int kOpens = 9;
constexpr int kSaves = 25;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        customers::declareTables(*catalogue);
        testing::BenchInstallation bench("torq-bench-master-forms", backend, catalogue);
        db::Location& location = bench.location;
        {
            db::Session seed(location);
            db::Session::Transaction unit(seed);
            db::Cursor& c = seed.use("cu001");
            const Value company = Value::character(kCompany);
            for (int i = 0; i < kCustomers; ++i)
                c.append({{"cu100", company},
                          {"cu101", Value::character("1BENCH000" + digits(i, 8))},
                          {"cu1d9", Value::character("S-" + digits(i, 7))},
                          {"cu102", Value::character("FIRST" + digits(i % 977, 3))},
                          {"cu104", Value::character("NAME" + digits(i % 10000, 4))},
                          {"cu112", Value::character("555-" + digits(i % 10000, 4))},
                          {"cu190", Value::numeric(Decimal::parse("24995.00"))}});
            unit.commit();
        }
        framework::testing::TestApplication app;
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "BENCH";
        framework::testing::ScriptedMessages messages;
        framework::ui::FormRegistry forms;
        customers::ui::registerCustomerMasterForms(forms);
        framework::ui::FormContext context;
        context.app = &app;
        context.messages = &messages;
        context.location = &location;
        context.forms = &forms;
        const auto openOn = [&](long long recno) {
            QVariant argument = QStringList{QString::number(recno).rightJustified(10), "SALESEDIT"};
            framework::ui::cbaseform* form = forms.create("CU_AUTO", context, &argument);
            form->start();
            form->show();
            QCoreApplication::processEvents();
            return static_cast<customers::ui::CU_AUTO*>(form);
        };
        const auto close = [](customers::ui::CU_AUTO* form) {
            form->release();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        QElapsedTimer timer;
        timer.start();
        customers::ui::CU_AUTO* first = openOn(kCustomers - 17);
        const double firstOpen = double(timer.nsecsElapsed()) / 1e6;
        close(first);
        const double open = testing::medianMs(
            kOpens, [&](int run) { close(openOn(kCustomers - 1000 * (run + 1))); });
        customers::ui::CU_AUTO* form = openOn(kCustomers / 2);
        auto* name = qobject_cast<framework::ui::ctextbox*>(form->control("cu104"));
        name->setFocus();
        const double save = testing::medianMs(kSaves, [&](int i) {
            name->setText(QStringLiteral("SAVED%1").arg(i));
            form->perform(framework::ui::FormOp::Save);
        });
        const bool stored = form->cursor()->text("cu104") == "SAVED" + std::to_string(kSaves - 1);
        close(form);
        std::printf("%scustomers: %d\n", p, kCustomers);
        std::printf("%scu_auto_first_open_ms: %.1f\n", p, firstOpen);
        std::printf("%scu_auto_open_ms: %.1f\n", p, open);
        std::printf("%ssave_ms: %.2f\n", p, save);
        std::printf("%ssaved: %s\n", p, stored ? "yes" : "no");
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
