// The trial balance: its texts, its forms over the example company, the
// four-period comparison and its cursors, on every backend.
#include "glreports/trial_balance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "glreports/consolidation.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

using Form = TrialBalanceForm;

std::string text(const Decimal& d) {
    return d.toString(2);
}

// "code amt/amt1/amt2" per row, the way the cases below write them.
std::vector<std::string> rowsOf(const TrialBalance& b, int columns) {
    std::vector<std::string> out;
    for (const TrialBalanceRow& r : b.rows) {
        std::string line(utf8::trimRight(r.code));
        for (int c = 0; c < columns; ++c) line += (c ? "/" : " ") + text(r.amounts[size_t(c)]);
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> totalsOf(const TrialBalance& b, int columns) {
    std::vector<std::string> out;
    for (int c = 0; c < columns; ++c)
        out.push_back(text(b.debits[size_t(c)]) + "/" + text(b.credits[size_t(c)]));
    return out;
}

class TrialBalanceTest : public GlReportsTest {
  protected:
    TrialBalanceRequest request(Form form, int period = 3,
                                FiscalYear year = FiscalYear::Current) const {
        TrialBalanceRequest r;
        r.year = year;
        r.period = period;
        r.form = form;
        r.company = kCompany;
        r.dealerName = "LAKESIDE MOTORS";
        r.address = "1 LAKE RD";
        return r;
    }
    TrialBalance run(const TrialBalanceRequest& r) {
        return computeTrialBalance(*session_, shell::FiscalCalendar(12, 2024), r);
    }
};

TEST(TrialBalanceTexts, PeriodAndOptionTextsAndLayoutsFollowTheChoice) {
    const shell::FiscalCalendar calendar(12, 2024);
    struct Case {
        FiscalYear year;
        int period;
        Form form;
        bool multiple;
        const char* locations;
        const char* rpt103;
        const char* rpt104;
        const char* layout;
    };
    const Case cases[] = {
        {FiscalYear::Current, 3, Form::OpeningClosing, false, "",
         "Current Year For Period 03 [AsOf 31MAR'24]", " ", "GL400B"},
        {FiscalYear::Current, 3, Form::Period, false, "*",
         "Current Year For Period 03 [AsOf 31MAR'24]", "[ CONSOLIDATED ]", "GL400"},
        {FiscalYear::Previous, 1, Form::YearToDate, false, "",
         "Previous Year For Period 01 [AsOf 31JAN'23]", "[ YEAR-TO-DATE ]", "GL400A"},
        {FiscalYear::SecondBack, 2, Form::YearToDate, false, " *",
         "2x Previous Year For Period 02 [AsOf 28FEB'22]", "[ CONSOLIDATED ]   [ YEAR-TO-DATE ]",
         "GL400A"},
        {FiscalYear::ThirdBack, 2, Form::Period, false, "   ",
         "3x Previous Year For Period 02 [AsOf 28FEB'21]", " ", "GL400"},
        {FiscalYear::Current, 2, Form::YearToDate, true, "",
         "This Year For Period 02 [AsOf 29FEB'24]", "", "GL400X"},
        {FiscalYear::Previous, 12, Form::Period, true, "  *",
         "Previous Year For Period 12 [AsOf 31DEC'23]", "[CONSOLIDATED]", "GL400X"},
    };
    for (const Case& c : cases) {
        TrialBalanceRequest r;
        r.year = c.year;
        r.period = c.period;
        r.form = c.form;
        r.multiplePeriods = c.multiple;
        r.locations = c.locations;
        SCOPED_TRACE(c.rpt103);
        EXPECT_EQ(c.rpt103, trialBalancePeriodText(calendar, r));
        EXPECT_EQ(c.rpt104, trialBalanceOptionText(r));
        EXPECT_EQ(c.layout, trialBalanceLayout(r));
    }
}

TEST(TrialBalanceTexts, TheFourColumnsReachIntoTheYearBefore) {
    using C = PeriodColumn;
    const FiscalYear cy = FiscalYear::Current, ly = FiscalYear::Previous,
                     x2 = FiscalYear::SecondBack, x3 = FiscalYear::ThirdBack,
                     x4 = FiscalYear::FourthBack;
    struct Case {
        FiscalYear year;
        int period;
        std::array<PeriodColumn, 4> columns;
    };
    const Case cases[] = {
        {cy, 12, {C{cy, 9}, C{cy, 10}, C{cy, 11}, C{cy, 12}}},
        {cy, 1, {C{ly, 10}, C{ly, 11}, C{ly, 12}, C{cy, 1}}},
        {cy, 4, {C{cy, 1}, C{cy, 2}, C{cy, 3}, C{cy, 4}}},
        {x2, 3, {C{x3, 12}, C{x2, 1}, C{x2, 2}, C{x2, 3}}},
        {x3, 2, {C{x4, 11}, C{x4, 12}, C{x3, 1}, C{x3, 2}}},
        {ly, 2, {C{x2, 11}, C{x2, 12}, C{ly, 1}, C{ly, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ledger::fiscalYearCode(c.year)) + std::to_string(c.period));
        EXPECT_EQ(c.columns, multiplePeriodColumns(c.year, c.period));
    }
    EXPECT_EQ("gl1c2", ledger::periodTotalField(x4, 11));
    for (int p : {0, 13}) EXPECT_THROW(multiplePeriodColumns(cy, p), std::out_of_range);
}

TEST(TrialBalanceTexts, PeriodOneOpensOnTheBroughtForwardAlone) {
    std::array<Decimal, 12> periods;
    for (int p = 0; p < 12; ++p) periods[size_t(p)] = Decimal::fromInt(p + 1);
    const Decimal bf = Decimal::fromInt(100);
    struct Case {
        int period;
        const char* movement;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {{1, "1.00", "100.00", "101.00"},
                          {2, "2.00", "101.00", "103.00"},
                          {12, "12.00", "166.00", "178.00"}};
    for (const Case& c : cases) {
        const auto a = periodAmounts(bf, periods, c.period);
        EXPECT_EQ(c.movement, text(a[0])) << c.period;
        EXPECT_EQ(c.opening, text(a[1])) << c.period;
        EXPECT_EQ(c.closing, text(a[2])) << c.period;
    }
}

// The three forms of the example company's period 3, with and without the
// zero-accounts box; the other company's accounts never show.
TEST_F(TrialBalanceTest, TheThreeFormsIncludeAndTotalTheirAmounts) {
    sampleCompany();
    struct Case {
        Form form;
        bool zero;
        std::vector<std::string> rows;
        std::vector<std::string> totals;
    };
    const Case cases[] = {
        {Form::OpeningClosing,
         false,
         {"1000 220.00/1350.00/1570.00", "2000 -100.00/-600.00/-700.00",
          "3000 0.00/-600.00/-600.00", "4000 -200.00/-150.00/-350.00", "5000 80.00/0.00/80.00"},
         {"300.00/-300.00", "1350.00/-1350.00", "1650.00/-1650.00"}},
        {Form::Period,
         false,
         {"1000 220.00/1350.00/1570.00", "2000 -100.00/-600.00/-700.00",
          "4000 -200.00/-150.00/-350.00", "5000 80.00/0.00/80.00"},
         {"300.00/-300.00", "0.00/0.00", "0.00/0.00"}},
        {Form::Period,
         true,
         {"1000 220.00/1350.00/1570.00", "2000 -100.00/-600.00/-700.00",
          "3000 0.00/-600.00/-600.00", "4000 -200.00/-150.00/-350.00", "5000 80.00/0.00/80.00"},
         {"300.00/-300.00", "0.00/0.00", "0.00/0.00"}},
        {Form::YearToDate,
         false,
         {"1000 220.00/1350.00/1570.00", "2000 -100.00/-600.00/-700.00",
          "3000 0.00/-600.00/-600.00", "4000 -200.00/-150.00/-350.00", "5000 80.00/0.00/80.00"},
         {"300.00/-300.00", "1350.00/-1350.00", "1650.00/-1650.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trialBalanceLayout(request(c.form)) + (c.zero ? " with zeros" : ""));
        TrialBalanceRequest r = request(c.form);
        r.zeroAccounts = c.zero;
        const TrialBalance b = run(r);
        EXPECT_EQ(c.rows, rowsOf(b, 3));
        EXPECT_EQ(c.totals, totalsOf(b, 3));
    }
    const TrialBalance b = run(request(Form::OpeningClosing));
    EXPECT_EQ("Current Year For Period 03 [AsOf 31MAR'24]", b.periodText);
    EXPECT_EQ("PAYABLES", utf8::trimRight(b.rows[1].name));
}

// An account with no movement and no balance shows only with the box; a
// deleted account never does.
TEST_F(TrialBalanceTest, ZeroAccountsShowOnlyWithTheBoxAndDeletedOnesNever) {
    sampleCompany();
    addAccountAt("LOC1", kCompany, "6000", "EXPENSE", "IDLE");
    for (Form form : {Form::Period, Form::YearToDate, Form::OpeningClosing}) {
        TrialBalanceRequest r = request(form);
        const std::vector<std::string> without = rowsOf(run(r), 1);
        EXPECT_EQ(0, std::count(without.begin(), without.end(), "6000 0.00"));
        r.zeroAccounts = true;
        const std::vector<std::string> rows = rowsOf(run(r), 1);
        EXPECT_EQ(1, std::count(rows.begin(), rows.end(), "6000 0.00"));
        // The ledger's 1200 and 3900 of ABC are deleted.
        for (const std::string& row : rows) EXPECT_NE("1200", row.substr(0, 4));
    }
}

// Without consolidation two rows of one code stay two rows in the one-period
// forms, and are merged in the comparison.
TEST_F(TrialBalanceTest, TwoRowsOfOneCodeMergeOnlyInTheComparison) {
    sampleCompany();
    addAccountAt("LOC1", kCompany, "1000", "CURRENT ASSETS", "CASH TWO");
    db::Cursor& c = session_->use("gl001", "second");
    c.setOrder("GL001A");
    c.goBottom();
    while (!c.bof() && utf8::trimRight(c.text("gl102")) != "CASH TWO") c.skip(-1);
    ASSERT_FALSE(c.bof());
    c.replace("gl107", Value::numeric(Decimal::fromInt(5)));
    session_->close("second");
    const TrialBalance one = run(request(Form::Period));
    EXPECT_EQ((std::vector<std::string>{"1000 220.00", "1000 5.00", "2000 -100.00", "4000 -200.00",
                                        "5000 80.00"}),
              rowsOf(one, 1));
    TrialBalanceRequest r = request(Form::Period);
    r.multiplePeriods = true;
    const TrialBalance four = run(r);
    EXPECT_EQ("1000 0.00/200.00/150.00/225.00", rowsOf(four, 4).at(0));
    EXPECT_EQ("ACCOUNT 1000", utf8::trimRight(four.rows[0].name));
}

TEST_F(TrialBalanceTest, TheComparisonShowsFourPeriodsWithTotalsPerColumn) {
    sampleCompany();
    const FiscalYear cy = FiscalYear::Current, ly = FiscalYear::Previous;
    setAmounts(kCompany, "1000", ly, "0.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "10.00", "-4.00", "30.00"});
    setAmounts(kCompany, "2000", ly, "0.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "-10.00", "4.00", "-30.00"});
    addAccountAt("LOC1", kCompany, "7000", "EXPENSE", "ONLY IN DECEMBER");
    setAmounts(kCompany, "7000", ly, "0.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "7.00"});
    TrialBalanceRequest r = request(Form::Period, 1, cy);
    r.multiplePeriods = true;
    TrialBalance b = run(r);
    EXPECT_EQ((std::array<std::string, 4>{"Period 10", "Period 11", "Period 12", "Period 01"}),
              b.periodLabels);
    EXPECT_EQ(
        (std::vector<std::string>{"1000 10.00/-4.00/30.00/200.00",
                                  "2000 -10.00/4.00/-30.00/-200.00", "7000 0.00/0.00/7.00/0.00"}),
        rowsOf(b, 4));
    EXPECT_EQ(
        (std::vector<std::string>{"10.00/-10.00", "4.00/-4.00", "37.00/-30.00", "200.00/-200.00"}),
        totalsOf(b, 4));
    EXPECT_EQ("ONLY IN DECEMBER", utf8::trimRight(b.rows[2].name));
    EXPECT_EQ("This Year For Period 01 [AsOf 31JAN'24]", b.periodText);
    // With the box every code of the company shows once.
    r.zeroAccounts = true;
    b = run(r);
    EXPECT_EQ(6u, b.rows.size());
}

TEST_F(TrialBalanceTest, The3xPreviousComparisonReadsTheFourthYearBack) {
    sampleCompany();
    setAmounts(kCompany, "1000", FiscalYear::FourthBack, "0.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "11.00", "12.00"});
    setAmounts(kCompany, "1000", FiscalYear::ThirdBack, "0.00", {"1.00", "2.00"});
    TrialBalanceRequest r = request(Form::Period, 2, FiscalYear::ThirdBack);
    r.multiplePeriods = true;
    const TrialBalance b = run(r);
    EXPECT_EQ((std::vector<std::string>{"1000 11.00/12.00/1.00/2.00"}), rowsOf(b, 4));
    EXPECT_EQ("3x Previous Year For Period 02 [AsOf 28FEB'21]", b.periodText);
}

TEST_F(TrialBalanceTest, TheCursorsHoldTheHeaderAndTheRowsInCodeOrder) {
    sampleCompany();
    const TrialBalanceRequest r = request(Form::OpeningClosing);
    fillTrialBalanceCursors(*session_, r, run(r));
    db::Cursor& h = session_->cursor("header1");
    EXPECT_EQ("Trial Balance", h.text("rpt100"));
    EXPECT_EQ("LAKESIDE MOTORS", h.text("rpt101"));
    EXPECT_EQ("1 LAKE RD", h.text("rpt102"));
    EXPECT_EQ("Current Year For Period 03 [AsOf 31MAR'24]", h.text("rpt103"));
    EXPECT_EQ("1650.00", h.decimal("amtdb2").toString());
    EXPECT_EQ("-1650.00", h.decimal("amtcr2").toString());
    db::Cursor& rows = session_->cursor(kTrialBalanceRows);
    EXPECT_EQ(5, rows.recordCount());
    rows.goTop();
    EXPECT_EQ("1000", rows.text("gl101"));
    EXPECT_EQ("1570.00", rows.decimal("amt2").toString());
    TrialBalanceRequest four = r;
    four.multiplePeriods = true;
    fillTrialBalanceCursors(*session_, four, run(four));
    EXPECT_EQ("Period 03", session_->cursor("header1").text("cperiod4"));
    EXPECT_EQ(-1, session_->cursor(kTrialBalanceRows).fieldIndex("amt"));
    EXPECT_LE(0, session_->cursor(kTrialBalanceRows).fieldIndex("amt4"));
    closeTrialBalanceCursors(*session_);
    EXPECT_FALSE(session_->isOpen("header1"));
}

TEST_F(TrialBalanceTest, ACancelStopsTheRunAtItsNextUnit) {
    sampleCompany();
    framework::RunProgress progress;
    EXPECT_TRUE(progress.requestStop());
    EXPECT_THROW(computeTrialBalance(*session_, shell::FiscalCalendar(12, 2024),
                                     request(Form::Period), &progress),
                 RunStopped);
    EXPECT_EQ(1, progress.total());
    EXPECT_EQ(0, progress.completed());  // the location was not read
    EXPECT_EQ(QString("Company locations read"), progress.units());
}

}  // namespace
}  // namespace torq::glreports::testing
