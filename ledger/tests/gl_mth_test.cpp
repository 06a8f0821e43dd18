// The month-end: the period raised, the year end at 13 (again while it is
// due, never past 13), the refusals, and the blocks of the check list.
#include "ledger/gl_mth.h"

#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "ledger/gl_yr.h"
#include "ledger/status_words.h"
#include "platform/db/cursor.h"
#include "support/year_end_company.h"

namespace torq::ledger {
namespace {

using namespace year_end_testing;

class GlMthTest : public YearEndTest {
  protected:
    void setPeriod(int p) {
        db::Cursor& c = session_->use("gl005", "arrange");
        c.setOrder("GL005A");
        ASSERT_TRUE(c.seek(padded(kCompany, 5)));
        c.replace("gl501", static_cast<long long>(p));
        session_->close("arrange");
    }
};

TEST_F(GlMthTest, ThePeriodGoesUpAndPastTwelveTheYearRolls) {
    build();
    setPeriod(11);
    MonthEndResult r = gl_mth(*session_, context());
    EXPECT_TRUE(r.done);
    EXPECT_FALSE(r.yearEndRan);
    EXPECT_EQ(12, period());
    EXPECT_EQ(kFiscalYear, fiscalYear());

    r = gl_mth(*session_, context());
    EXPECT_TRUE(r.yearEndRan);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(1, r.period);
    EXPECT_EQ(1, period());
    EXPECT_EQ(kFiscalYear + 1, fiscalYear());
    EXPECT_EQ(12, period(kOtherCompanies[0]));
}

TEST_F(GlMthTest, ARefusedYearEndLeavesThirteenAndTheNextRunRetriesIt) {
    build();
    {
        std::unique_ptr<db::Session> other = newSession();
        other->use("gl004x5");
        const MonthEndResult r = gl_mth(*session_, context());
        EXPECT_FALSE(r.yearEndRan);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_EQ(tableInUseMessage("gl004x5"), r.messages[0]);
        EXPECT_EQ(13, period());
        EXPECT_EQ(kFiscalYear, fiscalYear());
        // Still held: the period stays 13 instead of going on to 14.
        gl_mth(*session_, context());
        EXPECT_EQ(13, period());
    }
    const MonthEndResult r = gl_mth(*session_, context());
    EXPECT_TRUE(r.yearEndRan);
    EXPECT_EQ(1, period());
    EXPECT_EQ(kFiscalYear + 1, fiscalYear());
}

// Cancel before the period is raised changes nothing; Cancel in the due
// year end leaves 13, says so, and the next month end runs the year end.
TEST_F(GlMthTest, ACancelledMonthEndWritesNothingAndACancelledYearEndWaitsAtThirteen) {
    build();
    setPeriod(11);
    struct Cancelling : framework::RunProgress {
        bool inYearEnd = false;
        void changed() override {
            if (inYearEnd && !committing()) requestStop();
        }
    } progress;
    PeriodEndContext c = context();
    c.run = &progress;
    progress.requestStop();
    const DatabaseDump before = dump();
    MonthEndResult r = gl_mth(*session_, c);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(before == dump());

    Cancelling atYearEnd;
    atYearEnd.inYearEnd = true;
    c.run = &atYearEnd;
    setPeriod(12);
    r = gl_mth(*session_, c);
    EXPECT_TRUE(r.done);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.yearEndRan);
    EXPECT_EQ(13, period());
    EXPECT_EQ(kFiscalYear, fiscalYear());
    EXPECT_EQ("Month end done: the current period is now 13; the year end was cancelled and "
              "runs at the next month end.",
              monthEndText(r));
    r = gl_mth(*session_, context());
    EXPECT_TRUE(r.yearEndRan);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(1, period());
    EXPECT_EQ(kFiscalYear + 1, fiscalYear());
}

TEST_F(GlMthTest, RefusalsWriteNothing) {
    build();
    setPeriod(5);
    std::string rights(40, '1');
    rights[kPeriodEndRight - 1] = '0';
    MonthEndResult r = gl_mth(*session_, context("CLERK", rights));
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ("Access denied!", r.messages[0].text);
    EXPECT_EQ(5, period());

    rights[kPeriodEndRight - 1] = '1';
    EXPECT_TRUE(gl_mth(*session_, context("CLERK", rights)).done);
    EXPECT_EQ(6, period());

    PeriodEndContext stranger = context();
    stranger.company = "ZZZ";
    r = gl_mth(*session_, stranger);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ("Unable to OPEN G/L Integration File", r.messages[0].text);
}

TEST(CheckList, BlocksFollowThePeriodAndTheCalendar) {
    struct Case {
        int period;
        Date today;
        size_t blocks;
        bool yearEnd;      // block 10
        bool calendarEnd;  // block 12
    };
    const Case cases[] = {
        {5, Date::fromYmd(2024, 6, 15), 10, false, false},
        {12, Date::fromYmd(2024, 6, 15), 11, true, false},
        {12, Date::fromYmd(2024, 12, 31), 12, true, true},
        {3, Date::fromYmd(2025, 1, 25), 11, false, true},
        {3, Date::fromYmd(2025, 1, 26), 10, false, false},
        {3, Date::fromYmd(2024, 12, 24), 10, false, false},
        {3, Date::fromYmd(2024, 12, 25), 11, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " " + std::to_string(c.today.month()) + "/" +
                     std::to_string(c.today.day()));
        const auto blocks = checkListBlocks(c.period, c.today);
        ASSERT_EQ(c.blocks, blocks.size());
        EXPECT_EQ("BACKUP:", blocks.front().lines.front());
        bool yearEnd = false, calendarEnd = false;
        for (const auto& b : blocks) {
            if (b.department == "GENERAL LEDGER" && b.lines[0] == "YEAR-END PROCEDURE:")
                yearEnd = true;
            if (b.department == "SYSTEM" && b.lines[0] == "YEAR-END PROCEDURE:") calendarEnd = true;
        }
        EXPECT_EQ(c.yearEnd, yearEnd);
        EXPECT_EQ(c.calendarEnd, calendarEnd);
        // The system month-end follows the ledger's steps.
        const size_t systemMonthEnd = c.yearEnd ? 10 : 9;
        EXPECT_EQ("SYSTEM", blocks[systemMonthEnd].department);
        EXPECT_EQ("MONTH-END PROCEDURE:", blocks[systemMonthEnd].lines[0]);
    }
    EXPECT_EQ("Period:  3", checkListPeriodText(3));
    EXPECT_EQ("Period: 12", checkListPeriodText(12));
    EXPECT_EQ("", checkListPeriodText(std::nullopt));
}

TEST_F(GlMthTest, TheCheckListCursorsHoldTheHeaderAndOneRowPerBlock) {
    build();
    setPeriod(3);
    EXPECT_EQ(
        11, doc01(*session_, kCompany, "FIXTURE MOTORS", "1 MAIN ST", Date::fromYmd(2025, 1, 10)));
    db::Cursor& header = session_->cursor("header1");
    header.goTop();
    EXPECT_EQ("MONTH-END PROCEDURE CHECK LIST", header.text("rpt100"));
    EXPECT_EQ("Period:  3", header.text("rpt103"));
    db::Cursor& listing = session_->cursor("tmp_listing");
    listing.goTop();
    EXPECT_EQ("SYSTEM", listing.text("tmp100"));
    EXPECT_EQ(
        "BACKUP:\r[EXECUTE PRIOR TO RUNNING ANY INVOICE REGISTERS OR UPDATE JOURNALS]\r1. VERIFY "
        "that ALL users are NOT LOGGED into system\r(SYSTEM WILL ERASE PREVIOUSLY SAVED BACKUP)",
        listing.text("tmp101"));
}

}  // namespace
}  // namespace torq::ledger
