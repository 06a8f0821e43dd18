// The cheque print run's screen: its controls beside the journal panel,
// the two phases and the steps they run.
#include "payables/ui/pa900frm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "payables/etransfer_file.h"
#include "payables/transfer_notice.h"
#include "platform/report/layout_file.h"
#include "platform/value/qt_text.h"
#include "shell/bank_deposit_file.h"
#include "shell/counters.h"
#include "shell/screen_registry.h"
#include "shell/ui/bank_file_step.h"

namespace torq::payables::ui {

namespace {

// The keyed setting that remembers the bank-file name.
constexpr const char* kBankFileKey = "053";
constexpr const char* kNothingPending = "NO CHECKS ARE PENDING TO BE PRINTED";
constexpr const char* kNoStartNumber = "ENTER THE STARTING CHECK NUMBER";
constexpr const char* kStartPastEnd = "THE STARTING CHECK NUMBER IS ABOVE THE ENDING CHECK NUMBER";
constexpr const char* kNoStock =
    "TICK THE CHECK STOCK: CONTINUOUS DOT MATRIX FORMS OR SINGLE SHEET LASER FORMS";

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

// A missing box, a blank one and text that is not a number all read as 0, so 0 cannot tell "not
// entered" from an entered zero. Where that difference matters the callers ask emptyBox first.
long long numberOf(const ctextbox* box) {
    if (!box) return 0;
    const auto v = box->value();
    if (!v || !v->isNumber()) return 0;
    return v->asDecimal().scaled(0);
}

bool emptyBox(const ctextbox* box) {
    return !box || box->text().trimmed().isEmpty();
}

}  // namespace

// Builds the cheque rows in queue order and hands them to the shared cheque printer as continuous
// stock. Only the continuous destination is filled in, and no layout letter is passed, as that
// belongs to the single sheets. The result is the number of rows given, 0 for an empty list;
// printStep does not use it, since it reports the queue bound instead.
long long pa900prg(const framework::ui::FormContext& context, const std::vector<QueueEntry>& rows,
                   const ValueSettings& settings, const report::OutputRequest& output) {
    std::vector<cheques::ChequeRow> cheques;
    for (const QueueEntry& e : rows) cheques.push_back(cheques::chequeRow(e.source(), settings));
    cheques::ui::ChequeDestinations d;
    d.continuous = output;
    cheques::ui::printCheques(context, cheques, cheques::ChequeStock::Continuous, {},
                              cheques::LongStubLines::Cut, settings, d);
    return static_cast<long long>(rows.size());
}

// The host is a member of the privately inherited holder, which stands first in the base list. It
// is therefore built before gl_update_panel receives it and outlives that base on destruction;
// swapping the two bases would hand the panel an unbuilt host.
pa900frm::pa900frm(const framework::ui::FormContext& context, QVariant*)
    : gl_update_panel(context, ledger::journalHost("misc/pa900"), chequeHost) {
    setObjectName("pa900frm");
    // The step is looked up when the host calls, not when the hook is set. One host can so serve
    // both the print run and the bank file, provided step_ is set before clickPrint.
    chequeHost.firstStep = [this](db::Session& data) {
        return step_ == Step::Print ? printStep(data) : fileStep(data);
    };
    // The register update reports through updated_ and the posted note, so the list of ledger
    // messages it gives back is empty.
    chequeHost.update = [this](db::Session& data, long long bound) {
        clearJournalStep(data, bound);
        return std::vector<ledger::LedgerMessage>();
    };
    buildRunControls();
    // The main button runs the run's own first phase before the panel's click.
    takeMainButton([this] { clickMain(); });
}

pa900frm::~pa900frm() = default;

// Adds the run's controls to the layout the panel base has already built. The two number boxes are
// the panel's own, found by object name; either may be absent, which is why the later uses of them
// test for null.
void pa900frm::buildRunControls() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    txtStart_ = findChild<ctextbox*>("txtStart");
    txtEnd_ = findChild<ctextbox*>("txtEnd");
    for (ctextbox* box : {txtStart_, txtEnd_}) {
        if (!box) continue;
        box->setValueType(Type::Numeric, 8, 0);
        // Cuts the connections from the box's editingFinished to this form, so that leaving a
        // number box is judged by the valid hooks set below and not by an earlier handler as well.
        QObject::disconnect(box, &QLineEdit::editingFinished, this, nullptr);
    }
    if (txtStart_) txtStart_->valid = [this](ctextbox&) { return leaveStartNumber(); };
    if (txtEnd_) txtEnd_->valid = [this](ctextbox&) { return leaveEndNumber(); };

