// The T4 screens driven headless: the panel and the screen each choice
// opens, the calculation's question and status, the chooser, the edit form
// (Save at once, the totals, the boxes' limits, Calculate with the arrows
// and with Delete, the arrows closing after the last and the first, another
// user's change kept, an employee no longer on file, the question before
// typed boxes are dropped, Tab through every box), the journal and the
// summary previewed and read back from their PDFs, the summary refused
// without its employer's number or contact; each at 1024x768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/when_shown.h"
#include "payroll/t4_corrections.h"
#include "payroll/t4_journal.h"
#include "payroll/t4_summary.h"
#include "payroll/ui/py800.h"
#include "payroll/ui/py810.h"
#include "payroll/ui/py820.h"
#include "payroll/ui/py821.h"
#include "payroll/ui/py830.h"
#include "payroll/ui/py860.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/payroll_screen_fixture.h"
#include "support/t4_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::answering;
using framework::testing::argumentText;

// Amounts are given as decimal text, so cents such as 10.01 do not pass through a floating point
// literal on the way to the Value that putT4 and addHistory take.
Value m(const char* text) {
    return Value::numeric(money(text));
}

// The faults come back as one text, a line for each, so that comparing it with "" passes on a
// clean layout and otherwise prints the faults in the failure. The form is both the widget checked
// and the frame of reference, against a room of 1024 by 768.
QString layoutFaults(QWidget* f) {
    return framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n");
}

// Joins the T4 data helpers of T4Test to the screen support of PayrollScreenTest. One form is held
// at a time: opening the next releases and destroys the one before, so a pointer got from shown(),
// edit() or open() must not be used after the next such call. Questions are scripted through
// `messages` before the click that raises them, and what a screen reports is read from
// `host.status`.
class T4ScreensTest : public PayrollScreenTest<T4Test> {
  protected:
    // The base runs first because it sets up the company and the form context. The registrations
    // must be in place before a test calls open(), which creates forms by name from this registry.
    // The panel, misc/py800, is left to the one test that needs it.
    void SetUp() override {
        PayrollScreenTest::SetUp();
        app.appGlobals.gcdealername = "MAPLE MOTORS LTD";
        app.appGlobals.gcaddress = "12 KING ST, TORONTO";
        ui::registerPy810Form(registry);
        ui::registerPy820Form(registry);
        ui::registerPy821Form(registry);
        ui::registerPy830Form(registry);
        ui::registerPy860Form(registry);
    }
    // Passes on the null that open() gives when the form does not start, and shows the form
    // otherwise. Focus, layout and visibility checks need a form that has been shown.
    template <class Form>
    Form* shown(const char* name, QVariant* argument = nullptr) {
        auto* f = open<Form>(name, argument);
        if (f) f->show();
        return f;
    }
    // The form takes its argument as a list of the year, then the employee number. The list is
    // local and outlives the opening by nothing, being gone when this returns. The result is null
    // when the form refuses to start, as for an employee not on file.
    ui::py821frm* edit(int year, const char* employee) {
        QVariant argument = QVariantList{year, QString(employee)};
        return shown<ui::py821frm>("misc/py821", &argument);
    }
    // Clicks `button` and returns the pages previewed (0: no preview).
    static int previewedBy(QPushButton* button) {
        // Stays 0 unless a preview appears, since the second callback is the one place that sets
        // it. The preview is dealt with while the click is still running: its pages are counted
        // first, then reject() closes it so that the click can return.
        int pages = 0;
        framework::testing::whileShown<report::PreviewDialog>(
            [&] { button->click(); },
            [&](report::PreviewDialog& d) {
                pages = d.pageCount();
                d.reject();
            });
        return pages;
    }
    // An empty box or one without a number gives "?", which equals no amount a test expects, so
    // the comparison fails instead of reading the box as zero. Two decimals are written whatever
    // was typed: "100" reads back as "100.00".
    static std::string amount(const framework::ui::ctextbox* box) {
        const auto v = box->value();
        return v && v->isNumber() ? v->asDecimal().toString(2) : "?";
    }
};

