// The financial statement setup screen: its controls, their interlocks and
// the start of the statement programs.
#include "glreports/ui/gl500.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "glreports/ui/balance_program.h"
#include "glreports/ui/cons_frm.h"
#include "glreports/ui/gl500x.h"
#include "glreports/ui/profit_periods_program.h"
#include "glreports/ui/profit_program.h"
#include "ledger/account_rules.h"
#include "ledger/ui/report_setup.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;

namespace {

// Init() passes this number to userMay(). A supervisor is offered the override without holding the
// right.
constexpr int kRightToOverride = 74;

// Wraps the text as a QString inside the QVariant, because receivers test for that type: the
// constructor below accepts its argument only as a QString. The bytes are read as UTF-8.
QVariant q(const std::string& s) {
    return QString::fromStdString(s);
}

// Turns a year group's button number, counted from 1, into the code the statement programs
// receive. Button 1 and any number outside 2 to 4 give "CY", so a group with nothing chosen still
// yields a valid year.
const char* yearOfButton(int value) {
    switch (value) {
        case 2:
            return "LY";
        case 3:
            return "2X";
        case 4:
            return "3X";
        default:
            return "CY";
    }
}

// The four year buttons; those of a comparison range are told apart by
// `range` in their accessible names.
coptiongroup* yearButtons(QWidget* parent, const char* name,
                          std::initializer_list<const char*> names, const char* range = nullptr) {
    // `names` supplies the object names in caption order and may hold at most four, since each one
    // indexes `captions`. The constructor finds the buttons again by these names.
    auto* group = named(new coptiongroup(parent), name);
    group->setTitle("Select Year:");
    const char* captions[] = {"Current Year", "Previous Year", " 2x Previous Year",
                              " 3x Previous Year"};
    size_t i = 0;
    for (const char* n : names) {
        QRadioButton* b = group->addButton(captions[i]);
        b->setObjectName(n);
        // The leading blanks of the last two captions are trimmed here, so the third button of the
        // first range is announced as "First range: 2x Previous Year".
        if (range) b->setAccessibleName(QString(range) + ": " + QString(captions[i]).trimmed());
        ++i;
    }
    // Button 1 is "CY" in yearOfButton(), the same start as the year codes in StatementChoices.
    group->setValue(1);
    return group;
}

// A whole-number spinner bounded to 1 to 12. `label` becomes the accessible name only; the visible
// caption is laid out separately by the caller.
cspinner* periodSpinner(QWidget* parent, const char* name, const char* label) {
    auto* s = named(new cspinner(parent), name);
    s->setAccessibleName(label);
    s->setDecimals(0);
    s->setRange(1, 12);
    s->setValue(1);
    return s;
}

}  // namespace

// Builds the name from the statement and a suffix that startProgram() and statementParameters()
// both depend on. Comparison is tested first, so a profit and loss statement with both boxes
// ticked gives "progs/profity", not "progs/profitx".
std::string statementProgram(const StatementChoices& c) {
    const std::string base = c.balanceSheet ? "progs/balance" : "progs/profit";
    if (c.compare) return base + "y";
    if (c.multiplePeriods == 1) return base + "x";
    return base;
}

std::string statementProgramName(const std::string& program) {
    // back() on an empty string is undefined, so the empty name is answered before the switch.
    if (program.empty()) return "this statement";
    // The last letter is enough to tell the variants apart: the plain names end in "e" (balance)
    // and "t" (profit), which cannot be taken for the suffixes "x" and "y".
    switch (program.back()) {
        case 'x':
            return "the statement over several periods";
        case 'y':
            return "the comparison and analysis of two period ranges";
        default:
            return program.find("balance") != std::string::npos ? "the balance sheet"
                                                                 : "the profit and loss statement";
    }
}