    auto* stock = new QGroupBox("Check Journal", this);
    stock->setObjectName("cntStock");
    stockBox_ = stock;
    auto* grid = new QGridLayout(stock);
    chkContinuous_ = new ccheckbox("Continuous DOT MATRIX Forms", stock);
    chkContinuous_->setObjectName("chkContinuous");
    chkLaser_ = new ccheckbox("Single Sheet LASER Forms", stock);
    chkLaser_->setObjectName("chkLaser");
    grid->addWidget(chkContinuous_, 0, 0);
    grid->addWidget(new clabel("For 8 1/2\" x 7\" Pre-Printed Checks", stock), 0, 1);
    grid->addWidget(chkLaser_, 1, 0);
    grid->addWidget(new clabel("For 8 1/2\" x 11\" Pre-Printed Checks", stock), 1, 1);
    chkPending_ = new ccheckbox("Journal of Checks Pending to be Printed", stock);
    chkPending_->setObjectName("chkPending");
    grid->addWidget(chkPending_, 2, 0, 1, 2);
    grid->addWidget(new clabel("Currency", stock), 3, 0);
    cboCurrency_ = new ccombobox(stock);
    cboCurrency_->setObjectName("cboCurrency");
    cboCurrency_->setColumnCount(2);
    grid->addWidget(cboCurrency_, 3, 1);

    chkSelection_ = new ccheckbox("User-Defined Selection of Checks to Print", this);
    chkSelection_->setObjectName("chkSelection");

    auto* bank = new QGroupBox(this);
    bank->setObjectName("cntBankFile");
    auto* bankGrid = new QGridLayout(bank);
    bankGrid->addWidget(new clabel("Bank File Type", bank), 0, 0);
    cboBankType_ = new ccombobox(bank);
    cboBankType_->setObjectName("cboBankType");
    cboBankType_->setColumnCount(2);
    QList<QStringList> types;
    for (const shell::BankFormatEntry& e : shell::bankFormats()) types.push_back({e.code, e.name});
    cboBankType_->setRows(types);
    // No bank file type is picked at the start. eTransfer goes on only when the chosen code has a
    // known format, so the user has to pick one deliberately.
    cboBankType_->setCurrentIndex(-1);
    bankGrid->addWidget(cboBankType_, 0, 1);
    bankGrid->addWidget(new clabel("Filename (TXT file)", bank), 1, 0);
    txtFileName_ = new ctextbox(bank);
    txtFileName_->setObjectName("txtFileName");
    txtFileName_->setValueType(Type::Character, 254);
    bankGrid->addWidget(txtFileName_, 1, 1);
    bankGrid->addWidget(new clabel("Debit No. and/or Cheque Description", bank), 2, 0);
    txtDebit_ = new ctextbox(bank);
    txtDebit_->setObjectName("txtDebit");
    txtDebit_->setValueType(Type::Character, 10);
    bankGrid->addWidget(txtDebit_, 2, 1);
    chkRecreate_ = new ccheckbox("Re-Create Bank File", bank);
    chkRecreate_->setObjectName("chkRecreate");
    bankGrid->addWidget(chkRecreate_, 3, 0);
    cmdETransfer_ = new ccommandbutton("E-Transfer", bank);
    cmdETransfer_->setObjectName("cmdETransfer");
    bankGrid->addWidget(cmdETransfer_, 3, 1);

    // Above the panel's posting box, instruction line and buttons.
    const int at = std::max(0, layout->count() - 3);
    // The insert position is three from the end, so the last three items stay below the new ones.
    // With 7 items the position is 4: the stock box goes in at 4, the selection tick at 5 and the
    // bank box at 6, and the old items 4 to 6 become 7 to 9.
    layout->insertWidget(at, stock);
    layout->insertWidget(at + 1, chkSelection_);
    layout->insertWidget(at + 2, bank);

    // The ticks are wired to clicked, which Qt emits for a user's click but not for setChecked.
    // The handlers can therefore set and clear each other's boxes without setting one another off.
    connect(chkContinuous_, &QCheckBox::clicked, this, [this] { tickStock(1); });
    connect(chkLaser_, &QCheckBox::clicked, this, [this] { tickStock(2); });
    connect(chkPending_, &QCheckBox::clicked, this, [this] { showPendingList(); });
    connect(chkSelection_, &QCheckBox::clicked, this, [this] { userSelection(); });
    connect(cmdETransfer_, &QPushButton::clicked, this, [this] { eTransfer(); });
    connect(txtFileName_, &QLineEdit::editingFinished, this, [this] { leaveFileName(); });
}

