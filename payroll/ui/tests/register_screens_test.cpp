// The register screens driven headless: Create Payroll Register's list, its
// ticks, the question and the one number of its Update; Update Payroll
// Register's list, period and years, its refusals through the message form
// and its run with what the status bar says; both within 1024 x 768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "payroll/ui/py750.h"
#include "payroll/ui/py780.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/db/cursor.h"
#include "shell/ui/shared_forms.h"
#include "support/payroll_screen_fixture.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;

// Base of the register screen tests: SetUp makes both screens known to the registry by name, and
// the helpers put rows in py003 and read them back, so a test can compare what a screen shows with
// what is stored.
class RegisterScreensTest : public PayrollScreenTest<RegisterTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy750Form(registry);
        ui::registerPy780Form(registry);
        shell::ui::registerSharedForms(registry);
        app.appGlobals.gcid = "CLERK";
        // All forty options are off, so a test starts as a clerk who isn't shown private files; a
        // test that needs more replaces the string before it opens the screen.
        app.appGlobals.gcaccessoptions = QString(40, '0');
    }
    // Opens the form by its registered name and shows it, since the layout and isVisible() checks
    // need a form on display. It returns null when the open fails, so callers assert before using
    // it.
    template <class Form>
    Form* shown(const char* name) {
        Form* f = open<Form>(name);
        if (f) f->show();
        return f;
    }
    // Adds a py003 row alone, with no employee lines. The defaults (blank status, no register
    // number, not private) describe a file that Create Payroll Register lists; a test changes one
    // argument to get a file it leaves out.
    long long file(const std::string& number, const std::string& status = " ",
                   const std::string& reg = "", bool isPrivate = false) {
        return append("py003", {{"py300", Value::character(kCompany)},
                                {"py301", Value::character(number)},
                                {"py303", Value::character(status)},
                                {"py305", Value::date(payEnding())},
                                {"py306", Value::date(deposit())},
                                {"py307", Value::character(reg)},
                                {"py309", Value::logical(isPrivate)}});
    }
    // Reads one column in the grid's own row order, so a comparison checks the sorting as well as
    // which rows are there. The loop ends at the null that listRow gives past the last row.
    static QStringList numbers(framework::ui::cgrid* grid, int column) {
        QStringList out;
        for (int r = 0; const framework::ui::ListRow* row = grid->listRow(r); ++r)
            out << QString::fromStdString(textOf(row->values[size_t(column)]));
        return out;
    }
    // Returns "?" when no file has the number, so a missing file can't pass for one that has no
    // register yet, which gives an empty string.
    std::string registerOf(const std::string& number) {
        for (const auto& row : rowsWhere("py003", "py301", number)) return textOf(row.at("py307"));
        return "?";
    }
};

TEST_F(RegisterScreensTest, CreateRegisterListsFreeFilesAndGivesTheTickedOnesOneNumber) {
    // Added out of number order, so the expected 600001, 600002, 600003 also proves that the list
    // is sorted.
    file("600003");
    file("600001");
    file("600002");
    // Three files that must stay off the list, each for one reason: a status of "*", a register
    // number already given, and private while the option is off.
    file("600004", "*");
    file("600005", " ", "123456");
    file("600006", " ", "", true);
    auto* f = shown<ui::py750frm>("misc/py750");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Create Payroll Register", f->windowTitle());
    EXPECT_EQ((QStringList{"600001", "600002", "600003"}),
              numbers(f->Grid1, ui::RegisterFileRows::kNumber));
    // The faults are joined into one string and compared with an empty one, so a failure prints
    // what doesn't fit.
    EXPECT_EQ("",
              framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());

    // No tick: no question, nothing changes.
    f->cmdCreate->click();
    EXPECT_FALSE(f->isReleased());

    // No at the question keeps the ticks; Cancel clears them.
    for (int row : {0, 2}) f->tick(row, true);
    EXPECT_EQ(2, f->ticked());
    // The answer is scripted before the click because the question is asked and answered inside
    // click().
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f->cmdCreate->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ(2, f->ticked());
    EXPECT_EQ("", registerOf("600001"));
    // Command1 only clears the ticks and leaves the form open; cmdCancel is the button that closes
    // it.
    f->Command1->click();
    EXPECT_EQ(0, f->ticked());
    EXPECT_FALSE(f->isReleased());

    // Yes: every ticked file takes the one new number.
    for (int row : {0, 1, 2}) f->tick(row, true);
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdCreate->click();
    EXPECT_TRUE(f->isReleased());
    for (const char* n : {"600001", "600002", "600003"}) EXPECT_EQ("100000", registerOf(n));
    // The private file has no register either, but it was never listed, so the run must leave it
    // alone.
    EXPECT_EQ("", registerOf("600006"));
    // The counter ends at the number just given. A number for each file would have taken it past
    // 100000.
    EXPECT_EQ(100000, counter(kCompany, "016"));
    EXPECT_EQ("Payroll register 100000 created for 3 file(s): 600001, 600002, 600003.",
              host.status.toStdString());
}

