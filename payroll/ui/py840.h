// The screen `misc/py840`, "Print Federal T4s": the year, the T4 or T4A
// slips, the dot-matrix box, the top of form and left margin remembered per
// company, the paper, one employee or all, the legal company name and the
// active choice; Print and Display of the laser slips (one slip at a time
// through PY840, PY841, PY842x or PY842x23) or of the continuous forms; the
// slips mailed to each employee as a PDF, or a whole run written to one PDF,
// spreadsheet or CSV file; and the T4 return's ".XML" button.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "cheques/ui/cheque_output.h"
#include "framework/ui/cbaseform.h"
#include "payroll/t4_slip.h"
#include "payroll/t4_slip_runs.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::db {
class Location;
}

namespace torq::payroll::ui {

// Where the slips go; tests send them to files.
struct T4Destinations {
    report::OutputRequest printer = cheques::ui::outputTo(report::Destination::DefaultPrinter);
    report::OutputRequest preview = cheques::ui::outputTo(report::Destination::Preview);
    report::OutputRequest continuous = cheques::ui::outputTo(report::Destination::DefaultPrinter);
};

enum class T4Output { Print, Display, Email, Xls, Pdf, Csv };

// Modal, no arguments, no result. Print, Display and a confirmed E-Mail
// run once and close the form; the file boxes leave it open. Every run
// says on the status bar how many slips it printed, wrote or sent.
class py840frm : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py840frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The slips the form's choices take (the choice of slips of the T4
    // amounts); none when neither T4 nor T4A is ticked.
    std::vector<T4Slip> chosenSlips();

    // The laser slips of `slips` (T4 slips only) put out as `kind`, with the
    // margins given; `file` is the chosen file of the file kinds. Returns
    // the slips printed, shown, sent or written; -1 when the run was
    // refused (the slip year without maxima, the employer's number or
    // address, a slip without its box 45 code, a file not written).
    int print_laserreport(const std::vector<T4Slip>& slips, int topOfForm, int leftMargin,
                          T4Output kind, const std::string& file = {});
    // The continuous forms of `slips` (T4 or T4A as the kind ticked) to the
    // default printer; returns the slips printed, -1 when refused.
    int print_dotreport(const std::vector<T4Slip>& slips);

    // Leaving a margin box: refused outside 0 to 99, otherwise stored in
    // its de000 row (15 characters, right-aligned) when that row exists.
    bool leaveMargin(framework::ui::ctextbox* box);

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkT4 = nullptr;
    framework::ui::ccheckbox* chkT4A = nullptr;
    framework::ui::ccheckbox* chkDotMatrix = nullptr;
    framework::ui::ctextbox* txtPrint1 = nullptr;
    framework::ui::ctextbox* txtPrint2 = nullptr;
    framework::ui::ccheckbox* chkT4form1 = nullptr;
    framework::ui::ccheckbox* chkT4form2 = nullptr;
    framework::ui::ccheckbox* chkT4form3 = nullptr;
    framework::ui::ccombobox* cboEmpNo = nullptr;
    framework::ui::ctextbox* txtCompanyName = nullptr;
    framework::ui::ccombobox* cmbPy001Py123 = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdDisplay = nullptr;
    framework::ui::ccommandbutton* cmdEmail = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;
    // The T4 return (".XML"): payroll::ui::exportT4Xml.
    framework::ui::ccommandbutton* cmdXml = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    T4Destinations destinations;
    // The folder of SIGNATURE.JPG; empty: the program's graphics folder.
    QString graphicsFolder;

    // The margins of the paper choice: the typed top of form and left
    // margin, 0 and 0 on plain paper.
    std::pair<int, int> margins() const;

  private:
    void clickPrint(T4Output kind);
    void clickEmail();
    void clickFile(framework::ui::ccheckbox* box, T4Output kind);
    void clickXml();
    T4Paper paper() const;
    int typedMargin(const framework::ui::ctextbox* box) const;
    bool prepare(const std::vector<T4Slip>& slips, int year);
    // The whole run to `file` under the run's progress; the slips written,
    // 0 for none or a Cancel, -1 when the file could not be written.
    int writeFile(const T4SlipRun& run, T4Output kind, const std::string& file);

    std::string company_;
    T4SlipSetup setup_;
};

void registerPy840Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
