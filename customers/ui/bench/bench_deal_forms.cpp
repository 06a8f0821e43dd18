// Speed of the deal forms. The fill over 1,000,000 customer records of one
// company (a deal record of each kind for every tenth, its salespeople,
// lender, package, warranty and insurance companies on file): the median
// milliseconds of the four procedures for one deal (fill_ms). Over 10,000
// catalogue rows: Form Selection (misc/ps110) listing the marked forms of
// one type for a deal (form_selection_open_ms), and the catalogue screen
// misc/ps100 from its creation to its first rows shown, the first opening
// and the median of several (catalogue_first_open_ms, catalogue_open_ms).
// Prints "key: value" lines on SQLite; then, with TORQ_TEST_PG naming a
// server, the same figures with the prefix "pg_".
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "customers/customer_tables.h"
#include "customers/deal_form_fill.h"
#include "customers/ui/ps100.h"
#include "customers/ui/ps110.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"
#include "shell/ui/lookup_form.h"

namespace {

using namespace torq;

const int kCustomers = torq::testing::benchSize(1000000, 5000);
constexpr int kRuns = 21;
const int kForms = torq::testing::benchSize(10000, 500);
constexpr int kOpens = 9;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

bool reportFill(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-deal-forms", backend, catalogue);
    db::Session session(bench.location);
    const Value company = text(kCompany);
    {
        db::Session::Transaction unit(session);
        session.use("de001").append(
            {{"de100", company}, {"de101", text("BENCH MOTORS")}, {"de106", text("CAN")}});
        db::Cursor& salespeople = session.use("sp002");
        for (int k = 0; k < 30; ++k)
            salespeople.append({{"sp200", company},
                                {"sp201", text("SP" + digits(k, 2))},
                                {"sp202", text("SALES " + digits(k, 2))}});
        session.use("sp001").append({{"sp100", company}, {"sp101", text("M1")}});
        session.use("tb002").append(
            {{"tb200", company}, {"tb201", text("BENCH BANK")}, {"tb202", text("001")}});
        session.use("tb006").append({{"tb600", company}, {"tb601", text("PK1")}});
        session.use("tb007").append({{"tb700", company}, {"tb701", text("WC1")}});
        session.use("tb004").append({{"tb400", company},
                                     {"tb401", text("WC1")},
                                     {"tb402", text("GOLD")},
                                     {"tb407", Value::memo("Warranty text.")}});
        session.use("tb008").append({{"tb800", company}, {"tb801", text("IN1")}});
        db::Cursor& c = session.use("cu001");
        db::Cursor& r2 = session.use("cu002");
        db::Cursor& r3 = session.use("cu003");
        db::Cursor& r4 = session.use("cu004");
        for (int i = 0; i < kCustomers; ++i) {
            const std::string number = "S-" + digits(i, 7);
            c.append({{"cu100", company},
                      {"cu101", text("1BENCH000" + digits(i, 8))},
                      {"cu1d9", text(number)},
                      {"cu102", text("FIRST" + digits(i % 977, 3))},
                      {"cu104", text("NAME" + digits(i % 10000, 4))},
                      {"cu190", money("24995.00")},
                      {"cu191", text("FINANCE")},
                      {"cu193", money("6.49")},
                      {"cu195", Value::numeric(Decimal::fromInt(60))},
                      {"cu1g8", Value::numeric(Decimal::fromInt(45))},
                      {"cu169", text("M1")},
                      {"cu171", text("SP" + digits(i % 30, 2))},
                      {"cu1l8", text("BENCH BANK")},
                      {"cu1l9", text("001")},
                      {"cu1l1", text("SHIELD")},
                      {"cu1l2", text("PK1")},
                      {"cu1k5", text("GOLD")},
                      {"cu1f2", text("IN1")}});
            if (i % 10 != 0) continue;
            r2.append({{"cu200", company}, {"cu201", text(number)}});
            r3.append({{"cu300", company},
                       {"cu301", text(number)},
                       {"cu3a0", text("CO")},
                       {"cu3o9", money("5000")}});
            r4.append({{"cu400", company}, {"cu401", text(number)}});
        }
        unit.commit();
    }
    session.closeAll();
    db::Cursor& deals = session.use("cu001");
    deals.setOrder("CU001E");
    customers::DealFormRun run;
    run.dealerCode = kCompany;
    run.nameOption = 7;
    customers::PreprintedPaper paper;
    bool refused = false;
    const double fill = torq::testing::medianMs(kRuns, [&](int r) {
        const long long n = (r * 40009LL) % (kCustomers / 10) * 10;
        deals.seek(std::string(kCompany) + "S-" + digits(n, 7));
        refused = refused || customers::fillDealForms(session, run, paper).has_value();
    });
    if (refused) return false;
    std::printf("%scustomers: %d\n", p, kCustomers);
    std::printf("%sfill_ms: %.2f\n", p, fill);
    std::fflush(stdout);
    return true;
}

bool reportFormSelection(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-deal-form-selection", backend, catalogue);
    db::Location& location = bench.location;
    {
        db::Session seed(location);
        db::Session::Transaction unit(seed);
        seed.use("de_setup").append({});
        db::Cursor& c = seed.use("ps001");
        const char* types[] = {"Purchase Agreement", "Other", "<Buyers Guide>", "Bill of Sale"};
        const char* pages[] = {"", "*", "+", "A", "D"};
        for (int i = 0; i < kForms; ++i)
            c.append({{"ps101", Value::character("Form " + std::to_string(i))},
                      {"ps102", Value::logical(i % 3 == 0)},
                      {"ps103", Value::character(types[i % 4])},
                      {"ps104", Value::character("PS6011.PRG")},
                      {"ps106", Value::character(pages[i % 5])},
                      {"ps109", Value::numeric(Decimal::fromInt(i % 10))},
                      {"ps110", Value::numeric(Decimal::fromInt(i % 7))}});
        unit.commit();
    }
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = "BENCH";
    app.appGlobals.gcid = "BENCH";
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    shell::ui::addLookupObjectClasses();
    customers::ui::registerDealFormCatalogue(forms);
    customers::ui::registerFormSelection(forms);
    framework::ui::FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &location;
    context.forms = &forms;
    int shown = 0;
    const auto openAndClose = [&] {
        QVariant argument;
        framework::ui::cbaseform* form = forms.create("misc/ps100", context, &argument);
        form->start();
        form->show();
        QCoreApplication::processEvents();
        shown = static_cast<customers::ui::frm_ps001*>(form)->grdForms->model()->rowCount();
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QElapsedTimer timer;
    timer.start();
    openAndClose();
    const double first = double(timer.nsecsElapsed()) / 1e6;
    const double open = testing::medianMs(kOpens, [&](int) { openAndClose(); });
    // Form Selection for a deal: the marked purchase agreements listed.
    int offered = 0;
    const auto openChoice = [&] {
        QVariant argument = QVariantList{QString("Purchase Agreement"),
                                         1,
                                         QString(),
                                         QString("S-1"),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString(),
                                         QString()};
        framework::ui::cbaseform* form = forms.create("misc/ps110", context, &argument);
        form->start();
        form->show();
        QCoreApplication::processEvents();
        offered = static_cast<customers::ui::frm_ps110*>(form)->lstForms->model()->rowCount();
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const double choice = testing::medianMs(kOpens, [&](int) { openChoice(); });
    std::printf("%sforms: %d\n", p, kForms);
    std::printf("%sform_selection_open_ms: %.1f\n", p, choice);
    std::printf("%sforms_offered: %d\n", p, offered);
    std::printf("%scatalogue_first_open_ms: %.1f\n", p, first);
    std::printf("%scatalogue_open_ms: %.1f\n", p, open);
    std::printf("%scatalogue_rows_listed: %d\n", p, shown);
    std::fflush(stdout);
    return shown == kForms && offered > 0;
}

bool report(const char* p, const char* backend) {
    return reportFill(p, backend) && reportFormSelection(p, backend);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
