// The adjustment form both adjustment screens are: its boxes, the journal
// box, the leaving button's roles, the panels, the Save's outcome and the
// journal's Print.
#include "ledger/ui/adjustment_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <utility>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_host.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/ui/entry_panel.h"
#include "ledger/ui/open_item_screen.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Read-only stops typing, not values set from code, so the entry can still fill the box. The box
// is handed back so the call can wrap a maker.
ctextbox* shown(ctextbox* box) {
    box->setReadOnly(true);
    return box;
}

// What Print does, its tip while it may be pressed.
QString printTip(const char* party) {
    // The plural is made by adding "s" to the party, so "customer" reads "all customers"; a party
    // word that needs another plural would not fit here.
    return QStringLiteral(
               "Prints the adjustments and discounts journal of all %1s from the date From to "
               "the date To, then offers to post what it lists that is not yet posted.")
        .arg(QLatin1String(party));
}

// Runs `clicked` when the button it watches is pressed while greyed, which
// the button itself ignores.
class ClickWhileGreyed : public QObject {
  public:
    // The button is the filter's QObject parent and deletes it with itself, so the caller keeps no
    // pointer and must not delete it.
    ClickWhileGreyed(QWidget* button, std::function<void()> clicked)
        : QObject(button), button_(button), clicked_(std::move(clicked)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a press on the disabled button is taken; an enabled one falls through with false,
        // so the button handles it and its clicked signal runs as usual.
        if (watched == button_ && event->type() == QEvent::MouseButtonPress &&
            !button_->isEnabled()) {
            clicked_();
            return true;
        }
        return false;
    }

  private:
    QWidget* button_;
    std::function<void()> clicked_;
};

}  // namespace

AdjustmentForm::AdjustmentForm(const FormContext& context, QVariant* argument, Behaviour behaviour)
    : cbaseform(context), behaviour_(behaviour) {
    setModalForm(true);
    // The argument is copied, so it need not outlive this call. A null pointer leaves argument_ an
    // invalid QVariant, which givenParty reads as no party.
    if (argument) argument_ = *argument;
}

// Defined here because the header only forward-declares PanelUi and GlUpdatePanel, and unique_ptr
// needs the complete types to delete them. Members go in reverse order of declaration, so both
// panels are destroyed before the panelUi_ they were built on; keep that order in the class.
AdjustmentForm::~AdjustmentForm() = default;

void AdjustmentForm::makeInvoiceBoxes(QWidget* entry) {
    txtInvoice = shown(characterBox(entry, "txtInvoice", 7));
    txtType = shown(characterBox(entry, "txtType", 3));
    txtBalance = shown(amountBox(entry, "txtBalance"));
    txtInvDate = shown(dateBox(entry, "txtInvDate"));
    txtInvCurrency = shown(characterBox(entry, "txtInvCurrency", 3));
}

void AdjustmentForm::layInvoiceBoxes(QGridLayout* grid, int row, const char* numberCaption,
                                     const char* dateCaption, const char* currencyCaption) {
    // The captions take the grid's own widget as parent, so the grid has to be installed on a
    // widget by now; otherwise they start without one.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(new clabel(numberCaption, parent), row, 0);
    grid->addWidget(txtInvoice, row, 1);
    grid->addWidget(new clabel("Type", parent), row, 2);
    grid->addWidget(txtType, row, 3);
    grid->addWidget(new clabel("Balance", parent), row, 4);
    grid->addWidget(txtBalance, row, 5);
    grid->addWidget(new clabel(dateCaption, parent), row + 1, 0);
    grid->addWidget(txtInvDate, row + 1, 1);
    grid->addWidget(new clabel(currencyCaption, parent), row + 1, 2);
    grid->addWidget(txtInvCurrency, row + 1, 3);
}

