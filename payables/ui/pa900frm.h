// The cheque print run `pa900frm` (misc/pa900, "Check Printing"): the
// journal panel over its "Check Printing" row with the run's own choices
// beside it (the cheque stock, the currency, the pending list, the
// user-defined selection and the bank-file controls). Its first phase
// numbers the queue and prints the cheques or writes the bank file; its
// second runs the register update `clear_journal` and mails the transfer
// notices. Also the continuous-form printer `progs/pa900`.
#pragma once

#include <QVariant>
#include <functional>
#include <optional>

#include "cheques/cheque_run_host.h"
#include "cheques/ui/cheque_output.h"
#include "ledger/ui/gl_update_panel.h"
#include "payables/cheque_run.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// `progs/pa900`: the rows of `rows` on continuous forms, the 36-line image
// sent to the current printer ("TYPE1" and "TYPE2" print the same).
// Returns the row count the caller took.
long long pa900prg(const framework::ui::FormContext& context, const std::vector<QueueEntry>& rows,
                   const ValueSettings& settings, const report::OutputRequest& output);

// What an update of the run did, for the status bar: "Cheque run posted:
// 12 cheques entered.", "Transfer run posted: 1 transfer entered.", or
// "Nothing to post." when no pending row was left.
QString chequeRunPostedText(UpdateKind kind, int taken);

class pa900frm : private cheques::detail::ChequeRunHostHolder, public ledger::ui::gl_update_panel {
  public:
    pa900frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~pa900frm() override;
    bool Init() override;

    // Where cheques and lists go; the printer and preview unless a test
    // sets them.
    cheques::ui::ChequeDestinations destinations;
    report::OutputRequest pendingOutput = cheques::ui::outputTo(report::Destination::Preview);
    // The save dialog of the bank file; empty when the user cancelled.
    std::function<QString(const QString& suggested)> chooseBankFile;
    // Opens the user-defined selection over the currency; misc/pa900x
    // unless a test sets it.
    std::function<void(const QString& currency)> openSelection;
    // The folder of SIGNATURE.JPG.
    QString graphicsFolder;

    // The handlers, as a user's action runs them.
    void clickMain();
    void tickStock(int box);  // 1 continuous, 2 single sheets
    void showPendingList();
    void userSelection();
    void eTransfer();
    bool leaveStartNumber();
    bool leaveEndNumber();
    void leaveFileName();

    // State, for the screen's tests.
    const std::string& updateType() const { return updateType_; }
    long long rowCount() const { return rowCount_; }

  protected:
    QString postedNote(const ledger::JournalPostingResult& posted) const override;

  private:
    void buildRunControls();
    ChequeRunChoice choice() const;
    bool numbering();
    std::optional<long long> printStep(db::Session& session);
    std::optional<long long> fileStep(db::Session& session);
    void clearJournalStep(db::Session& session, long long bound);
    void secondPhase(const char* caption, const char* type);
    void sendNotices(const std::vector<EnteredTransfer>& transfers);
    void stop(const std::string& text, const QString& title = QString());
    // Says why the run does not go on, and puts the focus on `focus`.
    void tell(const char* text, QWidget* focus);

    framework::ui::ccheckbox* chkContinuous_ = nullptr;
    framework::ui::ccheckbox* chkLaser_ = nullptr;
    framework::ui::ccheckbox* chkPending_ = nullptr;
    framework::ui::ccheckbox* chkSelection_ = nullptr;
    framework::ui::ccombobox* cboCurrency_ = nullptr;
    framework::ui::ccombobox* cboBankType_ = nullptr;
    framework::ui::ctextbox* txtFileName_ = nullptr;
    framework::ui::ctextbox* txtDebit_ = nullptr;
    framework::ui::ccheckbox* chkRecreate_ = nullptr;
    framework::ui::ccommandbutton* cmdETransfer_ = nullptr;
    QWidget* stockBox_ = nullptr;
    framework::ui::ctextbox* txtStart_ = nullptr;
    framework::ui::ctextbox* txtEnd_ = nullptr;

    enum class Step { Print, BankFile };
    Step step_ = Step::Print;
    std::string updateType_ = " ";
    long long rowCount_ = 0;
    std::optional<std::vector<long long>> fileRows_;
    std::optional<JournalUpdateResult> updated_;  // the last update's result
    UpdateKind updatedKind_ = UpdateKind::Cheques;
    QString noticesNote_;  // what the transfer notices' run said it did
};

void registerChequeRunForms(framework::ui::FormRegistry& forms);
void addChequeRunScreens(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
