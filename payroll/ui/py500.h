// `py500frm` (misc/py500, "Payroll Checks Printing"): the last step of a pay
// run. The journal panel over its "Payroll Checks Printing" row with the
// run's own controls beside it: the picker of the payroll files with cheques
// to print, the cheque stock, the exclusion of direct deposits, the
// SUPERVISOR's reprint option and the run's e-mail. Its first phase prints
// the cheques of the file picked (or takes a direct-deposit reference), its
// second runs the update `clear_journal` over the lines it printed.
#pragma once

#include <QVariant>
#include <memory>
#include <optional>

#include "cheques/cheque_run_host.h"
#include "cheques/ui/cheque_output.h"
#include "ledger/ui/gl_update_panel.h"
#include "payroll/cheque_update.h"
#include "payroll/payroll_cheques.h"
#include "payroll/ui/payroll_file_rows.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

class py500frm : private cheques::detail::ChequeRunHostHolder, public ledger::ui::gl_update_panel {
  public:
    py500frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~py500frm() override;
    bool Init() override;

    // Where the cheques go: the preview unless a test sets it.
    report::OutputRequest preview = cheques::ui::outputTo(report::Destination::Preview);
    // The folder of SIGNATURE.JPG; the program's graphics folder when empty.
    QString graphicsFolder;

    framework::ui::cgrid* cboLookup = nullptr;
    framework::ui::ccheckbox* chkType1 = nullptr;
    framework::ui::ctextbox* txtChequeNo1 = nullptr;
    framework::ui::ctextbox* txtChequeNo2 = nullptr;
    framework::ui::ccheckbox* chkElectronicBankDeposits = nullptr;
    framework::ui::ccheckbox* chkByPassOption = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    // Each employee's own cheque by e-mail; "OK" in the second phase.
    framework::ui::ccommandbutton* cmdEmail = nullptr;

    // The handlers, as a user's action runs them.
    void init_payrollno();
    bool leaveStartNumber();
    bool leaveEndNumber();
    void refuseNumber(framework::ui::ctextbox* box, const std::string& why);
    void clickReprint();
    void clickMain();
    void clickRunEmail();
    void clickEmployeeEmail();

    // The payroll number picked; empty when none is.
    std::string picked() const;
    // The plan of the run printed (or taken), for the update.
    const std::optional<ChequeRunPlan>& plan() const { return plan_; }

  protected:
    QString postedNote(const ledger::JournalPostingResult& posted) const override;

  private:
    void buildRunControls();
    ChequeRunRequest request() const;
    bool supervisor() const;
    std::optional<long long> printStep(db::Session& session);
    std::vector<ledger::LedgerMessage> updateStep(db::Session& session);
    void print_report(db::Session& session, ChequeRunPlan& plan);
    // The plan's cheque rows, made under the run's progress; none, and
    // runCancelled_ set, when the user cancelled.
    std::vector<cheques::ChequeRow> chequeRows(db::Session& session, ChequeRunPlan& plan);
    void emailRun(db::Session& session, const std::vector<cheques::ChequeRow>& rows,
                  const std::string& layout);
    // One cheque, PDF and message per employee with an address.
    void email_report(db::Session& session, ChequeRunPlan& plan);
    void secondPhase();
    // E-Mail in the journal step: the cheques that went out, to `address`.
    void mailWhatWentOut(const std::string& address);
    void warn(const std::string& text);

    std::shared_ptr<PayrollFileRows> files_;
    // What the list was last read for (the reprint and its number), so
    // that leaving the number box keeps the file chosen when nothing the
    // list depends on changed.
    std::optional<std::string> listedFor_;
    PayrollFileInfo info_;
    QWidget* typeBox_ = nullptr;
    bool llemail_ = false;
    bool emailEach_ = false;
    // What the per-employee e-mail run sent and passed over.
    long long mailed_ = 0, notMailed_ = 0;
    QString mailNote_;  // what the last per-employee e-mail run did
    // What the last print did with the cheques (outputWord, or the run's
    // e-mail), for its note.
    const char* printedWord_ = "printed";
    QString runNote_;   // what the last run did, for the status bar
    void sayReprint();
    bool reprinting_ = false;
    // The user cancelled the run while its cheques were being made: nothing
    // was printed or sent, and nothing is updated.
    bool runCancelled_ = false;
    std::optional<ChequeRunPlan> plan_;
    // The cheques the first phase made (printed, mailed, or made and not
    // sent), with their numbers, and the layout they went out on; empty
    // for a direct deposit or a run that took no line.
    std::vector<cheques::ChequeRow> sentRows_;
    std::string sentLayout_;
    std::optional<ChequeUpdateResult> updated_;
};

void registerPy500Form(framework::ui::FormRegistry& forms);
void addPy500Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
