// The tax report setup's shared values and the GST/HST, QST and PST returns
// over the trial balance example with its tax accounts.
#include "glreports/tax_returns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

TEST(TaxReportTexts, RangeYearAndPeriodTexts) {
    struct Case {
        FiscalYear year;
        int from, to;
        const char* range;
    };
    const Case cases[] = {
        {FiscalYear::Current, 3, 3, "Current Year For Period 3"},
        {FiscalYear::Current, 1, 3, "Current Year From Period 1 To 3"},
        {FiscalYear::Previous, 10, 12, "Previous Year From Period 10 To 12"},
        {FiscalYear::Future, 1, 1, "Future Year For Period 1"},
        {FiscalYear::SecondBack, 2, 2, "2xPrevious Year For Period 2"},
        {FiscalYear::ThirdBack, 1, 12, "3xPrevious Year From Period 1 To 12"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.range, taxRangeText(c.year, c.from, c.to));
    EXPECT_EQ("01JAN'24", taxPeriodText(day(2024, 1, 1)));
    EXPECT_EQ("29FEB'24", taxPeriodText(day(2024, 2, 29)));
    EXPECT_EQ("", taxPeriodText(Date()));
}

TEST(TaxReportTexts, AsOfDatesEndOnTheMonthsRealLastDay) {
    const shell::FiscalCalendar december(12, 2024), march(3, 2024);
    struct Case {
        const char* name;
        const shell::FiscalCalendar& calendar;
        FiscalYear year;
        int from, to;
        Date first, last;
        int fromMonth, toMonth;
    };
    const Case cases[] = {
        {"February of a leap year", december, FiscalYear::Current, 1, 2, day(2024, 1, 1),
         day(2024, 2, 29), 1 + 12 * 2024, 2 + 12 * 2024},
        {"February of 2023", december, FiscalYear::Previous, 2, 2, day(2023, 2, 1),
         day(2023, 2, 28), 2 + 12 * 2023, 2 + 12 * 2023},
        {"year end 3: period 1 is April 2023", march, FiscalYear::Current, 1, 12, day(2023, 4, 1),
         day(2024, 3, 31), 4 + 12 * 2023, 3 + 12 * 2024},
        {"the future year", december, FiscalYear::Future, 4, 6, day(2025, 4, 1), day(2025, 6, 30),
         4 + 12 * 2025, 6 + 12 * 2025},
        {"3x years back", december, FiscalYear::ThirdBack, 11, 11, day(2021, 11, 1),
         day(2021, 11, 30), 11 + 12 * 2021, 11 + 12 * 2021},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [first, last] = taxAsOfDates(c.calendar, c.year, c.from, c.to);
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.last, last);
        EXPECT_EQ(c.fromMonth, taxMonthNumber(c.calendar, c.year, c.from));
        EXPECT_EQ(c.toMonth, taxMonthNumber(c.calendar, c.year, c.to));
    }
}

class TaxReturnsTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        sampleCompany();
        // Period 3 adds GST collected and input tax credits, balanced by cash.
        const FiscalYear cy = FiscalYear::Current;
        setAmounts(kCompany, "1000", cy, "1000.00", {"200.00", "150.00", "233.50"});
        setAmounts(kCompany, "2300", cy, "0.00", {"0.00", "0.00", "-17.50"});
        setAmounts(kCompany, "1300", cy, "0.00", {"0.00", "0.00", "4.00"});
        setIntegrationAccount(kCompany, "gl506", "2300");
        setIntegrationAccount(kCompany, "gl5a5", "2300");
        setIntegrationAccount(kCompany, "gl510", "1300");
        setIntegrationAccount(kCompany, "gl507", "");
        setIntegrationAccount(kCompany, "gl511", "");
    }
    TaxReportValues values(int from, int to, FiscalYear year = FiscalYear::Current) const {
        TaxReportValues v;
        v.year = year;
        v.from = from;
        v.to = to;
        v.company = kCompany;
        v.dealerName = "LAKESIDE MOTORS";
        return v;
    }
    // "column amount" of each line that is not 0.00, and of those asked for.
    std::vector<std::string> lines(const TaxReturnFigures& f,
                                   const std::vector<std::string>& shown = {}) const {
        std::vector<std::string> out;
        for (const auto& [name, amount] : f.lines)
            if (!amount.isZero() || std::find(shown.begin(), shown.end(), name) != shown.end())
                out.push_back(name + " " + amount.toString(2));
        return out;
    }
    TaxReturnFigures run(TaxReturn kind, const TaxReportValues& v,
                         const PostingOverride* o = nullptr) {
        return computeTaxReturn(*session_, kind, v, o);
    }
};

