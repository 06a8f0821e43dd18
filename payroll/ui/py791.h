// The screen `misc/py791`, "Modify Payroll File {History}": the history
// edit itself. It shows the 36 amounts of an employee's posted history row
// with the row's hour amounts and the three totals, and "Save" corrects the
// row, its payroll line and the employee's year-to-date totals by the
// amounts typed (saveHistoryEdit).
#pragma once

#include <QVariant>
#include <functional>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/history_edit.h"

namespace torq::framework::ui {
class clabel;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; the argument is a list of three texts: payroll number, register
// number, employee number. One that is not a text stands as
// "No-PayrollFileNo", "No-PayrollRegisterNo" or "No-EmployeeNo", which match
// nothing. Opening reads and changes nothing; without the line or its row
// every box shows 0.00 and "Save" is disabled. Leaving an amount box
// recomputes the totals (recalc_totals). "Save" saves and closes, saying on
// the status bar whom it corrected and what changed, after the message
// that the G/L needs a journal entry; a refused save says why and stays.
// A correction that changes the net pay of a pay already paid by cheque or
// deposit is asked first (No the default); No saves nothing and stays.
// "Cancel", Esc and the window's close ask before dropping typed amounts.
class py791frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py791frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::clabel* lblRegister = nullptr;
    framework::ui::clabel* lblEmployee = nullptr;
    // The amounts, in historyAmountFields() order.
    std::array<framework::ui::ctextbox*, kHistoryAmounts> amounts{};
    std::array<framework::ui::ctextbox*, 4> hours{};  // read-only
    framework::ui::ctextbox* txtGross = nullptr;       // read-only
    framework::ui::ctextbox* txtDeductions = nullptr;  // read-only
    framework::ui::ctextbox* txtNet = nullptr;         // read-only
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void recalc_totals();
    void save();
    void cancel();

    // The day whose year the employee's year-to-date totals are of; tests
    // set it.
    std::function<Date()> today = [] { return Date::today(); };

  private:
    HistoryChoice choice_;
    HistoryEdit opened_;
};

// The question asked before typed amounts are dropped.
extern const char* const kDropHistoryQuestion;

void registerPy791Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
