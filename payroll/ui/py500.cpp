// The payroll cheque run's screen: its controls beside the journal panel,
// the two phases and the steps they run.
#include "payroll/ui/py500.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/period_end_layout.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"
#include "shell/screen_registry.h"
#include "shell/ui/send_mail.h"

namespace torq::payroll::ui {

namespace {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::cgrid;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

// Compared with the trimmed user id, upper and lower case being different: "supervisor" does not
// match.
constexpr const char* kSupervisor = "SUPERVISOR";

}  // namespace

// Hooks the cheque run into the posting panel through two callbacks: printStep() for the first
// phase and updateStep() for the second. The second drops the number it is handed, because the run
// is remembered in `plan_`. The main button is taken over last, when the controls that clickMain()
// reads exist.
py500frm::py500frm(const framework::ui::FormContext& context, QVariant*)
    : gl_update_panel(context, ledger::journalHost("misc/py500"), chequeHost) {
    setObjectName("py500frm");
    chequeHost.firstStep = [this](db::Session& data) { return printStep(data); };
    chequeHost.update = [this](db::Session& data, long long) { return updateStep(data); };
    buildRunControls();
    takeMainButton([this] { clickMain(); });
}

py500frm::~py500frm() = default;

// Reuses the panel's two number boxes for the cheque numbers and fits the other controls into its
// layout. The boxes are found by object name and used without a test, so the panel must have built
// "txtStart" and "txtEnd" by now.
void py500frm::buildRunControls() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    txtChequeNo1 = findChild<ctextbox*>("txtStart");
    txtChequeNo2 = findChild<ctextbox*>("txtEnd");
    for (ctextbox* box : {txtChequeNo1, txtChequeNo2}) {
        box->setValueType(Type::Character, int(kStartNumberWidth));
        // Removes every connection from this signal to the form, so the panel's own handling of
        // its number boxes does not run beside the `valid` checks set below.
        QObject::disconnect(box, &QLineEdit::editingFinished, this, nullptr);
    }
    txtChequeNo1->setAccessibleName("Cheque No:");
    txtChequeNo2->setAccessibleName("to");
    // These checks run when a box is left; false means the number was refused.
    txtChequeNo1->valid = [this](ctextbox&) { return leaveStartNumber(); };
    txtChequeNo2->valid = [this](ctextbox&) { return leaveEndNumber(); };

    auto* lookupLabel = new clabel("Payroll No.", this);
    lookupLabel->setObjectName("Label27");
    cboLookup = new cgrid(this);
    cboLookup->setObjectName("cboLookup");
    cboLookup->setAccessibleName("Payroll No.");
    cboLookup->lmovable = false;
    cboLookup->lcentury = true;
    cboLookup->setMinimumSize(540, 150);
    cboLookup->setMaximumHeight(190);
    lookupLabel->setBuddy(cboLookup);
    info_ = payrollFileInfo(this);
    auto* files = new QHBoxLayout;
    files->addWidget(cboLookup, 1);
    files->addLayout(info_.layout);

    auto* type = new QGroupBox(this);
    type->setObjectName("cntType");
    // Kept so that secondPhase() can disable the group and the box inside it together.
    typeBox_ = type;
    auto* grid = new QGridLayout(type);
    chkType1 = new ccheckbox("Single Sheet LASER Forms", type);
    chkType1->setObjectName("chkType1");
    chkType1->setChecked(true);
    grid->addWidget(chkType1, 0, 0);
    grid->addWidget(new clabel("For 8 1/2\" x 11\" Pre-Printed Cheques", type), 0, 1);
    grid->addWidget(new clabel("DEFT####    PAY##X", type), 1, 0, 1, 2);

