// The balance sheet over several periods and the comparison of two ranges:
// the columns' periods, each column of balancex against the one-period
// statement of its period, the fourth year back behind "3X", the ranges'
// balances and movements, their difference and percentage, the refusals,
// and golden rept files of both. Set TORQ_UPDATE_GOLDEN=1 to write the
// golden files anew.
#include "glreports/balance_periods.h"

#include <gtest/gtest.h>

#include <map>

#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "glreports/tests/support/statement_golden.h"
#include "glreports/trial_balance.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

std::map<std::string, std::string> amountsByLine(const std::vector<StatementLine>& lines,
                                                 int column) {
    return columnTexts(lines, 39, column);
}

std::string amountOf(const std::vector<StatementLine>& lines, const std::string& label,
                     int column = 0) {
    // The default column 0 suits the one-period statement, which is read through this helper as
    // well as the reports of several columns.
    return columnText(lines, 39, label, column);
}

TEST(BalancePeriodsRules, ColumnsReachIntoTheYearBeforeAndTheFourthYearBack) {
    struct Case {
        FiscalYear year;
        int period;
        std::array<PeriodColumn, 4> columns;
        std::array<std::string, 4> titles;
    };
    using Y = FiscalYear;
    // Column k stands for period - 3 + k; a result below 1 moves twelve on into the year before.
    // Period 1 gives -2, -1, 0 and 1, hence periods 10, 11 and 12 of the previous year and then
    // period 1.
    const Case cases[] = {
        {Y::Current, 4, {{{Y::Current, 1}, {Y::Current, 2}, {Y::Current, 3}, {Y::Current, 4}}},
         {"Period 01", "Period 02", "Period 03", "Period 04"}},
        {Y::Current, 1, {{{Y::Previous, 10}, {Y::Previous, 11}, {Y::Previous, 12}, {Y::Current, 1}}},
         {"Period 10", "Period 11", "Period 12", "Period 01"}},
        {Y::Previous, 12, {{{Y::Previous, 9}, {Y::Previous, 10}, {Y::Previous, 11}, {Y::Previous, 12}}},
         {"Period 09", "Period 10", "Period 11", "Period 12"}},
        {Y::ThirdBack, 2,
         {{{Y::FourthBack, 11}, {Y::FourthBack, 12}, {Y::ThirdBack, 1}, {Y::ThirdBack, 2}}},
         {"Period 11", "Period 12", "Period 01", "Period 02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ledger::fiscalYearCode(c.year)) + " " + std::to_string(c.period));
        BalanceSheetRequest r;
        r.yearCode = std::string(ledger::fiscalYearCode(c.year));
        r.period = c.period;
        for (int ytd : {0, 1}) {
            r.yearToDate = ytd;
            const std::vector<BalanceColumn> columns = balancePeriodColumns(r);
            // Fatal on purpose: the loop below indexes four columns.
            ASSERT_EQ(4u, columns.size());
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(c.columns[k].year, columns[k].year) << k;
                EXPECT_EQ(c.columns[k].period, columns[k].last) << k;
                // Year to date sums from period 1 up to the column's period; otherwise first and
                // last are the same period and the column shows that period alone.
                EXPECT_EQ(ytd ? 1 : c.columns[k].period, columns[k].first) << k;
                EXPECT_EQ(ytd == 1, columns[k].balance) << k;
                EXPECT_EQ(0, columns[k].overridePeriod) << k;
            }
        }
        // The titles depend on year and period only, so they are checked once, outside the loop
        // over both kinds of column.
        EXPECT_EQ(c.titles, periodColumnTitles(c.year, c.period));
    }
    // The override is not among the several periods' choices.
    BalanceSheetRequest r;
    r.postingOverride = true;
    r.yearCode = "FY";
    // The year code is what gets refused, in the usual words, although the override is ticked as
    // well.
    EXPECT_EQ("YEAR CODE FY IS NOT ONE OF CY, LY, 2X, 3X", balancePeriodsRefusal(r));
}

TEST(BalancePeriodsRules, PercentagesDifferencesAndRangeRefusals) {
    struct Percent {
        const char* a;
        const char* b;
        const char* text;
    };
    // The difference is divided by the second amount with its sign: -50 against -100 is 50 / -100,
    // so -50.0%. A zero second amount gives 0.0%. Each text is seven characters; 999.0% just fits,
    // while 999900.0% becomes stars.
    const Percent percents[] = {
        {"350.00", "280.00", "  25.0%"}, {"5.00", "0.00", "   0.0%"},
        {"0.00", "0.00", "   0.0%"},     {"280.00", "350.00", " -20.0%"},
        {"1.00", "3.00", " -66.7%"},     {"2.00", "3.00", " -33.3%"},
        {"-50.00", "-100.00", " -50.0%"}, {"10000.00", "1.00", "******%"},
        {"10.99", "1.00", " 999.0%"}};
    for (const Percent& p : percents) {
        SCOPED_TRACE(std::string(p.a) + " " + p.b);
        const std::string text = differencePercent(Decimal::parse(p.a), Decimal::parse(p.b));
        EXPECT_EQ(p.text, text);
    }
    const ColumnCells cells = comparisonCells(Decimal::parse("350"), Decimal::parse("280"));
    EXPECT_EQ("         350.00", cells[0].text);
    EXPECT_EQ("         280.00", cells[1].text);
    EXPECT_EQ("          70.00", cells[2].text);
    // The percentage is padded to the 15 characters of the amount cells, so the four columns line
    // up. The first two blanks are cut off here and the whole length is checked next.
    EXPECT_EQ("        25.0%", cells[3].text.substr(2));
    EXPECT_EQ(15u, cells[3].text.size());
    // A percentage cell carries no amount, whereas the difference beside it does.
    EXPECT_FALSE(cells[3].amount);
    EXPECT_EQ("70.00", cells[2].amount->toString(2));

    struct Refusal {
        PeriodRange range;
        bool override;
        std::optional<std::string> text;
    };
    // The expected text is fetched from overrideRefusal, so the cases test that rangeRefusal
    // passes it on, not its wording. Dereferencing it also requires that periods 1 to 3 are
    // refused.
    const std::string many =
        *overrideRefusal(FiscalYear::Current, 1, 3, "Balance Sheet");
    // One period with the override is accepted, several are not. 4X is no choice for the user,
    // though the columns of 3X reach into that year. For FY with the override ticked, the
    // override's own refusal is the one returned.
    const Refusal refusals[] = {
        {{"CY", 1, 3}, false, std::nullopt},
        {{"CY", 4, 3}, false, "'FROM: Period' must not be after 'TO: Period'"},
        {{"CY", 1, 3}, true, many},
        {{"LY", 3, 3}, true, std::nullopt},
        {{"4X", 1, 3}, false, "YEAR CODE 4X IS NOT ONE OF CY, LY, 2X, 3X"},
        {{"FY", 3, 3}, true, *overrideRefusal(FiscalYear::Future, 3, 3, "Balance Sheet")},
        {{"CY", 0, 3}, false, "PERIOD 0 IS NOT ONE OF 1 TO 12"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.range.yearCode + " " + std::to_string(r.range.from));
        EXPECT_EQ(r.text, rangeRefusal(r.range, r.override, "Balance Sheet"));
    }
    // The arguments by position, both ways.
    BalanceComparisonRequest c;
    // The values differ between the two ranges, so exchanged positions would show after the round
    // trip. A new argument changes the count of 20 and must be placed alike in both functions.
    c.statement.period = 3;
    c.statement.postingOverride = true;
    c.first = {"CY", 1, 3};
    c.second = {"LY", 2, 5};
    const QVariantList list = balanceComparisonArguments(c);
    ASSERT_EQ(20, list.size());
    const BalanceComparisonRequest back = balanceComparisonRequestOf(list);
    EXPECT_TRUE(back.statement.postingOverride);
    EXPECT_EQ("LY", back.second.yearCode);
    EXPECT_EQ(2, back.second.from);
    EXPECT_EQ(5, back.second.to);
    EXPECT_EQ(3, back.first.to);
}

class BalancePeriodsTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this test
        // the sample data would be written to a session that may not exist.
        if (HasFatalFailure()) return;
        sampleCompany();
        // Period 4: a sale of 10.00 in cash.
        setAmounts(kCompany, "1000", FiscalYear::Current, "1000.00",
                   {"200.00", "150.00", "220.00", "10.00"});
        // The other side of the cash sale, which keeps the sheet in balance. Cash now stands at
        // 1200.00, 1350.00, 1570.00 and 1580.00 after periods 1 to 4, the figures the tests below
        // count on.
        setAmounts(kCompany, "4000", FiscalYear::Current, "0.00", {"0", "-150.00", "-200.00", "-10.00"});
    }
    // A plain detailed request for the current year, without exchange or inventory; tests change
    // single fields from here. `ytd` 1 asks for balances, 0 for the movement of the periods.
    BalanceSheetRequest request(int period, int ytd) const {
        BalanceSheetRequest r;
        r.period = period;
        r.format = "D";
        r.yearCode = "CY";
        r.foreignExchange = "NO";
        r.inventory = "NO";
        r.yearToDate = ytd;
        r.dealerName = "LAKESIDE MOTORS";
        return r;
    }
};

