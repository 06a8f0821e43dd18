// The payroll month-end screen.
#include "payroll/ui/py_mth.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_period_end.h"
#include "payroll/ui/period_end_layout.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

frm_PyMthEnd::frm_PyMthEnd(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setObjectName("frm_PyMthEnd");
    setWindowTitle("Month-End Procedure");
    const PeriodEndButtons b =
        layOutPeriodEnd(*this, {"Monthly Reports should be printed prior to",
                                "running the Month-End Procedure", " ***WARNING*** "});
    connect(b.ok, &QPushButton::clicked, this, [this] { clickOk(); });
}

bool frm_PyMthEnd::Init() {
    return cbaseform::Init() && session();
}

void frm_PyMthEnd::clickOk() {
    const MonthEndResult r = runPayrollMonthEnd(*session());
    for (const ledger::LedgerMessage& m : r.messages) showMessage(*this, m);
    if (r.done) {
        note(QString("Payroll month-end done: %1 deleted record(s) removed from %2 tables.")
                 .arg(r.removed)
                 .arg(r.tables));
    } else {
        QStringList busy;
        for (const std::string& t : r.busy) busy << QString::fromStdString(t);
        note("Payroll month-end not done: " + busy.join(", ") + " in use, nothing packed.");
    }
    release();
}

void registerPyMthForm(framework::ui::FormRegistry& registry) {
    registry.add<frm_PyMthEnd>("misc/py_mth");
}

void registerPyMthScreen(shell::ScreenRegistry& screens) {
    screens.add({"Payroll", "Month-End Procedure", kPayrollManagerPosition, "misc/py_mth"});
}

}  // namespace torq::payroll::ui
