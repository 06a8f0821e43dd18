// The screen `misc/py710`, "Create Payroll File": the three dates, the
// internal number, the pay group, the department, the private mark and the
// file a copy starts from; "OK" creates the file (createPayrollFile) and
// opens it in the payroll file editor `misc/py721`.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class coptiongroup;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class PayrollFileRows;

// Modal, no arguments, no result. A date outside its window, or a duplicate
// internal number the user does not confirm, keeps the focus in its box.
// "OK" with an empty date names it and stays; a refusal of the deduction
// figures is shown and nothing is written. "Cancel" closes, asking first
// when something was changed.
class py710frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py710frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::ctextbox* txtNumber = nullptr;     // "Payroll No."
    framework::ui::ctextbox* txtCreation = nullptr;   // "File Creation Date"
    framework::ui::ctextbox* txtDeposit = nullptr;    // "Deposit Date"
    framework::ui::ctextbox* txtPayEnding = nullptr;  // "Pay Ending Date"
    framework::ui::ctextbox* txtInternal = nullptr;   // "Payroll Internal No."
    framework::ui::coptiongroup* optGroup = nullptr;  // the eight pay groups
    framework::ui::ctextbox* txtDepartment = nullptr;
    framework::ui::ccheckbox* chkPrivate = nullptr;
    framework::ui::cgrid* grdSource = nullptr;  // the file "COPY Previous Payroll" copies
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void cmdOkClick();

  private:
    std::shared_ptr<PayrollFileRows> files_;
    std::string company_;
};

void registerPy710Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