// The programs read these values by position, so the order must not change without changing the
// receivers. The list length depends on the program: a balance sheet has 14 values, 13 for several
// periods and 20 for a comparison; profit and loss has one more in each case because of the
// budget.
QVariantList statementParameters(const StatementChoices& c) {
    QVariantList list = {c.period, q(c.format), q(c.yearCode), q(c.foreignExchange),
                         q(c.inventory), q(c.department)};
    // Budget exists only for profit and loss, so every later value sits one place further along
    // there than in the balance sheet's list.
    if (!c.balanceSheet) list << q(c.budget);
    list << q(c.locations) << c.previousYear;
    // One position with two meanings: the year-to-date flag for a balance sheet, the
    // several-periods flag for profit and loss. A balance sheet over several periods is therefore
    // recognised by its program name alone.
    list << (c.balanceSheet ? c.yearToDate : c.multiplePeriods);
    list << c.pdf << c.spreadsheet << q(c.file) << q(c.email);
    const std::string program = statementProgram(c);
    // The programs over several periods end their list at the e-mail address, so a ticked override
    // has no effect on them.
    if (program.back() == 'x') return list;  // no override
    list << c.postingOverride;
    if (program.back() == 'y')
        list << q(c.fromYear) << q(c.toYear) << c.from1 << c.to1 << c.from2 << c.to2;
    return list;
}

// Format and year travel as pairs of 0/1 flags, one per button. Summary for last year gives 1, 0,
// 0, 1 in places two to five. Only "CY" and "LY" have a flag; "2X" and "3X" would both come out as
// 0, 0, which is why clickSearch() turns those years away.
QVariantList searchValues(const StatementChoices& c) {
    return {q(c.balanceSheet ? "B" : "P"),
            c.format == "S" ? 1 : 0,
            c.format == "S" ? 0 : 1,
            c.yearCode == "CY" ? 1 : 0,
            c.yearCode == "LY" ? 1 : 0,
            q(c.budget),
            q(c.foreignExchange),
            q(c.inventory),
            c.period,
            c.multiplePeriods,
            c.previousYear,
            c.yearToDate};
}