// The base must succeed first, as the session is used straight after it. The starting number is
// offered from the company's cheque counter and the ending number is left blank.
bool pa900frm::Init() {
    if (!gl_update_panel::Init()) return false;
    db::Session& data = *session();
    const framework::AppGlobals* g = app() ? &app()->globals() : nullptr;
    const std::string company = g ? toStd(g->gcdealercode) : std::string();
    if (txtEnd_) txtEnd_->setText(QString());
    if (txtStart_) {
        txtStart_->setValue(Value::numeric(Decimal::fromInt(shell::chequeCounter(data, company))));
        txtStart_->setFocus();
    }
    QList<QStringList> currencies;
    for (const auto& [code, name] : runCurrencies(data, company))
        currencies.push_back({toQt(code), toQt(name)});
    cboCurrency_->setRows(currencies);
    cboCurrency_->setValue(g ? g->gccountry.trimmed() : QString());
    // Only the supervisor's box can be ticked. eTransfer asks for the same user again before it
    // acts on the tick.
    chkRecreate_->setEnabled(g && g->gcid.trimmed() == "SUPERVISOR");
    txtFileName_->setText(toQt(shell::rememberedBankFile(data, company, kBankFileKey)));
    // A blank type means no first phase has run yet; secondPhase puts the real one in.
    updateType_ = " ";
    return true;
}

// Reads the controls afresh on each call and keeps no copy, so a step sees what the boxes hold at
// that moment, hidden boxes of the second phase included. A blank number box comes through as 0.
ChequeRunChoice pa900frm::choice() const {
    ChequeRunChoice c;
    if (context().app) c.company = toStd(context().app->globals().gcdealercode);
    c.currency = toStd(cboCurrency_->value().trimmed());
    c.first = numberOf(txtStart_);
    c.last = numberOf(txtEnd_);
    c.debitText = toStd(txtDebit_->text());
    c.recreate = chkRecreate_->isChecked();
    return c;
}

void pa900frm::stop(const std::string& text, const QString& title) {
    context().messageService().messageBox(toQt(text), mb::kOk | mb::kStop, title);
}

// Numbers the pending queue for the current choice. Each warning is shown whether or not the run
// may go on; the result's stopped() alone decides the answer, so a warning by itself need not end
// the run. The callers do nothing further on false.
bool pa900frm::numbering() {
    const NumberingResult r = fillupChequeNumbers(*session(), choice());
    for (const std::string& w : r.warnings) stop(w, "Warning");
    return !r.stopped();
}

// A blank or zero ending number leaves nothing to compare with, so the start passes. With an end
// of 100, a start of 100 passes and 101 gives false.
bool pa900frm::leaveStartNumber() {
    return emptyBox(txtEnd_) || numberOf(txtEnd_) == 0 || numberOf(txtStart_) <= numberOf(txtEnd_);
}

// A blank end passes. With a start of 120, an end of 120 passes and 119 gives false.
bool pa900frm::leaveEndNumber() {
    return emptyBox(txtEnd_) || numberOf(txtEnd_) >= numberOf(txtStart_);
}

// Stores the name as typed, an empty one too, under the same key Init reads, so the next opening
// of the screen offers it again.
void pa900frm::leaveFileName() {
    shell::rememberBankFile(*session(), choice().company, kBankFileKey,
                            toStd(txtFileName_->text()));
}

// Makes the two stock boxes behave as a pair of which one is chosen. The clicked box is ticked
// again explicitly, because a click on a box that was already ticked has just cleared it.
void pa900frm::tickStock(int box) {
    ccheckbox* ticked = box == 1 ? chkContinuous_ : chkLaser_;
    ccheckbox* other = box == 1 ? chkLaser_ : chkContinuous_;
    ticked->setChecked(true);
    other->setChecked(false);
    chkPending_->setChecked(false);
}