TEST_F(T4ScreensTest, ThePanelOpensTheScreenOfEachChoiceAndCloses) {
    ui::registerPy800Form(registry);
    QStringList opened;
    // Recording handlers take the names of the screens, including those that SetUp registered as
    // real forms, so that a choice notes its name in `opened` instead of opening a screen. `name`
    // is captured by value because the handler runs after the loop variable has gone; `opened` is
    // shared by reference.
    for (const char* name : ui::py800frm::kScreens)
        registry.add(name, answering([&opened, name](QVariant*) -> std::optional<QVariant> {
                         opened << name;
                         return std::nullopt;
                     }));
    // Choices count from 1, as the option group's buttons do. OK releases the panel, so every
    // choice starts from a newly opened one, which must again stand at choice 1 with both check
    // boxes disabled.
    for (int choice = 1; choice <= ui::py800frm::kChoices; ++choice) {
        auto* f = shown<ui::py800frm>("misc/py800");
        ASSERT_NE(nullptr, f);
        EXPECT_EQ("MAPLE MOTORS LTD", f->windowTitle().toStdString());
        EXPECT_EQ(1, f->optT4s->value());
        EXPECT_FALSE(f->chkXLS->isEnabled());
        EXPECT_FALSE(f->chkPDF->isEnabled());
        if (choice == 1) {
            EXPECT_EQ("", layoutFaults(f).toStdString());
        }
        f->optT4s->button(choice)->click();
        f->cmdOK->click();
        EXPECT_TRUE(f->isReleased());
    }
    // The names are in the order of the choices, so this also proves which screen belongs to which
    // choice: the third click, for one, must have added misc/py830.
    EXPECT_EQ(QStringList({"misc/py810", "misc/py820", "misc/py830", "misc/py840", "misc/py850",
                           "misc/py860"}),
              opened);
    auto* f = shown<ui::py800frm>("misc/py800");
    f->cmdCancel->click();
    EXPECT_TRUE(f->isReleased());
    // Still the six names from the loop: Cancel released the panel without opening a screen.
    EXPECT_EQ(6, opened.size());
}

TEST_F(T4ScreensTest, TheCalculationAsksAndSaysWhatItWrote) {
    addHistory(kFirst, Date::fromYmd(2024, 4, 5), {{"py515", m("950.00")}});
    auto* f = shown<ui::py810frm>("misc/py810");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", layoutFaults(f).toStdString());
    EXPECT_EQ(1980, f->spnYr->minimum());
    EXPECT_EQ(2050, f->spnYr->maximum());
    EXPECT_FALSE(f->chkCalculatedT4s->isChecked());
    f->spnYr->setValue(2024);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it. No still closes the form, but leaves no T4 of 2024 behind.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(0, liveT4s(2024));

    f = shown<ui::py810frm>("misc/py810");
    f->spnYr->setValue(2024);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    // Two T4s are written although this test adds pay history for kFirst alone. Both count as new
    // in the status line because the first run, answered No, wrote none.
    EXPECT_EQ(2, liveT4s(2024));
    EXPECT_EQ("950.00", t4(kFirst, 2024)->pya07.toString(2));
    EXPECT_EQ("T4s of 2024 calculated: 2 written (2 new).", host.status.toStdString());
}

