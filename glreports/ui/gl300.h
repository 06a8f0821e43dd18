// The general ledger report setup screen `gl_frm300` (misc/gl300, "General
// Ledger Reports" on the Accounting page): the report kind, the fiscal year,
// the period range, one account, all of them or a list (MULTIPLE), the sort,
// the account classes, the layout, the file boxes and the e-mail, and for
// "SUPERVISOR" or a user holding right 74 the override of deal posting
// dates. OK previews, writes or mails the general ledger report
// (glreports::computeGlReport) and closes the screen, also when nothing was
// listed; a refusal of the override keeps it open with its choices. The
// schedules (kind 2) are previewed, or with "Delete $0.00?" (the supervisor
// alone) their settled control numbers cleared after a question; "Manual
// DELETE OPTION?" opens the window of the off-schedule marks. The daily
// operating control sheet (kind 3) of the date beside "AsOf Date:" is
// previewed (GL302), never written or mailed.
#pragma once

#include <QVariant>
#include <filesystem>
#include <string>

#include "framework/ui/cbaseform.h"
#include "glreports/control_sheet.h"
#include "glreports/gl_report.h"
#include "glreports/schedules.h"

class QGroupBox;
class QRadioButton;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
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

class gl_frm300 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm300(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // 1 General Ledger Report, 2 Schedules, 3 Daily Operating Control Sheet.
    framework::ui::coptiongroup* Optiongroup2 = nullptr;
    framework::ui::coptiongroup* Optiongroup1 = nullptr;  // CY, LY, FY, 2X, 3X
    QRadioButton *opt_cyr = nullptr, *opt_lyr = nullptr, *opt_fyr = nullptr;
    QRadioButton *option1 = nullptr, *option2 = nullptr;
    framework::ui::cspinner* spn_period = nullptr;   // FROM:
    framework::ui::cspinner* spn_period2 = nullptr;  // TO:
    // The account: typed, or picked from the chart with F4, a double click
    // or cmd_Account.
    framework::ui::ctextbox* cmbAccount = nullptr;
    framework::ui::ccommandbutton* cmd_Account = nullptr;
    framework::ui::ccheckbox* chkMultipleGL = nullptr;
    framework::ui::clabel* lblMultiple1 = nullptr;
    framework::ui::clabel* lblMultiple2 = nullptr;
    framework::ui::ccheckbox* chkDate = nullptr;
    framework::ui::ccheckbox* chkAmount = nullptr;
    framework::ui::ccheckbox* chkBalanceSheetAccts = nullptr;
    framework::ui::ccheckbox* chkAssets = nullptr;
    framework::ui::ccheckbox* chkLiabilities = nullptr;
    framework::ui::ccheckbox* chkShareholderEquity = nullptr;
    framework::ui::ccheckbox* chkIncomeAccts = nullptr;
    framework::ui::ccheckbox* chkLandscape = nullptr;
    framework::ui::ccheckbox* chkExtended = nullptr;
    framework::ui::ccombobox* cmbSchedule = nullptr;
    framework::ui::ccheckbox* chkSchedule = nullptr;
    framework::ui::ccheckbox* chkSummary = nullptr;
    framework::ui::ccheckbox* chkScheduleClear = nullptr;
    framework::ui::cspinner* spn_period3 = nullptr;
    framework::ui::ctextbox* txtDOCdate = nullptr;
    framework::ui::ccheckbox* chkUpdate = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    QGroupBox* fraOverride = nullptr;  // the override strip: "USE:" and chkOVERRIDE
    framework::ui::ccheckbox* chkOVERRIDE = nullptr;
    framework::ui::ccommandbutton* cmd_OK = nullptr;
    framework::ui::ccommandbutton* cmd_Exit = nullptr;

    // The folder of SIGNATURE.JPG for the e-mail; the program's graphics
    // folder unless a test sets it.
    std::filesystem::path graphicsFolder;

    // The screen's properties.
    std::string lcmultiplegl;   // the MULTIPLE list
    std::string lcprintername;  // the file a file box chose
    bool llemail = false;       // set by the E-Mail button before it runs OK

    // The handlers, as a user's action runs them.
    void clickOK();
    void clickKind();
    void clickMultiple();
    // Enter or Tab in the account box: with MULTIPLE ticked the code shown
    // joins the list (once) and the box is emptied.
    void accountEntered();
    // F4, a double click or the button beside the account box: the chart's
    // picker; the chosen account's code goes into the box.
    void pickAccount();

    // The request the controls stand for.
    GlReportRequest request() const;
    ScheduleRequest scheduleRequest() const;

    // The schedule of the chosen kind to the preview (GL301 or GL301A);
    // false when the user cancelled the run.
    bool calc_schedules();
    // The clearing of the kind's settled control numbers, the status bar
    // saying what it marked; false when the user cancelled it.
    bool calc_schedules_clear();
    // The daily operating control sheet of txtDOCdate to the preview;
    // false when the user cancelled the run.
    bool calc_docsheet();
    ControlSheetRequest controlSheetRequest() const;

    // "Manual DELETE OPTION?": the window of the kind's last account's
    // lines with their off-schedule marks.
    void openManualMarks();

  protected:
    // The run under the progress window; its Cancel throws RunStopped.
    virtual GlReport readReport(db::Session& data, const shell::FiscalCalendar& calendar,
                                const GlReportRequest& request, framework::RunProgress& progress);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The general ledger report to the preview, the ticked file box's file
    // or the address; false when the user cancelled the run.
    bool print_report(const GlReportRequest& request);
    void stop(const std::string& message);
};

// Registers misc/gl300.
void registerGl300Forms(framework::ui::FormRegistry& forms);
// Puts "General Ledger Reports" on the Accounting page.
void addGl300Screen(shell::ScreenRegistry& screens);
// Registers the general ledger report's run ("gl_report", caption "General
// Ledger Report") with its widest choices: every account of periods 1 to 12
// of the current year with the offsetting accounts, written as GL300.csv in
// the run's folder.
void registerGl300Run(framework::RunRegistry& runs);
// Registers the daily operating control sheet ("control_sheet", caption
// "Daily Operating Control Sheet": yesterday's sheet, written as GL302.pdf).
void registerControlSheetRun(framework::RunRegistry& runs);
// Registers the schedule ("schedule", caption "Schedules": the previous
// year's "VEHICLE INVENTORY" schedule with its zero groups, written as
// GL301.pdf) and the clearing ("schedule_clearing", caption "Schedule
// Clearing": every kept year's "VEHICLE INVENTORY").
void registerScheduleRuns(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