void AdjustmentForm::layAdjustmentBoxes(QGridLayout* grid, int row, int glSpan) {
    QWidget* parent = grid->parentWidget();
    grid->addWidget(new clabel("Date", parent), row, 0);
    grid->addWidget(txtDate, row, 1);
    grid->addWidget(spnDate, row, 2);
    grid->addWidget(new clabel("Amount", parent), row, 4);
    grid->addWidget(txtAmount, row, 5);
    grid->addWidget(new clabel("Currency", parent), row + 1, 0);
    // Columns 1 and 2 put the combo under the date and its spinner. "Remarks" then starts at
    // column 3 and its box covers 4 and 5, below the amount's caption and box. With row 2, the
    // three lines fall on rows 2, 3 and 4.
    grid->addWidget(cmbCurrency, row + 1, 1, 1, 2);
    grid->addWidget(new clabel("Remarks", parent), row + 1, 3);
    grid->addWidget(txtRemark, row + 1, 4, 1, 2);
    grid->addWidget(new clabel("G/L Code", parent), row + 2, 0);
    grid->addWidget(cmbBank, row + 2, 1, 1, glSpan);
}

// Fills the fields that the template enteredAdjustment passes by reference, so the header needs no
// knowledge of the boxes. It uses panel_ untested: openPanels must have run first. No value is
// checked here.
void AdjustmentForm::readEntry(std::string& invoice, Date& date, Decimal& amount,
                               std::string& currency, std::string& remark, std::string& glCode,
                               int& period, bool& previousYear) const {
    invoice = utf8::trimmed(toStd(txtInvoice->text()));
    date = boxDate(txtDate);
    amount = boxDecimal(txtAmount);
    currency = comboCode(cmbCurrency);
    remark = utf8::trimmed(toStd(txtRemark->text()));
    glCode = toStd(cmbBank->value());
    // The period and the year come from the panel, not from the boxes on the screen, so a change
    // in those boxes counts only once the panel has taken it.
    period = panel_->period();
    previousYear = panel_->previousYear();
}

void AdjustmentForm::makeAdjustmentBoxes(QWidget* entry, int remarkWidth) {
    txtDate = dateBox(entry, "txtDate");
    spnDate = dateSpinner(
        entry, txtDate, [this] { pickDate(); }, [this](int v) { spinDate(v); });
    txtAmount = amountBox(entry, "txtAmount");
    // txtBalance is passed by its present value, so makeInvoiceBoxes must have run before this
    // method. The user is looked up when a check runs, and is empty without an application. The
    // messages go through panelUi_, which exists only after openPanels.
    checkAdjustmentBoxes(
        txtDate, txtAmount, txtBalance,
        [this] { return toStd(app() ? app()->globals().gcid : ""); },
        [this](const LedgerMessage& m) { showMessage(m); });
    cmbCurrency = named(new QComboBox(entry), "cmbCurrency");
    txtRemark = characterBox(entry, "txtRemark", remarkWidth);
    cmbBank = named(new ccombobox(entry), "cmbBank");
    cmbBank->boundColumn = 2;
    cmdSave = named(new ccommandbutton("SAVE\nENTRY", entry), "cmdSave");
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
}

