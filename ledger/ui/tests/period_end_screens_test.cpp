// The month-end and year-end screens driven headless: the note at period
// 12, the supervisor's Reverse band and when it is enabled, the questions
// that must be answered Yes before anything runs.
#include <gtest/gtest.h>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/period_end.h"
#include "ledger/ui/gl_mth.h"
#include "ledger/ui/gl_yr.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::ui::ccommandbutton;
using framework::ui::clabel;

// Each test opens a screen through open(), scripts the answers to its questions, clicks, and then
// reads the result back from the tables with period() and fiscalYear(), not from the screen. form_
// owns the one open screen. It is declared last, so it is destroyed before the application,
// messages, registry and context that the screen was created with.
class PeriodEndScreensTest : public JournalCompany {
  protected:
    // The context holds pointers to the fixture's members, so a test that changes app.appGlobals
    // affects the next screen it opens. The user is SUPERVISOR unless a test says otherwise.
    PeriodEndScreensTest() {
        ui::registerGlMthForm(registry);
        ui::registerGlYrForm(registry);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "SUPERVISOR";
        context.app = &app;
        context.messages = &messages;
        context.location = &location();
        context.forms = &registry;
    }
    ~PeriodEndScreensTest() override {
        // A screen that ran its procedure has released itself already; one that was refused or
        // left open is released here.
        if (form_ && !form_->isReleased()) form_->release();
    }

    // Replaces the screen before it, so a pointer from an earlier call is dead after the next one.
    // Returns null when start() refuses, hence the ASSERT_NE around the calls.
    framework::ui::cbaseform* open(const char* name) {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(registry.create(name, context, nullptr));
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    void setPeriod(int period) {
        change("gl005", 1, {{"gl501", Value::numeric(Decimal::fromInt(period))}});
    }
    int period() const { return int(row("gl005", 1).at("gl501").asDecimal().scaled(0)); }
    int fiscalYear() const { return int(rows("de001").at(0).at("de1g7").asDecimal().scaled(0)); }

    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<framework::ui::cbaseform> form_;
};

TEST_F(PeriodEndScreensTest, TheMonthEndShowsItsNoteAtPeriodTwelveAndRaisesThePeriod) {
    setPeriod(11);
    ASSERT_NE(nullptr, open("misc/gl_mth"));
    EXPECT_EQ("Month-End Procedure", form_->windowTitle());
    EXPECT_TRUE(form_->findChild<clabel*>("lblMessage01")->isHidden());
    static_cast<ui::frm_MthEnd*>(form_.get())->clickOk();
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ(12, period());

    // No setPeriod here: the first run left the period at 12, and this one carries on from it.
    ASSERT_NE(nullptr, open("misc/gl_mth"));
    for (const char* name : {"lblMessage01", "lblMessage02", "lblMessage03", "lblMessage04"})
        EXPECT_FALSE(form_->findChild<clabel*>(name)->isHidden()) << name;
    // Read before the click, since closing period 12 moves the year on: 12 becomes 1 and the year
    // becomes year + 1.
    const int year = fiscalYear();
    static_cast<ui::frm_MthEnd*>(form_.get())->clickOk();
    EXPECT_EQ(1, period());
    EXPECT_EQ(year + 1, fiscalYear());
}

TEST_F(PeriodEndScreensTest, TheMonthEndWithoutAnIntegrationRecordSaysSoAndChangesNothing) {
    app.appGlobals.gcdealercode = "ZZZ";
    // Scripted before open() because the message comes while the screen is opening. The screen
    // opens all the same, and OK brings the message a second time, so it needs its own answer.
    messages.expect("Unable to OPEN G/L Integration File", mb::kAnswerOk);
    ASSERT_NE(nullptr, open("misc/gl_mth"));
    EXPECT_EQ("Warning", messages.shown.back().title);
    messages.expect("Unable to OPEN G/L Integration File", mb::kAnswerOk);
    static_cast<ui::frm_MthEnd*>(form_.get())->clickOk();
    EXPECT_EQ(currentPeriod(), period());
}

TEST_F(PeriodEndScreensTest, OnlyTheSupervisorSeesReverseAndOnlyWhileTheYearHoldsNoLine) {
    app.appGlobals.gcid = "CLERK";
    ASSERT_NE(nullptr, open("misc/gl_yr"));
    EXPECT_EQ("Year-End Procedure", form_->windowTitle());
    // For a clerk the button and its label can't be found at all, rather than being greyed.
    EXPECT_EQ(nullptr, form_->findChild<ccommandbutton*>("cmdReverse"));
    EXPECT_EQ(nullptr, form_->findChild<clabel*>("Label9"));
    // Kept as a number, as the next open() destroys this form.
    const int narrow = form_->width();

    app.appGlobals.gcid = "SUPERVISOR";
    ASSERT_NE(nullptr, open("misc/gl_yr"));
    EXPECT_GT(form_->width(), narrow);
    EXPECT_TRUE(form_->findChild<ccommandbutton*>("cmdReverse")->isEnabled());

    // One line, even a deleted one of another company, disables it.
    const long long recno = add("gl003", {{"gl300", Value::character(".....")}});
    {
        // The line is deleted through a session of its own, which ends with the block, before the
        // screen is opened.
        std::unique_ptr<db::Session> other = newSession();
        db::Cursor& c = other->use("gl003");
        c.go(recno);
        c.markDeleted();
    }
    ASSERT_NE(nullptr, open("misc/gl_yr"));
    EXPECT_FALSE(form_->findChild<ccommandbutton*>("cmdReverse")->isEnabled());
}

TEST_F(PeriodEndScreensTest, TheYearEndRunsOnlyAfterYes) {
    const int year = fiscalYear();
    ASSERT_NE(nullptr, open("misc/gl_yr"));
    // Stays valid after the screen releases itself, because form_ still holds the object; that is
    // why isReleased() can be asked after Yes.
    auto* screen = static_cast<ui::frm_YrEnd*>(form_.get());
    messages.expect("ARE YOU SURE YOU WANT TO PROCEED?\r {EXECUTE YER-END PROCEDURE}",
                    mb::kAnswerNo);
    screen->clickOk();
    EXPECT_FALSE(form_->isReleased());
    // The second button is the default, so a bare Enter answers No.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_EQ(year, fiscalYear());
    messages.expect("{REVERSE YEAR-END PROCEDURE}", mb::kAnswerNo);
    screen->clickReverse();
    EXPECT_FALSE(form_->isReleased());
    EXPECT_EQ(year, fiscalYear());

    // A part of the question is enough for the script: this is the one given at greater length
    // above.
    messages.expect("{EXECUTE YER-END PROCEDURE}", mb::kAnswerYes);
    screen->clickOk();
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ(year + 1, fiscalYear());
    EXPECT_EQ(1, period());

    // The fresh year is empty: the supervisor reverses it.
    ASSERT_NE(nullptr, open("misc/gl_yr"));
    messages.expect("{REVERSE YEAR-END PROCEDURE}", mb::kAnswerYes);
    // Cast afresh, since open() has replaced the form that screen pointed to.
    static_cast<ui::frm_YrEnd*>(form_.get())->clickReverse();
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ(year, fiscalYear());
}

}  // namespace
}  // namespace torq::ledger::testing