TEST_F(T4ScreensTest, TheChooserOpensTheT4OnlyWithAnEmployee) {
    // A third employee, marked "N" in py123, to show that the chooser lists inactive employees as
    // well.
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character("000103")},
                     {"py102", Value::character("IVAN")},
                     {"py123", Value::character("N")}});
    QStringList opened;
    // Takes the place of the edit form registered in SetUp, so that the test sees the argument the
    // chooser passes without opening a T4.
    registry.add("misc/py821", answering([&](QVariant* a) -> std::optional<QVariant> {
                     opened << argumentText(a);
                     return std::nullopt;
                 }));
    auto* f = shown<ui::py820frm>("misc/py820");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", layoutFaults(f).toStdString());
    EXPECT_EQ("", f->cboEmpNo->value().toStdString());
    // With no employee chosen, OK must neither close the chooser nor open the edit form.
    f->cmdOK->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(opened.isEmpty());
    // OK said nothing: it says what it wants, and the list takes the focus.
    EXPECT_EQ("Choose the employee whose T4 is to be modified in the \"Employee\" list.",
              host.status.toStdString());
    EXPECT_EQ(f->cboEmpNo, f->focusWidget());
    // Every employee, the inactive one too, then the blank row.
    f->cboEmpNo->showPopup();
    f->cboEmpNo->hidePopup();
    QStringList numbers;
    // value(0) gives an empty string for a row without columns, where indexing would be out of
    // range, so the blank last row reads as "".
    for (const QStringList& row : f->cboEmpNo->rows()) numbers << row.value(0);
    EXPECT_EQ(QStringList({kFirst, kSecond, "000103", ""}), numbers);
    f->spnYr->setValue(2023);
    ASSERT_TRUE(f->cboEmpNo->setValue("000103"));
    f->cmdOK->click();
    EXPECT_TRUE(f->isReleased());
    // The year comes before the employee number, the same order in which edit() builds its list;
    // the two must change together.
    EXPECT_EQ(QStringList({"2023|000103"}), opened);
}

TEST_F(T4ScreensTest, SaveAtOnceLeavesAT4OfZerosAndTheTotalsFollowTheEarnings) {
    auto* f = edit(2024, kFirst);
    ASSERT_NE(nullptr, f);
    // The name is kept to its width, but the caption ends with its last letter.
    EXPECT_EQ("Modify T4s for Calendar Year - ANNE B. ROY", f->windowTitle().toStdString());
    EXPECT_EQ("2024", f->txtYear->text().toStdString());
    EXPECT_EQ(kFirst, f->txtEmpNo->text().toStdString());
    EXPECT_EQ(1, liveT4s(2024));  // made on opening
    for (const char* hours : {"pya03", "pya04", "pya05", "pya06"})
        EXPECT_TRUE(f->box(hours)->isReadOnly()) << hours;

    // The totals are traced box by box. 500.00 in pya30 raises txtCal3 to 500.00 and leaves
    // txtCal2 at 0.00; 100 in pya07 then makes txtCal2 100.00 and txtCal3 100.00 + 500.00 =
    // 600.00. The deductions typed afterwards, pya16 and pya38, must move neither total.
    ASSERT_TRUE(typeInto(f->box("pya30"), "500.00"));
    EXPECT_EQ("500.00", amount(f->txtCal3));
    EXPECT_EQ("0.00", amount(f->txtCal2));
    ASSERT_TRUE(typeInto(f->box("pya07"), "100"));
    EXPECT_EQ("100.00", amount(f->txtCal2));
    EXPECT_EQ("600.00", amount(f->txtCal3));
    ASSERT_TRUE(typeInto(f->box("pya16"), "75.00"));
    // Quebec's parental insurance is one of the deductions shown and corrected.
    ASSERT_NE(nullptr, f->box("pya38"));
    EXPECT_EQ("Quebec Parental Insurance (QPIP)", f->box("pya38")->accessibleName().toStdString());
    ASSERT_TRUE(typeInto(f->box("pya38"), "12.34"));
    EXPECT_EQ("600.00", amount(f->txtCal3));
    EXPECT_EQ("100.00", amount(f->txtCal2));

    // The boxes' limits: ten characters for code 50, seven whole digits,
    // box 45 from 1 to 5.
    typeInto(f->box("pya44"), "ABCDEFGHIJK");
    // Eleven letters were typed and the eleventh was dropped. The text is checked here, not the
    // result of typeInto, because the limit cuts the input while typing and does not hold the
    // focus.
    EXPECT_EQ("ABCDEFGHIJ", f->box("pya44")->text().toStdString());
    typeInto(f->box("pya22"), "12345678");
    EXPECT_EQ("1234567.00", amount(f->box("pya22")));  // the eighth digit is refused
    // A value out of range keeps the focus, which typeInto reports as false. The next call selects
    // the whole text first, so the 4 replaces the refused 6 instead of following it.
    EXPECT_FALSE(typeInto(f->box("pya50"), "6"));
    EXPECT_TRUE(typeInto(f->box("pya50"), "4"));

    f->cmdSave->click();
    EXPECT_TRUE(f->isReleased());
    const auto stored = t4(kFirst, 2024);
    ASSERT_TRUE(stored);
    EXPECT_EQ("500.00", stored->pya30.toString(2));
    EXPECT_EQ("75.00", stored->pya16.toString(2));
    EXPECT_EQ("12.34", stored->pya38.toString(2));
    EXPECT_EQ("ABCDEFGHIJ", stored->pya44);
    EXPECT_EQ("4", stored->pya50);

    // Saved with nothing typed: the row must exist and hold no amounts, which is a different
    // result from having no T4 at all.
    f = edit(2024, kSecond);
    f->cmdSave->click();
    const auto zeros = t4(kSecond, 2024);
    ASSERT_TRUE(zeros);
    EXPECT_FALSE(hasAmounts(*zeros));
}