// Numbers the queue and previews the pending rows, printing no cheque and leaving the panel's
// stage alone. The stock ticks are cleared first, so after the list the user has to choose a stock
// again before clickMain will print.
void pa900frm::showPendingList() {
    chkContinuous_->setChecked(false);
    chkLaser_->setChecked(false);
    if (numbering()) {
        const std::vector<QueueEntry> rows =
            queueRows(*session(), choice(), QueueStep::PendingList);
        if (!rows.empty()) {
            report::MemoryTable pending;
            // The alias must stay the same as the name given to MemoryData below, which picks this
            // table out of the two passed in.
            pending.alias = "pending";
            pending.columns = {{"pa701", Type::Character, 5, 0},  {"pa702", Type::Character, 10, 0},
                               {"pa703", Type::Date, 8, 0},       {"pa704", Type::Character, 50, 0},
                               {"pa705", Type::Character, 50, 0}, {"pa706", Type::Character, 50, 0},
                               {"pa707", Type::Character, 50, 0}, {"pa708", Type::Numeric, 10, 2},
                               {"pa709", Type::Character, 3, 0},  {"pa713", Type::Character, 8, 0},
                               {"pa716", Type::Character, 60, 0}};
            // The values go in by position, so their order must follow the column list above:
            // supplier to pa701, number to pa702, and so on to memo in pa716. A column added to
            // one list needs its value at the same place in the other.
            for (const QueueEntry& e : rows)
                pending.rows.push_back({Value::character(e.supplier), Value::character(e.number),
                                        Value::date(e.date), Value::character(e.payee),
                                        Value::character(e.address1), Value::character(e.address2),
                                        Value::character(e.address3), Value::numeric(e.amount),
                                        Value::character(e.currency), Value::character(e.bank),
                                        Value::character(e.memo)});
            const framework::AppGlobals* g = app() ? &app()->globals() : nullptr;
            const report::MemoryTable header = cheques::chequeReportHeader(
                cheques::kPendingTitle, g ? toStd(g->gcdealername.trimmed()) : "",
                g ? toStd(g->gcaddress.trimmed()) : "", "");
            report::MemoryData data({pending, header}, "pending");
            const report::Layout layout =
                report::LayoutStore(framework::layoutFolders(context().location))
                    .load(cheques::kPendingListLayout);
            report::runReport(layout, data, pendingOutput);
        } else {
            tell(kNothingPending, chkPending_);
        }
    }
    // The tick works as a push button, so it is cleared on each way through, also when numbering
    // stopped the list.
    chkPending_->setChecked(false);
}

void pa900frm::tell(const char* text, QWidget* focus) {
    context().messageService().messageBox(toQt(text), mb::kOk | mb::kInformation, "Check Printing");
    if (focus) focus->setFocus();
}

// Numbering runs first so that the selection shows the rows with their current cheque numbers.
// This screen is hidden while the selection is open and shown again afterwards; if numbering
// stops, the selection is not opened and only the tick is cleared.
void pa900frm::userSelection() {
    if (numbering()) {
        hide();
        if (openSelection) {
            openSelection(cboCurrency_->value().trimmed());
        } else {
            QVariant currency = cboCurrency_->value().trimmed();
            framework::ui::DoForm(context(), "misc/pa900x", currency);
        }
        show();
    }
    chkSelection_->setChecked(false);
}

// One button drives both phases, told apart by the panel's stage. At Selection it checks the
// entries, numbers the queue, prints and turns the screen over to the second phase; at a later
// stage it posts, if the posting box is ticked.
void pa900frm::clickMain() {
    if (isReleased()) return;
    if (panel().stage() == ledger::GlUpdatePanel::Stage::Selection) {
        // Each way the run cannot start is said, with the focus where it is
        // mended, rather than the button doing nothing.
        if (emptyBox(txtStart_)) return tell(kNoStartNumber, txtStart_);
        // The test is skipped when the end is blank or 0. A start of 500 with an end of 450 is
        // refused, while 500 with 500 goes on and takes in a single number.
        if (numberOf(txtEnd_) != 0 && numberOf(txtStart_) > numberOf(txtEnd_))
            return tell(kStartPastEnd, txtEnd_);
        if (!chkContinuous_->isChecked() && !chkLaser_->isChecked())
            return tell(kNoStock, chkContinuous_);
        if (!numbering()) return;
        // Asked after numbering and with the same step and bound function as printStep, so that an
        // empty run is told here, before clickPrint starts the panel's work.
        if (queueRows(*session(), choice(), QueueStep::Printing, queueBound(*session())).empty())
            return tell(kNothingPending, nullptr);
        // Has to be set before clickPrint, because the host's first-step hook reads it to choose
        // between printing and the bank file.
        step_ = Step::Print;
        clickPrint(0);
        // The step may have ended the form or left the stage unchanged. Only a panel that really
        // moved on is switched over; otherwise the selection controls stay for another try.
        if (!isReleased() && panel().stage() == ledger::GlUpdatePanel::Stage::Panel)
            secondPhase("OK", "CHEQUES");
        return;
    }
    auto* post = findChild<ccheckbox*>("Check1");
    // secondPhase clears this box, so the update needs a tick made after the cheques were printed
    // or the file was written. Without it the click does nothing.
    if (!post || !post->isChecked()) return;
    clickPrint(0);
}