TEST_F(RegisterScreensTest, CreateRegisterAsksBeforeExitDropsTheTicksAndShowsManagersPrivateFiles) {
    file("600011");
    file("600012", " ", "", true);
    // Thirty zeros and then a 1 turn on the 31st option, which brings private files into the list.
    app.appGlobals.gcaccessoptions = QString(30, '0') + "1";
    auto* f = shown<ui::py750frm>("misc/py750");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ((QStringList{"600011", "600012"}), numbers(f->Grid1, ui::RegisterFileRows::kNumber));
    // Row 1 is the private file 600012, the one checked at the end to show that leaving with a
    // tick writes no register number.
    f->tick(1, true);
    messages.expect("DROP THE TICKS", mb::kAnswerNo);
    f->cmdCancel->click();
    EXPECT_FALSE(f->isReleased());
    messages.expect("DROP THE TICKS", mb::kAnswerYes);
    f->cmdCancel->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("", registerOf("600012"));
}

TEST_F(RegisterScreensTest, UpdateRegisterRefusesAClosedPeriodThroughTheMessageFormAndStaysOpen) {
    addRegisterFile("600021", "100000", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}}});
    {
        // The first gl008 row is marked closed under an alias of its own, which is shut before the
        // screen opens. The braces keep the reference c from being used after that.
        db::Cursor& c = session_->use("gl008", "close");
        c.goTop();
        c.replace("gl803", Value::logical(true));
        session_->close("close");
    }
    auto* f = shown<ui::py780frm>("misc/py780");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Update Payroll Register", f->windowTitle());
    EXPECT_EQ(3, int(f->spn_period->value()));
    EXPECT_EQ("",
              framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    messages.expect("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE MODIFIED",
                    mb::kAnswerOk);
    f->cmdUpdate->click();
    EXPECT_FALSE(f->isReleased());
    // The future year is not tested for closed periods; the two boxes
    // exclude each other.
    f->chkPreviousYear->setChecked(true);
    // Ticking the future year must untick the previous one by itself; the next line checks that.
    f->chkFutureYear->setChecked(true);
    EXPECT_FALSE(f->chkPreviousYear->isChecked());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdUpdate->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ(4u, rows("gl007").size());
}

TEST_F(RegisterScreensTest, UpdateRegisterPostsTheHighlightedRegisterAndNamesWhatItPosted) {
    setDepositMode();
    addRegisterFile("600031", "100001", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}}});
    addRegisterFile("600032", "100002", payEnding(), deposit(),
                    {{kSecond, {{"py405", amount("200.00")}, {"py408", amount("200.00")}}}});
    addRegisterFile("600033", "100002", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("300.00")}, {"py408", amount("300.00")}}}});
    file("600034");
    // Batch numbers follow this counter: from 10007 the run takes 10008 and 10009, shown with six
    // digits as 010008 and 010009.
    setCounter(kCompany, "002", 10007);
    auto* f = shown<ui::py780frm>("misc/py780");
    ASSERT_NE(nullptr, f);
    // 600034 has no register number, so it isn't offered for posting.
    EXPECT_EQ((QStringList{"100001", "100002", "100002"}),
              numbers(f->Grid1, ui::RegisterFileRows::kRegister));
    f->Grid1->fetchAll();
    // Row 2 is 600033, the second file of register 100002. Highlighting it must post 600032 too,
    // which is why the status bar reports 2 files and 2 lines.
    f->Grid1->selectRow(2);
    ASSERT_NE(nullptr, f->Grid1->currentListRow());
    ASSERT_EQ("600033", textOf(f->Grid1->currentListRow()->values[ui::RegisterFileRows::kNumber]));
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    f->cmdUpdate->click();
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Payroll register 100002 updated: 2 file(s), 2 line(s) posted; G/L batches 010008 "
              "and 010009.",
              host.status.toStdString());
    // Register 100001 was listed but not highlighted, so its file keeps a blank status and can
    // still be posted.
    EXPECT_EQ("", textOf(rowsWhere("py003", "py301", "600031")[0].at("py303")));

    // No at the question closes the screen, posts nothing and says so.
    f = shown<ui::py780frm>("misc/py780");
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f->cmdUpdate->click();
    // No closes this screen, whereas No in Create Payroll Register keeps the form open with its
    // ticks.
    EXPECT_TRUE(f->isReleased());
    EXPECT_EQ("Nothing was posted.", host.status.toStdString());
    EXPECT_EQ("", textOf(rowsWhere("py003", "py301", "600031")[0].at("py303")));
}

