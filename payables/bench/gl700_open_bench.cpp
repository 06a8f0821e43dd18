// The direct cheque screen's opening over a large chart of accounts.
#include "gl700_open_bench.h"

#include <algorithm>
#include <cstdio>

#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ui/gl700.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace torq::payables::bench {
namespace {

constexpr int kRuns = 7;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

}  // namespace

Gl700OpenFigures gl700Open(db::Location& location, const std::string& company, int accounts) {
    {
        db::Session session(location);
        db::Session::Transaction unit(session);
        const Value c = Value::character(company);
        db::Cursor& gl = session.use("gl001");
        for (int i = 0; i < accounts; ++i)
            gl.append({{"gl100", c},
                       {"gl101", Value::character(digits(10000 + i, 5))},
                       {"gl102", Value::character("ACCOUNT " + digits(i, 5))},
                       {"gl103", Value::character("EXPENSE")}});
        session.use("gl005").append({{"gl500", c},
                                     {"gl501", Value::numeric(Decimal::fromInt(3))},
                                     {"gl503", Value::character("10000")},
                                     {"gl524", Value::character("10001")}});
        session.use("de001").append({{"de100", c},
                                     {"de1g6", Value::numeric(Decimal::fromInt(12))},
                                     {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
        db::Cursor& de000 = session.use("de000");
        for (const char* key : {"005", "012"})
            de000.append({{"dedealer", c}, {"dekey", Value::character(key)}});
        session.use("cr001").append({{"cr100", c},
                                     {"cr101", Value::character("CAN")},
                                     {"cr102", Value::numeric(Decimal::parse("1.00"))}});
        unit.commit();
    }
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = QString::fromStdString(company);
    app.appGlobals.gccountry = "CAN";
    app.appGlobals.gcid = "CLERK";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    ui::registerDirectChequeForm(registry);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &location;
    context.forms = &registry;
    Gl700OpenFigures figures{accounts, 0};
    figures.openMs = torq::testing::medianMs(kRuns, [&](int) {
        ui::gl700_frm form(context);
        form.setFormClass("misc/gl700");
        form.start();
        form.release();
    });
    return figures;
}

void printGl700Open(const char* prefix, const Gl700OpenFigures& figures) {
    std::printf("%sgl700_accounts: %d\n", prefix, figures.accounts);
    std::printf("%sgl700_open_ms: %.1f\n", prefix, figures.openMs);
    std::fflush(stdout);
}

}  // namespace torq::payables::bench