// The bank-file counterpart of clickMain's first phase. It acts only at the Selection stage and
// returns without a message when no known bank file type is chosen.
void pa900frm::eTransfer() {
    if (isReleased() || panel().stage() != ledger::GlUpdatePanel::Stage::Selection) return;
    if (!shell::bankFormat(toStd(cboBankType_->value()))) return;
    // Re-creation is the supervisor's, whatever enabled the box.
    if (chkRecreate_->isChecked() && (!app() || app()->globals().gcid.trimmed() != "SUPERVISOR"))
        return;
    // Re-creating a file leaves the numbering alone; a new file numbers the queue first and stops
    // if that stops.
    if (!chkRecreate_->isChecked() && !numbering()) return;
    step_ = Step::BankFile;
    clickPrint(0);
    if (!isReleased() && panel().stage() == ledger::GlUpdatePanel::Stage::Panel)
        secondPhase("Update", "E-TRANSFER");
}

// Turns the screen from choosing to posting: the stock, selection and number controls go, the main
// button takes the new caption, and E-Transfer is disabled. The bank-file box stays visible.
// `type` is kept for clearJournalStep, which compares it with the exact text "E-TRANSFER".
void pa900frm::secondPhase(const char* caption, const char* type) {
    stockBox_->hide();
    chkSelection_->hide();
    for (ctextbox* box : {txtStart_, txtEnd_})
        if (box) box->hide();
    for (clabel* label : findChildren<clabel*>()) {
        // The two number labels are recognised by their caption text, so a reworded caption in the
        // panel must be changed here too, or that label stays on screen without its box.
        const QString t = label->text();
        if (label->objectName() == "lblDate" || t == "Starting Check No:" || t == "Ending Check No:")
            label->hide();
    }
    if (auto* post = findChild<ccheckbox*>("Check1")) post->setChecked(false);
    if (auto* print = findChild<ccommandbutton*>("cmdPrint")) print->setText(caption);
    cmdETransfer_->setEnabled(false);
    updateType_ = type;
    adjustSize();
}

std::optional<long long> pa900frm::printStep(db::Session& data) {
    const ChequeRunChoice c = choice();
    // The bound is read before the rows, and the same value both limits the rows printed and is
    // returned to the host. Reading it again later could give a limit that does not match what was
    // printed.
    rowCount_ = queueBound(data);
    const std::vector<QueueEntry> rows = queueRows(data, c, QueueStep::Printing, rowCount_);
    const ValueSettings settings = data.valueSettings();
    if (chkLaser_->isChecked()) {
        std::vector<cheques::ChequeRow> cheques;
        for (const QueueEntry& e : rows)
            cheques.push_back(cheques::chequeRow(e.source(), settings));
        cheques::ui::printCheques(context(), cheques, cheques::ChequeStock::SingleSheet,
                                  chequeLayoutLetter(data), cheques::LongStubLines::Cut, settings,
                                  destinations);
    } else {
        pa900prg(context(), rows, settings, destinations.continuous);
    }
    // A print run has no list of file rows; dropping an older one keeps it from being taken for
    // this run's.
    fileRows_.reset();
    return rowCount_;
}

