// The screen `misc/py510`, "Payroll Information Sheets": the pay statements
// of a payroll register, or of one employee of it. The register look-up
// (registered files, newest first), the employee picker, the layout and
// file choices, and three ways out: "OK" previews, writes a PDF or a
// spreadsheet, or ("E-Mail") mails the whole run to a typed address;
// "Email" mails each employee their own statement as a PDF and a picture.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/pay_statements.h"
#include "platform/report/report_output.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cgrid;
class clabel;
class ctextbox;
class FormRegistry;
struct ListRow;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

class RegisterChoiceRows;

// Modal; the argument, when given, is an employee number: the picker then
// shows that employee and is disabled. Every run ends with a status line
// of what it printed, wrote or sent and what it skipped.
class py510frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py510frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Where "OK" previews: the preview unless a test sets it.
    report::OutputRequest preview;
    // The folder of SIGNATURE.JPG; the program's graphics folder when empty.
    QString graphicsFolder;

    framework::ui::cgrid* cboLookup = nullptr;
    framework::ui::clabel* lblPayroll = nullptr;
    framework::ui::clabel* lblCreation = nullptr;
    framework::ui::clabel* lblDeposit = nullptr;
    framework::ui::clabel* lblPayEnding = nullptr;
    framework::ui::ccombobox* cboEmployee = nullptr;
    framework::ui::ccheckbox* chkPayrollRegisterDetails = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccommandbutton* cmdEmail = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // Chooses look-up row `row` (0-based) and shows its numbers and dates.
    void choose(int row);
    // The handlers, as a user's action runs them.
    void clickPrint();
    void clickRunEmail();
    void clickEmail();
    void clickFileBox(framework::ui::ccheckbox* box);
    // Rebuilds the look-up for the employee chosen, without a choice.
    void employeeChanged();

    // The statements of the chosen register to the output chosen; nothing
    // without a choice. A file box ticked with its file writes the file
    // before the run's e-mail goes.
    void print_report();
    // Each statement to its employee; `how` is the button's "EMAIL". A file
    // box ticked with its file writes the whole run there first. Every
    // statement not sent is listed with its reason when the run ends.
    void email_report(const QString& how = "EMAIL");

    // The output file chosen with a file box.
    const std::string& printerName() const { return lcprintername_; }

  private:
    const framework::ui::ListRow* chosenRow() const;
    void showInfo();
    std::string chosenPayroll() const;
    std::string chosenEmployee() const;
    // Writes the statements of `request` to the file a file box chose,
    // under the run's progress, saying so; false, after saying why, when
    // none could be written or the user cancelled (`beforeMail`: the box
    // adds that nothing was sent).
    bool writeChosenFile(const StatementRequest& request, bool beforeMail);
    // The run's e-mail: every statement of `request` in one PDF to the
    // typed address, then the company's pause, under the run's progress.
    void mailRegister(const StatementRequest& request);

    std::shared_ptr<RegisterChoiceRows> rows_;
    std::string company_;
    std::string lcprintername_;
    std::string fixedEmployee_;  // the form's argument
    bool llemail_ = false;
};

void registerPy510Form(framework::ui::FormRegistry& registry);
void addPy510Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
