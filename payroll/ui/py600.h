// The screen `misc/py600`, "Payroll Journal": the month and year, or a range
// of deposit dates, the employee bounds, the inactive and remittance-excluded
// boxes and the two summary boxes; "Preview" shows the detail journal, the
// summary or the totals page (buildPayrollJournal) and closes.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. A reversed employee range makes "Preview"
// do nothing; a detail journal or summary without rows closes the form with
// a note on the status bar and nothing shown; the totals page prints even
// with no row.
class py600frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py600frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cspinner* spnMth = nullptr;
    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ctextbox* txtStart = nullptr;
    framework::ui::ctextbox* txtEnd = nullptr;
    framework::ui::ccombobox* txtEmpNo1 = nullptr;
    framework::ui::ccombobox* txtEmpNo2 = nullptr;
    framework::ui::ccheckbox* chkIncludeInactiveEmps = nullptr;
    framework::ui::ccheckbox* chkIncludeNonPayrollEmps = nullptr;
    framework::ui::ccheckbox* chkSummaryPage = nullptr;
    framework::ui::ccheckbox* chkSummary = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;  // "Preview"
    framework::ui::ccommandbutton* cmdExit = nullptr;   // "Cancel"

    // Leaving a date box: a start after a given end, or an end before a
    // given start, is cleared and takes the focus back.
    void checkfield(framework::ui::ctextbox* field);
    // The report "Preview" runs; false when the range is reversed and
    // nothing ran.
    bool print_report();

  private:
    std::string company_;
};

void registerPy600Form(framework::ui::FormRegistry& registry);
// The entry on the Payroll page of the main menu.
void addPy600Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
