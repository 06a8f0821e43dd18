// The system month-end and year-end forms: who may open them, the boxes and
// their rules, the refusals that change nothing, the choices handed to the
// passes, and the refusal while another copy of the program is signed in.
#include <gtest/gtest.h>

#include <QSysInfo>
#include <QTest>
#include <unistd.h>

#include "framework/errorlog.h"
#include "framework/login_journal.h"
#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/ui/box_values.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/period_end.h"
#include "shell/shell_tables.h"
#include "shell/ui/period_end_forms.h"
#include "shell/ui/sm100.h"
#include "shell/ui/sm200.h"
#include "support/company_screens.h"

namespace torq::shell::ui {
namespace {

namespace mb = framework::mb;

// Runs the real forms and period-end code over a test company, with the passes replaced by small
// recorders. The passes are global to the process, so the constructor keeps the old set and the
// destructor puts it back.
class PeriodEndFormsTest : public testing::CompanyScreensTest {
  protected:
    PeriodEndFormsTest() {
        // This session is local to the constructor, so its tables are closed again before a test
        // opens a form.
        db::Session writer(*context.location);
        db::Cursor& users = writer.use("appusers");
        users.append({{"cuserid", Value::character("SUPERVISOR")},
                      {"ladministrator", Value::logical(true)}});
        // CLERK is added without the administrator mark, which is what makes both forms refuse
        // that user.
        users.append({{"cuserid", Value::character("CLERK")}});
        registerPeriodEndForms(registry);
        // The passes record what the forms hand them.
        saved_ = PeriodEndPasses::global();
        PeriodEndPasses& passes = PeriodEndPasses::global();
        // All passes are cleared first, so that of the old set none is left to run; only the five
        // assigned below are present.
        passes = {};
        passes.retirement = [this](PeriodEndRun& run) {
            choices.push_back(run.retirement);
            return PassCount{};
        };
        passes.repairOrders = [this](PeriodEndRun&) {
            ++monthEnds;
            return PassCount{};
        };
        // Read when the pass is called, not when it is set, so a test can change queuePrinted
        // between two clicks on the same form.
        passes.chequeQueuePrinted = [this](db::Session&) { return queuePrinted; };
        passes.rollover = [this](PeriodEndRun&) -> long long {
            ++yearEnds;
            return 0;
        };
        passes.recalculation = [this](PeriodEndRun&) {
            ++recalculations;
            return PassCount{};
        };
        // A row the month-end would pack away.
        writer.use("dt001", "deleted").appendBlank();
        // The mark applies to the row just appended. Marking leaves the row in the table; only a
        // pack removes it, which lets dt001Rows tell whether the month-end got as far as packing.
        writer.cursor("deleted").markDeleted();
        writer.close("deleted");
    }
    // The recorders hold this fixture's address, so leaving them in the global set would let later
    // code call into a destroyed object.
    ~PeriodEndFormsTest() override { PeriodEndPasses::global() = saved_; }

    // Creates a form by its registered name and starts it. When start() refuses, the form is
    // deleted here and null comes back, so the caller has nothing to release. The cast is
    // unchecked: Form must be the class registered under that name, or a base of it.
    template <typename Form>
    Form* open(const char* name) {
        auto* form = static_cast<Form*>(registry.create(name, context, nullptr));
        if (!form->start()) {
            delete form;
            return nullptr;
        }
        return form;
    }
    // Counts the rows through a new session with deleted rows left visible. 1 means the marked row
    // is still in the table, 0 that it has been packed away.
    long long dt001Rows() {
        db::Session reader(*context.location);
        db::Session::SettingsGuard guard(reader);
        reader.setDeleted(false);
        return reader.use("dt001").recordCount();
    }

    // One entry for each run of the retirement pass, so an empty list also shows that the pass was
    // not reached.
    std::vector<RetirementChoices> choices;
    // Raised by the repair-order pass, which stands for the month-end as a whole; yearEnds is
    // raised by the rollover in the same way.
    int monthEnds = 0;
    int yearEnds = 0;
    int recalculations = 0;
    bool queuePrinted = true;

