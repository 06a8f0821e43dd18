// The T4 calculation screen: the year, the overwrite box, the question and
// the run.
#include "payroll/ui/py810.h"

#include <QHBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_amounts.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

py810frm::py810frm(const FormContext& context, QVariant*)
    : T4YearForm(context, "py810frm", "Calculate T4s for Calendar Year",
                 "Enter Calendar Year for Calculation of T4s") {
    chkCalculatedT4s = new ccheckbox("Overwrite Previously Calculated T4s", this);
    chkCalculatedT4s->setObjectName("chkCalculatedT4s");
    auto* row = new QHBoxLayout;
    row->addWidget(chkCalculatedT4s);
    addRow(chkCalculatedT4s, row);
    finish();
}

void py810frm::run() {
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes) {
        release();
        return;
    }
    const int year = yearOf(spnYr);
    const T4CalculationResult r =
        calculateT4s(*session(), company(), year, chkCalculatedT4s->isChecked());
    note(QString("T4s of %1 calculated: %2 written (%3 new).").arg(year).arg(r.written).arg(r.made));
    release();
}

void registerPy810Form(FormRegistry& registry) {
    registry.add<py810frm>("misc/py810");
}

}  // namespace torq::payroll::ui
