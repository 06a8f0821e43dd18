// The screen `misc/py400` (form py300frm), "General Employment Conditions":
// the employee choice and identification, the twelve questions on five
// pages, the preferred language; Close stores the loaded employee's
// answers, Print prints the stored declaration in the screen's language.
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/employment_conditions.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cpageframe;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// The form object keeps its name py300frm, which the vacation pay report's
// form (payroll/ui/py300.h) has too; its own namespace keeps the two apart.
namespace employment {

// Modal, no arguments, no result. Choosing another employee, the inactive
// box or Print with changed answers asks before they are dropped; Close
// stores them in one unit. The status bar says what was stored or printed.
class py300frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py300frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    // The employee choice: loads the employee's stored answers, or clears
    // the loaded state for the blank entry or a number not on file. Changed
    // answers are asked about first; false when the user keeps them.
    bool chooseEmployee(const QString& number);
    // Rebuilds the employee list for the inactive box (initdata first).
    void refreshList();
    void cmdCloseClick();
    void cmdPrintClick();
    bool employeeLoaded() const { return !lnorecfound_; }

    // The answer controls by field: Yes/No and language lists, text and
    // amount boxes.
    std::map<std::string, framework::ui::ccombobox*> choices;
    std::map<std::string, framework::ui::ctextbox*> boxes;
    framework::ui::ccombobox* cboEmpNo = nullptr;
    framework::ui::ccheckbox* chkInactive = nullptr;
    framework::ui::ctextbox* txtFrom = nullptr;
    framework::ui::ctextbox* txtTo = nullptr;
    framework::ui::cpageframe* pages = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

    // Where Print goes: the default printer, without a dialog.
    report::OutputRequest printer;

  private:
    void loaddata(const ConditionsEmployee& employee);
    ConditionsAnswers savedata() const;
    void enablefields(bool on);
    void initdata();
    void print_report();

    std::string company_;
    bool lnorecfound_ = true;
    std::optional<ConditionsEmployee> loaded_;
    QString shownNumber_;  // the choice the screen shows
    std::map<std::string, framework::ui::ctextbox*> identification_;
};

}  // namespace employment

void registerPy400Form(framework::ui::FormRegistry& registry);
void addPy400Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
