// The journal entry setup: the year and period, the batch box with its
// modify and delete choices, and the way to the general transaction entry.
#include "ledger/ui/gl100.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/batch_lines.h"
#include "ledger/delete_gl_batch.h"
#include "ledger/exception_listing.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_record.h"
#include "ledger/not_in_balance_listing.h"
#include "ledger/period_checks.h"
#include "ledger/reprint_batchno.h"
#include "ledger/reprint_journal.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/screen_registry.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::coptiongroup;
using framework::ui::cspinner;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

// Position 28 of the permission string: modify and delete posted batches.
constexpr int kChangeBatchRight = 28;

// Lets the user choose a fiscal year, a period and perhaps a batch, then prints a listing, deletes
// a batch or opens the journal entry. The constructor builds and connects the controls, and Init
// fills them from the company's records and the user's rights. The ways of choosing exclude each
// other: the handlers for the batch, the range and the unbalanced listing clear one another's
// boxes. ok() then tests them in a fixed order. State holds the choices, and its year text also
// switches the two year listings on and off.
struct YearOption {
    const char* name;
    const char* caption;
    FiscalYear year;
    const char* text;  // the year text of the unbalanced-batch listings
};

// The order matters: option n of the radio group is entry n - 1 here. The empty text of Future
// Year turns the two year listings off.
constexpr YearOption kOptions[] = {
    {"opt_cyr", "Current Year", FiscalYear::Current, "CURRENT YEAR"},
    {"opt_lyr", "Previous Year", FiscalYear::Previous, "PREVIOUS YEAR x1"},
    {"opt_fyr", "Future Year", FiscalYear::Future, ""},
    {"Option1", "2x Years", FiscalYear::SecondBack, "PREVIOUS YEAR x2"},
    {"Option2", "3x Years", FiscalYear::ThirdBack, "PREVIOUS YEAR x3"},
};