TEST_F(BalancePeriodsTest, EachColumnIsTheOnePeriodStatementOfItsPeriod) {
    for (int ytd : {1, 0}) {
        SCOPED_TRACE(ytd);
        const BalanceSheet x = computeBalancePeriods(*session_, request(4, ytd));
        // Without this and the check on `expected` below, two empty statements would agree and the
        // test would pass on nothing.
        ASSERT_FALSE(x.lines.empty());
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            // The request for period 4 has periods 1 to 4 as its columns, so column k belongs with
            // the statement of period k + 1.
            const BalanceSheet one = computeBalanceSheet(*session_, request(k + 1, ytd));
            const auto expected = amountsByLine(one.lines, 0);
            const auto actual = amountsByLine(x.lines, k);
            ASSERT_FALSE(expected.empty());
            for (const auto& [line, amount] : expected) {
                // Fatal, because at() would throw for a missing line and end the test without
                // naming it.
                ASSERT_TRUE(actual.count(line)) << line;
                EXPECT_EQ(amount, actual.at(line)) << line;
            }
            // A line the period's statement leaves out shows 0.00 here.
            for (const auto& [line, amount] : actual)
                if (!expected.count(line)) {
                    EXPECT_EQ("0.00", amount) << line;
                }
        }
        // Holds for movements as well as balances, since each period's postings balance on their
        // own.
        EXPECT_EQ(amountOf(x.lines, "TOTAL ASSETS", 3), amountOf(x.lines, "TOTAL LIABILITIES", 3));
    }
    const BalanceSheet x = computeBalancePeriods(*session_, request(4, 1));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(amountOf(x.lines, "TOTAL ASSETS", k), amountOf(x.lines, "TOTAL LIABILITIES", k));
    // 1000.00 brought forward plus 200.00, 150.00, 220.00 and 10.00.
    EXPECT_EQ("1580.00", amountOf(x.lines, "TOTAL ASSETS", 3));
    for (const StatementLine& l : x.lines) EXPECT_GE(99u, l.col1.size()) << l.col1;
    // The actual text is passed to golden() too, which needs it when the file is to be written
    // anew.
    EXPECT_EQ(golden("bx_periods.txt", reptText(x.lines, 106)), reptText(x.lines, 106));
}