TEST_F(T4ScreensTest, CalculateFillsThePeriodsThatAnArrowSavesAndDeleteDeletes) {
    // The dates sit on the edges of the periods. Pay of May 9 goes to pya46 and pay of May 10, one
    // day later, to pya47. The 400.00 of September 27 falls in none of the four boxes, so pya48
    // and pya49 stay at 0.00.
    addHistory(kFirst, Date::fromYmd(2020, 5, 9), {{"py515", m("100.00")}});
    addHistory(kFirst, Date::fromYmd(2020, 5, 10), {{"py515", m("200.00")}});
    addHistory(kFirst, Date::fromYmd(2020, 9, 27), {{"py515", m("400.00")}});
    putT4(kFirst, 2020);
    putT4(kSecond, 2020);
    // Starts from the second employee so that Previous has a T4 to move to; from the first, the
    // same button saves and closes the form.
    auto* f = edit(2020, kSecond);
    ASSERT_NE(nullptr, f);
    f->cmdPrevious->click();  // saves kSecond, shows kFirst
    ASSERT_FALSE(f->isReleased());
    EXPECT_EQ(kFirst, f->txtEmpNo->text().toStdString());
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE?", mb::kAnswerYes);
    f->cmdCalculate->click();
    EXPECT_EQ("100.00", amount(f->box("pya46")));
    EXPECT_EQ("200.00", amount(f->box("pya47")));
    EXPECT_EQ("0.00", amount(f->box("pya48")));
    EXPECT_EQ("0.00", amount(f->box("pya49")));
    // Calculate changes the boxes on the form and not the row, so the stored amount is still 0.00
    // until the arrow below saves it.
    EXPECT_EQ("0.00", t4(kFirst, 2020)->pya46.toString(2));  // not yet stored
    f->cmdPrevious->click();  // saves and closes after the first
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("100.00", t4(kFirst, 2020)->pya46.toString(2));
    EXPECT_EQ("200.00", t4(kFirst, 2020)->pya47.toString(2));

    f = edit(2020, kFirst);
    f->cmdNext->click();
    ASSERT_FALSE(f->isReleased());
    EXPECT_EQ(kSecond, f->txtEmpNo->text().toStdString());
    f->cmdNext->click();  // the last: saves and closes
    EXPECT_TRUE(f->isReleased());

    f = edit(2020, kFirst);
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE?", mb::kAnswerYes);
    f->cmdCalculate->click();
    // Answering No must leave the form open, so that the second click on Delete can be answered
    // Yes on the same T4.
    messages.expect("(T4 WILL BE DELETED PERMANENTLY)", mb::kAnswerNo);
    f->cmdDelete->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerYes);
    f->cmdDelete->click();
    EXPECT_TRUE(f->isReleased());
    // t4() yields an empty result when the employee has no T4 for the year, which here means that
    // the row is gone.
    EXPECT_FALSE(t4(kFirst, 2020));

    // A T4 of 2021: Calculate gives zeros.
    putT4(kFirst, 2021, {{"pya46", m("9.00")}});
    f = edit(2021, kFirst);
    messages.expect("ARE YOU SURE YOU WANT TO RE-CALCULATE?", mb::kAnswerYes);
    f->cmdCalculate->click();
    EXPECT_EQ("0.00", amount(f->box("pya46")));
}