// Accepts exactly six ASCII digits: "001234" passes, "1234" and "12a456" do not. Leading zeros
// count, because the batch number is handled as text.
bool sixDigits(const QString& text) {
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

struct gl100::State {
    // Null until Init finds an application. It points at the live globals, so a later change to
    // the user's rights is seen.
    const framework::AppGlobals* live = nullptr;
    // Opened from "G/L Journal Listings": OK prints a listing or says what
    // to tick, and opens no entry.
    bool listings = false;
    // Counts from 1 like the radio group. year() indexes the table with option - 1 unchecked, so
    // chooseYear has to refuse numbers outside 1 to 5.
    int option = 1;
    // Empty means the year listings are not available, either for the year chosen or because a
    // batch or a range was given.
    QString yearText = "CURRENT YEAR";
    std::optional<shell::FiscalCalendar> calendar;

    coptiongroup* years = nullptr;
    cspinner* period = nullptr;
    clabel* periodLabel = nullptr;
    clabel* selectPeriod = nullptr;
    clabel* heading = nullptr;
    ccheckbox* notInBalance = nullptr;
    ccombobox* notInBalanceYear = nullptr;
    ccheckbox* verify = nullptr;
    ccheckbox* editOptions = nullptr;
    ccheckbox* rangeOptions = nullptr;
    QWidget* journalBox = nullptr;
    ctextbox* firstBatch = nullptr;
    ctextbox* lastBatch = nullptr;
    ccheckbox* wholePeriod = nullptr;
    QWidget* batchBox = nullptr;
    ctextbox* batch = nullptr;
    ccheckbox* modify = nullptr;
    ccheckbox* remove = nullptr;
    ccommandbutton* okButton = nullptr;
    ccommandbutton* exitButton = nullptr;
    // Set while code moves the spinner, so that its signal does not start another changePeriod.
    bool changingPeriod = false;

    const framework::AppGlobals& globals() const {
        // Stands in before Init and without an application, so callers can read blank globals and
        // need no null test.
        static const framework::AppGlobals none;
        return live ? *live : none;
    }
    FiscalYear year() const { return kOptions[option - 1].year; }
    std::string code() const { return std::string(fiscalYearCode(year())); }
    // The spinner's value is a double but shows no decimals, so the cast loses nothing.
    int chosenPeriod() const { return static_cast<int>(period->value()); }
};

gl100::gl100(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), d_(std::make_unique<State>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    State& d = *d_;
    // Without an argument, or with another text, the screen works as the journal entry setup.
    d.listings = argument && argument->toString() == kListingsArgument;
    setWindowTitle("Journal Entry Setup");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Control Panel", this));
    d.heading = new clabel(d.listings ? "Journal Listings" : "Journal Entry", this);
    d.heading->setObjectName("lblHeading");
    layout->addWidget(d.heading);

    d.years = new coptiongroup(this);
    d.years->setObjectName("optiongroup1");
    d.years->setTitle("Fiscal: Year");
    // Added in table order, which is what makes the group's value usable as the option number.
    for (const YearOption& o : kOptions) d.years->addButton(o.caption)->setObjectName(o.name);
    // Set before the signals are connected, so chooseYear does not run while the rest of the
    // screen is still unbuilt.
    d.years->setValue(1);
    layout->addWidget(d.years);

    auto* periodRow = new QGridLayout;
    d.selectPeriod = new clabel("Select Period:", this);
    d.period = new cspinner(this);
    d.period->setObjectName("spn_period");
    d.period->setDecimals(0);
    d.period->setRange(1, 12);
    d.periodLabel = new clabel(QString(), this);
    d.periodLabel->setObjectName("lbl_period");
    periodRow->addWidget(d.selectPeriod, 0, 0);
    periodRow->addWidget(d.period, 0, 1);
    periodRow->addWidget(d.periodLabel, 0, 2);
    layout->addLayout(periodRow);

    d.notInBalance = new ccheckbox("List of Journal Entry(s) NOT in Balance", this);
    d.notInBalance->setObjectName("chkNOTinBalance");
    layout->addWidget(d.notInBalance);
    d.notInBalanceYear = new ccombobox(this);
    d.notInBalanceYear->setObjectName("cmbNOTinBalance");
    d.notInBalanceYear->setAccessibleName("Year of the entries NOT in balance");
    // Shows the year that goes with the listing and is never enabled here; the year is chosen with
    // the radio buttons.
    d.notInBalanceYear->setEnabled(false);
    layout->addWidget(d.notInBalanceYear);
    d.verify = new ccheckbox("General Ledger BATCH Exception Listing", this);
    d.verify->setObjectName("chkVerify");
    layout->addWidget(d.verify);

    d.editOptions = new ccheckbox("Batch Reprint and/or Update/Delete Option", this);
    d.editOptions->setObjectName("chkEditOptions");
    layout->addWidget(d.editOptions);

    d.rangeOptions = new ccheckbox("Multiple Journal Entry Reprint Option", this);
    d.rangeOptions->setObjectName("chkRePrintOptions");
    layout->addWidget(d.rangeOptions);

    d.batchBox = new QGroupBox(" Batch Number Reprint ", this);
    d.batchBox->setObjectName("cntBatch");
    auto* batchLayout = new QGridLayout(d.batchBox);
    d.batch = new ctextbox(d.batchBox);
    d.batch->setObjectName("txtBatch");
    d.batch->setAccessibleName("Batch number");
    d.batch->setMaxLength(6);
    d.modify = new ccheckbox("MODIFY BATCH", d.batchBox);
    d.modify->setObjectName("chkModify");
    d.remove = new ccheckbox("DELETE BATCH", d.batchBox);
    d.remove->setObjectName("chkDelete");
    batchLayout->addWidget(d.batch, 0, 0);
    batchLayout->addWidget(d.modify, 1, 0);
    batchLayout->addWidget(d.remove, 2, 0);
    d.batchBox->hide();
    layout->addWidget(d.batchBox);

    d.journalBox = new QGroupBox(" Multiple Journal Entry Reprint ", this);
    d.journalBox->setObjectName("cntJournal");
    auto* journalLayout = new QGridLayout(d.journalBox);
    d.firstBatch = new ctextbox(d.journalBox);
    d.firstBatch->setObjectName("txtBatch1");
    d.firstBatch->setMaxLength(6);
    d.lastBatch = new ctextbox(d.journalBox);
    d.lastBatch->setObjectName("txtBatch2");
    d.lastBatch->setMaxLength(6);
    d.wholePeriod = new ccheckbox("Period", d.journalBox);
    d.wholePeriod->setObjectName("chkPeriod");
    journalLayout->addWidget(d.firstBatch, 0, 0);
    journalLayout->addWidget(new clabel("-", d.journalBox), 0, 1);
    journalLayout->addWidget(d.lastBatch, 0, 2);
    journalLayout->addWidget(d.wholePeriod, 1, 0);
    d.journalBox->hide();
    layout->addWidget(d.journalBox);

    auto* instruction =
        new clabel("Change the appropriate boxes for the items you wish to execute", this);
    instruction->setEnabled(false);
    layout->addWidget(instruction);
    auto* buttons = new QGridLayout;
    d.okButton = new ccommandbutton("OK", this);
    d.okButton->setObjectName("cmd_OK");
    d.exitButton = new ccommandbutton("Exit", this);
    d.exitButton->setObjectName("cmd_Exit");
    buttons->addWidget(d.okButton, 0, 0);
    buttons->addWidget(d.exitButton, 0, 1);
    layout->addLayout(buttons);

    // Connected once all the controls exist, because the handlers reach across the whole screen.
    connect(d.years, &coptiongroup::valueChanged, this, &gl100::chooseYear);
    connect(d.period, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!d_->changingPeriod) changePeriod(static_cast<int>(value));
    });
    connect(d.editOptions, &QCheckBox::toggled, this, [this](bool on) {
        if (on) enterBatchMode();
    });
    connect(d.notInBalance, &QCheckBox::toggled, this, &gl100::tickNotInBalance);
    // Listens to clicked, not toggled, because clickVerify unticks the box itself and would
    // otherwise be called again by its own change.
    connect(d.verify, &QCheckBox::clicked, this, [this] { clickVerify(); });
    connect(d.rangeOptions, &QCheckBox::toggled, this, [this](bool on) {
        if (on) enterRangeMode();
    });
    connect(d.firstBatch, &QLineEdit::editingFinished, this, &gl100::leaveFirstBound);
    connect(d.lastBatch, &QLineEdit::editingFinished, this, &gl100::leaveLastBound);
    connect(d.wholePeriod, &QCheckBox::toggled, this, [this](bool on) {
        if (on) clearForRange();
    });
    connect(d.batch, &QLineEdit::editingFinished, this, &gl100::leaveBatch);
    connect(d.modify, &QCheckBox::toggled, this, &gl100::tickModify);
    connect(d.remove, &QCheckBox::toggled, this, &gl100::tickDelete);
    connect(d.okButton, &QPushButton::clicked, this, &gl100::ok);
    connect(d.exitButton, &QPushButton::clicked, this, [this] { release(); });
}