    chkElectronicBankDeposits = new ccheckbox("Exclude Electronic Bank Deposits", this);
    chkElectronicBankDeposits->setObjectName("chkElectronicBankDeposits");
    chkByPassOption = new ccheckbox("", this);
    chkByPassOption->setObjectName("chkByPassOption");
    chkByPassOption->setAccessibleName("Reprint");
    chkByPassOption->setToolTip("Reprint the cheques carrying the number typed (SUPERVISOR only)");
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkElectronicBankDeposits);
    boxes->addWidget(chkByPassOption);
    boxes->addStretch(1);

    txtEmail1 = new ctextbox(this);
    txtEmail1->setObjectName("txtEmail1");
    txtEmail1->setValueType(Type::Character, 40);
    txtEmail1->setAccessibleName("E-Mail address");
    cmd_EMail = new ccommandbutton("E-Mail", this);
    cmd_EMail->setObjectName("cmd_EMail");
    // Both buttons read "E-Mail": what each sends is told by its tip and
    // its name for the keyboard and a screen reader.
    cmd_EMail->setToolTip("E-mail the whole run, as one PDF file, to the address typed");
    cmd_EMail->setAccessibleName("E-Mail the run to the address typed");
    cmdEmail = new ccommandbutton("E-Mail", this);
    cmdEmail->setObjectName("cmdEmail");
    cmdEmail->setToolTip("E-mail each employee their own cheque");
    cmdEmail->setAccessibleName("E-Mail each employee their own cheque");
    auto* mail = new QHBoxLayout;
    mail->addWidget(txtEmail1, 1);
    mail->addWidget(cmd_EMail);
    mail->addWidget(cmdEmail);

    // Above the panel's posting box, instruction line and buttons; the
    // picker first, above the panel's number boxes.
    layout->insertWidget(2, lookupLabel);
    layout->insertLayout(3, files);
    // Counted from the end, after the picker has gone in, so the panel's last three items stay
    // below the new rows. With 8 items `at` is 5: the form type, the boxes and the mail row take
    // places 5 to 7, and the old last three move to 8 to 10. max() keeps the index from going
    // negative in a shorter layout.
    const int at = std::max(0, layout->count() - 3);
    layout->insertWidget(at, type);
    layout->insertLayout(at + 1, boxes);
    layout->insertLayout(at + 2, mail);

    auto* print = findChild<ccommandbutton*>("cmdPrint");
    auto* exit = findChild<ccommandbutton*>("cmdExit");
    // The order for the Tab key, set by hand because the panel's controls were created before the
    // ones added here.
    QWidget* order[] = {cboLookup,       txtChequeNo1, txtChequeNo2, chkType1,
                        chkElectronicBankDeposits, chkByPassOption, txtEmail1, cmd_EMail,
                        cmdEmail,        print,        exit};
    for (size_t n = 1; n < std::size(order); ++n)
        if (order[n - 1] && order[n]) setTabOrder(order[n - 1], order[n]);

    // Only one form type is offered, so a click that clears the box is undone at once.
    connect(chkType1, &QCheckBox::clicked, this, [this] { chkType1->setChecked(true); });
    // clicked() is not sent by setChecked(), so clickReprint() can clear the tick without being
    // called again.
    connect(chkByPassOption, &QCheckBox::clicked, this, [this] { clickReprint(); });
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { clickRunEmail(); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { clickEmployeeEmail(); });
}

// The right to open the screen is tested before the panel starts. The number boxes are emptied
// before init_payrollno(), because the start number is part of what that method lists.
bool py500frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Payroll Checks Printing"))) return false;
    if (!gl_update_panel::Init()) return false;
    txtChequeNo1->setText(QString());
    txtChequeNo2->setText(QString());
    init_payrollno();
    adjustSize();
    txtChequeNo1->setFocus();
    return true;
}

// False as well when there is no application, so the reprint stays closed in that case.
bool py500frm::supervisor() const {
    return app() && app()->globals().gcid.trimmed() == kSupervisor;
}

// Returns an empty string when no row is current; the callers treat that as "nothing chosen" and
// ask for a choice.
std::string py500frm::picked() const {
    if (!cboLookup->currentIndex().isValid()) return {};
    const framework::ui::ListRow* row = cboLookup->currentListRow();
    return row ? PayrollFileRows::numberOf(*row) : std::string();
}