TEST_F(T4ScreensTest, AnotherUsersChangeIsKeptAndShownAgain) {
    putT4(kFirst, 2024, {{"pya16", m("10.00")}});
    auto* f = edit(2024, kFirst);
    ASSERT_NE(nullptr, f);
    {
        auto other = newSession();
        // The other user works in a session of their own and saves while the form is open. saveT4
        // takes the row as it was read along with the row to write, and so can tell a row that has
        // changed since. The form read pya16 as 10.00, but the row now holds 20.00.
        const T4Amounts before = *readT4(*other, kCompany, 2024, kFirst);
        T4Amounts theirs = before;
        theirs.pya16 = money("20.00");
        ASSERT_EQ(T4Save::Saved, saveT4(*other, before, theirs));
    }
    // A different box from the one the other user changed: the conflict is on the whole T4, so
    // even changes that do not overlap stop the save.
    ASSERT_TRUE(typeInto(f->box("pya17"), "5.00"));
    messages.expect("THIS T4 WAS CHANGED BY ANOTHER USER", mb::kOk);
    f->cmdSave->click();
    EXPECT_FALSE(f->isReleased());
    // After the message the form shows the stored row again: the other user's 20.00 appears, and
    // the 5.00 just typed is dropped and must be entered anew.
    EXPECT_EQ("20.00", amount(f->box("pya16")));
    EXPECT_EQ("0.00", amount(f->box("pya17")));
    EXPECT_EQ("0.00", t4(kFirst, 2024)->pya17.toString(2));
    // Shown again, the form saves over the other user's row.
    ASSERT_TRUE(typeInto(f->box("pya17"), "5.00"));
    f->cmdSave->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("20.00", t4(kFirst, 2024)->pya16.toString(2));
    EXPECT_EQ("5.00", t4(kFirst, 2024)->pya17.toString(2));
}

TEST_F(T4ScreensTest, AnEmployeeNoLongerOnFileOpensNothingAndTypedBoxesAreAskedFor) {
    messages.expect("THIS EMPLOYEE IS NO LONGER ON FILE", mb::kOk);
    // The form does not start, so open() gives null. Opening a T4 normally makes its row at once,
    // hence the check that no row was made for an employee who is not there.
    EXPECT_EQ(nullptr, edit(2024, "000999"));
    EXPECT_EQ(0u, rows("py00a", true).size());

    auto* f = edit(2024, kFirst);
    ASSERT_NE(nullptr, f);
    f->cmdCancel->click();  // nothing typed: closes without asking
    EXPECT_TRUE(f->isReleased());
    f = edit(2024, kFirst);
    ASSERT_TRUE(typeInto(f->box("pya18"), "12.00"));
    messages.expect("", mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("", mb::kAnswerYes);
    // Closing the window asks the same as Cancel. Yes drops the typed 12.00, and the row keeps the
    // 0.00 it was made with on opening.
    f->close();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("0.00", t4(kFirst, 2024)->pya18.toString(2));
}

TEST_F(T4ScreensTest, TheEditFormFitsA1024x768Screen) {
    auto* f = edit(2024, kFirst);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", framework::testing::layoutFaultsOnScreen(f).join("\n").toStdString());
}

// In the main window's form area at 1024 x 768, less a window's frame, the
// form is whole with no scroll bar: each description of the other
// information as high as its wrapped lines, none cut below its first.
TEST_F(T4ScreensTest, TheEditFormFitsTheFormAreaOfA1024x768ScreenWithEveryDescriptionWhole) {
    QVariant argument = QVariantList{2024, QString(kFirst)};
    // open() and not shown(): the room in the form area is measured before the test displays the
    // form.
    auto* f = open<ui::py821frm>("misc/py821", &argument);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("", framework::testing::formAreaShortfall(*f).toStdString());
    // The stand-in display takes a title bar's height off what it is given.
    const QSize room = framework::testing::formAreaRoomAt1024x768(*f);
    EXPECT_EQ(
        "",
        framework::testing::layoutFaultsOnScreen(f, room + QSize(0, 30)).join("\n").toStdString());
}

TEST_F(T4ScreensTest, TabReachesEveryBoxOfTheEditForm) {
    auto* f = edit(2024, kFirst);
    ASSERT_NE(nullptr, f);
    std::set<QWidget*> reached;
    QWidget* first = f->box("pya07");
    // The focus chain is a ring, so the walk ends on coming back to `first`. That box is not
    // visited by the loop and is added after it. A set is enough because the test asks whether
    // each widget can be reached, not in what order.
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) reached.insert(w);
    reached.insert(first);
    for (const auto& [field, box] : f->boxes)
        if (!box->isReadOnly()) {
            EXPECT_EQ(1u, reached.count(box)) << field;
        }
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (QWidget* b : {static_cast<QWidget*>(f->cmdPrevious), static_cast<QWidget*>(f->cmdSave),
                       static_cast<QWidget*>(f->cmdDelete), static_cast<QWidget*>(f->cmdCalculate),
                       static_cast<QWidget*>(f->cmdNext), static_cast<QWidget*>(f->cmdCancel)})
        EXPECT_EQ(1u, reached.count(b)) << b->objectName().toStdString();
}