gl100::~gl100() = default;

// Returns false without a session or the company's integration record; the second case tells the
// user why. The calendar has to be read before calc_gl_period at the end, which takes the period's
// label from it.
bool gl100::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* db = session();
    if (!db) return false;
    db->setDeleted(true);
    if (app()) d.live = &app()->globals();
    setWindowTitle(d.globals().gcdealername.trimmed());
    const auto record = readIntegrationRecord(*db, toStd(d.globals().gcdealercode));
    if (!record) {
        showMessage(integrationOffMessage());
        return false;
    }
    d.calendar = shell::FiscalCalendar::ofCompany(*db);
    // A stored period outside 1 to 12 falls back to 1, so 0 and 13 both start the screen on period
    // 1.
    const int start =
        record->currentPeriod >= 1 && record->currentPeriod <= 12 ? record->currentPeriod : 1;
    // The guard holds the label back here; calc_gl_period sets it once when everything is ready.
    d.changingPeriod = true;
    d.period->setValue(start);
    d.changingPeriod = false;
    // Options 4 and 5 are the years two and three back. chooseYear tests the buttons' enabled
    // state, so disabling them also blocks a choice made from code.
    const bool supervisor = d.globals().gcid.trimmed() == "SUPERVISOR";
    d.years->button(4)->setEnabled(supervisor);
    d.years->button(5)->setEnabled(supervisor);
    const bool changes = changesPermitted();
    d.modify->setEnabled(changes);
    d.remove->setEnabled(changes);
    calc_gl_period();
    return true;
}