// Fills the picker, but only when what it should list has changed. It can therefore be called each
// time the start number is left or the reprint box is clicked.
void py500frm::init_payrollno() {
    if (!session() || !app()) return;
    const framework::AppGlobals& g = app()->globals();
    PayrollFileList list{toStd(g.gcdealercode.trimmed()),
                         isPayrollManager(toStd(g.gcaccessoptions)), FileSelection::ChequesDue};
    list.reprint = chkByPassOption->isChecked();
    list.reprintNumber = toStd(txtChequeNo1->text());
    // Names what the list was built for: "N" for the normal list, or "R" and the start number for
    // a reprint, such as "R1234". Typing another start number thus rebuilds a reprint list, while
    // the normal list and the file picked in it stay as they are.
    const std::string listedFor = list.reprint ? "R" + list.reprintNumber : std::string("N");
    if (files_ && listedFor_ == listedFor) return;
    listedFor_ = listedFor;
    files_ = std::make_shared<PayrollFileRows>(*session(), list);
    cboLookup->setRowSource(files_, payrollFileColumns());
    // A new list starts with nothing picked, so the user has to choose a file before a run can
    // start.
    cboLookup->setCurrentIndex(QModelIndex());
    info_.show(nullptr, session()->valueSettings());
    // Done after the row source is set, so that it attaches to the selection model the grid has
    // from then on. The details beside the grid follow the current row and are emptied when there
    // is none.
    connect(cboLookup->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const bool chosen = cboLookup->currentIndex().isValid();
        info_.show(chosen ? cboLookup->currentListRow() : nullptr, session()->valueSettings());
    });
}

bool py500frm::leaveStartNumber() {
    const std::string start = toStd(txtChequeNo1->text());
    if (const auto why = startNumberRefusal(start, toStd(txtChequeNo2->text()))) {
        refuseNumber(txtChequeNo1, *why);
        return false;
    }
    // A start number in the reference form stands alone, so an end number left from before is
    // removed.
    if (startNumberForm(start) == StartNumberForm::Reference) txtChequeNo2->setText(QString());
    // A reprint lists files by the start number, so the list has to follow it; without the reprint
    // box this call changes nothing.
    init_payrollno();
    return true;
}

// Tests the end number against the start number. The list is not rebuilt, because it does not
// depend on the end number.
bool py500frm::leaveEndNumber() {
    if (const auto why =
            endNumberRefusal(toStd(txtChequeNo1->text()), toStd(txtChequeNo2->text()))) {
        refuseNumber(txtChequeNo2, *why);
        return false;
    }
    return true;
}

// A refused number says why where it is refused and on the status bar,
// where it stays while the focus is held in the box.
void py500frm::refuseNumber(ctextbox* box, const std::string& why) {
    const QString reason = QString::fromStdString(why);
    box->refuse(reason);
    note(reason);
}

void py500frm::clickReprint() {
    // The tick is taken back before the list is read, so another user keeps the normal list.
    if (chkByPassOption->isChecked() && !supervisor()) chkByPassOption->setChecked(false);
    init_payrollno();
}

// Reads the whole request from the screen each time. clickMain() and clickEmployeeEmail() check
// one copy, and printStep() reads another for the plan, so nothing between the check and the run
// may change these controls.
ChequeRunRequest py500frm::request() const {
    ChequeRunRequest r;
    if (app()) r.company = toStd(app()->globals().gcdealercode.trimmed());
    r.payrollNumber = picked();
    r.start = toStd(txtChequeNo1->text());
    r.end = toStd(txtChequeNo2->text());
    r.excludeDeposits = chkElectronicBankDeposits->isChecked();
    // Whatever ticked the box, only the supervisor reprints.
    r.reprint = chkByPassOption->isChecked() && supervisor();
    return r;
}

void py500frm::warn(const std::string& text) {
    ledger::LedgerMessage message;
    message.text = text;
    message.icon = mb::kInformation;
    message.halvex = true;
    showMessage(*this, message);
}

// One button for both phases. In the selection stage it checks the request, runs the cheques and
// moves the screen to the journal step; after that it posts the journal, provided the box is
// ticked.
void py500frm::clickMain() {
    if (isReleased()) return;
    if (panel().stage() == ledger::GlUpdatePanel::Stage::Selection) {
        const ChequeRunRequest r = request();
        if (const auto refusal = chequeRunRefusal(r)) {
            // `llemail_` is set by clickRunEmail() for one run only. It is cleared on each way out
            // of this method, or the next click on the main button would mail the cheques instead
            // of printing them.
            llemail_ = false;
            return warn(*refusal);
        }
        if (r.payrollNumber.empty()) {
            llemail_ = false;
            // An existing first row means there are files and none was picked; without one the
            // list is empty, and the user is told so.
            note(cboLookup->listRow(0) ? "Choose the payroll file whose cheques to print."
                                       : "No posted payroll file has cheques to print.");
            return;
        }
        // Must be set before clickPrint(): printStep() reads it to decide whether the run goes on
        // to the journal step.
        reprinting_ = r.reprint;
        clickPrint(0);
        llemail_ = false;
        sayReprint();
        // A reprint may have closed the screen during the run, and a cancelled one does not reach
        // the journal step, so both are tested before the controls are switched over.
        if (!isReleased() && panel().stage() == ledger::GlUpdatePanel::Stage::Panel) {
            secondPhase();
            // Each employee's mail is a first-phase run of its own.
            cmdEmail->setEnabled(false);
        }
        return;
    }
    llemail_ = false;
    auto* post = findChild<ccheckbox*>("Check1");
    // "Check1" is cleared when the second phase begins, so nothing is posted until the user ticks
    // it.
    if (!post || !post->isChecked()) return;
    clickPrint(0);
}

