// The trial balance setup screen `gl_frm400` (misc/gl400, "Trial Balance"
// on the Accounting page): the year and period, the three forms of the
// one-period trial balance or the four-period comparison, the $0.00
// accounts, the consolidation of company locations through the chooser
// misc/cons_frm, the file boxes and the e-mail; "+SEARCH " shows the rows
// on screen (misc/gl400x) while the setup waits hidden. OK prints, writes
// or mails the report (glreports::computeTrialBalance) and closes the
// screen, also when nothing was listed. Writes no table.
#pragma once

#include <QVariant>
#include <filesystem>
#include <string>

#include "framework/ui/cbaseform.h"
#include "glreports/trial_balance.h"

class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class coptiongroup;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::framework {
class RunProgress;
class RunRegistry;
}  // namespace torq::framework
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::glreports::ui {

// The seven values the setup hands misc/gl400x, in this order: chkBalance,
// opt_cyr, opt_lyr (each 0 or 1), the period (1 to 12), chkMultipleMonths,
// chkYTD and chkZEROaccounts (0 or 1).
QVariant searchArguments(const TrialBalanceRequest& request);
// The request they stand for; none given (a bare opening): the current
// year's year-to-date trial balance of period `currentPeriod`.
TrialBalanceRequest requestOfArguments(const QVariant* arguments, int currentPeriod);

class gl_frm400 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm400(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    QRadioButton *opt_cyr = nullptr, *opt_lyr = nullptr, *option1 = nullptr, *option2 = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::ccheckbox* chkBalance = nullptr;
    framework::ui::ccheckbox* chkYTD = nullptr;
    framework::ui::ccheckbox* chkMultipleMonths = nullptr;
    framework::ui::ccheckbox* chkZEROaccounts = nullptr;
    framework::ui::ccheckbox* chkConsolidate = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccommandbutton* cmd_Preview = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // The folder of SIGNATURE.JPG for the e-mail; the program's graphics
    // folder unless a test sets it.
    std::filesystem::path graphicsFolder;

    // The screen's properties.
    std::string lcconsolidate;  // the chosen-locations list
    std::string lcprintername;  // the file a file box chose
    bool llemail = false;       // set by the E-Mail button before it runs OK

    // The handlers, as a user's action runs them.
    void clickOK();
    void clickConsolidate();
    void clickSearch();
    // The report of the screen's choices to the preview, the ticked file
    // box's file or the address; the status line says what was done.
    // False when the user cancelled the run (nothing was output).
    bool print_report();

    // The request the controls stand for.
    TrialBalanceRequest request() const;

  protected:
    // The run under the progress window: the rows of `request`, its
    // locations told to `progress`, whose Cancel throws RunStopped.
    virtual TrialBalance readBalance(db::Session& data, const shell::FiscalCalendar& calendar,
                                     const TrialBalanceRequest& request,
                                     framework::RunProgress& progress);

  private:
    void clearOtherForms(framework::ui::ccheckbox* clicked);
};

// Registers misc/gl400 with the screens it opens: misc/gl400x and misc/cons_frm.
void registerGl400Forms(framework::ui::FormRegistry& forms);
// Puts "Trial Balance" on the Accounting page.
void addGl400Screen(shell::ScreenRegistry& screens);
// Registers the trial balance's run ("trial_balance", caption "Trial
// Balance") as its screen starts it with its widest choices: the opening
// and closing balances of period 12 of the current year, $0.00 accounts
// included, written as GL400B.pdf in the run's folder.
void registerGlReportRuns(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
