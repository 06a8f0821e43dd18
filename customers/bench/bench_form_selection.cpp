// Speed of the deal-form catalogue screen misc/ps100 over 10,000 catalogue
// rows: the milliseconds from creating the screen to its first rows shown,
// the median of several openings, and of Form Selection (misc/ps110)
// listing the marked forms of one type for a deal. Prints "key: value" lines, on SQLite and,
// when TORQ_TEST_PG names a server, as "pg_" figures.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "customers/customer_tables.h"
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

const int kForms = torq::testing::benchSize(10000, 500);
constexpr int kOpens = 9;

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-form-selection", backend, catalogue);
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
    std::printf("%sform_selection_first_open_ms: %.1f\n", p, first);
    std::printf("%sform_selection_open_ms: %.1f\n", p, open);
    std::printf("%srows_listed: %d\n", p, shown);
    std::printf("%sdeal_form_choice_open_ms: %.1f\n", p, choice);
    std::printf("%sforms_offered: %d\n", p, offered);
    std::fflush(stdout);
    return shown == kForms && offered > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