void py500frm::clickRunEmail() {
    if (isReleased()) return;
    const std::string address = toStd(txtEmail1->text());
    // Once the journal is listed the cheques exist, so the stored ones are mailed and no new run
    // is started.
    if (panel().stage() == ledger::GlUpdatePanel::Stage::Panel) return mailWhatWentOut(address);
    if (!shell::ui::emailConfirmed(messages(), address)) return;
    // Makes print_report() mail the run instead of printing it; clickMain() clears the flag again.
    llemail_ = true;
    clickMain();
}

// In the journal step the main button is the update's "OK", and the
// question the user answers is about mailing the cheques: the cheques that
// went out are mailed as they went, with the numbers they carry. Running
// the cheque run again would make them anew from the file, which the
// update has not numbered yet; nothing is numbered or entered here, and the
// journal step waits for its own OK.
void py500frm::mailWhatWentOut(const std::string& address) {
    // Nothing is kept to send. An unusable address ends here without the note; otherwise the note
    // tells a direct deposit from a run that made no cheque.
    if (sentRows_.empty()) {
        if (!shell::emailAddressUsable(utf8::trimmed(address))) return;
        note(plan_ && plan_->directDeposit
                 ? QStringLiteral("Nothing was e-mailed: a direct deposit prints no cheque.")
                 : QStringLiteral("Nothing was e-mailed: this run printed no cheque."));
        return;
    }
    if (!shell::ui::emailConfirmed(messages(), address) || !session() || !app()) return;
    // Uses the rows and layout kept from the run; emailRun() then sets `printedWord_`, which the
    // note below repeats.
    emailRun(*session(), sentRows_, sentLayout_);
    if (plan_) note(chequeRunNote(*plan_, printedWord_));
}

// Mails each cheque to its employee as a first phase of its own. Afterwards this button takes the
// part of "OK" in the journal step, so here too the stage decides what a click does.
void py500frm::clickEmployeeEmail() {
    if (isReleased()) return;
    if (panel().stage() != ledger::GlUpdatePanel::Stage::Selection) {
        // The second phase: the button is the update's "OK".
        auto* post = findChild<ccheckbox*>("Check1");
        if (!post || !post->isChecked()) return;
        clickPrint(0);
        return;
    }
    // A typed address must hold an at sign; an empty box is accepted.
    const std::string typed = utf8::trimmed(toStd(txtEmail1->text()));
    if (!typed.empty() && !shell::emailAddressUsable(typed)) return;
    const ChequeRunRequest r = request();
    if (const auto refusal = chequeRunRefusal(r)) return warn(*refusal);
    if (r.payrollNumber.empty()) {
        note(cboLookup->listRow(0) ? "Choose the payroll file whose cheques to e-mail."
                                   : "No posted payroll file has cheques to e-mail.");
        return;
    }
    reprinting_ = r.reprint;
    // Sends printStep() to email_report() for this one run. It is cleared after the call, so the
    // main button prints again.
    emailEach_ = true;
    clickPrint(0);
    emailEach_ = false;
    sayReprint();
    if (!isReleased() && panel().stage() == ledger::GlUpdatePanel::Stage::Panel) {
        secondPhase();
        // The reverse of clickMain(), which disables cmdEmail: after either kind of run only the
        // button that started it can confirm the journal step.
        if (auto* print = findChild<ccommandbutton*>("cmdPrint")) print->setEnabled(false);
        cmdEmail->setText("OK");
    }
}

