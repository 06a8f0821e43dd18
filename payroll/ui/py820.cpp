// The T4 chooser: the year and the employee, and "OK" to open the T4.
#include "payroll/ui/py820.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/t4_form_layout.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py820frm::py820frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py820frm");
    setWindowTitle("Modify T4s for Calendar Year");
    auto* l = new QVBoxLayout(this);
    addT4Heading(l, this, "Modify T4s for Calendar Year");
    spnYr = t4YearSpinner(this);
    auto* prompt = new clabel("Enter Calendar Year for Modification of T4s", this);
    prompt->setBuddy(spnYr);
    auto* year = new QHBoxLayout;
    year->addWidget(prompt);
    year->addWidget(spnYr);
    year->addStretch();
    l->addLayout(year);
    cboEmpNo = new ccombobox(this);
    cboEmpNo->setObjectName("cboEmpNo");
    cboEmpNo->setColumnCount(2);
    cboEmpNo->setMinimumWidth(120);
    auto* label = new clabel("Employee", this);
    label->setBuddy(cboEmpNo);
    auto* employee = new QHBoxLayout;
    employee->addWidget(label);
    employee->addWidget(cboEmpNo);
    employee->addStretch();
    l->addLayout(employee);
    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    l->addLayout(bottom.layout);
    setTabOrder(spnYr, cboEmpNo);
    setTabOrder(cboEmpNo, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py820frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    cboEmpNo->setRowReader(employeeRows([this]() -> db::Session& { return *session(); }, company_));
    cboEmpNo->setValue(QString());
    spnYr->setFocus();
    return true;
}

void py820frm::cmdOkClick() {
    const QString employee = cboEmpNo->value().trimmed();
    const int year = yearOf(spnYr);
    if (employee.isEmpty() || year == 0) return;
    QVariant argument = QVariantList{year, employee};
    stepAside([&] { DoForm(context(), "misc/py821", argument); });
    release();
}

void registerPy820Form(FormRegistry& registry) {
    registry.add<py820frm>("misc/py820");
}

}  // namespace torq::payroll::ui
