// The employee maintenance screen PY_FRM over `py001` (data environment
// PY_Employee): identity and address, employment status, pay defaults,
// tax switches, deductions, the G/L accounts with their pickers and the
// splits, the year-to-date totals, notes and the listed-only fields, each
// on a page. The social insurance number, the bank account and the province
// of employment are checked as they are left and again on saving; an
// employee with a line in a payroll file not yet posted is not deleted.
// An employee on file is shown by Find..., by its number typed into a new
// employee and left, or by the browse arrows in employee-number order.
#pragma once

#include <QMap>

#include <QVariant>

class QPushButton;
#include <string>

#include "framework/ui/master_form.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

class PY_FRM : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    // Opened with "N" + record number (that employee), or with nothing: a
    // new employee (Find... shows one on file).
    PY_FRM(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    // Removes the employee shown after the question, by the payroll
    // records' removal convention; refused with a message while a payroll
    // file not yet posted holds a line of the employee.
    int deleteRecord() override;
    // The account picker for the account box of `field`: the chosen chart
    // account's code is written into the box (a code wider than five
    // characters is refused with a message). False when nothing was chosen.
    bool pickAccount(const QString& field);

    // Deletes the employee shown, as deleteRecord does.
    QPushButton* cmdDelete = nullptr;
    // Finds an employee on file through the employee picker and shows it,
    // after the discard question when the row shown has an edit.
    QPushButton* cmdFind = nullptr;
    bool findEmployee();

  protected:
    bool checkRecord() override;
    bool mayDelete() override;
    QString savedNote() const override;
    // The connected company's employee of that number.
    long long recordOfKey(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void addAccount(QWidget* page, const QString& field, const QString& caption);
    void addFlag(QWidget* page, const QString& field, const QString& caption);

    std::string company_;
    long long recno_ = 0;
    bool bound_ = false;
    bool shown_ = false;
    QStringList accountFields_;
    QMap<QString, QString> accountCaptions_;  // by field, as the boxes' labels say
};

void registerPyFrmForm(framework::ui::FormRegistry& forms);
// Its entry on the main menu's Payroll page.
void addPyFrmScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