// Builds and connects the controls only; whatever needs the database or the user's rights waits
// for Init(). The caller's letter is taken first because the heading and the budget controls'
// visibility depend on it. An argument that is not a QString leaves the default "B".
gl_frm500::gl_frm500(const FormContext& context, QVariant* argument) : cbaseform(context) {
    if (argument && argument->typeId() == QMetaType::QString)
        lccaller = argument->toString().toStdString();
    const bool balance = lccaller == "B";
    shell::ui::setUpReportWindow(*this, "gl_frm500", "Balance Sheet Setup");
    Label7 =
        named(ledger::ui::setupHeading(balance ? "Balance Sheet" : "Profit & Loss Statement", this),
              "Label7");
    const ledger::ui::ControlPanel control = ledger::ui::makeControlPanel(this);
    QGroupBox* panel = control.panel;
    ctextbox* hint = control.hint;

    Optiongroup1 = named(new coptiongroup(panel), "Optiongroup1");
    Optiongroup1->setTitle("Statement Format:");
    opt_summary = Optiongroup1->addButton("Summary Statement");
    opt_summary->setObjectName("opt_summary");
    opt_detail = Optiongroup1->addButton("Complete");
    opt_detail->setObjectName("opt_detail");
    // Button 2 is "Complete", matching the default format "D" in StatementChoices.
    Optiongroup1->setValue(2);

    Optiongroup2 = yearButtons(panel, "Optiongroup2", {"opt_cyr", "opt_lyr", "option1", "option2"});
    const auto buttons = Optiongroup2->findChildren<QRadioButton*>();
    // The lookups use the object names given in the call above. A name changed in one place only
    // would leave a null pointer, which the tab order and clickSearch() then use.
    opt_cyr = Optiongroup2->findChild<QRadioButton*>("opt_cyr");
    opt_lyr = Optiongroup2->findChild<QRadioButton*>("opt_lyr");
    option1 = Optiongroup2->findChild<QRadioButton*>("option1");
    option2 = Optiongroup2->findChild<QRadioButton*>("option2");

    spn_period = periodSpinner(panel, "spn_period", "Select Period:");
    auto* periodLabel = new clabel("Select Period:", panel);
    periodLabel->setBuddy(spn_period);

    chkBudget = named(new ccheckbox("Budget Calculations", panel), "chkBudget");
    lblBudget = new clabel("      (Monthly and Year-To-Date Budgets)", panel);
    chkForeignExchange = named(new ccheckbox("Foreign Exchange", panel), "chkForeignExchange");
    // The visible caption is short and the rest stands in a separate label, so the accessible name
    // carries the whole text.
    chkForeignExchange->setAccessibleName(
        "Foreign Exchange (incl. Realized and Unrealized Calculations)");
    auto* fxNote = new clabel("      (incl. Realized and Unrealized Calculations)", panel);
    chkInventory = named(new ccheckbox("Inventory", panel), "chkInventory");
    chkConsolidate =
        named(new ccheckbox("Consolidate (Multiple Companies)", panel), "chkConsolidate");
    chkYearToDate = named(new ccheckbox("Year-To-Date Statement", panel), "chkYearToDate");
    // Ticked before the handler below is connected, and in step with the default yearToDate of 1.
    chkYearToDate->setChecked(true);
    chkMultiplePeriods = named(new ccheckbox("Multiple Periods", panel), "chkMultiplePeriods");
    chkDisplayPreviousYear = named(new ccheckbox("Display Previous Year on Statement", panel),
                                   "chkDisplayPreviousYear");
    cmbDepartmentCode = named(new ccombobox(panel), "cmbDepartmentCode");
    cmbDepartmentCode->setColumnCount(2);
    cmbDepartmentCode->setAccessibleName("Division and/or Department Code");
    auto* departmentLabel = new clabel("Division and/or\nDepartment Code", panel);
    departmentLabel->setBuddy(cmbDepartmentCode);
    chkCompare = named(new ccheckbox("Comparison & Analysis (Multiple Periods)", panel),
                       "chkCompare");

    // Qt emits clicked for a user's action but not for setChecked(), so these handlers can untick
    // each other's boxes without calling each other in turn. Budget and previous year may be
    // ticked together; each of them excludes several periods.
    connect(chkBudget, &QCheckBox::clicked, this, [this] { chkMultiplePeriods->setChecked(false); });
    connect(chkMultiplePeriods, &QCheckBox::clicked, this, [this] {
        chkBudget->setChecked(false);
        chkDisplayPreviousYear->setChecked(false);
    });
    connect(chkDisplayPreviousYear, &QCheckBox::clicked, this,
            [this] { chkMultiplePeriods->setChecked(false); });
    // Uses toggled rather than clicked, so a change made by code is caught as well. Ticking the
    // box again re-enters this handler once with `on` true, which does nothing, so there is no
    // loop.
    connect(chkYearToDate, &QCheckBox::toggled, this, [this](bool on) {
        // The profit and loss statement is always to date.
        if (!on && lccaller != "B") chkYearToDate->setChecked(true);
    });
    connect(chkConsolidate, &QCheckBox::clicked, this, [this] { clickConsolidate(); });
    connect(chkCompare, &QCheckBox::clicked, this, [this] { clickCompare(); });

    // The comparison area.
    fraCompare = named(new QGroupBox(this), "fraCompare");
    // The range name goes into the accessible names because both groups show the same four
    // captions.
    OptiongroupFROM = yearButtons(fraCompare, "OptiongroupFROM",
                                  {"opt_cyrFROM", "opt_lyrFROM", "option1FROM", "option2FROM"},
                                  "First range");
    OptiongroupTO =
        yearButtons(fraCompare, "OptiongroupTO", {"opt_cyrTO", "opt_lyrTO", "option1TO", "option2TO"},
                    "Second range");
    spn_periodFROMx1 = periodSpinner(fraCompare, "spn_periodFROMx1", "First range from period");
    spn_periodTOx1 = periodSpinner(fraCompare, "spn_periodTOx1", "First range to period");
    spn_periodFROMx2 = periodSpinner(fraCompare, "spn_periodFROMx2", "Second range from period");
    spn_periodTOx2 = periodSpinner(fraCompare, "spn_periodTOx2", "Second range to period");
    {
        // The block keeps this `grid` apart from the panel's own `grid` declared further down.
        auto* grid = new QGridLayout(fraCompare);
        // Each range fills two grid columns, the year group and then its from/to spinners: the
        // first takes columns 0 and 1, "VS" column 2, the second columns 3 and 4.
        const auto range = [&](int column, coptiongroup* year, cspinner* from, cspinner* to) {
            grid->addWidget(year, 0, column, 2, 1);
            auto* periods = new QVBoxLayout;
            periods->addWidget(new clabel("Select Period: FROM/TO", fraCompare));
            auto* spins = new QHBoxLayout;
            spins->addWidget(from);
            spins->addWidget(to);
            periods->addLayout(spins);
            periods->addStretch();
            grid->addLayout(periods, 0, column + 1, 2, 1);
        };
        range(0, OptiongroupFROM, spn_periodFROMx1, spn_periodTOx1);
        auto* vs = new clabel("VS", fraCompare);
        vs->setAlignment(Qt::AlignCenter);
        grid->addWidget(vs, 0, 2, 2, 1);
        range(3, OptiongroupTO, spn_periodFROMx2, spn_periodTOx2);
    }

    // The override row.
    const ledger::ui::OverrideStrip strip =
        ledger::ui::makeOverrideStrip(this, "boxOVERRIDE", true);
    boxOVERRIDE = strip.frame;
    chkOVERRIDE = strip.chkOVERRIDE;
    lblUse = strip.use;

    // lcprintername and llemail are the members choices() reads for the file and the address.
    // clickOK() resets both when a run does not take place, so a later plain OK does not reuse
    // them.
    const shell::ui::ReportOutputControls output = ledger::ui::makeSetupOutputs(
        *this, panel, false, lcprintername, llemail, [this] { clickOK(); });
    chkPDF = output.chkPDF;
    chkXLS = output.chkXLS;
    txtEmail1 = output.txtEmail1;
    cmd_EMail = output.cmd_EMail;

    const ledger::ui::SetupButtons setupButtons = ledger::ui::makeSetupButtons(
        *this, [this] { clickOK(); }, [this] { clickSearch(); });
    cmd_Preview = setupButtons.cmd_Preview;
    cmd_OK = setupButtons.cmd_OK;
    cmd_Exit = setupButtons.cmd_Exit;

    auto* grid = new QGridLayout(panel);
    int row = 0;
    grid->addWidget(hint, row++, 0, 1, 3);
    auto* period = new QVBoxLayout;
    period->addWidget(periodLabel);
    period->addWidget(spn_period);
    period->addStretch();
    // `row` moves on only with the last item placed in a row, so the format, year and period share
    // row 1 below the hint.
    grid->addWidget(Optiongroup1, row, 0);
    grid->addWidget(Optiongroup2, row, 1);
    grid->addLayout(period, row++, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(chkBudget);
    left->addWidget(lblBudget);
    left->addWidget(chkForeignExchange);
    left->addWidget(fxNote);
    left->addWidget(chkInventory);
    left->addWidget(chkConsolidate);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(chkYearToDate);
    right->addWidget(chkMultiplePeriods);
    right->addWidget(chkDisplayPreviousYear);
    auto* department = new QHBoxLayout;
    department->addWidget(departmentLabel);
    department->addWidget(cmbDepartmentCode, 1);
    right->addLayout(department);
    right->addStretch();
    right->addWidget(chkCompare);
    grid->addLayout(left, row, 0);
    grid->addLayout(right, row++, 1, 1, 2);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(chkPDF);
    outputRow->addWidget(chkXLS);
    ledger::ui::addMailRow(outputRow, panel, txtEmail1, cmd_EMail);
    grid->addLayout(outputRow, row++, 0, 1, 3);

    // The override row shares the buttons' row, so that the screen stays
    // within 768 pixels with the comparison area shown.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cmd_Preview);
    buttonRow->addWidget(boxOVERRIDE, 1);
    buttonRow->addStretch();
    buttonRow->addWidget(cmd_OK);
    buttonRow->addWidget(cmd_Exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label7);
    main->addWidget(panel);
    main->addWidget(fraCompare);
    main->addLayout(buttonRow);

    // Hiding the budget controls is not the only guard: choices() also reports "NO" for a balance
    // sheet whatever the box holds.
    chkBudget->setVisible(!balance);
    lblBudget->setVisible(!balance);
    // Hidden to match the unticked comparison box. From here on showComparison() changes the
    // visibility, so that the window size and override row follow.
    fraCompare->setVisible(false);

    // The array copies the pointers, so it must come after every control has been made.
    QWidget* order[] = {opt_summary,      opt_detail,     opt_cyr,
                        opt_lyr,          option1,        option2,
                        spn_period,       chkBudget,      chkForeignExchange,
                        chkInventory,     chkConsolidate, chkYearToDate,
                        chkMultiplePeriods, chkDisplayPreviousYear, cmbDepartmentCode,
                        chkCompare,       spn_periodFROMx1, spn_periodTOx1,
                        spn_periodFROMx2, spn_periodTOx2, chkPDF,
                        chkXLS,           txtEmail1,      cmd_EMail,
                        cmd_Preview,      chkOVERRIDE,    cmd_OK,
                        cmd_Exit};
    // Links neighbours pairwise, so 28 controls need 27 calls; the `i + 1` bound stops before
    // reading past the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    (void)buttons;
}

// Must succeed before the screen is used. When startSetupScreen() refuses, the function leaves
// before the session is dereferenced.
bool gl_frm500::Init() {
    int current = 1;
    if (!ledger::ui::startSetupScreen(*this, current)) return false;
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const std::string company = toStd(g.gcdealercode);
    // All five spinners start at the same period, so both comparison ranges first cover that
    // single period.
    for (cspinner* s :
         {spn_period, spn_periodFROMx1, spn_periodTOx1, spn_periodFROMx2, spn_periodTOx2})
        s->setValue(current);
    QList<QStringList> rows;
    for (const ledger::ListRow& d : ledger::departmentList(data, company))
        rows.append({QString::fromStdString(d.code), QString::fromStdString(d.name)});
    // The blank last row lets the user go back to no department, which choices() passes on as an
    // empty code.
    rows.append({QString(), QString()});
    cmbDepartmentCode->setRows(rows);
    // Kept in a member because showComparison() and choices() need the answer later. It rests on
    // the user's rights, not on whether the box happens to be visible.
    overrideOffered_ = framework::isSupervisor(g.gcid) || g.userMay(kRightToOverride);
    lblUse->setVisible(overrideOffered_);
    chkOVERRIDE->setVisible(overrideOffered_);
    boxOVERRIDE->setVisible(overrideOffered_);
    lcconsolidate.clear();
    return true;
}

// Called whenever the comparison area appears or goes. The new size must be set before the frame
// is measured, or the position would be worked out from the old height.
void gl_frm500::showComparison(bool shown) {
    fraCompare->setVisible(shown);
    // A user without the override sees its empty frame only with the
    // comparison area.
    if (!overrideOffered_) boxOVERRIDE->setVisible(shown);
    adjustSize();
    // Taller, the window stays on the screen and above the main window's
    // status bar, where the run says what it did.
    if (QScreen* display = screen()) {
        // QRect's bottom is the last row inside, hence the ones added and taken below. With a
        // screen of rows 0 to 767 and a status bar starting at 740, the room ends at 739.
        QRect room = display->availableGeometry();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(top);
            if (!main || !main->isVisible() || !main->statusBar()->isVisible()) continue;
            const int statusTop = main->statusBar()->mapToGlobal(QPoint(0, 0)).y();
            // Skips a status bar that lies above or below this screen's area. One starting
            // directly under the area passes the test but changes nothing.
            if (statusTop > room.top() && statusTop <= room.bottom() + 1)
                room.setBottom(statusTop - 1);
        }
        // Only the vertical position is corrected. With the room ending at 739, a frame 700 high
        // whose top is at 100 reaches 799 and moves up to 40, so it ends exactly at 739. If the
        // frame is taller than the room, the maximum keeps its top edge on the screen and lets the
        // bottom run over.
        const QRect frame = frameGeometry();
        if (frame.bottom() > room.bottom())
            move(x(), std::max(room.top(), room.bottom() - frame.height() + 1));
    }
}

