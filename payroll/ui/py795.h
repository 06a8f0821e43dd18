// The administrator's `misc/py795` "Delete Payroll Cheque {History}": a
// payroll file of a register, then one of its posted lines paid by a cheque
// or a deposit whose history row is still valid, voided after a question
// (void_payroll_cheque). The ledger keeps the pay: the screen says a
// journal entry must reverse it.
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
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class VoidableChequeRows;

// Modal, no arguments, no result. Only "SUPERVISOR" may void (the service
// checks it too); for another user "Delete Cheque" stays disabled.
class py795frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py795frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* grdFiles = nullptr;    // "Payroll Register No."
    framework::ui::cgrid* grdCheques = nullptr;  // "Employee"
    framework::ui::clabel* lblNote = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // "Delete Cheque": the chosen line after a question.
    void cmdDeleteClick();

  private:
    void showFile();
    std::string pickedFile() const;

    std::string company_;
    bool supervisor_ = false;
    PayrollFileInfo info_;
    std::shared_ptr<PayrollFileRows> files_;
};

inline constexpr const char* kPy795Title = "Delete Payroll Cheque {History}";

void registerPy795Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