TEST_F(BalancePeriodsTest, PeriodOneReachesTheYearBeforeAndThreeXTheFourthYearBack) {
    // Each period has its own amount, so a column taken from the wrong period shows. The 500.00
    // brought forward must not appear, as the first request asks for movements.
    setAmounts(kCompany, "1000", FiscalYear::Previous, "500.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "1.00", "2.00", "3.00"});
    setAmounts(kCompany, "1000", FiscalYear::FourthBack, "40.00",
               {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "4.00", "5.00"});
    setAmounts(kCompany, "1000", FiscalYear::ThirdBack, "7.00", {"6.00", "7.00"});
    BalanceSheet x = computeBalancePeriods(*session_, request(1, 0));
    const std::string line = "CURRENT ASSETS|1000     ACCOUNT 1000";
    // The index operator gives empty text for a missing line, so the comparison fails with a
    // readable message instead of throwing.
    const auto column = [&](const BalanceSheet& s, int k) { return amountsByLine(s.lines, k)[line]; };
    EXPECT_EQ("1.00", column(x, 0));
    EXPECT_EQ("2.00", column(x, 1));
    EXPECT_EQ("3.00", column(x, 2));
    EXPECT_EQ("200.00", column(x, 3));
    BalanceSheetRequest r = request(2, 1);
    r.yearCode = "3X";
    x = computeBalancePeriods(*session_, r);
    // 4X's brought forward and periods 1 to 11, then 1 to 12; 3X's own.
    EXPECT_EQ("44.00", column(x, 0));
    EXPECT_EQ("49.00", column(x, 1));
    // The third column starts again from 3X's own 7.00 brought forward: 7.00 + 6.00 = 13.00, and
    // 20.00 with period 2. Carrying on from the 49.00 of the year before would be wrong.
    EXPECT_EQ("13.00", column(x, 2));
    EXPECT_EQ("20.00", column(x, 3));
    EXPECT_NE(std::string::npos, reptText(x.lines, 106).find("Period 11      Period 12"));
}

TEST_F(BalancePeriodsTest, DepartmentsAndConsolidationAsInTheOnePeriodStatement) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    addAccountAt("LOC2", "XYZ", "1000", "CURRENT ASSETS", "XYZ CASH");
    setAmounts("XYZ", "1000", FiscalYear::Current, "50.00", {"1.00", "2.00", "3.00", "4.00"},
               "LOC2");
    addAccountAt("LOC2", "XYZ", "3100", "SHAREHOLDER'S EQUITY", "XYZ STOCK");
    // Mirrors the cash of this company period by period, so the second company balances alone and
    // the consolidated columns can be tested for balance too.
    setAmounts("XYZ", "3100", FiscalYear::Current, "-50.00", {"-1.00", "-2.00", "-3.00", "-4.00"},
               "LOC2");
    BalanceSheetRequest r = request(4, 1);
    r.locations = "  *";
    const BalanceSheet x = computeBalancePeriods(*session_, r);
    EXPECT_EQ("[CONSOLIDATED]", x.header.mark);
    for (int k = 0; k < 4; ++k) {
        BalanceSheetRequest one = request(k + 1, 1);
        one.locations = "  *";
        EXPECT_EQ(amountOf(computeBalanceSheet(*session_, one).lines, "TOTAL ASSETS"),
                  amountOf(x.lines, "TOTAL ASSETS", k));
        EXPECT_EQ(amountOf(x.lines, "TOTAL ASSETS", k), amountOf(x.lines, "TOTAL LIABILITIES", k));
    }
    // 1580.00 of the first company and 50.00 + 1.00 + 2.00 + 3.00 + 4.00 = 60.00 of the second.
    EXPECT_EQ("1640.00", amountOf(x.lines, "TOTAL ASSETS", 3));
    // A department of its own.
    addAccountAt("LOC1", kCompany, "1010", "CURRENT ASSETS", "DEPT CASH");
    // Posted in period 2 only, so the department's first column must be 0.00 and its second 5.00.
    // There is no opposite entry, which is why balance is not tested from here on.
    setAmounts(kCompany, "1010", FiscalYear::Current, "0.00", {"0", "5.00"});
    setAccountField(kCompany, "1010", "gl158", Value::character("01"));
    r = request(4, 1);
    r.department = "01";
    const BalanceSheet d = computeBalancePeriods(*session_, r);
    // Cash outside the department must be gone, not merely shown as zero.
    EXPECT_EQ(std::string::npos, reptText(d.lines, 106).find("ACCOUNT 1000"));
    EXPECT_EQ("0.00", amountOf(d.lines, "TOTAL CURRENT ASSETS", 0));
    EXPECT_EQ("5.00", amountOf(d.lines, "TOTAL CURRENT ASSETS", 1));
}

