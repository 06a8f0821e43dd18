// The vacation file `misc/py900` "Modify Vacation File": an employee's
// vacation ledger `py009` with the vacation owed, the vacation dates of a
// row (`py908` to `py912`, printed on the pay statements), and rows entered
// by hand for opening balances and corrections (saveVacationRow). A row a
// posting wrote shows its amounts read-only.
#pragma once

#include <QVariant>
#include <array>

#include "payroll/ui/employee_ledger_form.h"

namespace torq::framework::ui {
class ccheckbox;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no arguments, no result.
class py900frm : public EmployeeLedgerForm {
    Q_OBJECT

  public:
    py900frm(const framework::ui::FormContext& context, QVariant* argument);

    // "Opening Balance": a new row of 1 January of this year, an accrual
    // row whose days and dollars accrued are typed next.
    void openingBalance();

    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ctextbox* txtDaysTaken = nullptr;
    framework::ui::ctextbox* txtAccrued = nullptr;
    framework::ui::ctextbox* txtPaid = nullptr;
    framework::ui::ctextbox* txtRegister = nullptr;  // read only
    framework::ui::ccheckbox* chkAccrual = nullptr;
    framework::ui::ctextbox* txtFirstDay = nullptr;
    framework::ui::ctextbox* txtLastDay = nullptr;
    std::array<framework::ui::ctextbox*, 3> txtDays{};
    framework::ui::ctextbox* txtDaysAccrued = nullptr;
    framework::ui::ctextbox* txtDollarsAccrued = nullptr;
    framework::ui::clabel* lblKind = nullptr;
    framework::ui::ccommandbutton* cmdOpening = nullptr;

  protected:
    std::vector<db::FieldDecl> listFields() const override;
    QList<framework::ui::cgridcolumn> listColumns() const override;
    std::vector<Listed> rows(long long recno, int n, bool backwards) override;
    long long rowCount() override;
    void buildBoxes(QGridLayout* grid) override;
    bool showBoxes(long long recno) override;
    bool boxesValid() override;
    Written saveBoxes(long long recno) override;
    Written removeRow(long long recno) override;
    QString balanceText() override;
};

inline constexpr const char* kPy900Title = "Modify Vacation File";

void registerPy900Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
