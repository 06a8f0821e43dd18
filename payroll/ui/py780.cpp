// The register update screen: the registered files, the period and year,
// and the run.
#include "payroll/ui/py780.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "ledger/integration_record.h"
#include "payroll/payroll_register_update.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/period_end_layout.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Any code other than the three known ones counts as "earlier", so the sentence always has a word
// for the year.
const char* yearWord(std::string_view code) {
    if (code == "CY") return "current";
    if (code == "LY") return "previous";
    if (code == "FY") return "future";
    return "earlier";
}

// "period 12 (DEC'26) of the previous fiscal year 2026", or without the
// company's calendar "period 12 of the previous fiscal year".
QString periodText(const std::optional<shell::FiscalCalendar>& calendar, std::string_view code,
                   int period) {
    if (!calendar) return QString("period %1 of the %2 fiscal year").arg(period).arg(yearWord(code));
    // Each arg call fills the lowest marker still open, so the calls must stay in the order of %1
    // to %4. A code for which the calendar has no year prints 0.
    return QString("period %1 (%2) of the %3 fiscal year %4")
        .arg(period)
        .arg(calendar->label(code, period))
        .arg(yearWord(code))
        .arg(calendar->yearOf(code).value_or(0));
}

}  // namespace

py780frm::py780frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py780frm");
    setWindowTitle("Update Payroll Register");
    Grid1 = registerFileGrid(this, "Payroll files of the registers");
    // The highlighted row chooses the register.
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblPeriod = new clabel("Period:", this);
    lblPeriod->setObjectName("lblPeriod");
    spn_period = new cspinner(this);
    spn_period->setObjectName("spn_period");
    // The spinner holds a floating-point value. No decimals keeps it at whole periods, which the
    // casts to int in showPosting and post_payroll_register rely on.
    spn_period->setDecimals(0);
    spn_period->setRange(1, 12);
    lblPeriod->setBuddy(spn_period);
    lblYear = new clabel("General Ledger UPDATE for Current or Previous Fiscal Year", this);
    lblYear->setObjectName("lblYear");
    lblPosting = new clabel(QString(), this);
    lblPosting->setObjectName("lblPosting");
    lblPosting->setWordWrap(true);
    chkPreviousYear = new ccheckbox("PREVIOUS FISCAL YEAR", this);
    chkPreviousYear->setObjectName("chkPreviousYear");
    chkFutureYear = new ccheckbox("FUTURE FISCAL YEAR", this);
    chkFutureYear->setObjectName("chkFutureYear");
    cmdUpdate = new ccommandbutton("Update", this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    // Keeps Enter in the period box from pressing a button, above all "Update".
    for (ccommandbutton* b : {cmdUpdate, cmdCancel, cmdExit}) b->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Grid1);
    auto* choice = new QGridLayout;
    choice->addWidget(lblPeriod, 0, 0);
    choice->addWidget(spn_period, 0, 1);
    choice->addWidget(lblYear, 1, 0, 1, 3);
    choice->addWidget(chkPreviousYear, 2, 0, 1, 2);
    choice->addWidget(chkFutureYear, 2, 2);
    choice->addWidget(lblPosting, 3, 0, 1, 4);
    choice->setColumnStretch(3, 1);
    l->addLayout(choice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setTabOrder(Grid1, spn_period);
    setTabOrder(spn_period, chkPreviousYear);
    setTabOrder(chkPreviousYear, chkFutureYear);
    setTabOrder(chkFutureYear, cmdUpdate);
    setTabOrder(cmdUpdate, cmdCancel);
    setTabOrder(cmdCancel, cmdExit);

    // Unticking the other box fires its own handler with on false, which unticks nothing, so the
    // two handlers do not chase each other. Both boxes may be off, which means the current year.
    connect(chkPreviousYear, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkFutureYear->setChecked(false);
        showPosting();
    });
    connect(chkFutureYear, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkPreviousYear->setChecked(false);
        showPosting();
    });
    // setValue emits this too when the number changes, so showPosting can run during Init before
    // the calendar is read. It then gives the short text without label and year.
    connect(spn_period, &QDoubleSpinBox::valueChanged, this, [this] { showPosting(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { post_payroll_register(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool py780frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Update Payroll Register"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = std::string(utf8::trim(g.gcdealercode.toStdString()));
    const std::optional<ledger::IntegrationRecord> integration =
        ledger::readIntegrationRecord(*session(), company_);
    const int current = integration ? integration->currentPeriod : 1;
    // A period outside the range becomes 1. Without the test the spinner would clamp it instead,
    // and a stored 13 would come up as 12.
    spn_period->setValue(current >= 1 && current <= 12 ? current : 1);
    rows_ = showRegisterFiles(*Grid1, *session(), g, FileSelection::Registered);
    Grid1->setreadonly(true);
    // Highlights the first file so that Update has a register to work on. An empty list has no row
    // 0 and is left without a highlight.
    if (Grid1->listRow(0)) Grid1->selectRow(0);
    calendar_ = shell::FiscalCalendar::ofCompany(*session());
    // Connected after the list is filled, because Qt gives a view a new selection model whenever
    // its model is set and this connection belongs to the present one.
    if (Grid1->selectionModel())
        connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { showPosting(); });
    // Needed even though the spinner and the highlight call showPosting too: setting the period to
    // the 1 it already holds emits nothing, and the calendar was read only after that.
    showPosting();
    return true;
}

// The handlers keep the two boxes from being ticked together, so the order of the tests does not
// matter. With neither ticked the answer is the current year.
ledger::FiscalYear py780frm::chosenYear() const {
    return chkFutureYear->isChecked()     ? ledger::FiscalYear::Future
           : chkPreviousYear->isChecked() ? ledger::FiscalYear::Previous
                                          : ledger::FiscalYear::Current;
}

// The period is the company's current one unless the clerk chooses
// another: the screen says where the posting goes and, when the pay of the
// highlighted register ends in another period, which one that is.
void py780frm::showPosting() {
    if (!lblPosting) return;
    const std::string_view code = ledger::fiscalYearCode(chosenYear());
    const int period = int(spn_period->value());
    QString text = "The posting goes to " + periodText(calendar_, code, period) + ".";
    if (const ListRow* row = Grid1->currentListRow(); row && session()) {
        const Date ends = row->values[RegisterFileRows::kPayEnding].asDate();
        ValueSettings dates;
        dates.century = true;
        dates.dateFormat = session()->settings().dateFormat;
        const QString endText = toQt(dtoc(ends, dates));
        // Without a calendar this stays empty and neither sentence about the pay's end is added.
        const auto falls = calendar_ ? calendar_->periodOf(ends) : std::nullopt;
        // Year and period must both match for the note to stay away. With period 5 of the current
        // year chosen, pay ending in period 4, or in period 5 of the previous year, adds the
        // sentence.
        if (falls && (falls->yearCode.toStdString() != code || falls->period != period))
            text += QString(" The pay ends %1, in %2.")
                        .arg(endText, periodText(calendar_, falls->yearCode.toStdString(),
                                                 falls->period));
        else if (!falls && calendar_ && !ends.isEmpty())
            text += QString(" The pay ends %1, outside the fiscal years kept.").arg(endText);
    }
    lblPosting->setCaption(text);
}

// Period and year are read once, so the values tested for refusal are the ones posted. A refusal
// returns with the screen open; an empty list, an answer other than Yes and a finished run close
// it.
void py780frm::post_payroll_register() {
    const framework::AppGlobals& g = app()->globals();
    const int period = int(spn_period->value());
    const ledger::FiscalYear year = chosenYear();
    // Tested before the question, so the user is not asked to confirm a posting that the period or
    // the ledger setup rules out.
    if (const auto stop = registerUpdateRefusal(*session(), company_, period, year)) {
        showMessage(*this, *stop);
        return;
    }
    if (!Grid1->listRow(0)) {
        note("No payroll register to update.");
        release();
        return;
    }
    const ListRow* chosen = Grid1->currentListRow();
    if (!chosen) return;
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes) {
        note("Nothing was posted.");
        release();
        return;
    }
    RegisterUpdateRun run;
    run.company = company_;
    run.userId = g.gcid.toStdString();
    run.companyOptions = g.gccompaccessoptions.toStdString();
    // Register number, deposit date and pay ending are all taken from the highlighted row, so
    // together they describe one register.
    run.registerNumber = chosen->values[RegisterFileRows::kRegister].asString();
    run.deposit = chosen->values[RegisterFileRows::kDeposit].asDate();
    run.payEnding = chosen->values[RegisterFileRows::kPayEnding].asDate();
    run.period = period;
    run.year = year;
    // Trimmed for the messages only; the run keeps the register number as the row holds it.
    const QString reg = toQt(std::string(utf8::trimRight(run.registerNumber)));
    // The qualifier is needed: inside this class the bare name would find the member function of
    // the same name.
    const RegisterUpdateResult r = payroll::post_payroll_register(*session(), run);
    // The outcomes are tested in order: accounts without a name, other messages, nothing left to
    // post, posted. The first two return with the screen open, so the user can correct the data
    // and try again.
    if (!r.unnamedAccounts.empty()) {
        const ledger::LedgerMessage offer = payrollAccountsOffer(r.unnamedAccounts);
        if (messages().messageBox(toQt(offer.text), mb::kYesNo + offer.icon + mb::kDefaultSecond,
                                  toQt(offer.title)) == mb::kAnswerYes) {
            // Only the first of the accounts is handed to the other screen. The update is not
            // resumed afterwards; the user has to press Update again.
            QVariant field = toQt(r.unnamedAccounts.front());
            DoForm(context(), "misc/py210", field);
        }
        note(QString("Payroll register %1 not updated: nothing was written.").arg(reg));
        return;
    }
    // Shows every message before stopping, so the user learns all the reasons in one attempt.
    for (const ledger::LedgerMessage& m : r.messages) showMessage(*this, m);
    if (!r.messages.empty()) {
        note(QString("Payroll register %1 not updated: nothing was written.").arg(reg));
        return;
    }
    if (!r.posted) {
        note(QString("Payroll register %1 had nothing left to update.").arg(reg));
    } else {
        // The last arg call takes both batch names at once and fills %4 and %5 in one step, so a
        // percent sign in the first name is not taken for a marker.
        note(QString("Payroll register %1 updated: %2 file(s), %3 line(s) posted; G/L batches "
                     "%4 and %5.")
                 .arg(reg)
                 .arg(r.files)
                 .arg(r.lines)
                 .arg(toQt(r.registerBatch), toQt(r.paymentBatch)));
    }
    release();
}

void registerPy780Form(FormRegistry& registry) {
    registry.add<py780frm>("misc/py780");
}

}  // namespace torq::payroll::ui