QGroupBox* AdjustmentForm::makeJournalBox() {
    auto* box = new QGroupBox("General Ledger Update on:", this);
    spn_period = named(new QSpinBox(box), "spn_period");
    // QSpinBox clamps what it is given to this range: a period of 0 would show as 1, one of 13 as
    // 12.
    spn_period->setRange(1, 12);
    lbl_period = named(new clabel("", box), "lbl_period");
    chkPreviousYear = named(new ccheckbox("PREVIOUS FISCAL YEAR", box), "chkPreviousYear");
    // Without the setting chkFutureYear stays null, and it is passed on as null to
    // connectPeriodBoxes and showPeriod; test it before any direct use.
    if (behaviour_.futureYear)
        chkFutureYear = named(new ccheckbox("FUTURE FISCAL YEAR", box), "chkFutureYear");
    txtStart = dateBox(box, "txtStart");
    txtEnd = dateBox(box, "txtEnd");
    // The box calls these when it is left, and false keeps the focus in it. Both accept while
    // journal_ is still null, so the boxes can exist before openPanels.
    txtStart->valid = [this](ctextbox&) { return leaveStart(); };
    txtEnd->valid = [this](ctextbox&) { return leaveEnd(); };
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtStart, txtEnd, spn_period, chkPreviousYear})
        notAnEdit(w);
    cmdPrint = named(new ccommandbutton("Print", box), "cmdPrint");
    cmdPrint->setToolTip(printTip(behaviour_.party));
    // A click on the greyed button says again why it is greyed: the status
    // bar may have said something else since.
    cmdPrint->installEventFilter(new ClickWhileGreyed(cmdPrint, [this] {
        // printHeld_ is written by holdPrint alone. If the button were disabled in some other way,
        // it would be empty and the click would say nothing.
        if (!printHeld_.isEmpty()) note(printHeld_);
    }));
    auto* l = new QGridLayout(box);
    l->addWidget(new clabel("Period:", box), 0, 0);
    l->addWidget(spn_period, 0, 1);
    l->addWidget(lbl_period, 0, 2);
    // Rows are counted because the future year's box is optional. With it, From, To and Print fall
    // on rows 3, 4 and 5; without it, on 2, 3 and 4.
    int r = 1;
    l->addWidget(chkPreviousYear, r++, 0, 1, 3);
    if (chkFutureYear) l->addWidget(chkFutureYear, r++, 0, 1, 3);
    l->addWidget(new clabel("From:", box), r, 0);
    l->addWidget(txtStart, r++, 1, 1, 2);
    l->addWidget(new clabel("To:", box), r, 0);
    l->addWidget(txtEnd, r++, 1, 1, 2);
    l->addWidget(cmdPrint, r, 0);
    auto* captions = new QVBoxLayout;
    captions->addWidget(new clabel(behaviour_.journalCaption, box));
    captions->addWidget(new clabel("and Discounts Journal", box));
    l->addLayout(captions, r++, 1, 1, 2);
    // r is now the empty row below Print; giving it the stretch sends spare height there and keeps
    // the rows above together.
    l->setRowStretch(r, 1);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
    // The panel is handed over as a lookup, not a pointer: panel_ is still null here, since
    // openPanels needs spn_period and so runs after this box is made.
    connectPeriodBoxes(this, {spn_period, chkPreviousYear, chkFutureYear, lbl_period},
                       [this] { return panel_.get(); });
    return box;
}

void AdjustmentForm::addTransferMethod(QGridLayout* layout, int row, int span, const char* party) {
    QWidget* parent = layout->parentWidget();
    for (const std::string& line : {std::string("Method for Transfer"),
                                    "After selecting " + std::string(party) + " for TRANSFER",
                                    std::string("'double-click' the invoice that requires to"),
                                    std::string("be transferred.")})
        layout->addWidget(new clabel(toQt(line), parent), row++, 0, 1, span);
}