// The period proposed is the company's current one; before the question
// the screen says which period and fiscal year the posting goes to, and in
// which the pay of the highlighted register ends when that is another.
TEST_F(RegisterScreensTest, UpdateRegisterSaysWhereThePostingGoesAndWhereThePayEnds) {
    {
        // These values are set before the screen opens. With them period 3 reads as MAR'25 and the
        // current fiscal year as 2025, so pay ending 05/31/2024 falls in the year before.
        db::Cursor& c = session_->use("de001", "calendar");
        c.goTop();
        c.replace("de1g6", Value::numeric(Decimal::fromInt(12)));
        c.replace("de1g7", Value::numeric(Decimal::fromInt(2025)));
        session_->close("calendar");
    }
    addRegisterFile("600051", "100005", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}}});
    auto* f = shown<ui::py780frm>("misc/py780");
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, f->lblPosting);
    EXPECT_EQ(3, int(f->spn_period->value()));
    EXPECT_TRUE(f->lblPosting->isVisible());
    EXPECT_EQ("The posting goes to period 3 (MAR'25) of the current fiscal year 2025. The pay "
              "ends 05/31/2024, in period 5 (MAY'24) of the previous fiscal year 2024.",
              f->lblPosting->text().toStdString());
    // Previous year and period 5 are exactly where the pay ends, so the second sentence about the
    // pay disappears.
    f->chkPreviousYear->setChecked(true);
    f->spn_period->setValue(5);
    EXPECT_EQ("The posting goes to period 5 (MAY'24) of the previous fiscal year 2024.",
              f->lblPosting->text().toStdString());
    // The period stays 5 but the year moves from 2024 to 2026, so the sentence about the pay
    // returns: the same period in another year still counts as different.
    f->chkFutureYear->setChecked(true);
    EXPECT_EQ("The posting goes to period 5 (MAY'26) of the future fiscal year 2026. The pay "
              "ends 05/31/2024, in period 5 (MAY'24) of the previous fiscal year 2024.",
              f->lblPosting->text().toStdString());
    // Checked again while the label holds its long two-sentence text, which needs the most room.
    EXPECT_EQ("",
              framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n").toStdString());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerNo);
    f->cmdUpdate->click();
    EXPECT_EQ("Nothing was posted.", host.status.toStdString());
    EXPECT_EQ("", textOf(rowsWhere("py003", "py301", "600051")[0].at("py303")));
}

// A run the payroll accounts stop names them all and offers their screen
// on the first; Yes opens it there, and the screen stays for another try.
TEST_F(RegisterScreensTest, UpdateRegisterOffersTheIntegrationAccountsScreenOnTheFirstUnnamed) {
    // Two accounts are emptied so the message has to name both, while the offered screen opens on
    // py604 alone.
    for (const char* field : {"py604", "py614"}) setPayrollAccount(field, "");
    addRegisterFile("600041", "100003", payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}}});
    QStringList opened;
    // Notes the argument the accounts screen is opened with and returns no value, so the accounts
    // stay empty. The lambda holds a reference to the local list, so misc/py210 must not be opened
    // once the test has ended.
    registry.add("misc/py210", framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                     opened << framework::testing::argumentText(a);
                     return std::nullopt;
                 }));
    auto* f = shown<ui::py780frm>("misc/py780");
    ASSERT_NE(nullptr, f);
    // Two answers are scripted in order: the accounts are checked only after Yes to the update
    // question, and the second Yes accepts the offer to open their screen.
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("Federal Tax\nBank Account {Payroll}\nName them in the G/L Integration "
                    "Accounts on the Payroll page of the main menu",
                    mb::kAnswerYes);
    f->cmdUpdate->click();
    EXPECT_EQ(QStringList{"py604"}, opened);
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ("Payroll register 100003 not updated: nothing was written.",
              host.status.toStdString());
    // The blank status shows that the stopped run left the file open, ready to be posted once the
    // accounts are named.
    EXPECT_EQ("", textOf(rowsWhere("py003", "py301", "600041")[0].at("py303")));
}

}  // namespace
}  // namespace torq::payroll::testing
