// The vacation file screen.
#include "payroll/ui/py900.h"

#include <QGridLayout>

#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/employee_ledger.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/vacation_file.h"
#include "platform/db/session.h"

namespace torq::payroll::ui {

using framework::ui::ccheckbox;
using framework::ui::clabel;
using framework::ui::ctextbox;

py900frm::py900frm(const framework::ui::FormContext& context, QVariant*)
    : EmployeeLedgerForm(context, "py900frm", kPy900Title) {}

std::vector<db::FieldDecl> py900frm::listFields() const {
    using F = db::FieldDecl;
    return {F::date("t100"),
            F::numeric("t101", 5, 1),
            F::numeric("t102", kMoneyWidth, 2),
            F::numeric("t103", kMoneyWidth, 2),
            F::numeric("t104", 5, 1),
            F::numeric("t105", kMoneyWidth, 2),
            F::character("t106", kPayrollNumberWidth),
            F::date("t107"),
            F::date("t108"),
            F::character("t109", 6)};
}

QList<framework::ui::cgridcolumn> py900frm::listColumns() const {
    return ledgerColumns({"Date", "Days", "Accrued $", "Paid $", "Days Accr.", "Accr. $ (A)",
                          "Register", "From", "To", "Kind"});
}

std::vector<EmployeeLedgerForm::Listed> py900frm::rows(long long recno, int n, bool backwards) {
    std::vector<Listed> out;
    const std::vector<VacationRow> read =
        backwards ? vacationRowsBefore(*session(), company(), employee(), recno, n)
                  : vacationRowsAfter(*session(), company(), employee(), recno, n);
    for (const VacationRow& r : read)
        out.push_back({r.recno,
                       {Value::date(r.date), Value::numeric(r.daysTaken), Value::numeric(r.accrued),
                        Value::numeric(r.paid), Value::numeric(r.daysAccrued),
                        Value::numeric(r.dollarsAccrued), Value::character(r.registerNumber),
                        Value::date(r.firstDay), Value::date(r.lastDay),
                        Value::character(r.manual ? "HAND" : r.accrual ? "ACCR." : "POSTED")}});
    return out;
}

long long py900frm::rowCount() {
    return employeeLedgerCount(*session(), kVacationLedger, company(), employee());
}

void py900frm::buildBoxes(QGridLayout* grid) {
    txtDate = dateBox(this, "txtDate");
    txtDate->setAccessibleName("Date");
    placeBox(grid, "Date", txtDate, 0, 0);
    txtDaysTaken = numberBox(this, "txtDaysTaken", "Days Taken", 5, 1);
    placeBox(grid, "Days Taken", txtDaysTaken, 1, 0);
    txtAccrued = numberBox(this, "txtAccrued", "Accrued $", kMoneyWidth, 2);
    placeBox(grid, "Accrued $", txtAccrued, 2, 0);
    txtPaid = numberBox(this, "txtPaid", "Paid $", kMoneyWidth, 2);
    placeBox(grid, "Paid $", txtPaid, 3, 0);
    txtRegister = new ctextbox(this);
    txtRegister->setObjectName("txtRegister");
    txtRegister->setAccessibleName("Payroll Register No.");
    txtRegister->setEnabled(false);
    placeBox(grid, "Payroll Register No.", txtRegister, 4, 0);

    chkAccrual = new ccheckbox("Accrual Row", this);
    chkAccrual->setObjectName("chkAccrual");
    grid->addWidget(chkAccrual, 0, 3);
    txtDaysAccrued = numberBox(this, "txtDaysAccrued", "Days Accrued", 5, 1);
    placeBox(grid, "Days Accrued", txtDaysAccrued, 1, 1);
    txtDollarsAccrued = numberBox(this, "txtDollarsAccrued", "Dollars Accrued $", kMoneyWidth, 2);
    placeBox(grid, "Dollars Accrued $", txtDollarsAccrued, 2, 1);
    lblKind = new clabel(QString(), this);
    lblKind->setObjectName("lblKind");
    grid->addWidget(lblKind, 4, 2, 1, 2);

    txtFirstDay = dateBox(this, "txtFirstDay");
    txtFirstDay->setAccessibleName("Vacation From");
    placeBox(grid, "Vacation From", txtFirstDay, 0, 2);
    txtLastDay = dateBox(this, "txtLastDay");
    txtLastDay->setAccessibleName("Vacation To");
    placeBox(grid, "Vacation To", txtLastDay, 1, 2);
    const char* names[] = {"txtDay1", "txtDay2", "txtDay3"};
    for (size_t i = 0; i < txtDays.size(); ++i) {
        txtDays[i] = dateBox(this, names[i]);
        txtDays[i]->setAccessibleName(QString("Single Day %1").arg(i + 1));
        placeBox(grid, QString("Single Day %1").arg(i + 1), txtDays[i], int(i) + 2, 2);
    }
    grid->setColumnStretch(6, 1);

    cmdOpening = new framework::ui::ccommandbutton("Opening Balance", this);
    cmdOpening->setObjectName("cmdOpening");
    cmdOpening->setAutoDefault(false);
    grid->addWidget(cmdOpening, 5, 0, 1, 2);
    connect(cmdOpening, &QPushButton::clicked, this, &py900frm::openingBalance);
}

bool py900frm::showBoxes(long long recno) {
    const std::optional<VacationRow> stored =
        recno > 0 ? vacationRow(*session(), company(), employee(), recno) : std::nullopt;
    const VacationRow r = stored.value_or(VacationRow{});
    const bool manual = !stored || r.manual;
    const bool any = !employee().empty();
    txtDate->setValue(Value::date(r.date));
    txtDaysTaken->setValue(Value::numeric(r.daysTaken));
    txtAccrued->setValue(Value::numeric(r.accrued));
    txtPaid->setValue(Value::numeric(r.paid));
    txtRegister->setValue(Value::character(r.registerNumber));
    chkAccrual->setChecked(r.accrual);
    txtDaysAccrued->setValue(Value::numeric(r.daysAccrued));
    txtDollarsAccrued->setValue(Value::numeric(r.dollarsAccrued));
    txtFirstDay->setValue(Value::date(r.firstDay));
    txtLastDay->setValue(Value::date(r.lastDay));
    for (size_t i = 0; i < txtDays.size(); ++i) txtDays[i]->setValue(Value::date(r.days[i]));
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtDaysTaken, txtAccrued, txtPaid,
                                                      chkAccrual, txtDaysAccrued,
                                                      txtDollarsAccrued})
        w->setEnabled(any && manual);
    for (QWidget* w : std::initializer_list<QWidget*>{txtFirstDay, txtLastDay, txtDays[0],
                                                      txtDays[1], txtDays[2]})
        w->setEnabled(any);
    cmdOpening->setEnabled(any);
    lblKind->setText(!any      ? QString()
                     : !stored ? QString("New row entered by hand")
                     : manual  ? QString("Entered by hand")
                               : QString("Written by a posting: only its vacation dates change"));
    return manual;
}

