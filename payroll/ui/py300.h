// The screen `misc/py300`, "Employee Vacation Pay Report": the From and To
// employee lists, the inactive box, the year spinner and the two report
// boxes; "Preview" shows the vacation ledger report or the year-to-date
// vacation or holiday pay report (buildVacationReport) and closes.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cspinner;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. The report boxes clear each other; with
// neither ticked "Preview" gives the ledger report. A reversed range leaves
// the form open and does nothing; a report without rows closes the form
// with a note on the status bar and nothing shown.
class py300frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py300frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccombobox* txtEmpNo1 = nullptr;  // "From"
    framework::ui::ccombobox* txtEmpNo2 = nullptr;  // "To"
    framework::ui::ccheckbox* chkIncludeInactiveEmps = nullptr;
    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkVacation = nullptr;    // "Employee Vacation Pay Report"
    framework::ui::ccheckbox* chkHoliday = nullptr;     // "Employee Holiday Pay Report"
    framework::ui::ccommandbutton* cmdPrint = nullptr;  // "Preview"
    framework::ui::ccommandbutton* cmdExit = nullptr;   // "Cancel"

    // The report "Preview" runs; false when the range is reversed and
    // nothing ran.
    bool print_report();

  private:
    std::string company_;
};

void registerPy300Form(framework::ui::FormRegistry& registry);
// The entry on the Payroll page of the main menu.
void addPy300Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