// Comparison and consolidation exclude each other. Any click here, also one that unticks the
// comparison, drops the chosen company list.
void gl_frm500::clickCompare() {
    chkConsolidate->setChecked(false);
    lcconsolidate.clear();
    showComparison(chkCompare->isChecked());
}

// Any click opens the chooser, even one that unticked the box, so a list is emptied through the
// chooser and not by unticking. The comparison area is hidden explicitly because setChecked() does
// not run clickCompare().
void gl_frm500::clickConsolidate() {
    chkCompare->setChecked(false);
    showComparison(false);
    chkConsolidate->setChecked(true);
    QVariant list = QString::fromStdString(lcconsolidate);
    const QVariant back = DoForm(context(), "misc/cons_frm", list);
    // An answer that is not text leaves the earlier list as it was.
    if (back.typeId() == QMetaType::QString) lcconsolidate = back.toString().toStdString();
    // The tick follows the list and not the click: a list that is empty or only blanks unticks the
    // box.
    chkConsolidate->setChecked(!utf8::trimmed(lcconsolidate).empty());
}

// Takes one snapshot of the controls that both OK and +SEARCH work from. It changes nothing, so
// anything to be cleared, such as the address, must be cleared before the call.
StatementChoices gl_frm500::choices() const {
    StatementChoices c;
    c.balanceSheet = lccaller == "B";
    c.period = std::clamp(int(spn_period->value()), 1, 12);
    c.format = opt_summary->isChecked() ? "S" : "D";
    c.yearCode = yearOfButton(Optiongroup2->value());
    const auto yes = [](const ccheckbox* b) { return b->isChecked() ? "YES" : "NO"; };
    c.foreignExchange = yes(chkForeignExchange);
    c.inventory = yes(chkInventory);
    c.budget = c.balanceSheet ? "NO" : yes(chkBudget);
    c.department = toStd(cmbDepartmentCode->value());
    // The list counts only while the box is ticked.
    c.locations = chkConsolidate->isChecked() ? lcconsolidate : std::string();
    c.previousYear = chkDisplayPreviousYear->isChecked() ? 1 : 0;
    c.yearToDate = chkYearToDate->isChecked() ? 1 : 0;
    c.multiplePeriods = chkMultiplePeriods->isChecked() ? 1 : 0;
    c.pdf = chkPDF->isChecked();
    c.spreadsheet = chkXLS->isChecked();
    // Without a PDF or spreadsheet tick the file name is left empty, even if lcprintername still
    // holds one.
    c.file = c.pdf || c.spreadsheet ? lcprintername : std::string();
    c.email = llemail ? toStd(txtEmail1->text()) : std::string();
    // Tests the right as well as the tick, so a user who was not offered the override never sends
    // it, even while the frame is shown with the comparison area.
    c.postingOverride = overrideOffered_ && chkOVERRIDE->isChecked();
    c.compare = chkCompare->isChecked();
    // The ranges are read even without a comparison; statementParameters() passes them on only to
    // the programs ending in "y".
    c.fromYear = yearOfButton(OptiongroupFROM->value());
    c.toYear = yearOfButton(OptiongroupTO->value());
    c.from1 = int(spn_periodFROMx1->value());
    c.to1 = int(spn_periodTOx1->value());
    c.from2 = int(spn_periodFROMx2->value());
    c.to2 = int(spn_periodTOx2->value());
    return c;
}