bool gl100::changesPermitted() const {
    return d_->globals().userMay(kChangeBatchRight);
}

// Refreshes what depends on the year and period. It also puts back the year text that clearing the
// unbalanced listing had emptied, so changing the year or period makes the year listings available
// again, except for Future Year.
void gl100::calc_gl_period() {
    State& d = *d_;
    d.periodLabel->setCaption(d.calendar ? d.calendar->label(d.code(), d.chosenPeriod())
                                         : QString());
    setYearText(kOptions[d.option - 1].text);
}

// Keeps the stored text, the one-line combo box and the two listing boxes in step. Setting the
// text elsewhere would leave a listing enabled for a year it has no text for.
void gl100::setYearText(const QString& text) {
    State& d = *d_;
    d.yearText = text;
    d.notInBalanceYear->clear();
    d.notInBalanceYear->addItem(text);
    d.notInBalance->setEnabled(!text.isEmpty());
    d.verify->setEnabled(!text.isEmpty());
}

QString gl100::periodLabel() const {
    return d_->periodLabel->text();
}

QString gl100::yearText() const {
    return d_->yearText;
}

// Reached from the radio group and callable directly. A number outside the table or a disabled
// year is ignored, leaving the earlier choice in force.
void gl100::chooseYear(int option) {
    if (option < 1 || option > static_cast<int>(std::size(kOptions))) return;
    if (!d_->years->button(option)->isEnabled()) return;
    d_->option = option;
    // The option is stored first, so if this raises the group's signal, the nested call finds the
    // same option and ends.
    if (d_->years->value() != option) d_->years->setValue(option);
    calc_gl_period();
}

// Callable directly as well as from the spinner. The spinner limits the value to 1 to 12, and
// chosenPeriod reads it back from there.
void gl100::changePeriod(int period) {
    State& d = *d_;
    d.changingPeriod = true;
    d.period->setValue(period);
    d.changingPeriod = false;
    calc_gl_period();
}

void gl100::enterBatchMode() {
    leaveStart();
    d_->batchBox->show();
}

void gl100::enterRangeMode() {
    leaveStart();
    d_->journalBox->show();
}

// Shared by the batch and the range mode. Both option boxes disappear whichever was ticked, so the
// user cannot go on to the other mode. The period spinner stays, since it still counts in both.
void gl100::leaveStart() {
    State& d = *d_;
    // One way only: the year chosen before stays in force, hidden.
    d.rangeOptions->hide();
    d.rangeOptions->setEnabled(false);
    d.years->hide();
    d.notInBalance->hide();
    d.notInBalanceYear->hide();
    d.verify->hide();
    d.editOptions->hide();
    d.editOptions->setEnabled(false);
    d.heading->setCaption("Journal Entry Reprint Options");
    d.selectPeriod->setCaption("Period:");
}

// An empty box changes nothing, and a text that is not six digits is erased without a message. A
// valid number drops the range and the unbalanced listing, as ok() would otherwise take those
// first.
void gl100::leaveBatch() {
    State& d = *d_;
    const QString text = d.batch->text();
    if (text.isEmpty()) return;
    if (!sixDigits(text)) {
        d.batch->setText(QString());
        return;
    }
    clearRange();
    clearUnbalancedListing();
}

// Emptying the text disables both year listings until calc_gl_period runs again. The option is
// left alone, so year() still gives the chosen year.
void gl100::clearUnbalancedListing() {
    d_->notInBalance->setChecked(false);
    setYearText(QString());
}

// Setting text from code does not raise editingFinished, and the period box's handler ignores
// unticking, so this sets off no further clearing.
void gl100::clearRange() {
    State& d = *d_;
    d.firstBatch->setText(QString());
    d.lastBatch->setText(QString());
    d.wholePeriod->setChecked(false);
}

// Drops everything that competes with a range: the batch, its two change boxes and the unbalanced
// listing.
void gl100::clearForRange() {
    State& d = *d_;
    d.batch->setText(QString());
    d.modify->setChecked(false);
    d.remove->setChecked(false);
    clearUnbalancedListing();
}