TEST_F(T4ScreensTest, TheJournalAndTheSummaryPreviewOrSayThereIsNothingToPrint) {
    auto* j = shown<ui::py830frm>("misc/py830");
    ASSERT_NE(nullptr, j);
    EXPECT_EQ("", layoutFaults(j).toStdString());
    EXPECT_FALSE(j->chkNonPayrollT4s->isChecked());
    j->spnYr->setValue(2024);
    // No T4 of 2024 exists yet, so no preview opens and the count stays 0; the form closes all the
    // same and the status line gives the reason.
    EXPECT_EQ(0, previewedBy(j->cmdOK));
    EXPECT_TRUE(j->isReleased());
    EXPECT_EQ("T4 journal 2024: nothing to print.", host.status.toStdString());
    auto* s = shown<ui::py860frm>("misc/py860");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("", layoutFaults(s).toStdString());
    s->spnYr->setValue(2024);
    EXPECT_EQ(0, previewedBy(s->cmdOK));
    EXPECT_EQ("Federal T4 summary 2024: nothing to print.", host.status.toStdString());

    putT4(kFirst, 2024, {{"pya07", m("1000.00")}, {"pya20", m("10.01")}});
    j = shown<ui::py830frm>("misc/py830");
    j->spnYr->setValue(2024);
    EXPECT_EQ(1, previewedBy(j->cmdOK));
    EXPECT_EQ("T4 journal 2024 shown: 8 lines.", host.status.toStdString());
    // Both work cursors must be closed once the preview is gone, so that they are not left open in
    // the session for the next report.
    EXPECT_FALSE(session_->isOpen("rept"));
    EXPECT_FALSE(session_->isOpen("header1"));
    // The summary is filed under the employer's number and names whom the
    // agency calls: without them nothing is printed and each is named.
    s = shown<ui::py860frm>("misc/py860");
    s->spnYr->setValue(2024);
    messages.expect(
        "THE FEDERAL T4 SUMMARY WAS NOT PRINTED:\nThe employer's business number is "
        "not set",
        mb::kAnswerOk);
    EXPECT_EQ(0, previewedBy(s->cmdOK));
    EXPECT_TRUE(s->isReleased());
    const std::string said = messages.shown.back().text.toStdString();
    for (const char* where : {"Bank File Originators", "\"Parts assistant (T4 contact)\"",
                              "\"Sales telephone (999-999-9999)\""})
        EXPECT_NE(std::string::npos, said.find(where)) << where << "\n" << said;
    // Position 0 means that the status line begins with this sentence; what follows it is left
    // open.
    EXPECT_EQ(0u, host.status.toStdString().find(
                      "Federal T4 summary 2024 not printed: The employer's business number"))
        << host.status.toStdString();

    // Supplies what the refusal named: the employer's number in py208, then the telephone in de108
    // and the contact in de142. The same T4 as before can now be printed.
    append("py002",
           {{"py200", Value::character(kCompany)}, {"py208", Value::character("123456789RP0001")}});
    append("de001",
           {{"de108", Value::character("416-555-1234")}, {"de142", Value::character("Pat Clerk")}});
    s = shown<ui::py860frm>("misc/py860");
    s->spnYr->setValue(2024);
    EXPECT_EQ(1, previewedBy(s->cmdOK));
    EXPECT_EQ("Federal T4 summary 2024 shown: 1 slips.", host.status.toStdString());
}