// A reprint closes the screen as if nothing was listed: the status bar
// keeps what the run did instead.
void py500frm::sayReprint() {
    // The screen is already released here, so the text goes straight to the host's status bar. A
    // cancelled reprint has left `runNote_` empty and shows nothing.
    if (reprinting_ && isReleased() && !runNote_.isEmpty() && context().host)
        context().host->setStatusText(runNote_);
}

// The first phase: makes the plan, then notes a direct deposit, mails each employee or prints the
// run. No value means there is no journal step to follow; the 0 only lets the run go on, as
// updateStep() does not use the number.
std::optional<long long> py500frm::printStep(db::Session& data) {
    // Kept in the member because updateStep() and postedNote() work later on this same plan.
    plan_ = planChequeRun(data, request());
    // Forgets the previous run's cheques, so that mailWhatWentOut() cannot send them as part of
    // this one.
    sentRows_.clear();
    runCancelled_ = false;
    runNote_.clear();
    if (plan_->directDeposit) {
        runNote_ = chequeRunNote(*plan_, "taken");
    } else if (emailEach_) {
        email_report(data, *plan_);
        // A cancelled run leaves the note empty, so no sent or printed result is claimed for it.
        if (!runCancelled_) runNote_ = mailNote_;
    } else {
        print_report(data, *plan_);
        if (!runCancelled_) runNote_ = chequeRunNote(*plan_, printedWord_);
    }
    if (!runNote_.isEmpty()) note(runNote_);
    // A reprint closes the screen: it never updates; a cancelled run lists
    // nothing.
    if (reprinting_ || runCancelled_) return std::nullopt;
    return 0;
}

// Makes the cheques while a progress window is shown. An empty result can mean a cancelled run or
// a plan without cheques; `runCancelled_` tells the two apart.
std::vector<cheques::ChequeRow> py500frm::chequeRows(db::Session& data, ChequeRunPlan& plan) {
    std::vector<cheques::ChequeRow> rows;
    const framework::RunResult made =
        runWithProgress(*this, "Payroll Cheques", [&](framework::RunProgress& progress) {
            try {
                rows = payrollChequeRows(data, plan, toStd(app()->globals().gccompaccessoptions),
                                         data.valueSettings(), &progress);
            } catch (const framework::RunStopped&) {
                // A stop by the user arrives as an exception and becomes a cancelled result here,
                // so it does not travel on into the panel.
                return framework::RunResult{
                    QStringLiteral("Cancelled: no cheque was printed or sent."), true, {}};
            }
            return framework::RunResult{chequeRunNote(plan, "made"), false, {}};
        });
    if (made.cancelled) {
        runCancelled_ = true;
        // Drops the rows handed back by a stopped run, so no part of it is printed or mailed.
        rows.clear();
    }
    return rows;
}

void py500frm::print_report(db::Session& data, ChequeRunPlan& plan) {
    // Set first, so that the ways out below leave a true word for the note.
    printedWord_ = "not printed";
    if (!plan.fileFound || !app()) return;
    const std::vector<cheques::ChequeRow> rows = chequeRows(data, plan);
    if (rows.empty()) return;
    const std::string layout = payrollChequeLayout(data);
    // Kept before the cheques go out, so a later mail from the journal step sends these same rows
    // with the same layout.
    sentRows_ = rows;
    sentLayout_ = layout;
    if (llemail_) {
        emailRun(data, rows, layout);
    } else {
        printedWord_ =
            outputWord(preview, cheques::ui::printChequeSheets(context(), rows, layout, preview,
                                                               {payrollChequePayer(data)}));
    }
}

// Sends the given rows as one file to the typed address. Both the first phase and the journal step
// use it, so it takes rows and layout as arguments and makes no cheques itself.
void py500frm::emailRun(db::Session& data, const std::vector<cheques::ChequeRow>& rows,
                        const std::string& layout) {
    // A folder set on the form comes before the program's own graphics folder.
    const std::filesystem::path graphics = graphicsFolder.isEmpty()
                                               ? framework::programFolder("graphics")
                                               : std::filesystem::path(toStd(graphicsFolder));
    waitmode(true);
    const std::string error =
        mailPayrollChequeRun(data, rows, layout, framework::layoutFolders(context().location),
                             app()->globals(), toStd(txtEmail1->text()), graphics);
    waitmode(false);
    // An empty error text means the mail went out. The word ends up in the run's note on the
    // status bar.
    printedWord_ = error.empty() ? "e-mailed" : "not sent";
    // A PDF file that could not be written is shown as a warning with its own title; other errors
    // appear in a plain message box.
    if (error == kChequeRunPdfNotWritten)
        messages().messageBox(toQt(error), mb::kOk + mb::kExclamation, "Warning");
    else if (!error.empty())
        messages().messageBox(toQt(error), mb::kOk, QString());
}

