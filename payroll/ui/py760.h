// The screen `misc/py760`, "Payroll Register Print Setup": the company's
// payroll files that have a register number (posted or not), newest first,
// the chosen file's numbers and dates, the choice of form, and "OK", which
// prints the whole register of the chosen file with its G/L update sheet
// (registerPrintLines) to the preview.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
struct ListRow;
}  // namespace torq::framework::ui
class QGroupBox;

namespace torq::payroll::ui {

class RegisterChoiceRows;  // payroll/ui/register_choice_rows.h

// Modal, no arguments, no result. The two form boxes clear each other; the
// file boxes stay disabled. "OK" without a chosen row prints nothing and
// says so; otherwise it previews the register, then the form closes.
class py760frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py760frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // `tmp1`: register number, pay ending, status, internal number, net
    // total, line count; read a window at a time.
    framework::ui::cgrid* cboLookup = nullptr;
    QGroupBox* cntInfo = nullptr;
    framework::ui::clabel* lblPayroll = nullptr;
    framework::ui::clabel* lblCreation = nullptr;
    framework::ui::clabel* lblDeposit = nullptr;
    framework::ui::clabel* lblPayEnding = nullptr;
    framework::ui::clabel* lblRegister = nullptr;
    framework::ui::ccheckbox* chkEarningsDeductions = nullptr;
    framework::ui::ccheckbox* chkExtendedRegister = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // Chooses list row `row` (0-based) and fills `cntInfo`.
    void choose(int row);
    void print_report();

  private:
    // The row the user chose, or null.
    const framework::ui::ListRow* chosenRow() const;
    void showInfo();

    std::shared_ptr<RegisterChoiceRows> rows_;
    std::string company_;
};

void registerPy760Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
