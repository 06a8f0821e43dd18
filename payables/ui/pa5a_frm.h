// The automatic payment selection misc/pa5a_frm (form frmPA_AutoPayment,
// "Payment Entry", heading "Auto Payment Update Procedure"), opened by the
// payment entry with its due-by date: every document due by then in a grid
// with a tick, amount and discount each, the bank the cheques are drawn
// on, and "Execute", which pays through execute_auto_payment. It writes
// no table itself, the remembered payment bank aside.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payables/auto_payment.h"
#include "shell/ui/grid_cell_controls.h"

class QComboBox;

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

// Opened modally with the selection date (a Date; none: today). The ticks
// and amounts the user changed (in the grid or by Enable/Disable ALL) are
// dropped by Cancel, X or Esc only after the discard question; the bank is
// remembered as it is chosen and is no edit.
class frmPA_AutoPayment : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmPA_AutoPayment(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::clabel* lblHeading = nullptr;
    QComboBox* cmbBank = nullptr;
    framework::ui::cgrid* Grid1 = nullptr;  // oGrid
    framework::ui::ccommandbutton *Command1 = nullptr, *Command2 = nullptr;
    framework::ui::ccommandbutton *cmdSave = nullptr, *cmdExit = nullptr;
    shell::ui::CheckBoxCell* tickCell = nullptr;   // column 1
    shell::ui::TextBoxCell* amountCell = nullptr;  // column 9

    Date lddate;

    void refreshlist();
    void enableAll();
    void disableAll();
    void bankChosen();
    void cmdSaveClick();
    // Entering column `column` (1-based) of the current row.
    void cellEntered(int column);
    // The grid's rows as the save reads them.
    std::vector<AutoPaymentRow> gridRows();

  private:
    std::string company_;
};

// Adds "misc/pa5a_frm" to `registry`.
void registerAutoPayment(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
