// The screen `misc/py790`, "Modify Payroll File {History}": the chooser of
// the history edit. The user picks a payroll file of a register and an
// employee; "OK" opens the editor `misc/py791` on the employee's posted line.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/ui/payroll_file_rows.h"
#include "payroll/ui/register_choice_rows.h"

namespace torq::framework::ui {
class ccombobox;
class ccommandbutton;
class cgrid;
class FormRegistry;
struct ListRow;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no arguments, no result; its title is the company's name. The
// register list holds every file with a register number, posted or not,
// newest first (private files for a payroll manager only), read a window at
// a time. "OK" does nothing for a user other than "SUPERVISOR" or with
// nothing chosen; a choice without a posted line and history row gives
// kNotInRegisterMessage and stays; otherwise the editor opens and, when it
// closes, so does the chooser.
class py790frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py790frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* cboRegister = nullptr;  // "Payroll Register No."
    PayrollFileInfo info;
    framework::ui::ccombobox* cboEmployee = nullptr;  // "Employee"
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    // Chooses list row `row` (0-based) and fills the information panel.
    void choose(int row);
    void cmdOkClick();

  private:
    const framework::ui::ListRow* chosenRow() const;
    void showInfo();

    std::shared_ptr<RegisterChoiceRows> rows_;
    std::string company_;
};

void registerPy790Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