  private:
    PeriodEndPasses saved_;
};

TEST_F(PeriodEndFormsTest, OnlyAnAdministratorOpensEither) {
    app.appGlobals.gcid = "CLERK";
    for (const char* name : {"misc/sm100", "misc/sm200"}) {
        // The refusal comes from start(), before any box can be used, so open gives null for both
        // names.
        messages.expect("ONLY AN ADMINISTRATOR MAY RUN THIS PROCEDURE", mb::kAnswerOk);
        EXPECT_EQ(nullptr, open<framework::ui::cbaseform>(name)) << name;
    }
    EXPECT_EQ(0, monthEnds);
}

TEST_F(PeriodEndFormsTest, TheMonthEndFormStartsEmptyAndItsDatesFollowTheirBoxes) {
    sm100_frm* form = open<sm100_frm>("misc/sm100");
    ASSERT_NE(nullptr, form);
    EXPECT_FALSE(form->Check1->isChecked());
    // Tab does not stop at the box that arms the procedure, so it is not reached by tabbing
    // through the form.
    EXPECT_FALSE(form->Check1->focusPolicy() & Qt::TabFocus);
    for (framework::ui::ctextbox* box : {form->txtDate1, form->txtDate2, form->txtAppointments})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(Decimal(), form->txtAppointments->value()->asDecimal());

    // A real mouse click is used because the enabling of the other boxes is tied to the click.
    // Ticking sales enables its own date and the appointments, but not the service date.
    QTest::mouseClick(form->chkSales, Qt::LeftButton);
    EXPECT_TRUE(form->txtDate1->isEnabled());
    EXPECT_TRUE(form->txtAppointments->isEnabled());
    form->txtDate1->setValue(Value::date(Date::fromYmd(2026, 3, 1)));
    form->txtAppointments->setValue(Value::numeric(Decimal::fromInt(3)));
    QTest::mouseClick(form->chkService, Qt::LeftButton);
    // Service is ticked before sales is unticked, so the last click is an untick. That disables
    // the appointments although service is still chosen, and the service date stays enabled.
    QTest::mouseClick(form->chkSales, Qt::LeftButton);
    // Unticked: its date disabled and emptied; the appointments follow the
    // last click and keep their number.
    EXPECT_FALSE(form->txtDate1->isEnabled());
    EXPECT_TRUE(framework::ui::boxDate(form->txtDate1).isEmpty());
    EXPECT_FALSE(form->txtAppointments->isEnabled());
    EXPECT_EQ(Decimal::fromInt(3), form->txtAppointments->value()->asDecimal());
    EXPECT_TRUE(form->txtDate2->isEnabled());
    form->release();
}

TEST_F(PeriodEndFormsTest, UntickedOrWithoutADateTheMonthEndChangesNothing) {
    sm100_frm* form = open<sm100_frm>("misc/sm100");
    ASSERT_NE(nullptr, form);
    // Sales is complete with its date, so the unticked Check1 is the only reason left for the
    // refusal.
    QTest::mouseClick(form->chkSales, Qt::LeftButton);
    form->txtDate1->setValue(Value::date(Date::fromYmd(2026, 3, 1)));
    messages.expect("Check off the MONTH-END checkbox to begin the process", mb::kAnswerOk);
    form->clickOk();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ("Warning", messages.shown.back().title);
    EXPECT_EQ(mb::kOk, messages.shown.back().type);

    // Ticked, a kind chosen without its date: silence, and nothing runs.
    form->Check1->setChecked(true);
    // Sales still has its date; service without one is enough to stop the whole run, not just its
    // own part.
    QTest::mouseClick(form->chkService, Qt::LeftButton);
    form->clickOk();
    // The count is still 1, the earlier warning, so this second OK showed no message.
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(0, monthEnds);
    // The marked row is still in the table, so the packing was not reached either.
    EXPECT_EQ(1, dt001Rows());
    form->release();
}

TEST_F(PeriodEndFormsTest, OkHandsTheChoicesToTheMonthEndAndClosesSayingWhatItDid) {
    sm100_frm* form = open<sm100_frm>("misc/sm100");
    ASSERT_NE(nullptr, form);
    form->Check1->setChecked(true);
    // Only service is chosen. The retirement pass must therefore receive sales as false, the
    // service date of 1 February 2026 and the 2 typed for appointments as a plain number.
    QTest::mouseClick(form->chkService, Qt::LeftButton);
    form->txtDate2->setValue(Value::date(Date::fromYmd(2026, 2, 1)));
    form->txtAppointments->setValue(Value::numeric(Decimal::fromInt(2)));
    messages.expect("Month-end done: ", mb::kAnswerOk);
    form->clickOk();
    // The end is said in a box, as on the status bar.
    EXPECT_EQ("System Month-End", messages.shown.back().title);
    EXPECT_EQ(mb::kOk + mb::kInformation, messages.shown.back().type);
    // The status bar and the box carry the same text, so the result can still be read after the
    // box is closed.
    EXPECT_EQ(window.text(), messages.shown.back().text);
    ASSERT_EQ(1u, choices.size());
    EXPECT_FALSE(choices[0].sales);
    EXPECT_TRUE(choices[0].service);
    EXPECT_EQ(Date::fromYmd(2026, 2, 1), choices[0].serviceAsOf);
    EXPECT_EQ(2, choices[0].appointments);
    EXPECT_EQ(1, monthEnds);
    // The marked row is gone: a completed month-end packs the table.
    EXPECT_EQ(0, dt001Rows());
    // After a successful run the form releases itself, so the test must not release it again.
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(window.text().startsWith("Month-end done: ")) << window.text().toStdString();
}

TEST_F(PeriodEndFormsTest, TheYearEndFormRunsOneChoiceAndRefusesWithTheFormOpen) {
    sm200_frm* form = open<sm200_frm>("misc/sm200");
    ASSERT_NE(nullptr, form);
    EXPECT_FALSE(form->Check1->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form->chkReCalculate1->focusPolicy() & Qt::TabFocus);
    messages.expect("Check off the Year-End checkbox to begin the process", mb::kAnswerOk);
    form->clickOk();
    EXPECT_EQ("Warning", messages.shown.back().title);

    // A click on one box unticks the other.
    QTest::mouseClick(form->Check1, Qt::LeftButton);
    QTest::mouseClick(form->chkReCalculate1, Qt::LeftButton);
    EXPECT_FALSE(form->Check1->isChecked());
    QTest::mouseClick(form->Check1, Qt::LeftButton);
    EXPECT_FALSE(form->chkReCalculate1->isChecked());

    queuePrinted = false;
    // The expected text need only be a part of the message: the one shown begins with four blanks
    // and has a second line. The full text is compared afterwards.
    messages.expect("Year-End Procedure may not be executed.", mb::kAnswerOk);
    form->clickOk();
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    EXPECT_EQ("    Year-End Procedure may not be executed.    \n"
              "Accounts Payable cheques must be printed first.",
              messages.shown.back().text.toStdString());
    // The refusal leaves the form open with its tick in place, so once the cheques are printed the
    // same form can run by a second OK.
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(0, yearEnds);

    queuePrinted = true;
    messages.expect("Year-end run in ", mb::kAnswerOk);
    form->clickOk();
    EXPECT_EQ("System Year-End", messages.shown.back().title);
    EXPECT_EQ(1, yearEnds);
    EXPECT_TRUE(form->isReleased());

    // A second year-end in the same year is refused, the form kept open.
    sm200_frm* again = open<sm200_frm>("misc/sm200");
    ASSERT_NE(nullptr, again);
    again->Check1->setChecked(true);
    messages.expect("THE YEAR-END HAS ALREADY BEEN RUN IN", mb::kAnswerOk);
    again->clickOk();
    // The rollover recorder only counts, so the refusal rests on what the first run left behind
    // elsewhere. The count staying at 1 shows that the check comes before the rollover.
    EXPECT_EQ(1, yearEnds);
    EXPECT_FALSE(again->isReleased());
    // The boxes are set from code here, so the test unticks the one itself instead of counting on
    // the click rule.
    again->Check1->setChecked(false);
    again->chkReCalculate1->setChecked(true);
    messages.expect("Recalculation done: ", mb::kAnswerOk);
    again->clickOk();
    EXPECT_EQ("Re-Calculate Sales & Purchases", messages.shown.back().title);
    // A year-end already run does not block the recalculation, which ends by closing the form.
    EXPECT_EQ(1, recalculations);
    EXPECT_TRUE(again->isReleased());
}

// Another copy of the program signed in as ANNA until its input ends.
TORQ_CHILD(SignedInCopy) {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    // The text is split at the first bar: "/a|/a/c" gives the root "/a" and the company "/a/c". A
    // root containing a bar would be cut short.
    const std::string root = folder.substr(0, folder.find('|'));
    const std::string company = folder.substr(folder.find('|') + 1);
    db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, false));
    db::Location location(installation, company);
    // The sign-in lasts as long as this object. It goes out of scope when serveCommands returns,
    // before the location and installation it was built on.
    framework::LoginJournal login(location, "ANNA");
    // Sent only after the sign-in is made, so a parent that has read the reply can rely on ANNA
    // being signed in.
    torq::testing::reply("signed in " + std::to_string(::getpid()));
    // The handler ignores what it is sent; the call is there to keep the process waiting until its
    // input ends.
    torq::testing::serveCommands([](const std::string&, std::istringstream&) {});
}