void py900frm::openingBalance() {
    newRow();
    if (!txtDate->isEnabled() || hasEdits()) return;
    const VacationRow opening =
        openingVacationBalance(Date::today().year(), Decimal(), Decimal());
    txtDate->setValue(Value::date(opening.date));
    chkAccrual->setChecked(true);
    lblKind->setText("Opening balance: type the days and dollars accrued");
    noteEdit();
    txtDaysAccrued->setFocus();
}

bool py900frm::boxesValid() {
    for (ctextbox* b : {txtDate, txtDaysTaken, txtAccrued, txtPaid, txtDaysAccrued,
                        txtDollarsAccrued, txtFirstDay, txtLastDay, txtDays[0], txtDays[1],
                        txtDays[2]})
        if (!b->validate()) {
            b->setFocus();
            return false;
        }
    return true;
}

EmployeeLedgerForm::Written py900frm::saveBoxes(long long recno) {
    VacationRow r;
    if (recno > 0) {
        const std::optional<VacationRow> stored =
            vacationRow(*session(), company(), employee(), recno);
        if (stored) r = *stored;
        r.recno = recno;
    }
    if (r.recno == 0 || r.manual) {
        r.date = framework::ui::boxDate(txtDate);
        r.daysTaken = framework::ui::boxDecimal(txtDaysTaken);
        r.accrued = framework::ui::boxDecimal(txtAccrued);
        r.paid = framework::ui::boxDecimal(txtPaid);
        r.accrual = chkAccrual->isChecked();
        r.daysAccrued = framework::ui::boxDecimal(txtDaysAccrued);
        r.dollarsAccrued = framework::ui::boxDecimal(txtDollarsAccrued);
    }
    r.firstDay = framework::ui::boxDate(txtFirstDay);
    r.lastDay = framework::ui::boxDate(txtLastDay);
    for (size_t i = 0; i < txtDays.size(); ++i) r.days[i] = framework::ui::boxDate(txtDays[i]);
    const VacationWrite w = saveVacationRow(*session(), {company(), user(), employee(), r});
    Written out;
    out.done = w.done;
    out.recno = w.recno;
    out.message = QString::fromStdString(w.message);
    if (w.done)
        out.note = QString("Vacation row of %1 dated %2 %3; vacation owed $%4.")
                       .arg(QString::fromStdString(employee()), txtDate->text(),
                            recno > 0 ? "saved" : "added",
                            QString::fromStdString(
                                vacation_owed(*session(), company(), employee()).toString(2)));
    return out;
}

EmployeeLedgerForm::Written py900frm::removeRow(long long recno) {
    const QString date = txtDate->text();
    const VacationWrite w = removeVacationRow(*session(), company(), user(), employee(), recno);
    Written out;
    out.done = w.done;
    out.message = QString::fromStdString(w.message);
    if (w.done)
        out.note = QString("Vacation row of %1 dated %2 deleted; vacation owed $%3.")
                       .arg(QString::fromStdString(employee()), date,
                            QString::fromStdString(
                                vacation_owed(*session(), company(), employee()).toString(2)));
    return out;
}

QString py900frm::balanceText() {
    return QString("Vacation Owed $ %1")
        .arg(QString::fromStdString(vacation_owed(*session(), company(), employee()).toString(2)));
}

void registerPy900Form(framework::ui::FormRegistry& registry) {
    registry.add<py900frm>("misc/py900");
}

}  // namespace torq::payroll::ui