// Returns no value on each way the file is not made: no known type, a cancelled dialog, a refused
// replacement or a failed write. Otherwise it returns the bound that came with the file.
std::optional<long long> pa900frm::fileStep(db::Session& data) {
    const ChequeRunChoice c = choice();
    const auto format = shell::bankFormat(toStd(cboBankType_->value()));
    if (!format) return std::nullopt;
    const QString suggested = txtFileName_->text().trimmed();
    QString chosen;
    if (chooseBankFile) {
        chosen = chooseBankFile(suggested);
    } else {
        // The dialog's own overwrite question is turned off because mayReplaceBankFile asks it
        // below; the user would otherwise be asked twice.
        chosen = QFileDialog::getSaveFileName(this, "Bank File", suggested, "Text files (*.txt)",
                                              nullptr, QFileDialog::DontConfirmOverwrite);
    }
    chosen = chosen.trimmed();
    if (chosen.isEmpty()) return std::nullopt;
    const std::filesystem::path path = toStd(chosen);
    if (!shell::ui::mayReplaceBankFile(context().messageService(), path)) return std::nullopt;
    // The name is shown and remembered before the file is written, so it is kept for another try
    // even when the write step fails.
    txtFileName_->setText(chosen);
    shell::rememberBankFile(data, c.company, kBankFileKey, toStd(chosen));

    // Filled inside the callback once the originator is known. The callback gives back only the
    // file itself, while the bound and the row numbers are kept here for the update.
    TransferFile file;
    if (!shell::ui::writeBankFileStep(context().messageService(), data, c.company,
                                      shell::OriginatorBlock::Payables, path,
                                      [&](const shell::BankOriginator& originator) {
                                          file = transferFile(data, c, *format, originator,
                                                              Date::today());
                                          return file.file;
                                      }))
        return std::nullopt;
    rowCount_ = file.bound;
    fileRows_ = file.rows;
    return file.bound;
}

void pa900frm::clearJournalStep(db::Session& data, long long bound) {
    JournalUpdate u;
    u.choice = choice();
    // The Re-Create tick may still be set in the second phase, and choice() would carry it along;
    // the update is run without it.
    u.choice.recreate = false;
    u.kind = updateType_ == "E-TRANSFER" ? UpdateKind::Transfers : UpdateKind::Cheques;
    u.bound = bound;
    // Transfers are cleared by the rows that went into the file, not by the bound alone. If no
    // file rows were kept, the list is empty.
    if (u.kind == UpdateKind::Transfers) u.rows = fileRows_.value_or(std::vector<long long>{});
    const JournalUpdateResult r = clearJournal(data, u);
    updated_ = r;
    updatedKind_ = u.kind;
    // The notices go out after the register update and only for the transfers it reports. The
    // result is stored before that, so the posted note can use it.
    sendNotices(r.transfers);
}

// A count of 0 or below gives the nothing-to-post text for either kind. Transfers with 3 taken
// give "Transfer run posted: 3 transfers entered."; the singular is used for exactly 1.
QString chequeRunPostedText(UpdateKind kind, int taken) {
    if (taken <= 0) return QStringLiteral("Nothing to post.");
    const bool cheques = kind == UpdateKind::Cheques;
    return QString("%1 run posted: %2 %3 entered.")
        .arg(cheques ? "Cheque" : "Transfer")
        .arg(taken)
        .arg(cheques ? (taken == 1 ? "cheque" : "cheques")
                     : (taken == 1 ? "transfer" : "transfers"));
}

QString pa900frm::postedNote(const ledger::JournalPostingResult& posted) const {
    // Until an update has run there is no count to tell, and the panel's own note stands.
    if (!updated_) return gl_update_panel::postedNote(posted);
    const QString entered = chequeRunPostedText(updatedKind_, updated_->taken);
    // The notices' run said what it sent; the posting's word, which comes
    // after it, keeps it.
    return noticesNote_.isEmpty() ? entered : entered + " " + noticesNote_;
}

// Does nothing for an empty list, which lets clearJournalStep call it after each update without
// asking the kind. The mailing runs under a progress window, and its closing note is kept for
// postedNote.
void pa900frm::sendNotices(const std::vector<EnteredTransfer>& transfers) {
    if (transfers.empty() || !app()) return;
    const framework::AppGlobals& g = app()->globals();
    const NoticeSender sender =
        noticeSenderOf(g, session()->valueSettings(), std::filesystem::path(toStd(graphicsFolder)));
    noticesNote_ = framework::ui::runWithProgress(
                       *this, "E-Transfer Notices by E-Mail",
                       [&](framework::RunProgress& progress) {
                           return mailTransferNotices(transfers, sender, g, messages(), progress);
                       })
                       .note;
}

void registerChequeRunForms(framework::ui::FormRegistry& forms) {
    forms.add<pa900frm>("misc/pa900");
    // userSelection opens misc/pa900x by name, so the link between the two forms is declared here;
    // the selection form itself is added by registerChequeSelectionForm.
    forms.opens("misc/pa900", {"misc/pa900x"});
}

void addChequeRunScreens(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Check Printing", 0, "MISC/PA900", shell::MenuFamily::Both, {}, {}});
}

}  // namespace torq::payables::ui