bool AdjustmentForm::transferConfirmed() {
    // The default button is the second, No, so a hasty Enter does not start a transfer. Any answer
    // other than Yes counts as a refusal.
    return messages().messageBox("ARE YOU SURE YOU WANT TO CONTINUE WITH [INVOICE] TRANSFER?",
                                 mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

QHBoxLayout* AdjustmentForm::makeLeavingButtons() {
    cmdAdd = named(new ccommandbutton("Add", this), "cmdAdd");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (ccommandbutton* b : {cmdAdd, cmdExit}) {
        // In a dialog, Qt lets Enter press an auto-default button; turning that off keeps Enter in
        // a box from adding or leaving.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    return buttons;
}

bool AdjustmentForm::openAdjustmentSession() {
    framework::capplication* application = app();
    db::Session* data = session();
    // Nothing has been changed when this fails. A failing Init below, by contrast, leaves the
    // century setting applied and company_ unset.
    if (!application || !data) return false;
    // Years show with four digits.
    data->setCentury(true);
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    company_ = utf8::trimmed(toStd(application->globals().gcdealercode));
    return true;
}

void AdjustmentForm::readCompany(std::string& code, std::string& userId, std::string& dealerType,
                                 std::string& vehicleInventory) const {
    // app() is not tested, and the code comes from company_, so openAdjustmentSession must have
    // succeeded before adjustmentCompany is called.
    const framework::AppGlobals& g = app()->globals();
    code = company_;
    userId = utf8::trimmed(toStd(g.gcid));
    dealerType = toStd(g.gcdealertype);
    vehicleInventory = toStd(g.gcvehicleinventory);
}

void AdjustmentForm::showNothingChosen() {
    clear_fields();
    // Set after clear_fields, so it replaces any role that the screen's own clearing gave the
    // button. lcfilter is not emptied here; the "Exit" branch of cmdExitClick does that.
    exitState_ = "Close";
    cmdAdd->setEnabled(true);
    holdPrint(false);
}

std::string AdjustmentForm::givenParty() const {
    // Only a text argument names a party. A number is not converted, so an argument of 12 gives an
    // empty party, not "12".
    return argument_.typeId() == QMetaType::QString ? utf8::trimmed(toStd(argument_.toString()))
                                                    : "";
}

std::string AdjustmentForm::pickParty(const char* form, const char* mode) {
    std::string picked;
    // The picker runs inside stepAside and writes to the local `picked`, so the work has to be
    // finished when stepAside returns.
    stepAside([&] {
        QVariant argument = QString(mode);
        picked = utf8::trimmed(toStd(DoForm(context(), form, argument).toString()));
    });
    // "EXIT" is the picker's result for leaving without a choice and becomes an empty party.
    // Trimming came first, so "EXIT" with blanks round it counts too.
    return picked == "EXIT" ? std::string() : picked;
}

void AdjustmentForm::openPanels(JournalHost& entry, CountingJournalHost& journal,
                                const char* entryProgram, const char* journalProgram) {
    // Made first, because the journal's question and both panels use it. The hosts are passed by
    // reference and remain the caller's.
    panelUi_ = std::make_unique<FormPanelUi>(*this);
    journal.setAsk([this](const LedgerMessage& m) { return panelUi_->ask(m); });
    const PanelCompany company = panelCompany(context());
    panel_ = std::make_unique<GlUpdatePanel>(*session(), journalHost(entryProgram), entry,
                                             *panelUi_, company);
    journal_ = std::make_unique<GlUpdatePanel>(*session(), journalHost(journalProgram), journal,
                                               *panelUi_, company);
    {
        // makeJournalBox has already connected the spinner, so without the blocker setting the
        // period would run its handler as if the user had changed it. calc_gl_period then
        // refreshes the display once.
        const QSignalBlocker quiet(spn_period);
        spn_period->setValue(panel_->period());
    }
    calc_gl_period();
}

void AdjustmentForm::showMessage(const LedgerMessage& m) {
    panelUi_->show(m);
}

// --- the entry ------------------------------------------------------------------------------

AdjustmentEntryBoxes AdjustmentForm::entryBoxes() {
    // The values are matched to AdjustmentEntryBoxes by position. The first eight are all ctextbox
    // pointers, so two swapped ones would still compile and fill the wrong boxes. The last is the
    // address of olddatevalue_, so the shared routines and spinDate work on the same spinner
    // value.
    return {txtInvoice, txtType, txtBalance,  txtInvDate, txtInvCurrency, txtDate,       txtAmount,
            txtRemark,  spnDate, cmbCurrency, cmbBank,    cmdSave,        &olddatevalue_};
}

void AdjustmentForm::holdPrint(bool held) {
    cmdPrint->setEnabled(!held);
    // arg() replaces every %1, so "supplier" gives "all suppliers", "a supplier" and "the
    // supplier's" from one argument.
    const QString why =
        held ? QStringLiteral(
                   "The journal is printed for all %1s, so Print waits while a %1 is "
                   "chosen: press Cancel until the %1's boxes are empty, then Print.")
                   .arg(QLatin1String(behaviour_.party))
             : QString();
    cmdPrint->setToolTip(held ? why : printTip(behaviour_.party));
    // The party does not change, so the text differs only between held and not held. Holding Print
    // a second time stops here and does not overwrite what the status bar has said since.
    if (why == printHeld_) return;
    printHeld_ = why;
    setStatusHint(why);
}

void AdjustmentForm::setEntryEnabled(bool enabled) {
    enableAdjustmentEntry(entryBoxes(), enabled);
}

void AdjustmentForm::openEntryOn(const AdjustedInvoice& invoice) {
    // Watching stops while the boxes are filled, so the invoice's own values do not count as
    // typing, and starts again once they are in place.
    stopWatchingEdits();
    openAdjustmentEntry(entryBoxes(), invoice);
    holdPrint(true);
    // This makes entryOpen() true: the leaving button now asks before it drops the entry.
    exitState_ = "Cancel";
    watchEdits();
}

bool AdjustmentForm::mayCancelEntry() {
    return mayDropEdits("Discard this adjustment?");
}

bool AdjustmentForm::QueryUnload() {
    return mayDropEdits();
}

void AdjustmentForm::pickDate() {
    pickEntryDate(context(), windowTitle(), txtDate);
}

void AdjustmentForm::spinDate(int value) {
    // olddatevalue_ goes by reference and takes the new value. From 0 to 1 the date moves a day on
    // and 1 is kept; back to 0 it moves a day back.
    stepEntryDate(txtDate, value, olddatevalue_);
}

void AdjustmentForm::warn(const char* what) {
    messages().messageBox(QString::fromUtf8(what), mb::kOk + mb::kStop, "Warning");
}

// True means only that nothing was thrown, not that the adjustment was stored; showSaved learns
// that from the result's `saved`. The false of savedThroughPanel comes from its catch.
bool AdjustmentForm::saveEntry() {
    panel_->setUpdateJournal(false);
    panel_->saveEntry();
    return true;
}

void AdjustmentForm::showSaved(const AdjustmentSaveResult& result, const std::string& number) {
    for (const LedgerMessage& m : result.messages) showMessage(m);
    // A refused save stops after its messages, with the boxes and the button's role untouched, so
    // the user can correct the entry and save again.
    if (!result.saved) return;
    SavedDocument said;
    said.what = "Adjustment";
    said.number = number;
    // A save always tries its posting: one it could not make says so.
    said.postingRan = true;
    said.posted = result.posted;
    said.batchNumber = result.batchNumber;
    said.journalLines = result.journalLines;
    said.noJournalLines = result.noJournalLines;
    said.closed = result.closed ? 1 : 0;
    note(toQt(savedDocumentText(said)));
    clear_fields();
    refreshlist();
}

// --- the states ------------------------------------------------------------------------------

void AdjustmentForm::cmdExitClick() {
    // One press undoes one stage. This branch does not set exitState_, so the button's next role
    // is left to the screen's clear_fields. A user who keeps the edits changes nothing.
    if (exitState_ == "Cancel") {
        if (!mayCancelEntry()) return;
        clear_fields();
        return;
    }
    if (exitState_ == "Exit") {
        clear_fields();
        clearform();
        // clear_fields and clearform have run while lcfilter still held the party; partyDropped is
        // the first hook here to see it empty.
        lcfilter.clear();
        partyDropped();
        cmdAdd->setEnabled(true);
        holdPrint(false);
        cmdSave->setEnabled(false);
        // Set last, so a role given by clear_fields does not survive; the next press then reaches
        // release().
        exitState_ = "Close";
        return;
    }
    release();
}

void AdjustmentForm::calc_gl_period() {
    showPeriod({spn_period, chkPreviousYear, chkFutureYear, lbl_period}, panel_.get());
}

// --- the journal -------------------------------------------------------------------------------

bool AdjustmentForm::leaveStart() {
    return !journal_ || leaveJournalDate(*journal_, txtStart, txtEnd, true);
}

bool AdjustmentForm::leaveEnd() {
    if (!journal_) return true;
    if (!leaveJournalDate(*journal_, txtStart, txtEnd, false)) return false;
    // leaveJournalDate has just given the journal both dates, so its start and end match the
    // boxes. With emptyEndRefused, a From of 1 March and an empty To is refused, while two empty
    // boxes pass.
    if (!behaviour_.emptyEndRefused || journal_->start().isEmpty() || !journal_->end().isEmpty())
        return true;
    txtEnd->setValue(Value::date(Date()));
    return false;
}

void AdjustmentForm::cmdPrintClick() {
    // With a party chosen but no entry open ("Exit"), printOnlyClosed returns here and the other
    // setting goes on. An open entry stops both, without a message.
    if (!journal_ || (behaviour_.printOnlyClosed ? exitState_ != "Close" : entryOpen())) return;
    // A From or To that is no date, or that its test refuses, holds the
    // print back as leaving the box does.
    if (!runAdjustmentsJournal(*journal_, *panel_, txtStart, txtEnd,
                               [this](const auto& work) { stepAside(work); }))
        return;
    // An empty listing is tested before the posting, so "Nothing posted." is said only when
    // something was listed.
    if (behaviour_.noteJournal) {
        const auto& posted = journal_->lastPosting();
        // Said again as the screen closes.
        note(toQt(journal_->nothingListed() ? "Nothing to list"
                  : posted                  ? postedJournalText(*posted)
                                            : "Nothing posted."));
    }
    // The screen closes after a journal that ran, posted or not; refused dates returned earlier
    // and left it open.
    release();
}

}  // namespace torq::ledger::ui
