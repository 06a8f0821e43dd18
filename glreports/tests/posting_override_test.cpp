// The override of deal posting dates: the refusals, the case table over
// one deal's batch, the adjustments, the rules the reports apply and the
// cursors.
#include "glreports/posting_override.h"

#include <gtest/gtest.h>

#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

const Date kNone;

Date day(int year, int month, int d) {
    return Date::fromYmd(year, month, d);
}

class PostingOverrideTest : public GlReportsTest {
  protected:
    // The deal's batch "   103" in `year`'s journal: 1000 220.00, 2000
    // -100.00, 4000 -200.00, 5000 80.00, all in `period`.
    void dealBatch(FiscalYear year, int period, Date date, const std::string& company = kCompany) {
        for (const auto& [account, amount] : std::vector<std::pair<const char*, const char*>>{
                 {"1000", "220.00"}, {"2000", "-100.00"}, {"4000", "-200.00"}, {"5000", "80.00"}})
            addJournalLine(year, company, account, period, amount, date, "S/D", "RO 123", "   103");
    }
    // Marks every deal and every current-year line deleted, for the next
    // case (which takes another customer number).
    void resetData() {
        for (const char* table : {"cu001", "cu002", "cu004", "gl003"}) {
            db::Cursor& c = session_->use(table, "reset_rows");
            for (c.goTop(); !c.eof(); c.skip()) c.markDeleted();
            session_->close("reset_rows");
        }
    }
    PostingOverride prepare(int period, FiscalYear year = FiscalYear::Current) {
        return prepareOverride(*session_, shell::FiscalCalendar(12, 2024), year, period, kCompany);
    }
    // The adjustments as "account period amount" lines, zero ones left out.
    static std::vector<std::string> moved(const PostingOverride& o) {
        std::vector<std::string> out;
        for (const auto& [key, amount] : o.adjustments)
            if (!amount.isZero())
                out.push_back(key.first + " " + std::to_string(key.second) + " " +
                              amount.toString(2));
        return out;
    }
};

TEST(PostingOverrideRefusal, TheFutureYearAndARangeOfPeriodsAreRefused) {
    EXPECT_EQ("Future Year {ie Fiscal Year} may not be produced in conjunction with Accounting "
              "'OVERRIDE' Posting Date, Reports ONLY option",
              overrideRefusal(ledger::FiscalYear::Future, 3, 3, "General Ledger Report"));
    EXPECT_EQ("'FROM: Period' and 'TO: Period' must be the same in conjunction with Accounting "
              "'OVERRIDE' Posting Date, Reports ONLY option, for General Ledger Report to be "
              "produced",
              overrideRefusal(ledger::FiscalYear::Current, 2, 3, "General Ledger Report"));
    // The future year is said first, whatever the range.
    EXPECT_NE(std::string::npos, overrideRefusal(ledger::FiscalYear::Future, 2, 3, "Tax Report")
                                     ->find("Future Year"));
    EXPECT_FALSE(overrideRefusal(ledger::FiscalYear::ThirdBack, 5, 5, "Tax Report"));
}

// The moves of the deal's batch from period 3 to period 5, account by account.
const std::vector<std::string> kThreeToFive = {
    "1000 3 -220.00", "1000 5 220.00",  "2000 3 100.00", "2000 5 -100.00",
    "4000 3 200.00",  "4000 5 -200.00", "5000 3 -80.00", "5000 5 80.00"};

