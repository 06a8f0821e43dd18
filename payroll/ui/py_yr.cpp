// The payroll year-end screen.
#include "payroll/ui/py_yr.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_period_end.h"
#include "payroll/ui/period_end_layout.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

frm_PyYrEnd::frm_PyYrEnd(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setObjectName("frm_PyYrEnd");
    setWindowTitle("Year-End Procedure");
    const PeriodEndButtons b =
        layOutPeriodEnd(*this, {"Month-End Procedure must be executed prior to",
                                "running the Year-End Procedure", " ***WARNING*** "});
    connect(b.ok, &QPushButton::clicked, this, [this] { clickOk(); });
}

bool frm_PyYrEnd::Init() {
    return cbaseform::Init() && session() && app();
}

void frm_PyYrEnd::clickOk() {
    const framework::AppGlobals& g = app()->globals();
    const YearEndResult r =
        runPayrollYearEnd(*session(), {toStd(g.gcdealercode), toStd(g.gcid.trimmed()), today});
    for (const ledger::LedgerMessage& m : r.messages) showMessage(*this, m);
    if (r.done)
        note(QString("Payroll year-end done: the year-to-date totals of %1 employee(s) set "
                     "for %2.")
                 .arg(r.employees)
                 .arg(r.payrollYear));
    else
        note("Payroll year-end not done: no employee record changed.");
    release();
}

void registerPyYrForm(framework::ui::FormRegistry& registry) {
    registry.add<frm_PyYrEnd>("misc/py_yr");
}

void registerPyYrScreen(shell::ScreenRegistry& screens) {
    screens.add({"Payroll", "Year-End Procedure", kPayrollManagerPosition, "misc/py_yr"});
}

}  // namespace torq::payroll::ui