TEST_F(BalancePeriodsTest, EachColumnIsRestatedAtItsOwnPeriodsRates) {
    // The cash, the payables and the sales in USD, at 1.1, 1.2, 1.3 and 1.4
    // in periods 1 to 4 of the current year.
    addCurrency(kCompany, "USD", {"1.1", "1.2", "1.3", "1.4"});
    for (const char* a : {"1000", "2000", "4000"})
        setAccountField(kCompany, a, "gl156", Value::character("USD"));
    for (int ytd : {1, 0}) {
        SCOPED_TRACE(ytd);
        BalanceSheetRequest r = request(4, ytd);
        r.foreignExchange = "YES";
        const BalanceSheet x = computeBalancePeriods(*session_, r);
        // Makes sure that restatement took place; otherwise the comparisons below could agree on
        // two statements left unconverted.
        EXPECT_NE("", amountOf(x.lines, "GAIN on FOREIGN EXCHANGE", 3));
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            BalanceSheetRequest one = request(k + 1, ytd);
            one.foreignExchange = "YES";
            const auto expected = amountsByLine(computeBalanceSheet(*session_, one).lines, 0);
            const auto actual = amountsByLine(x.lines, k);
            for (const auto& [line, amount] : expected) {
                ASSERT_TRUE(actual.count(line)) << line;
                EXPECT_EQ(amount, actual.at(line)) << line;
            }
            // The exchange gain has to be counted on both sides in each column, or the restated
            // totals would part.
            EXPECT_EQ(amountOf(x.lines, "TOTAL ASSETS", k), amountOf(x.lines, "TOTAL LIABILITIES", k));
        }
    }
    // A range's balance at its last period's rate: 1570.00 at 1.3.
    BalanceComparisonRequest c;
    c.statement = request(3, 1);
    c.statement.foreignExchange = "YES";
    c.first = {"CY", 1, 3};
    // Ends in period 1 while the statement's own period is 3, so a rate taken from the statement
    // instead of the range would show.
    c.second = {"CY", 1, 1};
    const BalanceSheet y = computeBalanceComparison(*session_, c);
    // Cash of 1570.00 gains 0.3 for each dollar, which is 471.00.
    EXPECT_EQ("471.00", amountOf(y.lines, "GAIN on FOREIGN EXCHANGE", 0));
    // Cash after period 1 is 1200.00, and at 1.1 it gains 120.00.
    EXPECT_EQ("120.00", amountOf(y.lines, "GAIN on FOREIGN EXCHANGE", 1));
}

