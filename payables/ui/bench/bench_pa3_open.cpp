// Speed of the payable invoice entry over 5,000 G/L accounts and 20,000
// suppliers of the company: prints the median milliseconds of opening the
// screen (its lists, the company set-up and the clearing, as DoForm starts
// it) and of one recalculation of the header figures in a foreign
// currency, on SQLite; then, with TORQ_TEST_PG naming a server, the same
// with "pg_". Targets: entry_open_ms 1500 and recalc_ms 5.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/errorlog.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payables/payable_tables.h"
#include "payables/ui/pa3_frm.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kAccounts = torq::testing::benchSize(5000, 100);
const int kSuppliers = torq::testing::benchSize(20000, 500);
constexpr int kRuns = 7;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-pa3", backend, catalogue);
        db::Location& location = bench.location;
        {
            db::Session session(location);
            db::Session::Transaction unit(session);
            db::Cursor& gl = session.use("gl001");
            for (int i = 0; i < kAccounts; ++i)
                gl.append({{"gl100", Value::character("BENCH")},
                           {"gl101", Value::character(digits(10000 + i, 5))},
                           {"gl102", Value::character("ACCOUNT " + digits(i, 5))},
                           {"gl103",
                            Value::character(i % 50 == 0 ? "SHAREHOLDER'S EQUITY" : "EXPENSE")}});
            db::Cursor& su = session.use("su001");
            for (int i = 0; i < kSuppliers; ++i)
                su.append({{"su100", Value::character("BENCH")},
                           {"su101", Value::character(std::string(1, char('A' + i / 10000)) +
                                                      digits(i % 10000, 4))},
                           {"su102", Value::character("SUPPLIER " + digits(i, 6))}});
            session.use("gl005").append(
                {{"gl500", Value::character("BENCH")}, {"gl503", Value::character("10001")}});
            session.use("cr001").append({{"cr100", Value::character("BENCH")},
                                         {"cr101", Value::character("USA")},
                                         {"cr102", Value::numeric(Decimal::parse("1.35"))}});
            session.use("de001").append(
                {{"de100", Value::character("BENCH")}, {"de106", Value::character("CAN")}});
            unit.commit();
        }
        framework::testing::TestApplication app;
        app.appGlobals.gcdealercode = "BENCH";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        framework::testing::ScriptedMessages messages;
        framework::ui::FormRegistry registry;
        payables::ui::registerPayableInvoiceEntry(registry);
        framework::ui::FormContext context;
        context.app = &app;
        context.messages = &messages;
        context.location = &location;
        context.forms = &registry;
        const double open = torq::testing::medianMs(kRuns, [&](int) {
            payables::ui::frmPA_Inquiry form(context, nullptr);
            form.setFormClass("misc/pa3_frm");
            form.start();
            form.release();
        });
        payables::ui::frmPA_Inquiry form(context, nullptr);
        form.setFormClass("misc/pa3_frm");
        if (!form.start()) return false;
        form.field_enabled(true);
        form.txtPA304->setValue(Value::numeric(Decimal::parse("1000.00")));
        form.txtPer2->setValue(Value::numeric(Decimal::parse("5.00")));
        form.cmbPA310->setValue("USA");
        const double recalc =
            torq::testing::medianMs(25, [&](int) { form.recalc_amounts("txtPer2"); });
        std::printf("%saccounts: %d\n", p, kAccounts);
        std::printf("%ssuppliers: %d\n", p, kSuppliers);
        std::printf("%sentry_open_ms: %.1f\n", p, open);
        std::printf("%srecalc_ms: %.2f\n", p, recalc);
        std::fflush(stdout);
        form.release();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
