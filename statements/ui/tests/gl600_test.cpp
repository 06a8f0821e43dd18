// The manufacturer statements launcher: its start from the company's maker
// and current period, the statistics form of each maker opened with the
// period and year, OK clearing the grid and starting the maker's program
// with its arguments, the e-mail rule, and a second statement refused while
// another holds the grid.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "statements/statement_grid.h"
#include "statements/ui/gl600.h"
#include "statements/ui/tests/support/statistics_form_fixture.h"

namespace torq::statements::ui {
namespace {

using namespace testing;
namespace mb = framework::mb;

// Both the statistics forms and the makers' programs are replaced by recorders here, so the tests
// see which form or program the launcher picks and what it hands over, without producing a
// statement.
class LauncherTest : public StatisticsFormTest {
  protected:
    // Company kCompany starts with period 4 in gl005. Tests that need another period rewrite that
    // record with setCurrentPeriod before they open the launcher.
    LauncherTest() {
        registerGl600Form(forms);
        app.appGlobals.gcdealername = "DAY ONE MOTORS";
        db::Session s(location_);
        s.use("gl005").append(
            {{"gl500", Value::character(kCompany)}, {"gl501", Value::numeric(n(4))}});
        // The statistics forms answer at once, telling what they were opened with.
        for (const char* name : {kKiaStatisticsForm, kMazdaStatisticsForm, kSuzukiStatisticsForm,
                                 kGenericStatisticsForm})
            forms.add(
                name,
                framework::testing::answering([this, name](QVariant* a) -> std::optional<QVariant> {
                    // One entry is the form's name, a space and its arguments, so period 4 of this
                    // year opened for KIA reads "misc/fs010 4|0".
                    statistics << QString(name) + " " + framework::testing::argumentText(a);
                    return std::nullopt;
                }));
        // The programs record their calls and what the grid held then.
        for (const char* program :
             {"progs/fs010", "progs/fs011", "progs/fs012", "progs/fs013", "progs/fs080"})
            StatementPrograms::global().add(
                program, [this](framework::ui::cbaseform& launcher, StatementGrid& grid,
                                const StatementCall& call) {
                    // The call is copied because the tests look at it after OK has returned, when
                    // the launcher is already released.
                    calls.push_back(call);
                    launcherHidden = !launcher.isVisible();
                    db::Cursor& first = grid.table(1);
                    first.goTop();
                    // The cell is read while the program runs. This shows that the clearing came
                    // before the program, which a look at the table after OK could not tell.
                    cellSeen = first.decimal("xx101a");
                });
    }
    // StatementPrograms is one registry for the whole process, and the recorders hold a pointer to
    // this fixture. Left in place, they would be called for a later test on an object that is
    // gone. A test may have removed a program already, so removing a name twice has to be
    // harmless.
    ~LauncherTest() override {
        for (const char* program :
             {"progs/fs010", "progs/fs011", "progs/fs012", "progs/fs013", "progs/fs080"})
            StatementPrograms::global().remove(program);
    }

    // Writes the maker into the first de001 record. The launcher reads it from the table, so a
    // change made while the launcher is open also counts.
    void setMaker(const char* maker) {
        db::Session s(location_);
        db::Cursor& de001 = s.use("de001");
        de001.goTop();
        de001.replace("de1g4", Value::character(maker));
    }
    // Needs a gl005 record to rewrite; the constructor appends one.
    void setCurrentPeriod(int period) {
        db::Session s(location_);
        db::Cursor& gl005 = s.use("gl005");
        gl005.goTop();
        gl005.replace("gl501", Value::numeric(n(period)));
    }
    // Gives null when no form starts or when it is of another class, so callers assert on the
    // result before they use it.
    gl_frm600* launcher() { return dynamic_cast<gl_frm600*>(startForm("misc/gl600")); }
    // Puts a figure into cell 101a of page 1 of xx001a, as a statement left it.
    void leaveFigure(long long figure) {
        // The grid is held only inside this helper: grid and session end with it, and a launcher
        // opened afterwards can take the grid. A failed ASSERT here leaves the helper but not the
        // calling test.
        db::Session s(location_);
        StatementGrid grid(s);
        ASSERT_TRUE(grid.take());
        // Clearing has to come before the figure is written, as it would wipe the figure
        // otherwise.
        grid.clear(kCompany);
        db::Cursor& first = grid.table(1);
        first.goTop();
        first.replace("xx101a", Value::numeric(n(figure)));
    }
    // Reads the table directly without taking the grid, so looking at the figure does not disturb
    // who holds it. The cell comes back as a whole number, 77 for 77.00.
    long long figureLeft() {
        db::Session s(location_);
        db::Cursor& first = s.use("xx001a");
        first.goTop();
        return first.decimal("xx101a").scaled(0);
    }

