// The employee reports screen `misc/py100` (`py100frm`): the three employee
// listings and the three forms of the employee salary record
// (buildEmployeeReport) for a range of employee numbers, displayed, printed
// through the print dialog or written to a PDF or spreadsheet file. Opened
// with an employee number it reports on that employee alone. Writes no
// table.
#pragma once

#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/employee_reports.h"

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

// Modal; the argument, when it holds a text, is the employee number both
// lists are set to and fixed at. No result.
class py100frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py100frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // chkEmpType1 to chkEmpType6: exactly one is ticked, type 4 at opening.
    std::array<framework::ui::ccheckbox*, 6> chkEmpType{};
    framework::ui::ccheckbox* chkInactive = nullptr;
    // `tmp1`: number and name of every employee, then a blank row.
    framework::ui::ccombobox* txtEmpNo1 = nullptr;
    framework::ui::ccombobox* txtEmpNo2 = nullptr;
    framework::ui::cspinner* spnYr = nullptr;  // types 4 to 6
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton *cmdPrint = nullptr, *cmdFile = nullptr, *cmdDisplay = nullptr,
                                  *cmdExit = nullptr;

    // The file the ticked file box chose; empty while none is.
    std::string lcprintername;

    // The ticked type, 1 when none is.
    EmployeeReport reportType() const;
    EmployeeRange range() const;
    // Print, File and Display: nothing for a reversed range; else the
    // report of the ticked type to "PRINT", "FILE" or "DISPLAY", then the
    // form closes.
    void produce(const std::string& output);
    // Builds and outputs the report; the status bar says what was done,
    // also when nothing was listed or no file box was ticked for "FILE".
    void print_report(EmployeeReport type, const std::string& output);

  private:
    std::string employee_;  // the opening argument, trimmed
};

void registerPy100Form(framework::ui::FormRegistry& registry);
// Puts "Employee Reports" on the Payroll page.
void addPy100Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
