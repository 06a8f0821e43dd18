// The T4 chooser: the year and the employee, and "OK" to open the T4.
#include "payroll/ui/py820.h"

#include <QHBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/employee_choice.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py820frm::py820frm(const FormContext& context, QVariant*)
    : T4YearForm(context, "py820frm", "Modify T4s for Calendar Year",
                 "Enter Calendar Year for Modification of T4s") {
    cboEmpNo = new ccombobox(this);
    cboEmpNo->setObjectName("cboEmpNo");
    cboEmpNo->setColumnCount(2);
    cboEmpNo->setMinimumWidth(120);
    auto* label = new clabel("Employee", this);
    label->setBuddy(cboEmpNo);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cboEmpNo);
    addRow(cboEmpNo, row);
    finish();
}

bool py820frm::Init() {
    if (!T4YearForm::Init()) return false;
    cboEmpNo->setRowReader(employeeRows([this]() -> db::Session& { return *session(); }, company()));
    cboEmpNo->setValue(QString());
    return true;
}

void py820frm::run() {
    const QString employee = cboEmpNo->value().trimmed();
    const int year = yearOf(spnYr);
    if (year == 0) return;
    if (employee.isEmpty()) {
        note("Choose the employee whose T4 is to be modified in the \"Employee\" list.");
        cboEmpNo->setFocus();
        return;
    }
    QVariant argument = QVariantList{year, employee};
    stepAside([&] { DoForm(context(), "misc/py821", argument); });
    release();
}

void registerPy820Form(FormRegistry& registry) {
    registry.add<py820frm>("misc/py820");
}

}  // namespace torq::payroll::ui
