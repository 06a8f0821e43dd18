// Speed of the vehicle picker's list: fills the inventory view of 5,000
// stock vehicles against 100,000 customer records of the company (every
// fifth vehicle sold to one of them, with its second record) and prints the
// median milliseconds of a rebuild as the screen opens it (its first
// screenful) as ve300_fill_ms, with the average days in stock shown after it
// as ve300_fill_with_average_ms, and of the whole list as ve300_fill_full_ms,
// on SQLite; then, with
// TORQ_TEST_PG naming a server, the same figure as pg_ve300_fill_ms.
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ve300.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kVehicles = torq::testing::benchSize(5000, 100);
const int kCustomers = torq::testing::benchSize(100000, 1000);
constexpr int kRuns = 11;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool measure(const char* prefix, vehicles::testing::VehicleCompany& company) {
    db::Session& session = company.session();
    {
        db::Session::Transaction unit(session);
        session.use("de001", "de").append({{"de100", Value::character("VEH")}});
        db::Cursor& ve = session.use("ve001", "ve");
        for (int i = 0; i < kVehicles; ++i)
            ve.append({{"ve100", Value::character(digits(i + 1, 15))},
                       {"ve107", Value::character("1BENCH000" + digits(i, 8))},
                       {"ve111", Value::character("STK" + digits(i, 6))},
                       {"ve101", Value::numeric(Decimal::fromInt(2000 + i % 25))},
                       {"ve102", Value::character("MAKE" + digits(i % 40, 2))},
                       {"ve103", Value::character("MODEL" + digits(i % 300, 3))},
                       {"ve116", Value::numeric(Decimal::fromInt(10000 + i))},
                       {"ve121", Value::character("L" + digits(i % 5, 1))},
                       {"ve1i0", Value::date(Date::fromYmd(2024, 1, 1).addDays(i % 300))}});
        db::Cursor& cu1 = session.use("cu001", "cu1");
        db::Cursor& cu2 = session.use("cu002", "cu2");
        for (int i = 0; i < kCustomers; ++i) {
            const std::string number = "S-" + digits(i, 7);
            const bool buyer = i % 20 == 0 && i / 20 < kVehicles / 5;
            cu1.append({{"cu100", Value::character("VEH")},
                        {"cu1d9", Value::character(number)},
                        {"cu101", Value::character("CUSTVIN" + digits(i, 10))},
                        {"cu1a7", Value::character(buyer ? "STK" + digits(i / 20 * 5, 6)
                                                         : "U" + digits(i, 8))}});
            if (i % 10 == 0)
                cu2.append({{"cu200", Value::character("VEH")},
                            {"cu201", Value::character(number)},
                            {"cu2p4", Value::logical(i % 40 == 0)}});
        }
        unit.commit();
        session.closeAll();
    }
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = "VEH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    vehicles::ui::registerVe300Forms(registry);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &company.location();
    context.forms = &registry;
    QVariant argument("SEARCH");
    vehicles::ui::VE300 form(context, &argument);
    form.setFormClass("misc/ve300");
    if (!form.start()) return false;
    const double fill = torq::testing::medianMs(kRuns, [&](int) { form.calc_search(); });
    const int shown = form.lstResults->model()->rowCount();
    const double average = torq::testing::medianMs(kRuns, [&](int) {
        QApplication::processEvents();
        form.calc_search();
        QApplication::processEvents();
    });
    size_t rows = 0;
    const double full =
        torq::testing::medianMs(kRuns, [&](int) { rows = form.listedRows().size(); });
    std::printf("%sve300_rows: %zu\n", prefix, rows);
    std::printf("%sve300_first_rows: %d\n", prefix, shown);
    std::printf("%sve300_fill_ms: %.1f\n", prefix, fill);
    std::printf("%sve300_fill_with_average_ms: %.1f\n", prefix, average);
    std::printf("%sve300_fill_full_ms: %.1f\n", prefix, full);
    return true;
}

// Measures on a company of `backend`, removed with its server schemas
// when done.
bool report(const char* prefix, const char* backend) {
    setenv("TORQ_TEST_BACKEND", backend, 1);
    std::filesystem::path root;
    bool measured = false;
    {
        vehicles::testing::VehicleCompany company;
        root = company.root();
        measured = measure(prefix, company);
    }
    torq::testing::removeBenchInstallation(root, backend);
    return measured;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