TEST_F(TaxReturnsTest, TheGstReturnOfPeriodsOneToThree) {
    const TaxReturnFigures f = run(TaxReturn::Gst, values(1, 3));
    EXPECT_EQ((std::vector<std::string>{
                  "tax101 350.00", "tax103 17.50", "tax105 17.50", "tax106 4.00", "tax108 4.00",
                  "tax109 13.50", "tax113a 13.50", "tax113c 13.50", "tax114 0.00", "tax115 13.50"}),
              lines(f, {"tax114"}));
    ASSERT_EQ(18u, f.lines.size());
    EXPECT_EQ("tax101", f.lines.front().first);
    EXPECT_EQ("tax405", f.lines.back().first);
    // Starting at period 3: the opening figure holds periods 1 and 2.
    EXPECT_EQ("200.00", run(TaxReturn::Gst, values(3, 3)).line("tax101").toString(2));
}

TEST_F(TaxReturnsTest, TheTaxAccountsRules) {
    struct Case {
        const char* name;
        const char *gl506, *gl5a5, *gl510;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one account for collected and credits keeps the collected side",
         "2300",
         "2300",
         "2300",
         {"tax103 17.50", "tax106 0.00", "tax109 17.50", "tax115 17.50"}},
        {"one account with a debit balance keeps the credits",
         "1300",
         "1300",
         "1300",
         {"tax103 0.00", "tax106 4.00", "tax109 -4.00", "tax114 4.00", "tax115 0.00"}},
        {"a debit payable account gives a negative line 103",
         "1300",
         "1300",
         "2300",
         {"tax103 -4.00", "tax106 -17.50", "tax109 13.50", "tax115 13.50"}},
        {"the second payable account adds its credit",
         "2300",
         "4000",
         "1300",
         {"tax103 367.50", "tax106 4.00", "tax109 363.50", "tax115 363.50"}},
        {"no tax accounts: only line 101",
         "",
         "",
         "",
         {"tax103 0.00", "tax106 0.00", "tax109 0.00", "tax114 0.00", "tax115 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setIntegrationAccount(kCompany, "gl506", c.gl506);
        setIntegrationAccount(kCompany, "gl5a5", c.gl5a5);
        setIntegrationAccount(kCompany, "gl510", c.gl510);
        const TaxReturnFigures f = run(TaxReturn::Gst, values(1, 3));
        std::vector<std::string> got;
        for (const std::string& e : c.expected) {
            const std::string column = e.substr(0, e.find(' '));
            got.push_back(column + " " + f.line(column).toString(2));
        }
        EXPECT_EQ(c.expected, got);
        EXPECT_EQ("350.00", f.line("tax101").toString(2));
    }
}

TEST_F(TaxReturnsTest, OneAccountNettingCollectedAndCredits) {
    // The tax collected and the credits posted to 2300 alone: -13.50.
    setAmounts(kCompany, "2300", FiscalYear::Current, "0.00", {"0.00", "0.00", "-13.50"});
    setAmounts(kCompany, "1300", FiscalYear::Current, "0.00", {});
    setIntegrationAccount(kCompany, "gl510", "2300");
    const TaxReturnFigures f = run(TaxReturn::Gst, values(1, 3));
    EXPECT_EQ("13.50", f.line("tax103").toString(2));
    EXPECT_EQ("0.00", f.line("tax106").toString(2));
    EXPECT_EQ("13.50", f.line("tax115").toString(2));
}

TEST_F(TaxReturnsTest, ALine113COfZeroIsNeitherRefundNorPayment) {
    setAmounts(kCompany, "1300", FiscalYear::Current, "0.00", {"0.00", "0.00", "17.50"});
    const TaxReturnFigures f = run(TaxReturn::Gst, values(1, 3));
    EXPECT_EQ((std::vector<std::string>{"tax113c 0.00", "tax114 0.00", "tax115 0.00"}),
              (std::vector<std::string>{"tax113c " + f.line("tax113c").toString(2),
                                        "tax114 " + f.line("tax114").toString(2),
                                        "tax115 " + f.line("tax115").toString(2)}));
}

TEST_F(TaxReturnsTest, TheYearChoosesItsColumnsAndTheFutureYearHasNone) {
    setAmounts(kCompany, ledger::testing::kSales, FiscalYear::SecondBack, "0.00",
               {"-40.00", "-2.00"});
    setAmounts(kCompany, ledger::testing::kSales, FiscalYear::ThirdBack, "0.00", {"-7.00"});
    EXPECT_EQ("42.00",
              run(TaxReturn::Gst, values(1, 2, FiscalYear::SecondBack)).line("tax101").toString(2));
    EXPECT_EQ("7.00",
              run(TaxReturn::Gst, values(1, 3, FiscalYear::ThirdBack)).line("tax101").toString(2));
    for (TaxReturn kind : {TaxReturn::Gst, TaxReturn::Qst, TaxReturn::Pst})
        EXPECT_TRUE(lines(run(kind, values(1, 3, FiscalYear::Future))).empty());
}

TEST_F(TaxReturnsTest, TheQstAndPstReturnsReadTheProvincialAccounts) {
    const FiscalYear cy = FiscalYear::Current;
    setAmounts(kCompany, "2400", cy, "0.00", {"0.00", "-8.00"});
    setAmounts(kCompany, "1400", cy, "0.00", {"0.00", "12.00"});
    setIntegrationAccount(kCompany, "gl507", "2400");
    setIntegrationAccount(kCompany, "gl511", "1400");
    // The QST return reads gl506 without gl5a5.
    setIntegrationAccount(kCompany, "gl5a5", "4000");
    const TaxReturnFigures q = run(TaxReturn::Qst, values(1, 3));
    EXPECT_EQ((std::vector<std::string>{
                  "tax101 350.00", "tax103 17.50", "tax105 17.50", "tax106 4.00", "tax108 4.00",
                  "tax113 13.50", "tax116 13.50", "tax203 8.00", "tax205 8.00", "tax206 12.00",
                  "tax208 12.00", "tax213 -4.00", "tax216 -4.00"}),
              lines(q));
    ASSERT_EQ(21u, q.lines.size());
    // The QST the receivables' journal posts to the QST account of the
    // integration is collected QST too, counted once when it is the PST
    // account; the PST return does not read it.
    setAmounts(kCompany, "2410", cy, "0.00", {"0.00", "-5.00"});
    setIntegrationAccount(kCompany, "gl5b7", "2410");
    EXPECT_EQ("13.00 1.00", run(TaxReturn::Qst, values(1, 3)).line("tax203").toString(2) + " " +
                               run(TaxReturn::Qst, values(1, 3)).line("tax213").toString(2));
    EXPECT_EQ("8.00", run(TaxReturn::Pst, values(1, 3)).line("tax203").toString(2));
    setIntegrationAccount(kCompany, "gl5b7", "2400");
    EXPECT_EQ("8.00", run(TaxReturn::Qst, values(1, 3)).line("tax203").toString(2));
    // Named alone, the QST account is no blank account for the QST return.
    setIntegrationAccount(kCompany, "gl507", "");
    setIntegrationAccount(kCompany, "gl5b7", "2410");
    EXPECT_TRUE(unsetTaxAccounts(*session_, TaxReturn::Qst, kCompany).empty());
    EXPECT_EQ(std::vector<std::string>{"gl507"},
              unsetTaxAccounts(*session_, TaxReturn::Pst, kCompany));
    EXPECT_EQ("5.00", run(TaxReturn::Qst, values(1, 3)).line("tax203").toString(2));
    setIntegrationAccount(kCompany, "gl507", "2400");
    setIntegrationAccount(kCompany, "gl5b7", "");
    const TaxReturnFigures p = run(TaxReturn::Pst, values(1, 3));
    EXPECT_EQ(
        (std::vector<std::string>{"tax101 350.00", "tax203 8.00", "tax205 8.00", "tax206 12.00",
                                  "tax208 12.00", "tax213 -4.00", "tax215 4.00"}),
        lines(p));
    ASSERT_EQ(10u, p.lines.size());
    // One account for both: the sign keeps one side, for each part alone.
    setIntegrationAccount(kCompany, "gl511", "2400");
    EXPECT_EQ("8.00 0.00", run(TaxReturn::Pst, values(1, 3)).line("tax203").toString(2) + " " +
                               run(TaxReturn::Pst, values(1, 3)).line("tax206").toString(2));
    // A line 213 of 0 is neither refund nor payment.
    setIntegrationAccount(kCompany, "gl511", "1400");
    setAmounts(kCompany, "1400", cy, "0.00", {"0.00", "8.00"});
    EXPECT_TRUE(lines(run(TaxReturn::Pst, values(1, 3)), {}).size() == 5u);
    EXPECT_TRUE(run(TaxReturn::Pst, values(1, 3)).line("tax215").isZero());
    EXPECT_TRUE(run(TaxReturn::Pst, values(1, 3)).line("tax216").isZero());
}

TEST_F(TaxReturnsTest, OnlyTheGstReturnTakesTheOverride) {
    sampleLines();
    setIntegrationAccount(kCompany, "gl506", "2000");
    setIntegrationAccount(kCompany, "gl5a5", "2000");
    setIntegrationAccount(kCompany, "gl507", "2000");
    // The deal of batch "   103", posted in period 3, overridden to period 4.
    addDeal(kCompany, "C1", day(2024, 3, 5), "   103", Date(), 4);
    const auto calendar = shell::FiscalCalendar::ofCompany(*session_);
    ASSERT_TRUE(calendar);
    const PostingOverride three =
        prepareOverride(*session_, *calendar, FiscalYear::Current, 3, kCompany);
    const PostingOverride four =
        prepareOverride(*session_, *calendar, FiscalYear::Current, 4, kCompany);
    struct Case {
        const char* name;
        int period;
        const PostingOverride* used;
        const char *line101, *line103;
    };
    const Case cases[] = {
        {"period 3 as posted", 3, nullptr, "200.00", "700.00"},
        {"period 3 loses the batch", 3, &three, "0.00", "600.00"},
        {"period 4 as posted", 4, nullptr, "0.00", "700.00"},
        {"period 4 gains it", 4, &four, "200.00", "700.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaxReturnFigures f = run(TaxReturn::Gst, values(c.period, c.period), c.used);
        EXPECT_EQ(c.line101, f.line("tax101").toString(2));
        EXPECT_EQ(c.line103, f.line("tax103").toString(2));
        for (TaxReturn kind : {TaxReturn::Qst, TaxReturn::Pst}) {
            const TaxReturnFigures plain = run(kind, values(c.period, c.period));
            EXPECT_EQ(plain.lines, run(kind, values(c.period, c.period), c.used).lines);
        }
    }
}

TEST_F(TaxReturnsTest, OtherCompaniesAndDeletedAccountsCountForNothing) {
    setAmounts(kOtherCompany, "2300", FiscalYear::Current, "0.00", {"-500.00"});
    setAmounts(kOtherCompany, ledger::testing::kSales, FiscalYear::Current, "0.00", {"-500.00"});
    EXPECT_EQ("17.50", run(TaxReturn::Gst, values(1, 3)).line("tax103").toString(2));
    deleteAccount(kCompany, "2300");
    EXPECT_EQ("0.00", run(TaxReturn::Gst, values(1, 3)).line("tax103").toString(2));
    EXPECT_EQ("350.00", run(TaxReturn::Gst, values(1, 3)).line("tax101").toString(2));
}

TEST_F(TaxReturnsTest, TheSharedValuesAndTheCursors) {
    {
        db::Cursor& de001 = session_->use("de001", "t_de001");
        de001.goTop();
        de001.replace({{"de1e6", Value::character("123456789RT0001")},
                       {"de1e7", Value::character("PST-77")}});
        session_->close("t_de001");
        db::Cursor& py002 = session_->use("py002", "t_py002");
        py002.append({{"py200", Value::character(kCompany)},
                      {"py208", Value::character("987654321RP0001")}});
        session_->close("t_py002");
    }
    const auto calendar = shell::FiscalCalendar::ofCompany(*session_);
    ASSERT_TRUE(calendar);
    TaxReportValues v = values(1, 2);
    v.address = "1 LAKE ROAD";
    v.asOf1 = day(2024, 1, 1);
    v.asOf2 = day(2024, 2, 29);
    fillTaxReportValues(*session_, *calendar, v);
    EXPECT_EQ("Current Year", v.yearText);
    EXPECT_EQ("Current Year From Period 1 To 2", v.range);
    EXPECT_EQ("01JAN'24", v.fromPeriod);
    EXPECT_EQ("29FEB'24", v.toPeriod);
    EXPECT_EQ(1 + 12 * 2024, v.fromMonth);
    EXPECT_EQ("123456789RT0001", v.gstNumber);
    EXPECT_EQ("PST-77", v.pstNumber);
    EXPECT_EQ("987654321RP0001", v.payrollNumber);
    EXPECT_EQ("", v.wsibNumber);  // no py007 row: empty, nothing made
    EXPECT_EQ(0, session_->use("py007", "t_py007").recordCount());

    for (TaxReturn kind : {TaxReturn::Gst, TaxReturn::Qst, TaxReturn::Pst}) {
        fillTaxReturnCursors(*session_, kind, v, run(kind, v));
        db::Cursor& h = session_->cursor("header1");
        EXPECT_EQ("Tax Report", utf8::trimmed(h.text("rpt100")));
        EXPECT_EQ(kind == TaxReturn::Pst ? "PST-77" : "123456789RT0001",
                  utf8::trimmed(h.text("rpt104")));
        EXPECT_EQ(kind == TaxReturn::Qst, h.fieldIndex("rpt109") >= 0);
        db::Cursor& t = session_->cursor(kTaxReturnRows);
        EXPECT_EQ("150.00", t.decimal("tax101").toString(2));
        closeTaxReturnCursors(*session_);
        EXPECT_FALSE(session_->isOpen(kTaxReturnRows));
    }
    // Lines too wide for ten positions are kept whole.
    setAmounts(kCompany, ledger::testing::kSales, FiscalYear::Current, "0.00", {"-25000000.00"});
    fillTaxReturnCursors(*session_, TaxReturn::Gst, v, run(TaxReturn::Gst, v));
    EXPECT_EQ("25000150.00", session_->cursor(kTaxReturnRows).decimal("tax101").toString(2));
    closeTaxReturnCursors(*session_);
}

}  // namespace
}  // namespace torq::glreports::testing
