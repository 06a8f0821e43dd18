// The profit and loss statement over several periods and the comparison of
// two ranges: each column of profitx against the one-period statement's
// actual of its period, the year before at period 1, the ranges' movements
// with their difference and percentage, a range 2 of 0, the refusals, and
// golden rept files of both. Set TORQ_UPDATE_GOLDEN=1 to write the golden
// files anew.
#include "glreports/profit_periods.h"

#include <gtest/gtest.h>

#include <map>

#include "glreports/tests/support/glreports_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "glreports/tests/support/statement_golden.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

// Passes the same 36 as amountOf, so both helpers name a statement line in the same way. Columns
// count from 0, and the texts are compared as printed, decimals included.
std::map<std::string, std::string> amountsByLine(const std::vector<StatementLine>& lines,
                                                 int column) {
    return columnTexts(lines, 36, column);
}

std::string amountOf(const std::vector<StatementLine>& lines, const std::string& label,
                     int column = 0) {
    return columnText(lines, 36, label, column);
}

class ProfitPeriodsTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the company would be set up on a fixture that is not ready.
        if (HasFatalFailure()) return;
        sampleCompany();
        // Period 4: a sale of 10.00.
        setAmounts(kCompany, "4000", FiscalYear::Current, "0.00",
                   {"0", "-150.00", "-200.00", "-10.00"});
        // Account 1000 takes the other side of the sales in periods 2 and 4, 150.00 and 10.00.
        setAmounts(kCompany, "1000", FiscalYear::Current, "1000.00",
                   {"200.00", "150.00", "220.00", "10.00"});
        // Last year's sales of 280.00 in periods 1 to 3, 5.00 in period 12.
        setAmounts(kCompany, "4000", FiscalYear::Previous, "0.00",
                   {"-80.00", "-100.00", "-100.00", "0", "0", "0", "0", "0", "0", "0", "0",
                    "-5.00"});
    }
    // Each call builds a fresh request, so a test may change its copy without touching the next
    // statement.
    ProfitLossRequest request(int period) const {
        ProfitLossRequest r;
        r.period = period;
        r.budget = "NO";
        r.dealerName = "LAKESIDE MOTORS";
        return r;
    }
};

TEST_F(ProfitPeriodsTest, EachColumnIsTheActualOfItsPeriodsStatement) {
    const ProfitLoss x = computeProfitPeriods(*session_, request(4));
    ASSERT_FALSE(x.lines.empty());
    EXPECT_EQ("GL600X", x.mode.layout);
    // At period 4 column k stands for period k + 1, which gives the one-period statement to
    // compare it with.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const ProfitLoss one = computeProfitLoss(*session_, request(k + 1));
        const auto expected = amountsByLine(one.lines, 0);
        const auto actual = amountsByLine(x.lines, k);
        // An empty map would let the loop below pass without comparing anything.
        ASSERT_FALSE(expected.empty());
        for (const auto& [line, amount] : expected) {
            // The assertion comes before at(), which throws on a missing line and would hide which
            // line it was.
            ASSERT_TRUE(actual.count(line)) << line;
            EXPECT_EQ(amount, actual.at(line)) << line;
        }
        // The check in the other direction: a line that only the four-column statement has must
        // read 0.00 in this column, so no amount can appear that the period's own statement lacks.
        for (const auto& [line, amount] : actual)
            if (!expected.count(line)) {
                EXPECT_EQ("0.00", amount) << line;
            }
    }
    EXPECT_EQ("10.00", amountOf(x.lines, "TOTAL PROFIT/LOSS", 3));
    // Period 3 sells 200.00, and 80.00 net on the sample company's other lines leaves 120.00.
    EXPECT_EQ("120.00", amountOf(x.lines, "TOTAL PROFIT/LOSS", 2));
    EXPECT_EQ(golden("px_periods.txt", reptText(x.lines, 106)), reptText(x.lines, 106));

    // At period 1 the columns are the previous year's 10 to 12.
    const ProfitLoss first = computeProfitPeriods(*session_, request(1));
    EXPECT_NE(std::string::npos,
              reptText(first.lines, 106).find("Period 10      Period 11      Period 12      Period 01"));
    // Column 2 is period 12 of the previous year, which holds just the sale of 5.00.
    EXPECT_EQ("5.00", amountOf(first.lines, "TOTAL PROFIT/LOSS", 2));
}

