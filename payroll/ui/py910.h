// The medical plan file `misc/py910` "Modify Medical Plan File": an
// employee's company medical-plan ledger `py00b` with its balance, and the
// use rows added, changed or removed (saveMedicalUse); the posting's accrual
// rows are shown and kept.
#pragma once

#include <QVariant>

#include "payroll/ui/employee_ledger_form.h"

namespace torq::framework::ui {
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no arguments, no result.
class py910frm : public EmployeeLedgerForm {
    Q_OBJECT

  public:
    py910frm(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ctextbox* txtUsed = nullptr;
    framework::ui::ctextbox* txtAccrued = nullptr;   // read only
    framework::ui::ctextbox* txtRegister = nullptr;  // read only
    framework::ui::clabel* lblKind = nullptr;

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

inline constexpr const char* kPy910Title = "Modify Medical Plan File";

void registerPy910Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