void gl100::leaveFirstBound() {
    State& d = *d_;
    if (d.firstBatch->text().isEmpty()) return;
    clearForRange();
    // Raises the last number when it is below the first: 000300 to 000250 becomes 000300 to
    // 000300. An empty last number sorts lowest, so typing the first alone selects that one batch.
    // The comparison is on text, which equals numeric order for six-digit numbers.
    if (d.firstBatch->text() > d.lastBatch->text()) d.lastBatch->setText(d.firstBatch->text());
}

void gl100::leaveLastBound() {
    State& d = *d_;
    if (d.lastBatch->text().isEmpty()) return;
    clearForRange();
    // The mirror case lowers the first number: 000200 to 000100 becomes 000100 to 000100. An empty
    // first number stays empty, as no text sorts below it.
    if (d.lastBatch->text() < d.firstBatch->text()) d.firstBatch->setText(d.lastBatch->text());
}

void gl100::tickModify(bool on) {
    if (!on) return;
    // Unticking the other box raises its toggled signal with false, which tickDelete ignores, so
    // the two handlers do not call each other in a circle. The batch number is kept, as the change
    // applies to it.
    d_->remove->setChecked(false);
    clearRange();
    clearUnbalancedListing();
}

void gl100::tickDelete(bool on) {
    if (!on) return;
    d_->modify->setChecked(false);
    clearRange();
    clearUnbalancedListing();
}

void gl100::tickNotInBalance(bool on) {
    State& d = *d_;
    if (!on) return;
    // The boxes are cleared one by one here because clearForRange would also untick the listing
    // just chosen.
    clearRange();
    d.batch->setText(QString());
    d.modify->setChecked(false);
    d.remove->setChecked(false);
}