TEST_F(ProfitPeriodsTest, EachColumnIsRestatedAtItsOwnPeriodsRates) {
    // USD at 1.1 to 1.4 in periods 1 to 4 of the current year on the sales.
    addCurrency(kCompany, "USD", {"1.1", "1.2", "1.3", "1.4"});
    // Only 4000 is given the currency here, so the gains below can be worked out from the sales
    // alone.
    setAccountField(kCompany, "4000", "gl156", Value::character("USD"));
    ProfitLossRequest r = request(4);
    r.foreignExchange = "YES";
    const ProfitLoss x = computeProfitPeriods(*session_, r);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ProfitLossRequest one = request(k + 1);
        one.foreignExchange = "YES";
        const auto expected = amountsByLine(computeProfitLoss(*session_, one).lines, 0);
        const auto actual = amountsByLine(x.lines, k);
        for (const auto& [line, amount] : expected) {
            ASSERT_TRUE(actual.count(line)) << line;
            EXPECT_EQ(amount, actual.at(line)) << line;
        }
    }
    // 150.00 at 1.2 and 200.00 at 1.3: 30.00 and 60.00.
    EXPECT_EQ("30.00", amountOf(x.lines, "GAIN on FOREIGN EXCHANGE", 1));
    // The gain is the amount times the rate less one: 200.00 x 0.3 = 60.00. Using the rate of
    // period 4 for the whole statement would give 80.00.
    EXPECT_EQ("60.00", amountOf(x.lines, "GAIN on FOREIGN EXCHANGE", 2));
    // A range: each period at its own rate.
    ProfitComparisonRequest y;
    y.statement = r;
    // A range is a year code with its first and last period. Periods 1 to 3 gain 0 + 30.00 + 60.00
    // = 90.00, while one rate of 1.3 on the whole 350.00 would give 105.00. The statement's own
    // period 4 adds nothing.
    y.first = {"CY", 1, 3};
    y.second = {"CY", 3, 3};
    const ProfitLoss compared = computeProfitComparison(*session_, y);
    EXPECT_EQ("90.00", amountOf(compared.lines, "GAIN on FOREIGN EXCHANGE", 0));
    EXPECT_EQ("60.00", amountOf(compared.lines, "GAIN on FOREIGN EXCHANGE", 1));
}

TEST_F(ProfitPeriodsTest, DepartmentsAndConsolidationAsInTheOnePeriodStatement) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    addAccountAt("LOC2", "XYZ", "4000", "INCOME", "XYZ SALES");
    setAmounts("XYZ", "4000", FiscalYear::Current, "0.00", {"-1.00", "-2.00", "-3.00", "-4.00"},
               "LOC2");
    {
        // The account row is in the second location's database, so it is changed through that
        // location's session. The walk matches the account number alone, whatever company the row
        // has.
        db::Session& s = sessionOf("LOC2");
        db::Cursor& c = s.use("gl001", "test_gl001");
        for (c.goTop(); !c.eof(); c.skip())
            if (utf8::trimmed(c.text("gl101")) == "4000")
                c.replace("gl157", Value::character("SALES OF GOODS"));
        s.close("test_gl001");
    }
    ProfitLossRequest r = request(4);
    r.locations = "  *";
    const ProfitLoss x = computeProfitPeriods(*session_, r);
    EXPECT_EQ("[CONSOLIDATED]", x.header.mark);
    for (int k = 0; k < 4; ++k) {
        ProfitLossRequest one = request(k + 1);
        one.locations = "  *";
        EXPECT_EQ(amountOf(computeProfitLoss(*session_, one).lines, "TOTAL PROFIT/LOSS"),
                  amountOf(x.lines, "TOTAL PROFIT/LOSS", k))
            << k;
    }
    // The 10.00 of the first company plus the 4.00 that XYZ sold in period 4 at LOC2. Without the
    // gl157 text set above, the XYZ account would not be known to belong under this total.
    EXPECT_EQ("14.00", amountOf(x.lines, "TOTAL SALES OF GOODS", 3));
    // A department of its own.
    addAccountAt("LOC1", kCompany, "4010", "INCOME", "DEPT SALES");
    // The list ends at period 2; the 0.00 expected below for period 3 relies on the periods left
    // out having no amount.
    setAmounts(kCompany, "4010", FiscalYear::Current, "0.00", {"0", "-5.00"});
    setAccountField(kCompany, "4010", "gl157", Value::character("SALES OF GOODS"));
    setAccountField(kCompany, "4010", "gl158", Value::character("01"));
    // Starting from a new request also drops the consolidation, so the department is tested on the
    // one company.
    r = request(4);
    r.department = "01";
    const ProfitLoss d = computeProfitPeriods(*session_, r);
    // Account 4000 has not been given department 01, so neither its line nor its 150.00 of period
    // 2 may reach this statement.
    EXPECT_EQ(std::string::npos, reptText(d.lines, 106).find("ACCOUNT 4000"));
    EXPECT_EQ("5.00", amountOf(d.lines, "TOTAL SALES OF GOODS", 1));
    EXPECT_EQ("0.00", amountOf(d.lines, "TOTAL SALES OF GOODS", 2));
}