// The journal and the summary through their layouts to PDF: the page
// header and the totals read back.
TEST_F(T4ScreensTest, TheJournalAndTheSummaryReadBackFromTheirPdfs) {
    // Enough T4s to carry the journal onto a second page. They also fix its totals line: 34 times
    // 10.00 is 340.00 and 34 times 0.25 is 8.50. Another count means changing the totals and
    // perhaps the page counts in the cases below.
    for (int n = 1; n <= 34; ++n)
        putT4(std::to_string(300000 + n), 2024, {{"pya07", m("10.00")}, {"pya20", m("0.25")}});
    const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
    T4XmlEmployer employer;
    employer.py208 = "123456789RP0001";
    employer.de142 = "Pat Clerk";
    employer.de108 = "416-555-1234";
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    struct Restore {
        // The hook is global to the report library, so it is reset by a destructor, which also
        // runs when an ASSERT leaves the test early.
        ~Restore() { report::setMessageHook({}); }
    } restore;
    const struct {
        const char* layout;
        std::vector<RegisterLine> lines;
        int width;
        size_t pages;
        const char* title;
        const char* totals;
        const char* employer;  // on the first page
    } cases[] = {
        {"py830", t4JournalLines(*session_, {kCompany, 2024, false}), kT4JournalWidth, 2,
         "T4 Journal 2024", "(34) 340.00 0.00 0.00 8.50", "T4 Journal 2024"},
        {"py860", t4SummaryLines(federalT4Summary(*session_, kCompany, 2024, "ON"), employer),
         kT4SummaryWidth, 1, "Federal T4 Summary 2024", "Employer's EI premiums (19)",
         "123456789RP0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        fillListingHeader(*session_, {"", "MAPLE MOTORS LTD", "12 KING ST, TORONTO", "2024"});
        // Replaces the title in the header row that fillListingHeader has just filled, so it must
        // come after it. One side is made a std::string because comparing two char pointers would
        // compare addresses, not text.
        session_->cursor("header1").replace("rpt100", Value::character(c.layout == std::string("py830")
                                                                            ? "T4 Journal"
                                                                            : "Federal T4 Summary"));
        fillRegisterCursor(*session_, "rept", c.width, c.lines);
        session_->select("rept");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(c.layout) + ".pdf")).string();
        {
            // The block ends the life of `rows` before the cursor it reads from is closed below.
            report::SessionData rows(*session_, "rept");
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(c.layout), rows, request));
        }
        // Closed in each round, so that the next case fills both cursors afresh.
        session_->close("rept");
        session_->close("header1");
        const std::vector<std::string> pages = torq::testing::pdfPages(request.fileName);
        ASSERT_EQ(c.pages, pages.size());
        for (const char* phrase :
             {"MAPLE MOTORS LTD", "12 KING ST, TORONTO", c.title, "Page 1 of", c.employer})
            EXPECT_TRUE(torq::testing::hasPhrase(pages[0], phrase)) << phrase << "\n" << pages[0];
        // Totals stand on the last page: the second for the journal, and for the summary the same
        // single page that was checked above.
        EXPECT_TRUE(torq::testing::hasPhrase(pages.back(), c.totals)) << pages.back();
    }
}

}  // namespace
}  // namespace torq::payroll::testing