// Works like a button: the box is unticked at once and the search is offered without waiting for
// OK. Either answer closes the screen, while an empty year text leaves it open.
void gl100::clickVerify() {
    State& d = *d_;
    d.verify->setChecked(false);
    if (d.yearText.isEmpty()) return;
    const bool yes =
        messages().messageBox(
            "DO YOU WISH TO SEARCH FOR ALL JOURNAL ENTRYs WHERE "
            "DEBITs<>CREDITs?\n  (SYSTEM WILL ANALYSE ALL BATCH(s) IN FISCAL "
            "YEAR)  ",
            mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning") == mb::kAnswerYes;
    if (yes) {
        db::Session& db = *session();
        buildExceptionListing(
            db, listingCompany(), d.year(), d.chosenPeriod(),
            [this](const std::string& text) { messages().notice(toQt(text), 1000); });
        previewListing(context(), db, "gl300x", "detail1");
    }
    release();
}

ListingCompany gl100::listingCompany() const {
    const framework::AppGlobals& g = d_->globals();
    // The order is code, name, address; the code goes in untrimmed.
    return {toStd(g.gcdealercode), toStd(g.gcdealername.trimmed()), toStd(g.gcaddress.trimmed())};
}

// Tests the choices in a fixed order: the unbalanced listing, then the range, then the batch.
// Without a batch a new entry is opened. With one, it is reprinted, or changed if Modify or Delete
// is ticked.
void gl100::ok() {
    State& d = *d_;
    db::Session& db = *session();
    // Repeats the check made on leaving the box, so from here on the batch is either empty or six
    // digits.
    leaveBatch();
    const int period = d.chosenPeriod();
    // Used further down for a new entry alone, so listings and reprints of a closed period still
    // go through.
    const bool closed = isPeriodClosed(db, d.year(), period);
    if (d.notInBalance->isChecked()) {
        // Choosing Future Year after ticking the box leaves it ticked with an empty text; OK then
        // does nothing.
        if (d.yearText.isEmpty()) return;
        buildNotInBalanceListing(db, listingCompany(), d.year(), period);
        // With nothing to preview a message is kept through keepNote, because the screen closes
        // right after. The reprint of one batch uses note instead, as the screen stays open there.
        if (!previewListing(context(), db, "gl100b", "detail1"))
            keepNote(
                QStringLiteral("Every journal entry of period %1 is in balance: nothing to list.")
                    .arg(period));
        release();
        return;
    }
    // One bound or the Period tick is enough to take this branch.
    if (!d.firstBatch->text().isEmpty() || !d.lastBatch->text().isEmpty() ||
        d.wholePeriod->isChecked()) {
        reprint_journal(db, listingCompany(), d.year(),
                        {period, toStd(d.firstBatch->text()), toStd(d.lastBatch->text()),
                         d.wholePeriod->isChecked()});
        if (!previewListing(context(), db, "gl100a", "detail1"))
            keepNote(
                QStringLiteral("No journal entry of the batches or the period chosen: "
                               "nothing to list."));
        release();
        return;
    }
    const QString batch = d.batch->text();
    const bool change = d.modify->isChecked() || d.remove->isChecked();
    if (batch.isEmpty()) {
        // Modify or Delete without a batch number has nothing to work on, so the screen closes.
        if (change) {
            release();
            return;
        }
        if (d.listings) {
            // From the listings' entry nothing opens a new batch: say what to give.
            messages().messageBox(listingWanted(), mb::kOk + mb::kInformation, "Journal Listings");
            return;
        }
        if (closed) {
            showMessage(periodClosedMessage(period));
            return;
        }
        // Two parameters, the year code and the period, stand for a new batch; modifyOrDelete
        // passes four.
        openEntry({toQt(d.code()), period});
        return;
    }
    if (!change) {
        reprint_batchno(db, listingCompany(), d.year(), period, toStd(batch));
        if (!previewListing(context(), db, "gl100", "tmp_listing"))
            note(
                QStringLiteral("Batch %1 has no journal line in period %2 of this year: nothing to "
                               "list.")
                    .arg(batch)
                    .arg(period));
        return;
    }
    modifyOrDelete(batch);
}

// Changes a posted batch after a series of checks: the user's right, the refusals, whether it was
// found, then a question. A refusal or a No keeps the screen open, and a batch that is not found
// closes it.
void gl100::modifyOrDelete(const QString& batch) {
    State& d = *d_;
    db::Session& db = *session();
    // The right may have been taken away since the screen opened.
    if (!changesPermitted()) return;
    const std::string company = toStd(d.globals().gcdealercode);
    const int period = d.chosenPeriod();
    // The batch may turn up in another year than the one chosen, so search.year is compared with
    // d.year() below.
    const BatchSearch search = searchBatch(db, company, d.year(), period, toStd(batch));
    const std::vector<LedgerMessage> refusals = batchRefusals(db, d.year(), period, search);
    if (!refusals.empty()) {
        // All the reasons are shown, not just the first, so the user can deal with them together.
        for (const LedgerMessage& message : refusals) showMessage(message);
        return;
    }
    if (!search.found) {
        release();
        return;
    }
    if (d.modify->isChecked()) {
        // At most one question is asked. The period is compared just when the year agrees, so a
        // batch of last year modified under the current year gets the year question alone.
        if (search.year != d.year()) {
            if (!ask("FISCAL YEAR OF BATCH DOES NOT MATCH SELECTED FISCAL YEAR.\nARE YOU SURE YOU "
                     "WANT TO MODIFY BATCH TO DIFFERENT FISCAL YEAR?",
                     "Warning"))
                return;
        } else if (!search.whollyInPeriod) {
            if (!ask("FISCAL PERIOD OF BATCH DOES NOT MATCH SELECTED FISCAL PERIOD.\nARE YOU SURE "
                     "YOU WANT TO MODIFY BATCH TO DIFFERENT FISCAL PERIOD?",
                     "Warning"))
                return;
        }
        // The first two values say where the batch is to go, the last two its number and the year
        // it was found in. The years differ when the user agreed to move it.
        openEntry({toQt(d.code()), period, batch, toQt(std::string(fiscalYearCode(search.year)))});
        return;
    }
    // Deleting always needs a Yes; a batch found in another year merely gets a longer question.
    if (search.year != d.year()) {
        if (!ask("FISCAL YEAR OF BATCH DOES NOT MATCH SELECTED FISCAL YEAR.\nARE YOU SURE YOU WANT "
                 "TO DELETE?",
                 "Update Warning"))
            return;
    } else if (!ask("ARE YOU SURE YOU WANT TO DELETE?", "Update Warning")) {
        return;
    }
    PostingContext context;
    context.company = company;
    context.userId = toStd(d.globals().gcid.trimmed());
    context.dealerType = toStd(d.globals().gcdealertype);
    // Without the record the retained earnings account keeps the value PostingContext starts with.
    if (const auto record = readIntegrationRecord(db, company))
        context.retainedEarnings = record->retainedEarnings;
    const DeletionResult result = delete_gl_batch(db, context, d.year(), period, toStd(batch));
    // Messages from the deletion are shown and leave the screen open; no messages means it can
    // close.
    if (!result.messages.empty()) {
        for (const LedgerMessage& message : result.messages) showMessage(message);
        return;
    }
    release();
}

QString gl100::listingWanted() const {
    const State& d = *d_;
    // Tests isHidden, not isVisible: it reports whether the box itself was hidden, even while the
    // window is not on screen.
    if (!d.batchBox->isHidden())
        return QStringLiteral(
            "Type the number of the batch to reprint in Batch number, then "
            "press OK.");
    if (!d.journalBox->isHidden())
        return QStringLiteral(
            "Type the first and the last batch number to reprint, or tick "
            "Period for the whole period, then press OK.");
    return QStringLiteral(
        "Tick the listing to print, then press OK:\n"
        "- List of Journal Entry(s) NOT in Balance\n"
        "- General Ledger BATCH Exception Listing\n"
        "- Batch Reprint and/or Update/Delete Option, for one batch\n"
        "- Multiple Journal Entry Reprint Option, for a range of batches or a whole period");
}

// The parameter list goes to the entry form as one argument, and this screen closes after the
// call.
void gl100::openEntry(const QVariantList& parameters) {
    QVariant argument = parameters;
    framework::ui::DoForm(context(), "misc/gl110", argument);
    release();
}

void gl100::showMessage(const LedgerMessage& message) {
    // A message marked halvex has its own form; the others get a plain box with OK and the
    // message's icon.
    if (message.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(message.text), message.icon,
                                          toQt(message.title));
        return;
    }
    messages().messageBox(toQt(message.text), mb::kOk + message.icon, toQt(message.title));
}