void py500frm::email_report(db::Session& data, ChequeRunPlan& plan) {
    mailed_ = notMailed_ = 0;
    // A note for nothing mailed, which stands if the method returns before any mail is sent.
    mailNote_ = chequeMailNote(plan, 0, 0);
    if (!plan.fileFound || !app()) return;
    const framework::AppGlobals& g = app()->globals();
    const std::vector<cheques::ChequeRow> rows = chequeRows(data, plan);
    // Tests the flag and not the rows: a run without cheques still goes on and gets its note from
    // the mailing step, while a cancelled one stops here.
    if (runCancelled_) return;
    sentRows_ = rows;
    sentLayout_ = payrollChequeLayout(data);
    const std::filesystem::path graphics = graphicsFolder.isEmpty()
                                               ? framework::programFolder("graphics")
                                               : std::filesystem::path(toStd(graphicsFolder));
    // Filled by reference during the mailing and copied to the members once the progress window is
    // done.
    ChequeMailCounts counts;
    mailNote_ = runWithProgress(*this, "Payroll Cheques by E-Mail", [&](framework::RunProgress& progress) {
        return mailPayrollCheques(data, plan, rows, g, messages(), graphics,
                                  framework::layoutFolders(context().location), progress, counts);
    }).note;
    mailed_ = counts.mailed;
    notMailed_ = counts.notMailed;
}

// Locks the choices the plan was made from, so the screen keeps showing the run that is about to
// be posted. The address box stays open, because the run can still be mailed from here.
void py500frm::secondPhase() {
    cboLookup->setEnabled(false);
    chkElectronicBankDeposits->setEnabled(false);
    chkByPassOption->setEnabled(false);
    typeBox_->setEnabled(false);
    txtChequeNo1->setEnabled(false);
    txtChequeNo2->setEnabled(false);
    // Posting needs a fresh tick, and the focus goes to the exit button, so a stray key press does
    // not confirm the update.
    if (auto* post = findChild<ccheckbox*>("Check1")) post->setChecked(false);
    if (auto* print = findChild<ccommandbutton*>("cmdPrint")) print->setText("OK");
    if (auto* exit = findChild<ccommandbutton*>("cmdExit")) exit->setFocus();
}

// The second phase: enters the run planned by printStep() without reading the screen again. An
// empty list means nothing was refused; a message from the update comes back as the one refusal to
// show.
std::vector<ledger::LedgerMessage> py500frm::updateStep(db::Session& data) {
    if (!plan_ || !app()) return {};
    const framework::AppGlobals& g = app()->globals();
    ChequeUpdateSettings settings;
    settings.companyOptions = toStd(g.gccompaccessoptions);
    settings.country = toStd(g.gccountry.trimmed());
    // Kept for postedNote(), which has to know whether the update really took place.
    updated_ = clear_journal(data, *plan_, settings);
    if (updated_->message.empty()) return {};
    ledger::LedgerMessage refused;
    refused.text = updated_->message;
    refused.icon = mb::kExclamation;
    return {refused};
}

// Words the closing note in three cases: the panel's own text when no update ran, "Nothing
// entered." when it ran without updating, and the cheque run's note when it went through.
QString py500frm::postedNote(const ledger::JournalPostingResult& posted) const {
    if (!updated_ || !plan_) return gl_update_panel::postedNote(posted);
    if (!updated_->updated) return QStringLiteral("Nothing entered.");
    return chequeRunNote(*plan_, "entered");
}

// The key has to match the one in the menu entry below; the constructor uses it as well to look up
// the journal host.
void registerPy500Form(framework::ui::FormRegistry& forms) {
    forms.add<py500frm>("misc/py500");
}

void addPy500Screen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Payroll", .caption = "Payroll Checks Printing", .formClass = "misc/py500"});
}

}  // namespace torq::payroll::ui