TEST_F(ProfitPeriodsTest, RangesCompareTheirMovements) {
    ProfitComparisonRequest c;
    c.statement = request(3);
    c.first = {"CY", 1, 3};
    c.second = {"LY", 1, 3};
    const ProfitLoss y = computeProfitComparison(*session_, c);
    EXPECT_EQ("GL600Y", y.mode.layout);
    EXPECT_EQ("350.00", amountOf(y.lines, "TOTAL SALES OF GOODS", 0));
    EXPECT_EQ("280.00", amountOf(y.lines, "TOTAL SALES OF GOODS", 1));
    // The third column is range 1 less range 2: 350.00 - 280.00 = 70.00.
    EXPECT_EQ("70.00", amountOf(y.lines, "TOTAL SALES OF GOODS", 2));
    bool line = false;
    // The flag proves that the row of 4000 was met; without it a missing row would skip both
    // checks unnoticed. The percentage is the difference over range 2, 70.00 / 280.00 = 25.0%, and
    // it is compared with its leading blanks.
    for (const StatementLine& l : y.lines)
        if (utf8::trimmed(l.rept(101)) == "4000") {
            line = true;
            EXPECT_EQ("  25.0%", l.rept(106).substr(8));
            EXPECT_EQ("70.00", utf8::trimmed(l.rept(105)));
        }
    EXPECT_TRUE(line) << reptText(y.lines, 106);
    // Range 2 holds no cost of sales: "   0.0%".
    EXPECT_EQ("0.0%", amountOf(y.lines, "TOTAL COST OF SALES", 3));
    // The periods are printed as dates, from the first day of the first period to the last day of
    // the last one.
    EXPECT_EQ("RANGE 1 : 01JAN'24 - 31MAR'24  VS  RANGE 2 : 01JAN'23 - 31MAR'23", y.lines[1].col1);
    EXPECT_EQ(golden("py_compare.txt", reptText(y.lines, 106)), reptText(y.lines, 106));
    // A reversed range is refused; the override takes a range of one period.
    c.first = {"CY", 3, 1};
    EXPECT_EQ("'FROM: Period' must not be after 'TO: Period'", profitComparisonRefusal(c));
    // The computation refuses by itself as well, so a caller that skips profitComparisonRefusal
    // gets an exception and no statement.
    EXPECT_THROW(computeProfitComparison(*session_, c), std::invalid_argument);
    c.first = {"CY", 1, 3};
    c.statement.postingOverride = true;
    // The order of the periods is right again, so this refusal comes from the override with ranges
    // of three periods.
    EXPECT_NE(std::nullopt, profitComparisonRefusal(c));
    c.first = {"CY", 3, 3};
    c.second = {"LY", 3, 3};
    EXPECT_EQ(std::nullopt, profitComparisonRefusal(c));
    const ProfitLoss o = computeProfitComparison(*session_, c);
    EXPECT_EQ("200.00", amountOf(o.lines, "TOTAL SALES OF GOODS", 0));
    EXPECT_EQ("100.00", amountOf(o.lines, "TOTAL SALES OF GOODS", 1));
    // The arguments by position, both ways.
    const QVariantList list = profitComparisonArguments(c);
    // The arguments are known by position alone. A new field of the request changes this count and
    // has to be added to the writing and the reading function at the same place.
    ASSERT_EQ(21, list.size());
    const ProfitComparisonRequest back = profitComparisonRequestOf(list);
    EXPECT_TRUE(back.statement.postingOverride);
    EXPECT_EQ("LY", back.second.yearCode);
    EXPECT_EQ(3, back.first.from);
}

}  // namespace
}  // namespace torq::glreports::testing
