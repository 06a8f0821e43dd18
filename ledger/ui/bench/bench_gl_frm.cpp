// Benchmark of the account master on a company with 5,000 accounts: the
// time to open the form, to open the account picker, and of Next (save the
// shown account, step, show the next one). Prints "key: value" lines.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/app_globals.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/account_rules.h"
#include "ledger/chart_tables.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/ui/gl_frm.h"
#include "ledger/ui/gl_srch.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"

using namespace torq;

namespace {

// Fills a company with a chart of accounts, then drives the real account screens against it and
// prints how long each step took. fillCompany writes through a session of its own, which is gone
// before the forms open. The form and the picker share one context, whose company code has to be
// the one the rows were written under. main then times opening the form, opening the picker and
// repeated clicks on Next, in that order.
const int kAccounts = torq::testing::benchSize(5000, 100);
const int kSteps = torq::testing::benchSize(300, 50);
const char* const kCompany = "00002";

void fillCompany(db::Session& session) {
    // One transaction covers the company record and all the accounts, so nothing is kept unless
    // the commit at the end is reached.
    db::Session::Transaction unit(session);
    session.use("gl005").append(
        {{"gl500", Value::character(kCompany)}, {"gl501", Value::numeric(Decimal::fromInt(6))}});
    db::Cursor& accounts = session.use("gl001");
    const std::vector<std::string>& types = ledger::accountTypes();
    for (int i = 0; i < kAccounts; ++i) {
        // The account types are dealt out in turn, so every type gets nearly the same number of
        // accounts whatever kAccounts is.
        const std::string& type = types[size_t(i) % types.size()];
        const bool earnings = type == "INCOME" || type == "EXPENSE";
        // Codes run from 100000 upwards with the same number of digits, so their text order is
        // also their numeric order. Income and expense accounts open at zero, the others at i *
        // 101 cents: account 3 gets 3.03.
        db::FieldValues row = {
            {"gl100", Value::character(kCompany)},
            {"gl101", Value::character(std::to_string(100000 + i))},
            {"gl102", Value::character("ACCOUNT " + std::to_string(i))},
            {"gl103", Value::character(type)},
            {"gl157", Value::character(type == "INCOME"    ? "SALES OF GOODS"
                                       : type == "EXPENSE" ? "COST OF SALES"
                                                           : "")},
            {"gl156", Value::character("CAN")},
            {"gl104", Value::numeric(earnings ? Decimal() : Decimal::fromScaled(i * 101, 2))}};
        for (ledger::FiscalYear year : ledger::kAccountYears)
            for (int p = 1; p <= 12; ++p) {
                // Amounts differ by account and period: account 0 gets 0.37 in period 1 and 0.74
                // in period 2, with budgets of 0.53 and 1.06.
                row.emplace_back(ledger::periodTotalField(year, p),
                                 Value::numeric(Decimal::fromScaled((i + p) * 37, 2)));
                row.emplace_back(ledger::budgetField(year, p),
                                 Value::numeric(Decimal::fromScaled((i + p) * 53, 2)));
            }
        accounts.append(row);
    }
    unit.commit();
}

double ms(const QElapsedTimer& t) {
    // Counts in nanoseconds to keep the fraction: 1,500,000 ns gives 1.5.
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is made, so it has to be set before. A
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto catalogue = std::make_shared<db::Catalogue>();
    ledger::declareTables(*catalogue);
    ledger::declareChartTables(*catalogue);
    shell::declareTables(*catalogue);
    torq::testing::BenchInstallation bench("torq-bench-gl-frm", "sqlite", catalogue, "COMPANY");
    db::Location& location = bench.location;
    {
        db::Session writer(location);
        fillCompany(writer);
    }

    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = kCompany;
    app.appGlobals.gccountry = "CAN";
    framework::ui::FormContext context;
    context.app = &app;
    context.location = &location;

    QElapsedTimer timer;
    timer.start();
    ledger::ui::GL_FRM form(context, nullptr);
    form.start();
    form.show();
    // Showing a window merely queues its first layout and paint, so the events are run inside the
    // timed stretch.
    QCoreApplication::processEvents();
    const double open = ms(timer);

    timer.restart();
    double pickerOpen = 0;
    {
        ledger::ui::GL_SRCH picker(context, nullptr);
        picker.start();
        picker.show();
        QCoreApplication::processEvents();
        pickerOpen = ms(timer);
        // Released after its time is taken, so closing the picker is not counted.
        picker.release();
    }

    // Loading the first record is left untimed, because the timer restarts before the first click.
    form.nrecno = 1;
    form.load_data();
    QCoreApplication::processEvents();
    std::vector<double> steps;
    // Stops early if the form leaves the Edit state, so the number of steps is printed as well.
    for (int i = 0; i < kSteps && form.state() == ledger::ui::GL_FRM::State::Edit; ++i) {
        timer.restart();
        form.cmdNext->click();
        QCoreApplication::processEvents();
        steps.push_back(ms(timer));
    }
    std::sort(steps.begin(), steps.end());
    double total = 0;
    for (double s : steps) total += s;
    std::printf("gl_frm_accounts: %d\n", kAccounts);
    std::printf("gl_frm_open_ms: %.1f\n", open);
    std::printf("gl_srch_open_ms: %.1f\n", pickerOpen);
    std::printf("gl_frm_next_steps: %zu\n", steps.size());
    std::printf("gl_frm_next_mean_ms: %.2f\n", total / double(steps.size()));
    // The list is sorted by now, so the middle entry is the median: of 300 steps it is index 150,
    // the upper of the two middle ones.
    std::printf("gl_frm_next_median_ms: %.2f\n", steps[steps.size() / 2]);
    std::printf("gl_frm_next_max_ms: %.2f\n", steps.back());
    form.cmdCancel->click();
    form.release();
    return 0;
}