TEST_F(PostingOverrideTest, EachCaseListsTheBatchAndMovesItsAmountsAsItsRowSays) {
    const struct {
        const char* name;
        Date posted;
        Date overrideDate;
        int overridePeriod;
        int period;  // of the report
        const char* add;
        const char* deduct;
        const char* date;
        std::vector<std::string> shown;  // "batch yyyymmdd period"
        std::vector<std::string> moved;
    } cases[] = {
        {"A1 both in the month", day(2024, 3, 15), day(2024, 3, 20), 5, 3, "|", "|", "|", {},
         kThreeToFive},
        {"A2 posted here, override elsewhere", day(2024, 3, 15), day(2024, 5, 10), 5, 3, "|",
         "|   103|", "|", {}, kThreeToFive},
        {"A3 override here", day(2024, 3, 15), day(2024, 5, 10), 5, 5, "|   103|", "|", "|",
         {"   103 20240510 5"}, kThreeToFive},
        {"A4 neither here", day(2024, 3, 15), day(2024, 5, 10), 5, 4, "|", "|", "|", {},
         kThreeToFive},
        {"B1 posted here, its own period", day(2024, 3, 15), kNone, 3, 3, "|   103|", "|", "|",
         {"   103 20240315 3"}, {}},
        {"B2 posted here, another period", day(2024, 3, 15), kNone, 5, 3, "|", "|   103|", "|",
         {}, kThreeToFive},
        {"B3 into the period asked for", day(2024, 3, 15), kNone, 5, 5, "|   103|", "|", "|",
         {"   103 20240315 5"}, kThreeToFive},
        {"B3 another period", day(2024, 3, 15), kNone, 5, 4, "|", "|", "|", {}, kThreeToFive},
        {"C the date alone", day(2024, 3, 15), day(2024, 5, 10), 0, 3, "|", "|", "|   103|",
         {"   103 20240510 0"}, {}},
        {"C in any period", day(2024, 3, 15), day(2024, 5, 10), 0, 7, "|", "|", "|   103|",
         {"   103 20240510 0"}, {}},
        {"D no override", day(2024, 3, 15), kNone, 0, 3, "|", "|", "|", {}, {}},
        {"last year's deal, override period", day(2023, 11, 10), kNone, 3, 3, "|", "|", "|", {},
         {}},
        {"last year's deal, override date here", day(2023, 11, 10), day(2024, 3, 5), 3, 3,
         "|   103|", "|", "|", {"   103 20240305 3"}, {}},
    };
    int customer = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        dealBatch(FiscalYear::Current, 3, day(2024, 3, 15));
        // A number of its own: cu002's key stays unique over rows removed.
        addDeal(kCompany, "S-" + std::to_string(customer++), c.posted, "   103", c.overrideDate, c.overridePeriod);
        const PostingOverride o = prepare(c.period);
        EXPECT_EQ(c.add, o.addList);
        EXPECT_EQ(c.deduct, o.deductList);
        EXPECT_EQ(c.date, o.dateList);
        std::vector<std::string> shown;
        for (const OverrideShown& s : o.shown)
            shown.push_back(s.batch + " " + s.date.toDtos() + " " + std::to_string(s.period));
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.moved, moved(o));
    }
}

TEST_F(PostingOverrideTest, TheYearCodeChoosesTheReferenceMonthAndTheJournal) {
    // "2x Years": March 2022, the lines of gl004x2; the current year's
    // journal holds a batch of the same number that must not count.
    dealBatch(FiscalYear::SecondBack, 3, day(2022, 3, 15));
    addJournalLine(FiscalYear::Current, kCompany, "1000", 3, "999.00", day(2024, 3, 1), "S/D",
                   "OTHER", "   103");
    addDeal(kCompany, "S-100", day(2022, 3, 15), "   103", kNone, 5);
    const PostingOverride o = prepare(3, FiscalYear::SecondBack);
    EXPECT_EQ("|   103|", o.deductList);
    EXPECT_EQ(kThreeToFive, moved(o));
    // Read as the current year, the deal lies outside the fiscal year.
    const PostingOverride current = prepare(3);
    EXPECT_EQ("|", current.deductList);
    EXPECT_TRUE(moved(current).empty());
    EXPECT_THROW(prepare(3, FiscalYear::Future), std::invalid_argument);
}