TEST_F(BalancePeriodsTest, RangesCompareTheirBalancesOrTheirMovements) {
    // Last year balances: 800.00 brought forward, a sale of 50.00 in period 1.
    setAmounts(kCompany, "1000", FiscalYear::Previous, "800.00", {"50.00"});
    // Equity and sales together offset the 850.00 of cash, so the second column balances like the
    // first.
    setAmounts(kCompany, "3000", FiscalYear::Previous, "-800.00", {});
    setAmounts(kCompany, "4000", FiscalYear::Previous, "0.00", {"-50.00"});
    BalanceComparisonRequest c;
    c.statement = request(3, 1);
    c.first = {"CY", 1, 3};
    c.second = {"LY", 1, 3};
    const BalanceSheet y = computeBalanceComparison(*session_, c);
    EXPECT_EQ("1570.00", amountOf(y.lines, "TOTAL ASSETS", 0));
    EXPECT_EQ("850.00", amountOf(y.lines, "TOTAL ASSETS", 1));
    EXPECT_EQ("720.00", amountOf(y.lines, "TOTAL ASSETS", 2));
    // 720.00 / 850.00 is 0.84705..., rounded to one decimal of a percent.
    EXPECT_EQ("84.7%", amountOf(y.lines, "TOTAL ASSETS", 3));
    // Stops before column 3, the percentage. The difference column is included: two balanced
    // sheets leave a balanced difference.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(amountOf(y.lines, "TOTAL ASSETS", k), amountOf(y.lines, "TOTAL LIABILITIES", k));
    EXPECT_EQ("50.00", amountOf(y.lines, "TOTAL PROFIT/LOSS", 1));
    // Each range is printed from the first day of its first period to the last day of its last,
    // with the year of its own code.
    EXPECT_EQ("RANGE 1 : 01JAN'24 - 31MAR'24  VS  RANGE 2 : 01JAN'23 - 31MAR'23", y.lines[1].col1);
    EXPECT_EQ(golden("by_compare.txt", reptText(y.lines, 106)), reptText(y.lines, 106));
    // The movement over the ranges: periods 2 to 3 against period 1.
    c.statement.yearToDate = 0;
    c.first = {"CY", 2, 3};
    c.second = {"CY", 1, 1};
    const BalanceSheet m = computeBalanceComparison(*session_, c);
    // 150.00 + 220.00; the 1000.00 brought forward stays out of a movement. Against the 200.00 of
    // period 1 the difference is 170.00, so 85.0%.
    EXPECT_EQ("370.00", amountOf(m.lines, "TOTAL CURRENT ASSETS", 0));
    EXPECT_EQ("200.00", amountOf(m.lines, "TOTAL CURRENT ASSETS", 1));
    EXPECT_EQ("85.0%", amountOf(m.lines, "TOTAL CURRENT ASSETS", 3));
    // Profit in range 1, none in range 2: "   0.0%".
    EXPECT_EQ("270.00", amountOf(m.lines, "TOTAL PROFIT/LOSS", 0));
    // The zero base gives 0.0% although the difference is 270.00, the same rule as in the
    // percentage table above.
    EXPECT_EQ("0.0%", amountOf(m.lines, "TOTAL PROFIT/LOSS", 3));
    // A reversed range is refused before anything is read.
    c.first = {"CY", 3, 2};
    EXPECT_THROW(computeBalanceComparison(*session_, c), std::invalid_argument);
}

