// The T4 calculation screen: the year, the overwrite box, the question and
// the run.
#include "payroll/ui/py810.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_amounts.h"
#include "payroll/ui/t4_form_layout.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

py810frm::py810frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py810frm");
    setWindowTitle("Calculate T4s for Calendar Year");
    auto* l = new QVBoxLayout(this);
    addT4Heading(l, this, "Calculate T4s for Calendar Year");
    spnYr = t4YearSpinner(this);
    auto* prompt = new clabel("Enter Calendar Year for Calculation of T4s", this);
    prompt->setBuddy(spnYr);
    auto* year = new QHBoxLayout;
    year->addWidget(prompt);
    year->addWidget(spnYr);
    year->addStretch();
    l->addLayout(year);
    chkCalculatedT4s = new ccheckbox("Overwrite Previously Calculated T4s", this);
    chkCalculatedT4s->setObjectName("chkCalculatedT4s");
    l->addWidget(chkCalculatedT4s);
    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    l->addLayout(bottom.layout);
    setTabOrder(spnYr, chkCalculatedT4s);
    setTabOrder(chkCalculatedT4s, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py810frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    spnYr->setFocus();
    return true;
}

void py810frm::calculate() {
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes) {
        release();
        return;
    }
    const int year = yearOf(spnYr);
    const T4CalculationResult r =
        calculateT4s(*session(), company_, year, chkCalculatedT4s->isChecked());
    note(QString("T4s of %1 calculated: %2 written (%3 new).").arg(year).arg(r.written).arg(r.made));
    release();
}

void registerPy810Form(FormRegistry& registry) {
    registry.add<py810frm>("misc/py810");
}

}  // namespace torq::payroll::ui