TEST_F(PostingOverrideTest, ACustomerNumberIsTakenOnceAndOtherCompaniesNever) {
    dealBatch(FiscalYear::Current, 3, day(2024, 3, 15));
    addDeal(kCompany, "S-100", day(2024, 3, 15), "   103", day(2024, 5, 10), 5, "VIN1");
    addDeal(kCompany, "S-100", day(2024, 3, 15), "   103", day(2024, 5, 10), 5, "VIN2");
    // Another company's deal of the same number and batch, its lines too.
    dealBatch(FiscalYear::Current, 3, day(2024, 3, 15), kOtherCompany);
    addDeal(kOtherCompany, "S-100", day(2024, 3, 15), "   103", day(2024, 5, 10), 5);
    const PostingOverride o = prepare(5);
    EXPECT_EQ("|   103|", o.addList);
    EXPECT_EQ(1u, o.shown.size());
    EXPECT_EQ(kThreeToFive, moved(o));
    // A customer without a fourth record changes nothing.
    resetData();
    dealBatch(FiscalYear::Current, 3, day(2024, 3, 15));
    addDeal(kCompany, "S-200", day(2024, 3, 15), "   103", kNone, 0, "VIN3", false);
    EXPECT_TRUE(prepare(3).shown.empty());
}

TEST_F(PostingOverrideTest, TheReportsApplyTheListsAndTheAdjustments) {
    PostingOverride o;
    o.addList = "|   103|";
    o.deductList = "|   104|";
    o.dateList = "|   105|";
    o.shown = {{"   103", day(2024, 5, 10), 5}, {"   105", day(2024, 6, 1), 0}};
    o.adjustments = {{{"1000", 3}, Decimal::parse("-220.00")},
                     {{"1000", 5}, Decimal::parse("220.00")}};
    const struct {
        const char* batch;
        bool taken;
        int period;
        Date date;
    } lines[] = {{"   103", true, 5, day(2024, 5, 10)},
                 {"   104", false, 3, day(2024, 3, 15)},
                 {"   105", true, 3, day(2024, 6, 1)},
                 {"   106", true, 3, day(2024, 3, 15)},
                 {"103", true, 3, day(2024, 3, 15)}};  // a number as stored, blanks and all
    for (const auto& l : lines) {
        SCOPED_TRACE(l.batch);
        const OverriddenLine shown = o.line(l.batch, 3, day(2024, 3, 15));
        EXPECT_EQ(l.taken, shown.taken);
        if (l.taken) {
            EXPECT_EQ(l.period, shown.period);
            EXPECT_EQ(l.date, shown.date);
        }
    }
    // The starting balance of period q gains the sum through q - 1; the
    // balance sheet of period 5 is unchanged, the P&L moves per period.
    const char* through[] = {"0.00", "0.00", "0.00", "-220.00", "-220.00", "0.00", "0.00"};
    for (int q = 0; q <= 6; ++q)
        EXPECT_EQ(through[q], o.adjustmentThrough("1000", q).toString(2)) << q;
    EXPECT_EQ("220.00", o.adjustment("1000    ", 5).toString(2));
    EXPECT_TRUE(o.adjustment("2000", 5).isZero());
}

TEST_F(PostingOverrideTest, TheCursorsHoldTheShownBatchesAndTheAdjustments) {
    dealBatch(FiscalYear::Current, 3, day(2024, 3, 15));
    addDeal(kCompany, "S-100", day(2024, 3, 15), "   103", day(2024, 5, 10), 5);
    writeOverrideCursors(*session_, prepare(5));
    db::Cursor& shown = session_->cursor("GL_OVERRIDE");
    ASSERT_FALSE(shown.eof());
    EXPECT_EQ("   103", shown.padded("xcu280"));
    EXPECT_EQ(day(2024, 5, 10), shown.date("xcu429"));
    EXPECT_EQ(5, shown.integer("xcu430"));
    db::Cursor& x = session_->cursor("GL_OVERRIDE_X");
    int rows = 0;
    for (x.goTop(); !x.eof(); x.skip()) ++rows;
    EXPECT_EQ(8, rows);
    x.goTop();
    EXPECT_EQ("1000", x.text("xgl_account"));
    EXPECT_EQ(3, x.integer("xgl_period"));
    EXPECT_EQ("-220.00", x.decimal("xgl_adjustment").toString(2));
    closeOverrideCursors(*session_);
    EXPECT_FALSE(session_->isOpen("GL_OVERRIDE"));
    EXPECT_FALSE(session_->isOpen("GL_OVERRIDE_X"));
}

}  // namespace
}  // namespace torq::glreports::testing