TEST_F(BalancePeriodsTest, EachRangeTakesItsOwnOverride) {
    sampleLines();
    // The deal of batch 103, posted in March, belongs to February.
    addDeal(kCompany, "S-1", Date::fromYmd(2024, 3, 5), "   103", Date(), 2);
    BalanceComparisonRequest c;
    c.statement = request(2, 1);
    c.statement.postingOverride = true;
    c.first = {"CY", 2, 2};
    c.second = {"CY", 3, 3};
    const BalanceSheet y = computeBalanceComparison(*session_, c);
    BalanceSheetRequest one = request(2, 1);
    one.postingOverride = true;
    // The first range is a single period, so it must agree with the one-period statement that has
    // the same override.
    EXPECT_EQ(amountOf(computeBalanceSheet(*session_, one).lines, "TOTAL CURRENT ASSETS"),
              amountOf(y.lines, "TOTAL CURRENT ASSETS", 0));
    // Cash through February is 1350.00 as posted; the 220.00 of March counted in February brings
    // it to 1570.00.
    EXPECT_EQ("1570.00", amountOf(y.lines, "TOTAL CURRENT ASSETS", 0));
    // Through March the amount is included either way, so moving it between the two months leaves
    // this balance as it was.
    EXPECT_EQ("1570.00", amountOf(y.lines, "TOTAL CURRENT ASSETS", 1));
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(amountOf(y.lines, "TOTAL ASSETS", k), amountOf(y.lines, "TOTAL LIABILITIES", k));
    // A range of several periods cannot take the override.
    c.first = {"CY", 1, 2};
    // Here the refusal that rangeRefusal gives as text arrives as an exception, so a caller that
    // skips the check gets no figures.
    EXPECT_THROW(computeBalanceComparison(*session_, c), std::invalid_argument);
}

}  // namespace
}  // namespace torq::glreports::testing