    QStringList statistics;
    std::vector<StatementCall> calls;
    bool launcherHidden = false;
    // Starts at -1, which is neither the zero of a cleared cell nor a figure the tests leave, so a
    // zero here can only come from a program that ran.
    Decimal cellSeen = Decimal::fromInt(-1);
};

// Periods 1 to 12 are taken as they stand, while 0 and 13 lie outside the year and give 1. Only
// SUZUKI has a fifth page; for the other makers its box shows "-" and is both off and disabled.
TEST_F(LauncherTest, TheStartShowsTheFifthPageForSuzukiOnlyAndTheCurrentPeriodWhenItIsOne) {
    const struct {
        const char* maker;
        int currentPeriod;
        const char* fifth;
        bool fifthOn;
        int period;
    } cases[] = {
        {"SUZUKI", 4, "Management Operating Information", true, 4},
        {"KIA", 12, "-", false, 12},
        {"MAZDA", 0, "-", false, 1},
        {"OTHER", 13, "-", false, 1},
        {"", 1, "-", false, 1},
        {"DAEWOO", 7, "-", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        // Maker and period must be in the tables before the launcher opens, since its captions and
        // its period are set at the start.
        setMaker(c.maker);
        setCurrentPeriod(c.currentPeriod);
        gl_frm600* form = launcher();
        ASSERT_NE(nullptr, form);
        EXPECT_EQ("DAY ONE MOTORS", form->windowTitle());
        EXPECT_TRUE(form->isModalForm());
        // "&&" is drawn as "&", never as the mark of a key.
        EXPECT_EQ("Balance Sheet", form->opt_pg1->text());
        EXPECT_EQ("Income && Expense Statement", form->opt_pg2->text());
        EXPECT_EQ("Departmental Income && Expenses", form->opt_pg3->text());
        EXPECT_EQ("Sales && Gross Profit Analysis", form->opt_pg4->text());
        for (auto* box : {form->opt_pg1, form->opt_pg2, form->opt_pg3, form->opt_pg4})
            EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(c.fifth, form->opt_pg5->text());
        EXPECT_EQ(c.fifthOn, form->opt_pg5->isEnabled());
        EXPECT_EQ(c.fifthOn, form->opt_pg5->isChecked());
        EXPECT_EQ(c.period, int(form->spn_period->value()));
        EXPECT_TRUE(form->opt_tyr->isChecked());
        EXPECT_FALSE(form->chkBlankForms->isChecked());
        // Nothing in this test closes the launcher, so each case releases its own form and the
        // next one starts afresh.
        form->release();
    }
    // A current period outside 1 to 12 is replaced by 1 without a message.
    EXPECT_TRUE(messages.shown.empty());
}

// The arguments are the period and the year, 0 for this year and 1 for last year: MAZDA with
// period 3 and last year gives "3|1". A blank or unlisted maker such as FORD gets the generic
// form, and DAEWOO opens none.
TEST_F(LauncherTest, UpdateOpensTheStatisticsFormOfTheMakerWithThePeriodAndYear) {
    const struct {
        const char* maker;
        bool lastYear;
        int period;
        const char* opened;  // empty: nothing opened
    } cases[] = {
        {"KIA", false, 4, "misc/fs010 4|0"},
        {"MAZDA", true, 3, "misc/fs011 3|1"},
        {"SUZUKI", false, 12, "misc/fs013 12|0"},
        {"OTHER", false, 1, "misc/fs080 1|0"},
        {"", true, 6, "misc/fs080 6|1"},
        {"FORD", false, 2, "misc/fs080 2|0"},
        {"DAEWOO", false, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        // The maker is read again as the box is ticked.
        setMaker("KIA");
        // The launcher opens as KIA in each case and the maker changes only afterwards. A maker
        // remembered from the start would open misc/fs010 for all of them.
        gl_frm600* form = launcher();
        ASSERT_NE(nullptr, form);
        setMaker(c.maker);
        form->spn_period->setValue(c.period);
        (c.lastYear ? form->opt_lyr : form->opt_tyr)->setChecked(true);
        // The recorder adds to one list for the whole test, so it is emptied before each click.
        statistics.clear();
        form->chkUpdate->click();
        // An empty name in the table stands for an empty list, which is what DAEWOO must give.
        EXPECT_EQ(*c.opened ? QStringList{c.opened} : QStringList(), statistics);
        // The box works as a button: it unticks itself once the form has answered, and the
        // launcher stays open for OK.
        EXPECT_FALSE(form->chkUpdate->isChecked());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isReleased());
        form->release();
    }
    EXPECT_TRUE(calls.empty());
}

// Each case leaves a figure in the grid, sets the boxes, presses OK and compares the recorded call
// with what was set.
TEST_F(LauncherTest, OkClearsTheGridAndStartsTheMakersProgramWithItsArguments) {
    const struct {
        const char* maker;
        bool pages[5];  // ticked or not before OK
        bool lastYear, blank;
        int period;
        const char* program;
        // Holds one flag for each page the maker has, so the vectors differ in length: five flags
        // for SUZUKI, four for the rest. The comparison below checks the length as well as the
        // flags.
        std::vector<bool> handed;
    } cases[] = {
        {"KIA",
         {true, false, true, false, false},
         false,
         false,
         4,
         "progs/fs010",
         {true, false, true, false}},
        {"MAZDA",
         {true, true, true, true, false},
         true,
         false,
         3,
         "progs/fs011",
         {true, true, true, true}},
        // DAEWOO has no fill, but the grid is cleared and its program runs.
        {"DAEWOO",
         {true, true, true, true, false},
         false,
         true,
         9,
         "progs/fs012",
         {true, true, true, true}},
        {"SUZUKI",
         {false, false, false, false, true},
         false,
         false,
         12,
         "progs/fs013",
         {false, false, false, false, true}},
        {"OTHER",
         {false, false, false, false, false},
         false,
         true,
         1,
         "progs/fs080",
         {false, false, false, false}},
        {"",
         {true, true, true, true, false},
         false,
         false,
         2,
         "progs/fs080",
         {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        setMaker(c.maker);
        // Without an old figure in the grid, a zero seen by the program would not prove any
        // clearing.
        leaveFigure(123);
        calls.clear();
        gl_frm600* form = launcher();
        ASSERT_NE(nullptr, form);
        framework::ui::ccheckbox* boxes[] = {form->opt_pg1, form->opt_pg2, form->opt_pg3,
                                             form->opt_pg4, form->opt_pg5};
        // The fifth box is disabled for makers without a fifth page, so it is left alone there. A
        // user could not tick it either.
        for (int p = 0; p < 5; ++p)
            if (boxes[p]->isEnabled()) boxes[p]->setChecked(c.pages[p]);
        form->spn_period->setValue(c.period);
        (c.lastYear ? form->opt_lyr : form->opt_tyr)->setChecked(true);
        form->chkBlankForms->setChecked(c.blank);
        form->txtEmail1->setText(" typed@example.com ");
        form->cmd_OK->click();
        // The count is read straight after the click because the program runs inside it; OK
        // returns only when the program has returned.
        ASSERT_EQ(1u, calls.size());
        const StatementCall& call = calls[0];
        EXPECT_EQ(c.program, call.program);
        EXPECT_EQ(c.handed, call.pages);
        EXPECT_EQ(c.period, call.period);
        // The year travels as a number, 1 for last year and 0 for this year, just as the
        // statistics forms get it.
        EXPECT_EQ(c.lastYear ? 1 : 0, call.year);
        EXPECT_EQ(c.blank, call.blankForms);
        // OK pressed directly: no e-mail, the address handed as typed.
        EXPECT_FALSE(call.email);
        EXPECT_EQ(" typed@example.com ", call.address);
        // The program ran on the cleared grid while the launcher stood aside,
        // and the launcher closed when it returned.
        EXPECT_EQ(Decimal(), cellSeen);
        EXPECT_TRUE(launcherHidden);
        EXPECT_TRUE(form->isReleased());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// An empty address and one without "@" end without a question and without a program. A usable one
// brings the question, and only Yes runs the program; after No the launcher stays open.
TEST_F(LauncherTest, EmailAsksFirstAndOnYesRunsTheProgramWithTheFlagAndTheAddress) {
    setMaker("KIA");
    const struct {
        const char* address;
        int answer;  // 0: no question
        bool runs;
    } cases[] = {
        {"", 0, false},
        {"nobody.example.com", 0, false},
        {"  ceo@example.com ", mb::kAnswerNo, false},
        {"  ceo@example.com ", mb::kAnswerYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + std::to_string(c.answer));
        calls.clear();
        // Questions pile up over the cases, so the list is emptied to let the count below speak
        // for this case alone.
        messages.shown.clear();
        gl_frm600* form = launcher();
        ASSERT_NE(nullptr, form);
        form->txtEmail1->setText(c.address);
        // The question shows the address without its surrounding blanks, while the program is
        // handed the address as typed, blanks included.
        if (c.answer)
            messages.expect(
                " [E-MAIL] \nARE YOU SURE YOU WANT TO PROCEED AND E-MAIL REPORT?\n"
                "  TO: ceo@example.com",
                c.answer);
        form->cmd_EMail->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.answer ? 1u : 0u, messages.shown.size());
        if (c.answer) {
            EXPECT_EQ("Warning", messages.shown[0].title);
            // The type is a set of flags, so only the one that makes the second button the default
            // is compared.
            EXPECT_EQ(mb::kDefaultSecond, messages.shown[0].type & mb::kDefaultSecond);
        }
        ASSERT_EQ(c.runs ? 1u : 0u, calls.size());
        if (c.runs) {
            EXPECT_TRUE(calls[0].email);
            EXPECT_EQ("  ceo@example.com ", calls[0].address);
            EXPECT_TRUE(form->isReleased());
        } else {
            EXPECT_FALSE(form->isReleased());
            // A launcher that ran its program has released itself; one that did not is still open
            // and is closed here.
            form->release();
        }
    }
}

// The refusal has to come before the clearing. If the launcher cleared first, it would wipe the
// figures of the statement still being printed.
TEST_F(LauncherTest, ASecondStatementIsRefusedWhileAnotherHoldsTheGridAndNothingIsCleared) {
    setMaker("MAZDA");
    leaveFigure(77);
    // The holder needs a session of its own, declared before the grid so that it outlives it.
    db::Session other(location_);
    StatementGrid held(other);
    ASSERT_TRUE(held.take());
    gl_frm600* form = launcher();
    ASSERT_NE(nullptr, form);
    // The answer is queued before the click, because the message comes up while the click is still
    // being handled.
    messages.expect(kGridInUseMessage, mb::kAnswerOk);
    form->cmd_OK->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(form->isReleased());
    // The holder lets go without writing, so the 77 read next shows that the refused OK left the
    // grid untouched.
    held.release();
    EXPECT_EQ(77, figureLeft());
    // Once the other statement is out, OK goes on.
    form->cmd_OK->click();
    ASSERT_EQ(1u, calls.size());
    // The recorder for MAZDA writes nothing, so the zero comes from the launcher's own clearing.
    EXPECT_EQ(0, figureLeft());
}

// The grid is cleared although no program follows: the 5 left in it is gone afterwards. What
// matters here is that the launcher also gives the grid back on this path.
TEST_F(LauncherTest, AProgramThatIsNotAvailableIsSaidSoAndTheScreenStays) {
    setMaker("KIA");
    StatementPrograms::global().remove("progs/fs010");
    leaveFigure(5);
    gl_frm600* form = launcher();
    ASSERT_NE(nullptr, form);
    messages.expect("The form you requested is not available.", mb::kAnswerOk);
    form->cmd_OK->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(form->isReleased());
    // The grid is free again for the next statement.
    EXPECT_EQ(0, figureLeft());
    // Another session can take the grid only if the launcher no longer holds it, even though the
    // launcher itself is still open.
    db::Session s(location_);
    StatementGrid grid(s);
    EXPECT_TRUE(grid.take());
}

// HONDA has no program of its own and shares progs/fs080 with OTHER and the blank maker, yet it is
// named. The wording follows the maker, not the program.
TEST_F(LauncherTest, TheStatusBarNamesTheMakersStatementThatIsNotAvailable) {
    const struct {
        const char* maker;
        const char* program;
        const char* named;
    } cases[] = {
        {"KIA", "progs/fs010", "the KIA statement"},
        {"SUZUKI", "progs/fs013", "the SUZUKI statement"},
        {"HONDA", "progs/fs080", "the HONDA statement"},
        {"OTHER", "progs/fs080", "the manufacturer statement"},
        {"", "progs/fs080", "the manufacturer statement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        setMaker(c.maker);
        StatementPrograms::global().remove(c.program);
        gl_frm600* form = launcher();
        ASSERT_NE(nullptr, form);
        messages.expect("The form you requested is not available.", mb::kAnswerOk);
        form->cmd_OK->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ("Manufacturer Statements: the statement grid was cleared; " +
                      std::string(c.named) + " is not available.",
                  host.status.toStdString());
        form->release();
        // The program is put back as one that does nothing, so the next case again starts with a
        // full registry. Three cases in a row use progs/fs080.
        StatementPrograms::global().add(c.program, [](framework::ui::cbaseform&, StatementGrid&,
                                                      const StatementCall&) {});
    }
}

}  // namespace
}  // namespace torq::statements::ui
