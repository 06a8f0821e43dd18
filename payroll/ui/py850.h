// The screen `misc/py850`, "Print Provincial T4s": the year, one employee
// or all, the dot-matrix box and the form alignment (top of form and left
// margin, 0 at every opening); OK prints the Quebec slips on the page
// printer through the layout PY850, one slip a print job, or as the 24-line
// continuous form, without a dialog, and closes; Display shows them in one
// preview, a slip a page, and ".PDF File" writes them to a file. On a
// computer without a printer OK is not offered and the screen says why.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "payroll/provincial_slips.h"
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
    report::OutputRequest preview;     // Display
};

// What a run does with the slips.
enum class ProvincialOutput { Print, Display, Pdf };

// Modal, no arguments, no result. OK prints the slips of the employees
// employed in Quebec and says on the status bar how many it printed, or that
// there was none; a slip year without maxima, and an employer without its
// address, is refused with its message and nothing is made.
class py850frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py850frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The slips of the form's year and employee (chooseProvincialSlips).
    std::vector<T4Slip> chosenSlips();
    // The page printer's `slips` with `top` blank lines above each and
    // `left` blanks before every value, printed one a print job, shown in
    // one preview or written to the PDF file `file`; the slips put out, -1
    // when refused.
    int print_laserreport(const std::vector<T4Slip>& slips, int top, int left,
                          ProvincialOutput kind = ProvincialOutput::Print,
                          const std::string& file = {});
    // The continuous forms of `slips`, as print_laserreport puts them out.
    int print_dotreport(const std::vector<T4Slip>& slips,
                        ProvincialOutput kind = ProvincialOutput::Print,
                        const std::string& file = {});
    void cmdOKClick();
    void cmdDisplayClick();
    // Asks for the file, writes the slips to it and unticks the box.
    void chkPDFClick();

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccombobox* cboEmpNo = nullptr;
    framework::ui::ccheckbox* chkDotMatrix = nullptr;
    framework::ui::ctextbox* txtPrint1 = nullptr;
    framework::ui::ctextbox* txtPrint2 = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdDisplay = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    ProvincialDestinations destinations;

  private:
    // The slip year's QPIP maximum, or none after showing the refusal.
    std::optional<Decimal> qpipMaximum();
    // The company's name and address, or none after saying what it lacks.
    std::optional<ProvincialSlipCompany> employer();
    void run(ProvincialOutput kind, const std::string& file = {});
    void said(int done, ProvincialOutput kind, const std::string& file);

    std::string company_;
};

void registerPy850Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