// Does nothing for choices that searchValues() cannot express: it has no place for the two period
// ranges, the company list or the years "2X" and "3X".
void gl_frm500::clickSearch() {
    if (chkCompare->isChecked() || chkConsolidate->isChecked() || option1->isChecked() ||
        option2->isChecked())
        return;
    QVariant values = searchValues(choices());
    if (!FormRegistry::global().contains("misc/gl500x"))
        report::tellStatus(toStd(Label7->text()) +
                           ": the +SEARCH screen is not available yet.");
    stepAside([&] { DoForm(context(), "misc/gl500x", values); });
}

// The address must be cleared before choices() reads it. When the program ran, the screen is
// released and the function returns at once without touching its members again.
void gl_frm500::clickOK() {
    // Only the E-Mail button passes an address.
    if (!llemail) txtEmail1->clear();
    const StatementChoices c = choices();
    if (startProgram(statementProgram(c), statementParameters(c))) {
        release();
        return;
    }
    // Not run: the screen stays with its choices, and a later OK is a plain
    // one again.
    llemail = false;
    lcprintername.clear();
}

// Matches the exact names statementProgram() builds, so a new suffix needs a branch here too. The
// result decides in clickOK() whether the screen closes.
bool gl_frm500::startProgram(const std::string& program, const QVariantList& parameters) {
    const std::filesystem::path graphics =
        graphicsFolder.empty() ? shell::ui::signatureFolder() : graphicsFolder;
    if (program == "progs/balance") return runBalanceSheet(*this, parameters, graphics);
    if (program == "progs/balancex") return runBalancePeriods(*this, parameters, graphics);
    if (program == "progs/balancey") return runBalanceComparison(*this, parameters, graphics);
    if (program == "progs/profit") return runProfitLoss(*this, parameters, graphics);
    if (program == "progs/profitx") return runProfitPeriods(*this, parameters, graphics);
    if (program == "progs/profity") return runProfitComparison(*this, parameters, graphics);
    // The six names statementProgram() can produce are all handled above, so this answers only a
    // name from elsewhere. Returning false keeps the screen open with its choices.
    report::tellStatus(toStd(Label7->text()) + ": " + statementProgramName(program) +
                       " is not available yet.");
    return false;
}