TEST_F(PeriodEndFormsTest, WhileAnotherCopyIsSignedInNeitherRunsAndTheUserIsNamed) {
    torq::testing::ChildProcess other = torq::testing::startChild(
        "SignedInCopy", dir.path().toStdString() + "|" + context.location->folder().string());
    const std::string answer = other.answer(std::chrono::seconds(60));
    // The answer must start with "signed in ", which is ten characters long. From "signed in
    // 4321", substr(10) below leaves the process id 4321.
    ASSERT_EQ(0u, answer.rfind("signed in ", 0)) << answer;
    // The copy named by its workstation and process, as its sign-in has them.
    const QString copy = "ANNA ON " + QSysInfo::machineHostName() + " (PROCESS " +
                         QString::fromStdString(answer.substr(10)) + ")";
    sm100_frm* monthEnd = open<sm100_frm>("misc/sm100");
    ASSERT_NE(nullptr, monthEnd);
    monthEnd->Check1->setChecked(true);
    messages.expect("", mb::kAnswerOk);
    monthEnd->clickOk();
    EXPECT_EQ("THE MONTH-END PROCEDURE CANNOT RUN WHILE OTHER USERS ARE SIGNED IN: " + copy + ".",
              messages.shown.back().text);
    EXPECT_EQ(0, monthEnds);
    // The other user is noticed before anything is changed: no pass ran and the marked row is
    // still there.
    EXPECT_EQ(1, dt001Rows());
    EXPECT_FALSE(monthEnd->isReleased());
    monthEnd->release();

    sm200_frm* yearEnd = open<sm200_frm>("misc/sm200");
    ASSERT_NE(nullptr, yearEnd);
    yearEnd->Check1->setChecked(true);
    messages.expect("OTHER USERS ARE SIGNED IN: " + copy + ".", mb::kAnswerOk);
    yearEnd->clickOk();
    EXPECT_EQ(0, yearEnds);
    yearEnd->release();

    // Once it has left, the month-end runs.
    ASSERT_TRUE(other.finish());
    monthEnd = open<sm100_frm>("misc/sm100");
    ASSERT_NE(nullptr, monthEnd);
    monthEnd->Check1->setChecked(true);
    messages.expect("Month-end done: ", mb::kAnswerOk);
    monthEnd->clickOk();
    EXPECT_EQ(1, monthEnds);
}

}  // namespace
}  // namespace torq::shell::ui
