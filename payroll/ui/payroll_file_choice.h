// The family of screens that pick one payroll file and act on it:
// `misc/py720` "Modify Payroll File" opens it in the payroll file editor,
// `misc/py730` "Delete Payroll File" deletes it (deletePayrollFile) and
// `misc/py740` "Print Payroll File" previews it (buildPayrollFilePrint over
// layout output/py700). They share one layout: the pick list of the
// company's files, the information panel of the file picked, the last
// internal number, "OK" and "Exit".
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/ui/payroll_file_rows.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class clabel;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class PayrollFileRows;

// Modal, no arguments, no result. "OK" with no file picked closes; "Exit"
// closes. Each screen's action is `act` on the picked payroll number.
class PayrollFileChoiceForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PayrollFileChoiceForm(const framework::ui::FormContext& context, const char* name,
                          const char* heading);
    bool Init() override;

    framework::ui::cgrid* grdFiles = nullptr;  // "Payroll No."
    framework::ui::clabel* lblNumber = nullptr;
    framework::ui::clabel* lblCreation = nullptr;
    framework::ui::clabel* lblDeposit = nullptr;
    framework::ui::clabel* lblPayEnding = nullptr;
    framework::ui::clabel* lblRegister = nullptr;
    framework::ui::ctextbox* txtLast = nullptr;
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // The payroll number picked; empty when none is.
    std::string picked() const;
    void cmdOkClick();

  protected:
    // The window title the screen takes once it has started.
    virtual QString title() const;
    // What "OK" does with the file picked; the screen closes afterwards.
    virtual void act(const std::string& number) = 0;

    std::string company_;

  private:
    void showPicked();
    PayrollFileInfo info_;
    std::shared_ptr<PayrollFileRows> files_;
};

class py720frm : public PayrollFileChoiceForm {
    Q_OBJECT

  public:
    py720frm(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    QString title() const override;
    void act(const std::string& number) override;
};

class py730frm : public PayrollFileChoiceForm {
    Q_OBJECT

  public:
    py730frm(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    void act(const std::string& number) override;
};

class py740frm : public PayrollFileChoiceForm {
    Q_OBJECT

  public:
    py740frm(const framework::ui::FormContext& context, QVariant* argument);

  protected:
    void act(const std::string& number) override;
};

void registerPayrollFileChoiceForms(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
