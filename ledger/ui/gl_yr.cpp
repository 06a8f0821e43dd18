// The year-end screen: the rollover, the check list and the supervisor's reversal.
#include "ledger/ui/gl_yr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/gl_yr.h"
#include "ledger/table_access.h"
#include "ledger/ui/gl_mth.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
namespace mb = framework::mb;

namespace {

// Widths in pixels. The 120 between them make room for the second column, which holds the Reverse
// button and its legend.
constexpr int kNarrow = 380;
constexpr int kWide = 500;

}  // namespace

// Both members are set in Init. The pointer stays null for a user who is not the supervisor, so
// test it before any use outside the supervisor branch.
struct frm_YrEnd::State {
    bool supervisor = false;
    ccommandbutton* reverse = nullptr;
};

// The argument is ignored. Only window properties are set here; the controls wait for Init, which
// can still refuse the screen.
frm_YrEnd::frm_YrEnd(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context), d_(std::make_unique<State>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle("Year-End Procedure");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
frm_YrEnd::~frm_YrEnd() = default;

// Returns false before any control is made when the base refuses or there is no session. The click
// handlers dereference session() without a test and rely on this check.
bool frm_YrEnd::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* db = session();
    if (!db) return false;
    d.supervisor = detail::isSupervisor(periodEndContext(*this).userId);

    auto* outer = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    outer->addLayout(main);
    // Takes the layout as a parameter because the warning text and the supervisor's legend go into
    // different columns.
    const auto label = [&](QVBoxLayout* into, const char* name, const char* caption) {
        auto* l = new clabel(caption, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        into->addWidget(l);
    };
    label(main, "Label1", "Month-End Procedure must be executed prior to");
    label(main, "Label2", "running the Year-End Procedure");
    label(main, "Label3", " ***WARNING*** ");
    label(main, "Label4", "THIS FUNCTION WILL TRANSFER ALL DATA");
    label(main, "Label5", "FROM THE CURRENT FISCAL YEAR INTO");
    label(main, "Label6", "HISTORY FILES");
    label(main, "Label7", "THIS FUNCTION CAN'T BE REVERSED AND");
    label(main, "Label8", "ALL TRANSACTIONS WILL BE FINAL");
    auto* buttons = new QGridLayout;
    auto* ok = new ccommandbutton("OK", this);
    ok->setObjectName("cmdOK");
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(ok, 0, 0);
    buttons->addWidget(cancel, 0, 1);
    main->addLayout(buttons);
    auto* checkList = new ccheckbox(QString(), this);
    checkList->setObjectName("Check1");
    // The box carries no caption; its tip says what a click does.
    checkList->setToolTip("Prints the period-end check list, then closes the screen");
    checkList->setAccessibleName("Period-End Check List");
    framework::ui::keepOutOfTabOrder(checkList);
    main->addWidget(checkList);
    connect(ok, &QPushButton::clicked, this, [this] { clickOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { release(); });
    // The box works as a button: its tick is not read here. The clicked signal comes from the
    // user's action, not from setChecked, so setting the box in code would not start a print.
    connect(checkList, &QCheckBox::clicked, this, [this] { clickCheckList(); });

    if (d.supervisor) {
        auto* band = new QVBoxLayout;
        outer->addLayout(band);
        d.reverse = new ccommandbutton("Reverse", this);
        d.reverse->setObjectName("cmdReverse");
        band->addWidget(d.reverse);
        const char* const legend[][2] = {{"Label9", " Cancel "},    {"Label10", " and "},
                                         {"Label11", " Reverse "},  {"Label12", " Previously "},
                                         {"Label13", " Executed "}, {"Label14", " Year-End "},
                                         {"Label15", " Procedure "}};
        for (const auto& l : legend) label(band, l[0], l[1]);
        // Any row at all, of any company, deleted or not, means the new year
        // has begun.
        long long rows = 0;
        {
            // The table is opened under an alias of its own and closed under the same one; only
            // the count outlives the block.
            db::Cursor& journal = db->use("gl003", "gl_yr_count");
            rows = journal.recordCount();
            db->close("gl_yr_count");
        }
        // A snapshot taken once, as the screen opens: 0 rows enable the button, a single row
        // disables it.
        d.reverse->setEnabled(rows == 0);
        connect(d.reverse, &QPushButton::clicked, this, [this] { clickReverse(); });
    }
    setFixedWidth(d.supervisor ? kWide : kNarrow);
    return true;
}

void frm_YrEnd::clickOk() {
    // The second button, No, is the default, so a bare Enter does not start the run.
    const int answer =
        messages().messageBox("ARE YOU SURE YOU WANT TO PROCEED?\r {EXECUTE YER-END PROCEDURE}",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
    if (answer != mb::kAnswerYes) return;
    db::Session& db = *session();
    const PeriodEndResult result = underProgress([&](const PeriodEndContext& c) {
        // The fiscal year is read inside the run, not when the screen opens or the question is
        // asked.
        return gl_yr(db, c, currentFiscalYear(db));
    }, "Year end done: the fiscal year is closed.");
    for (const LedgerMessage& m : result.messages)
        messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
    release();
}

void frm_YrEnd::clickReverse() {
    const int answer =
        messages().messageBox("ARE YOU SURE YOU WANT TO PROCEED?\r {REVERSE YEAR-END PROCEDURE}",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
    if (answer != mb::kAnswerYes) return;
    db::Session& db = *session();
    const PeriodEndResult result = underProgress([&](const PeriodEndContext& c) {
        // The rollover has already moved the current year on, so the year to reopen is the one
        // before: with 2025 current, 2024 is passed.
        return gl_yr_reverse(db, c, currentFiscalYear(db) - 1);
    }, "Year end reversed: the fiscal year is open again.");
    for (const LedgerMessage& m : result.messages)
        messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
    // A cancelled or refused run leaves done false, and the user keeps the screen after reading
    // the messages.
    if (result.done) release();
}

// Wraps `run` for both buttons. The lambda fills the local result by reference, and the callers
// show its messages only after the progress window's call has returned.
PeriodEndResult frm_YrEnd::underProgress(
    const std::function<PeriodEndResult(const PeriodEndContext&)>& run, const QString& done) {
    PeriodEndResult result;
    runWithProgress(*this, "Year-End Procedure", [&](framework::RunProgress& progress) {
        PeriodEndContext c = periodEndContext(*this);
        // The context borrows the progress object by pointer and by reference, so neither it nor
        // its callback may be kept beyond this run.
        c.run = &progress;
        c.progress = [&progress](const std::string& text) { progress.setStatus(toQt(text)); };
        result = run(c);
        // Cancelled is tested before done. A run that was neither cancelled nor done gets no note,
        // leaving the explanation to the result's messages.
        return framework::RunResult{
            result.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                             : result.done ? done : QString(),
            result.cancelled,
            {}};
    });
    return result;
}

// Asks no question first, unlike the other two actions.
void frm_YrEnd::clickCheckList() {
    printCheckList(*this);
    release();
}

void registerGlYrForm(framework::ui::FormRegistry& registry) {
    // The menu entry below opens the screen by this same key, so change both together.
    registry.add<frm_YrEnd>("misc/gl_yr");
}

void registerGlYrScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Year-End Procedure", kPeriodEndRight, "misc/gl_yr"});
}

}  // namespace torq::ledger::ui
