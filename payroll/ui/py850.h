// The screen `misc/py850`, "Print Provincial T4s": the year, one employee
// or all, the dot-matrix box and the form alignment (top of form and left
// margin, 0 at every opening); OK prints the Quebec slips on the page
// printer through the layout PY850, one slip a print job, or as the 24-line
// continuous form, without a dialog, and closes.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payroll/t4_amounts.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Where the slips go; tests send them to files.
struct ProvincialDestinations {
    report::OutputRequest printer;     // the default printer, without a dialog
    report::OutputRequest continuous;  // the same
};

// Modal, no arguments, no result. OK prints the slips of the employees
// employed in Quebec and says on the status bar how many it printed, or that
// there was none; a slip year without maxima is refused with its message.
class py850frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py850frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The slips of the form's year and employee (chooseProvincialSlips).
    std::vector<T4Slip> chosenSlips();
    // The page printer's `slips` with `top` blank lines above each and
    // `left` blanks before every value; the slips printed, -1 when refused.
    int print_laserreport(const std::vector<T4Slip>& slips, int top, int left);
    // The continuous forms of `slips`; the slips printed, -1 when refused.
    int print_dotreport(const std::vector<T4Slip>& slips);
    void cmdOKClick();

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccombobox* cboEmpNo = nullptr;
    framework::ui::ccheckbox* chkDotMatrix = nullptr;
    framework::ui::ctextbox* txtPrint1 = nullptr;
    framework::ui::ctextbox* txtPrint2 = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    ProvincialDestinations destinations;

  private:
    // The slip year's QPIP maximum, or none after showing the refusal.
    std::optional<Decimal> qpipMaximum();
    void said(int printed);

    std::string company_;
};

void registerPy850Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
