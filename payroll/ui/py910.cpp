// The medical plan file screen.
#include "payroll/ui/py910.h"

#include <QGridLayout>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/employee_ledger.h"
#include "payroll/medical_plan_file.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"
#include "platform/db/session.h"

namespace torq::payroll::ui {

using framework::ui::clabel;
using framework::ui::ctextbox;

namespace {

QString balanceOf(db::Session& session, const std::string& company, const std::string& employee) {
    return QString::fromStdString(medical_plan_balance(session, company, employee).toString(2));
}

}  // namespace

py910frm::py910frm(const framework::ui::FormContext& context, QVariant*)
    : EmployeeLedgerForm(context, "py910frm", kPy910Title) {}

std::vector<db::FieldDecl> py910frm::listFields() const {
    using F = db::FieldDecl;
    return {F::date("t100"), F::numeric("t101", kMoneyWidth, 2),
            F::numeric("t102", kMoneyWidth, 2), F::character("t103", kPayrollNumberWidth),
            F::character("t104", 8)};
}

QList<framework::ui::cgridcolumn> py910frm::listColumns() const {
    return ledgerColumns({"Date", "Accrued $", "Used $", "Register", "Kind"});
}

std::vector<EmployeeLedgerForm::Listed> py910frm::rows(long long recno, int n, bool backwards) {
    std::vector<Listed> out;
    const std::vector<MedicalPlanRow> read =
        backwards ? medicalPlanRowsBefore(*session(), company(), employee(), recno, n)
                  : medicalPlanRowsAfter(*session(), company(), employee(), recno, n);
    for (const MedicalPlanRow& r : read)
        out.push_back({r.recno,
                       {Value::date(r.date), Value::numeric(r.accrued), Value::numeric(r.used),
                        Value::character(r.registerNumber),
                        Value::character(r.accrual ? "ACCRUAL" : "USE")}});
    return out;
}

long long py910frm::rowCount() {
    return employeeLedgerCount(*session(), kMedicalPlanLedger, company(), employee());
}

void py910frm::buildBoxes(QGridLayout* grid) {
    txtDate = dateBox(this, "txtDate");
    txtDate->setAccessibleName("Date");
    placeBox(grid, "Date", txtDate, 0, 0);
    txtUsed = numberBox(this, "txtUsed", "Used $", kMoneyWidth, 2);
    placeBox(grid, "Used $", txtUsed, 1, 0);
    txtAccrued = numberBox(this, "txtAccrued", "Accrued $", kMoneyWidth, 2);
    txtAccrued->setEnabled(false);
    placeBox(grid, "Accrued $", txtAccrued, 0, 1);
    txtRegister = new ctextbox(this);
    txtRegister->setObjectName("txtRegister");
    txtRegister->setAccessibleName("Payroll Register No.");
    txtRegister->setEnabled(false);
    placeBox(grid, "Payroll Register No.", txtRegister, 1, 1);
    lblKind = new clabel(QString(), this);
    lblKind->setObjectName("lblKind");
    grid->addWidget(lblKind, 2, 0, 1, 4);
    grid->setColumnStretch(4, 1);
}

bool py910frm::showBoxes(long long recno) {
    const std::optional<MedicalPlanRow> stored =
        recno > 0 ? medicalPlanRow(*session(), company(), employee(), recno) : std::nullopt;
    const MedicalPlanRow r = stored.value_or(MedicalPlanRow{});
    const bool any = !employee().empty();
    const bool use = !r.accrual;
    txtDate->setValue(Value::date(r.date));
    txtUsed->setValue(Value::numeric(r.used));
    txtAccrued->setValue(Value::numeric(r.accrued));
    txtRegister->setValue(Value::character(r.registerNumber));
    txtDate->setEnabled(any && use);
    txtUsed->setEnabled(any && use);
    cmdSave->setEnabled(any && use);
    lblKind->setText(!any      ? QString()
                     : !stored ? QString("New use of the medical plan")
                     : use     ? QString("Use of the medical plan")
                               : QString("Accrual written by a posting: it is kept as it is"));
    return use;
}

bool py910frm::boxesValid() {
    for (ctextbox* b : {txtDate, txtUsed})
        if (!b->validate()) {
            b->setFocus();
            return false;
        }
    return true;
}

EmployeeLedgerForm::Written py910frm::saveBoxes(long long recno) {
    const MedicalPlanWrite w = saveMedicalUse(
        *session(), {company(), user(), employee(), recno, framework::ui::boxDate(txtDate),
                     framework::ui::boxDecimal(txtUsed)});
    Written out;
    out.done = w.done;
    out.recno = w.recno;
    out.message = QString::fromStdString(w.message);
    if (w.done)
        out.note = QString("Medical plan use of %1 of $%2 %3; balance $%4.")
                       .arg(QString::fromStdString(employee()), txtUsed->text().trimmed(),
                            recno > 0 ? "saved" : "added",
                            balanceOf(*session(), company(), employee()));
    return out;
}

EmployeeLedgerForm::Written py910frm::removeRow(long long recno) {
    const QString used = txtUsed->text().trimmed();
    const MedicalPlanWrite w = removeMedicalUse(*session(), company(), user(), employee(), recno);
    Written out;
    out.done = w.done;
    out.message = QString::fromStdString(w.message);
    if (w.done)
        out.note = QString("Medical plan use of %1 of $%2 deleted; balance $%3.")
                       .arg(QString::fromStdString(employee()), used,
                            balanceOf(*session(), company(), employee()));
    return out;
}

QString py910frm::balanceText() {
    return QString("Medical Plan Balance $ %1").arg(balanceOf(*session(), company(), employee()));
}

void registerPy910Form(framework::ui::FormRegistry& registry) {
    registry.add<py910frm>("misc/py910");
}

}  // namespace torq::payroll::ui