// Registers the setup together with the two forms it opens by name, the company chooser and the
// search screen.
void registerGl500Forms(FormRegistry& forms) {
    forms.add<gl_frm500>("misc/gl500");
    registerConsFrmForm(forms);
    registerGl500xForm(forms);
    // The +SEARCH of either statement, on the setup's first choices.
    for (const bool balanceSheet : {true, false}) {
        // Default choices with only the statement changed. For the balance sheet the values are
        // "B", 0, 1, 1, 0, "NO", "NO", "NO", 1, 0, 0, 1: complete format, current year, period 1,
        // year to date. Init() has no part in this, so the period is 1 and not the current one.
        StatementChoices first;
        first.balanceSheet = balanceSheet;
        forms.opening("misc/gl500x",
                      QStringLiteral("misc/gl500 ") + (balanceSheet ? "B" : "P") + ": +SEARCH",
                      QVariant(searchValues(first)));
    }
}

// Both entries open the same form class and differ only in the argument. The constructor compares
// it with "B", so "P" simply stands for the other statement.
void addGl500Screens(shell::ScreenRegistry& screens) {
    for (const auto& [caption, argument] :
         {std::pair{"Balance Sheet", "B"}, std::pair{"Profit & Loss Statement", "P"}}) {
        screens.add({.group = "Accounting",
                     .caption = caption,
                     .formClass = "misc/gl500",
                     .argument = argument});
    }
}

}  // namespace torq::glreports::ui