bool gl100::ask(const QString& question, const QString& title) {
    // No is the default button, so a stray Enter never confirms a change.
    return messages().messageBox(question, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 title) == mb::kAnswerYes;
}

// Registers the screen, and for the entry form two example arguments. They must keep the shape
// openEntry sends: two values for a new batch, four for an existing one.
void registerGl100Form(framework::ui::FormRegistry& registry) {
    registry.add<gl100>("misc/gl100");
    // OK opens the journal entry on a new batch of the year and period
    // chosen, or to modify a batch (its number, and the year it is in); the
    // bank reconciliation opens it so on a changed item's batch too.
    registry.opening(
        "misc/gl110", "misc/gl100: a new batch, current year, period 1",
        QVariant(QVariantList{toQt(std::string(fiscalYearCode(FiscalYear::Current))), 1}));
    registry.opening("misc/gl110",
                     {"misc/gl100, misc/gl200: a batch of the current year",
                      [](const framework::ui::FormContext& c) -> std::optional<QVariant> {
                          const FiscalYear year = FiscalYear::Current;
                          // Takes the batch from the first row in the journal's own order:
                          // texts[0] is the batch number and texts[1] the period, as in the field
                          // list.
                          const auto row = framework::ui::firstRow(
                              c, journalTable(year), journalOrder(year),
                              {journalField(year, 8), journalField(year, 2)});
                          // An empty journal has no batch to offer, so no argument is given.
                          if (!row) return std::nullopt;
                          const QString code = toQt(std::string(fiscalYearCode(year)));
                          // Text that is not a number reads as 0 and becomes period 1; 13 becomes
                          // 12.
                          const int period = std::clamp(row->texts[1].toInt(), 1, 12);
                          return QVariantList{code, period, row->texts[0], code};
                      }});
}

// Both entries open the same form. The second passes kListingsArgument, which the constructor
// compares with its argument to switch to listings.
void registerGl100Screen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "General \\<Transaction Entry", 0, "misc/gl100"});
    // The same screen prints the listings of the posted journal lines.
    screens.add({"Accounting", "G/L Journal \\<Listings", 0, "misc/gl100", shell::MenuFamily::Both,
                 kListingsArgument});
}

}  // namespace torq::ledger::ui
