// The balance sheet: its arguments and refusals, the account figures of
// each year code, the number formats, and the statement's lines of the
// trial balance company in its cases (complete, summary, the period alone,
// the last year, inventory, a department, the override, consolidation with
// another company code and the page breaks) against golden rept files.
// Set TORQ_UPDATE_GOLDEN=1 to write the golden files anew.
#include "glreports/balance_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "glreports/consolidation.h"
#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "glreports/tests/support/statement_golden.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::glreports::testing {
namespace {

using ledger::FiscalYear;

// The amount a label line of `label` shows in its first column, or "".
std::string amountOf(const std::vector<StatementLine>& lines, const std::string& label) {
    // The first matching line wins, so a label that occurs twice gives its first amount. A line
    // matches by its rept field 102 or by the first 39 characters of col1. The amount is the 15
    // characters that follow, columns 39 to 53 counted from 0.
    for (const StatementLine& l : lines)
        if (utf8::trimmed(l.rept(102)) == label ||
            utf8::trimmed(l.col1.substr(0, std::min<size_t>(39, l.col1.size()))) == label)
            return utf8::trimmed(l.col1.size() > 39 ? l.col1.substr(39, 15) : "");
    // "" stands both for a label that no line carries and for a line with nothing after column 39,
    // so a test that expects "" can't tell these two apart.
    return "";
}

TEST(BalanceSheetRules, ArgumentsTakeTheirDefaultsWhenMissingOrOfAnotherType) {
    // An empty list stands for a caller that passes nothing: period 12, detail format, current
    // year, no override.
    const BalanceSheetRequest none = balanceSheetRequestOf({});
    EXPECT_EQ(12, none.period);
    EXPECT_EQ("D", none.format);
    EXPECT_EQ("CY", none.yearCode);
    EXPECT_FALSE(none.postingOverride);
    // The types are crossed on purpose: text where the period belongs and numbers for the format
    // and the year code. "3" is not converted to 3; the period falls back to 12.
    const BalanceSheetRequest odd = balanceSheetRequestOf({"3", 1, 2});
    EXPECT_EQ(12, odd.period);
    EXPECT_EQ("D", odd.format);
    EXPECT_EQ("CY", odd.yearCode);
    // The second half is a round trip: request to argument list and back. The values differ from
    // their neighbours where a swapped position would otherwise go unseen, such as previousYear 1
    // beside yearToDate 0, and pdf true while spreadsheet stays false.
    BalanceSheetRequest r;
    r.period = 3;
    r.format = "S";
    r.yearCode = "LY";
    r.foreignExchange = "NO";
    r.inventory = "YES";
    r.department = "01";
    r.locations = "* *";
    r.previousYear = 1;
    r.yearToDate = 0;
    r.pdf = true;
    r.file = "/tmp/a.pdf";
    r.email = "a@b.ca";
    r.postingOverride = true;
    const QVariantList list = balanceSheetArguments(r);
    // The list is positional, so its length is part of the contract with whoever fills or reads
    // it. ASSERT stops here, since the reads that follow mean little if the count is off.
    ASSERT_EQ(14, list.size());
    const BalanceSheetRequest back = balanceSheetRequestOf(list);
    EXPECT_EQ(3, back.period);
    EXPECT_EQ("S", back.format);
    EXPECT_EQ("LY", back.yearCode);
    EXPECT_EQ("YES", back.inventory);
    EXPECT_EQ("01", back.department);
    EXPECT_EQ("* *", back.locations);
    EXPECT_EQ(1, back.previousYear);
    EXPECT_EQ(0, back.yearToDate);
    EXPECT_TRUE(back.pdf);
    EXPECT_FALSE(back.spreadsheet);
    EXPECT_EQ("/tmp/a.pdf", back.file);
    EXPECT_EQ("a@b.ca", back.email);
    EXPECT_TRUE(back.postingOverride);
}

// A refusal is the text shown for a request that can't run, and nullopt means it may run. Year
// codes are compared with their case, so "cy" is refused like an unknown code.
TEST(BalanceSheetRules, RefusesTheFutureYearWithTheOverrideAndAnyOtherCode) {
    struct Case {
        const char* code;
        bool override;
        int period;
        std::optional<std::string> refusal;
    };
    // FY appears twice because the reason depends on the override: with it the wording comes from
    // overrideRefusal, without it FY is simply not one of the four codes. The period row uses 13,
    // the first value past the upper bound.
    const Case cases[] = {
        {"CY", true, 3, std::nullopt},
        {"3X", false, 12, std::nullopt},
        {"FY", true, 3, overrideRefusal(FiscalYear::Future, 3, 3, "Balance Sheet")},
        {"FY", false, 3, "YEAR CODE FY IS NOT ONE OF CY, LY, 2X, 3X"},
        {"4X", false, 3, "YEAR CODE 4X IS NOT ONE OF CY, LY, 2X, 3X"},
        {"cy", false, 3, "YEAR CODE cy IS NOT ONE OF CY, LY, 2X, 3X"},
        {"CY", false, 13, "PERIOD 13 IS NOT ONE OF 1 TO 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BalanceSheetRequest r;
        r.yearCode = c.code;
        r.postingOverride = c.override;
        r.period = c.period;
        EXPECT_EQ(c.refusal, balanceSheetRefusal(r));
    }
    // The first FY row takes its expected value from overrideRefusal itself. Were that to return
    // nullopt, the row would compare nullopt with nullopt and pass with no refusal at all, so this
    // line demands that a text exists.
    ASSERT_TRUE(overrideRefusal(FiscalYear::Future, 3, 3, "Balance Sheet"));
}

TEST(BalanceSheetRules, NumberFormatsAndSummaryLengths) {
    struct Case {
        const char* amount;
        int width;
        const char* text;
    };
    // The amounts sit on the edges of the width. 9999999999.99 is exactly 13 characters and fits;
    // with a minus sign it needs 14, and the field fills with asterisks rather than dropping a
    // digit. 12345678901.5 overflows too, because two decimals are always written and make it 14.
    // -700.005 gives -700.01, so halves round away from zero.
    const Case cases[] = {
        {"1570", 13, "      1570.00"},   {"-700.005", 13, "      -700.01"},
        {"0", 15, "           0.00"},    {"9999999999.99", 13, "9999999999.99"},
        {"-999999999.99", 13, "-999999999.99"}, {"-9999999999.99", 13, "*************"},
        {"12345678901.5", 13, "*************"}, {"123456789012.34", 15, "123456789012.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, statementAmount(Decimal::parse(c.amount), c.width)) << c.amount;
    // The codes A to E stand for 2 to 6 characters. Whatever else was tried, a later letter, a
    // blank or a lower-case a, gives 4, the same as C.
    for (const auto& [code, length] : std::vector<std::pair<const char*, int>>{
             {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}, {"E", 6}, {"F", 4}, {" ", 4}, {"a", 4}})
        EXPECT_EQ(length, summaryLength(code)) << code;
    // The expected row ends in a blank after the bracket, which belongs to the format and must
    // stay in the literal.
    EXPECT_EQ("FOR PERIOD : 03 [AsOf 31MAR'24] ",
              statementPeriodRow(shell::FiscalCalendar(12, 2024), FiscalYear::Current, 3));
    // February ends on its real last day.
    EXPECT_EQ("FOR PERIOD : 02 [AsOf 29FEB'24] ",
              statementPeriodRow(shell::FiscalCalendar(12, 2024), FiscalYear::Current, 2));
    // The year code shifts the calendar year before the month's end is taken: February of the year
    // before 2024 has 28 days, not 29.
    EXPECT_EQ("FOR PERIOD : 02 [AsOf 28FEB'23] ",
              statementPeriodRow(shell::FiscalCalendar(12, 2024), FiscalYear::Previous, 2));
    EXPECT_EQ("FOR PERIOD : 11", statementPeriodLabel(11));
}

// xCALC1 over a row whose field gl1nn holds 100 + nn (gl1b2, number 112,
// holds 212), so that each figure names the fields it summed.
TEST(BalanceSheetRules, FiguresOfEachYearCodePeriodAndSwitch) {
    std::vector<db::FieldDecl> fields;
    std::vector<Value> row;
    // The fields are built in the order of their numbers and the row runs parallel to them, so
    // index n in one is index n in the other. 135 is the highest number here, which takes in the
    // last field the 3X cases reach, number 123 with the value 223.
    for (int n = 0; n <= 135; ++n) {
        fields.push_back(db::FieldDecl::numeric(ledger::accountField(n), 13, 2));
        row.push_back(Value::numeric(Decimal::fromInt(100 + n)));
    }
    // Takes a first and a last field value, both included, and not a list of values to add.
    // sum({105, 116}) adds the twelve values 105 to 116 and gives "1326.00".
    const auto sum = [](std::initializer_list<int> from_to) {
        const int* b = from_to.begin();
        long long s = 0;
        for (int k = b[0]; k <= b[1]; ++k) s += k;
        return std::to_string(s) + ".00";
    };
    // thisYear and lastYear are the movement alone; lineThis and lineLast are what an account line
    // shows, which adds the balance brought forward when ytd is 1.
    struct Case {
        const char* code;
        int period, ytd;
        std::string thisYear, lastYear, lineThis, lineLast;
    };
    const Case cases[] = {
        // CY: gl105.. and gl117..; brought forward gl104 and gl155.
        {"CY", 1, 1, "105.00", "117.00", "209.00", "272.00"},
        {"CY", 12, 1, sum({105, 116}), sum({117, 128}), std::to_string(104 + 1326) + ".00",
         std::to_string(155 + 1470) + ".00"},
        {"CY", 3, 0, "107.00", "119.00", "107.00", "119.00"},
        {"LY", 2, 0, "118.00", "163.00", "118.00", "163.00"},
        {"2X", 1, 1, "162.00", "187.00", "323.00", "373.00"},
        // 3X reaches the fourth year back: gl1b2 (212) to gl1c3 (223), gl1b1.
        {"3X", 12, 0, "198.00", "223.00", "198.00", "223.00"},
        {"3X", 1, 1, "187.00", "212.00", "373.00", "423.00"},
        {"FY", 3, 1, "0.00", "0.00", "0.00", "0.00"},
        {"XX", 3, 0, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.period));
        // The fields to add are settled by the code, period and switch given here; the row is
        // handed over later, so one object can serve many rows.
        const BalanceFigures f(fields, c.code, c.period, c.ytd);
        EXPECT_EQ(c.thisYear, f.figures(row).thisYear.toString(2));
        EXPECT_EQ(c.lastYear, f.figures(row).lastYear.toString(2));
        EXPECT_EQ(c.lineThis, f.lineFigures(row).thisYear.toString(2));
        EXPECT_EQ(c.lineLast, f.lineFigures(row).lastYear.toString(2));
    }
}

// Gives the tests that use it a freshly set up sample company, a request to vary and helpers that
// write to the tables directly. Amounts are stored with credits negative, while the statement
// prints liabilities and equity as positive figures.
class BalanceSheetTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, and control comes back
        // here. Without this check sampleCompany would run on a fixture that was not set up.
        if (HasFatalFailure()) return;
        sampleCompany();
    }
    // The common starting point: detail, current year to date with the last year's column, no
    // exchange, no inventory and no override. Tests change just the fields they are about, so a
    // new default here alters the golden text of many of them.
    BalanceSheetRequest request(int period = 3) const {
        BalanceSheetRequest r;
        r.period = period;
        r.format = "D";
        r.yearCode = "CY";
        r.foreignExchange = "NO";
        r.inventory = "NO";
        r.previousYear = 1;
        r.yearToDate = 1;
        r.dealerName = "LAKESIDE MOTORS";
        r.address = "1 LAKE ROAD, KINGSTON ON";
        return r;
    }
    BalanceSheet run(const BalanceSheetRequest& r) { return computeBalanceSheet(*session_, r); }
    // Writes to the first row of the table, whichever that is, so it suits tables where the first
    // row is the one that counts. The alias is closed again because setInventoryAccount opens its
    // table under the same name.
    void setField(const char* table, const char* field, const Value& value,
                  const std::string& folder = "LOC1") {
        db::Session& s = sessionOf(folder);
        db::Cursor& c = s.use(table, "test_row");
        c.goTop();
        c.replace(field, value);
        s.close("test_row");
    }
    // The parts inventory account of the company's integration record.
    void setInventoryAccount(const std::string& company, const std::string& account,
                             const std::string& folder = "LOC1") {
        db::Session& s = sessionOf(folder);
        db::Cursor& c = s.use("gl005", "test_row");
        // The search leaves the cursor on the matching row, or past the end when there is none.
        // The flag keeps these apart, as replace below works on the current row and needs either
        // the found row or the newly appended one.
        bool found = false;
        for (c.goTop(); !c.eof(); c.skip())
            if (utf8::trimmed(c.text("gl500")) == company) {
                found = true;
                break;
            }
        if (!found) c.append({{"gl500", Value::character(company)}});
        c.replace("gl516", Value::character(account));
        s.close("test_row");
    }
    // The totals that must agree.
    void expectBalanced(const BalanceSheet& sheet, const char* total) {
        // The liabilities side includes equity and the profit. For the sample company at period 3
        // that is 700.00 + 600.00 + 270.00 = 1570.00, equal to the assets. Both are compared with
        // a given figure, so two sides that are wrong by the same amount still fail.
        EXPECT_EQ(total, amountOf(sheet.lines, "TOTAL ASSETS")) << reptText(sheet.lines);
        EXPECT_EQ(total, amountOf(sheet.lines, "TOTAL LIABILITIES")) << reptText(sheet.lines);
    }
};

// The base case that the other tests build on: their expected totals are these figures plus what
// they add.
TEST_F(BalanceSheetTest, TheTrialBalanceCompanyBalancesAtPeriodThree) {
    const BalanceSheet sheet = run(request());
    EXPECT_EQ("Balance Sheet", sheet.header.title);
    EXPECT_EQ(" ", sheet.header.mark);
    EXPECT_EQ("1570.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    EXPECT_EQ("700.00", amountOf(sheet.lines, "TOTAL CURRENT LIABILITIES"));
    EXPECT_EQ("600.00", amountOf(sheet.lines, "TOTAL SHAREHOLDER'S EQUITY"));
    EXPECT_EQ("270.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    expectBalanced(sheet, "1570.00");
    // Each page opens with its heading rows.
    int page = 0;
    for (size_t i = 0; i < sheet.lines.size(); ++i)
        if (sheet.lines[i].pg != page) {
            // page starts at 0, below the first page number, so the very first line counts as a
            // page change too. The ASSERT comes before the rows after it are indexed.
            page = sheet.lines[i].pg;
            ASSERT_LT(i + 2, sheet.lines.size());
            EXPECT_EQ("FOR PERIOD : 03 [AsOf 31MAR'24] ", sheet.lines[i + 1].col1);
            EXPECT_EQ("FOR PERIOD : 03", sheet.lines[i + 1].rept(102));
        }
    EXPECT_EQ(2, page);  // the liabilities start a page of their own
    EXPECT_EQ(golden("bs_complete.txt", reptText(sheet.lines)), reptText(sheet.lines));
    // ABCD's accounts, in the same table, never show.
    EXPECT_EQ(std::string::npos, reptText(sheet.lines).find("999"));
}

TEST_F(BalanceSheetTest, ThePeriodAloneWithoutTheLastYearColumn) {
    // Last year holds an amount only on 1000: the line still prints.
    setAmounts(kCompany, "1000", FiscalYear::Previous, "0.00", {"0", "0", "5.00"});
    addAccountAt("LOC1", kCompany, "1100", "CURRENT ASSETS", "LAST YEAR ONLY");
    setAmounts(kCompany, "1100", FiscalYear::Previous, "0.00", {"0", "0", "7.00"});
    BalanceSheetRequest r = request();
    r.yearToDate = 0;
    r.previousYear = 0;
    // With both switches at 0 a line holds the label and one amount, 39 + 15 = 54 characters, and
    // field 104 stays empty.
    const BalanceSheet sheet = run(r);
    for (const StatementLine& l : sheet.lines) {
        EXPECT_GE(54u, l.col1.size()) << l.col1;
        EXPECT_EQ("", l.rept(104));
    }
    // The movement of period 3 alone: 1570.00 to date less the 1350.00 reached at period 2.
    EXPECT_EQ("220.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    // The profit of period 3 alone.
    EXPECT_EQ("120.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    // Account 1100 has nothing this year and 7.00 last year. Its line is kept although the column
    // with its one amount is hidden, so the choice of lines must not depend on previousYear.
    EXPECT_NE(std::string::npos, reptText(sheet.lines).find("LAST YEAR ONLY"));
    EXPECT_EQ(golden("bs_period.txt", reptText(sheet.lines)), reptText(sheet.lines));
}

TEST_F(BalanceSheetTest, SummaryGroupsByTheFirstCharactersOfTheCode) {
    // Code B makes the summary length 3, so 1010 and 1015 fall together under "101".
    setField("de002", "de2i0", Value::character("B"));  // d = 3
    addAccountAt("LOC1", kCompany, "1010", "CURRENT ASSETS", "CASH FLOAT");
    setAmounts(kCompany, "1010", FiscalYear::Current, "5.00", {});
    addAccountAt("LOC1", kCompany, "1015", "CURRENT ASSETS", "PETTY CASH");
    setAmounts(kCompany, "1015", FiscalYear::Current, "7.00", {});
    // 1010 of another type prints in its own section.
    addAccountAt("LOC1", kCompany, "1019", "CURRENT LIABILITIES", "HELD FOR OTHERS");
    setAmounts(kCompany, "1019", FiscalYear::Current, "-12.00", {});
    // A group that cancels to 0.00 prints nothing.
    addAccountAt("LOC1", kCompany, "1500", "FIXED ASSETS", "BUILDING");
    setAmounts(kCompany, "1500", FiscalYear::Current, "30.00", {});
    addAccountAt("LOC1", kCompany, "1509", "FIXED ASSETS", "DEPRECIATION");
    setAmounts(kCompany, "1509", FiscalYear::Current, "-30.00", {});
    BalanceSheetRequest r = request();
    r.format = "S";
    // Group 101 adds 5.00 + 7.00 = 12.00, which takes the current assets from 1570.00 to 1582.00.
    // Account 1019 shares the characters 101 but is a liability of 12.00; merged across types it
    // would cancel the group and both sides would stay at 1570.00.
    const BalanceSheet sheet = run(r);
    const std::string text = reptText(sheet.lines);
    // A group line carries the shortened code and the name of its first account, so CASH FLOAT
    // stands for 1015 as well and PETTY CASH does not appear.
    EXPECT_NE(std::string::npos, text.find("|101      CASH FLOAT "));
    EXPECT_NE(std::string::npos, text.find("|100      ACCOUNT 1000 "));
    EXPECT_EQ(std::string::npos, text.find("PETTY CASH"));
    EXPECT_EQ(std::string::npos, text.find("BUILDING"));
    // The fixed assets' heading and a total of 0.00 still show.
    EXPECT_EQ("0.00", amountOf(sheet.lines, "TOTAL FIXED ASSETS"));
    EXPECT_EQ("1582.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    expectBalanced(sheet, "1582.00");
    EXPECT_EQ(golden("bs_summary.txt", text), text);
}

// The year's movement in the parts account, 10 + 20 + 30 = 60.00, raises the profit from 270.00 to
// 330.00. A line of -60.00 takes it out again on the liabilities side, since the goods are already
// matched by the supplier's account.
TEST_F(BalanceSheetTest, InventoryMovementEntersTheProfitAndCancelsInTheLiabilities) {
    addAccountAt("LOC1", kCompany, "1300", "CURRENT ASSETS", "PARTS INVENTORY");
    setAmounts(kCompany, "1300", FiscalYear::Current, "100.00", {"10.00", "20.00", "30.00"});
    addAccountAt("LOC1", kCompany, "3100", "SHAREHOLDER'S EQUITY", "OPENING STOCK");
    setAmounts(kCompany, "3100", FiscalYear::Current, "-100.00", {});
    addAccountAt("LOC1", kCompany, "2100", "CURRENT LIABILITIES", "PARTS SUPPLIER");
    setAmounts(kCompany, "2100", FiscalYear::Current, "0.00", {"-10.00", "-20.00", "-30.00"});
    setInventoryAccount(kCompany, "1300");
    BalanceSheetRequest r = request();
    r.inventory = "YES";
    const BalanceSheet sheet = run(r);
    EXPECT_EQ("330.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    EXPECT_EQ("-60.00", amountOf(sheet.lines, "INVENTORY (UNREALIZED)"));
    // Assets: 1570.00 + 160.00 = 1730.00. Other side: liabilities 760.00, equity 700.00, profit
    // 330.00, less 60.00 for the inventory line, again 1730.00.
    expectBalanced(sheet, "1730.00");
    EXPECT_EQ(golden("bs_inventory.txt", reptText(sheet.lines)), reptText(sheet.lines));
    // "NO" leaves it out; the period alone takes period 3's movement.
    r.inventory = "NO";
    EXPECT_EQ("", amountOf(run(r).lines, "INVENTORY (UNREALIZED)"));
    r.inventory = "YES";
    r.yearToDate = 0;
    EXPECT_EQ("-30.00", amountOf(run(r).lines, "INVENTORY (UNREALIZED)"));
}

TEST_F(BalanceSheetTest, ADepartmentListsAndProfitsItsOwnAccounts) {
    addAccountAt("LOC1", kCompany, "1010", "CURRENT ASSETS", "DEPT CASH");
    addAccountAt("LOC1", kCompany, "4010", "INCOME", "DEPT SALES");
    addAccountAt("LOC1", kCompany, "3010", "SHAREHOLDER'S EQUITY", "DEPT CAPITAL");
    setAmounts(kCompany, "1010", FiscalYear::Current, "500.00", {"0", "0", "50.00"});
    setAmounts(kCompany, "4010", FiscalYear::Current, "0.00", {"0", "0", "-50.00"});
    setAmounts(kCompany, "3010", FiscalYear::Current, "-500.00", {});
    // All three accounts need the department. If one lacked it, it would drop out of the list and
    // the 550.00 of assets would no longer meet 500.00 of capital and 50.00 of profit.
    for (const char* account : {"1010", "4010", "3010"})
        setAccountField(kCompany, account, "gl158", Value::character("01"));
    BalanceSheetRequest r = request();
    r.department = "01";
    const BalanceSheet sheet = run(r);
    const std::string text = reptText(sheet.lines);
    EXPECT_EQ(std::string::npos, text.find("ACCOUNT 1000"));
    EXPECT_EQ("50.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    expectBalanced(sheet, "550.00");
    EXPECT_EQ(golden("bs_department.txt", text), text);
}

TEST_F(BalanceSheetTest, TheOverrideMovesTheDealBatchIntoItsPeriod) {
    sampleLines();
    // The deal of batch 103, posted in March, belongs to February.
    addDeal(kCompany, "S-1", Date::fromYmd(2024, 3, 5), "   103", Date(), 2);
    BalanceSheetRequest r = request(2);
    // Run without the override first, to show what February holds by itself: 1350.00. The batch
    // brings 220.00 more, which makes 1570.00 below.
    const BalanceSheet plain = run(r);
    EXPECT_EQ("1350.00", amountOf(plain.lines, "TOTAL CURRENT ASSETS"));
    r.postingOverride = true;
    const BalanceSheet sheet = run(r);
    EXPECT_EQ("1570.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    // The income side moves with the asset side. If just the accounts listed on the sheet were
    // moved, the totals would differ.
    EXPECT_EQ("270.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    expectBalanced(sheet, "1570.00");
    EXPECT_EQ(golden("bs_override.txt", reptText(sheet.lines)), reptText(sheet.lines));
    // At period 3 the batch has left March and reached February: no change.
    r.period = 3;
    EXPECT_EQ("1570.00", amountOf(run(r).lines, "TOTAL CURRENT ASSETS"));
    // The future year is refused before anything is read.
    r.yearCode = "FY";
    // computeBalanceSheet turns the refusal into an exception, where balanceSheetRefusal returns
    // it as a value.
    EXPECT_THROW(run(r), std::invalid_argument);
}

TEST_F(BalanceSheetTest, ConsolidationPrintsEveryMergedRowAndItsSidesBalance) {
    // Location 3 is chosen by a star in the third place of r.locations, hence "  *" further down.
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    addAccountAt("LOC2", "XYZ", "1000", "CURRENT ASSETS", "XYZ CASH");
    // XYZ's own books balance, which the merged totals rely on: assets 56.00 + 9.00 = 65.00
    // against payables 60.00, equity 9.00 and a loss of 4.00.
    setAmounts("XYZ", "1000", FiscalYear::Current, "50.00", {"1.00", "2.00", "3.00"}, "LOC2");
    addAccountAt("LOC2", "XYZ", "2100", "CURRENT LIABILITIES", "XYZ PAYABLES");
    setAmounts("XYZ", "2100", FiscalYear::Current, "-50.00", {"-1.00", "-2.00", "-7.00"},
               "LOC2");
    addAccountAt("LOC2", "XYZ", "8000", "EXPENSE", "XYZ ONLY");
    setAmounts("XYZ", "8000", FiscalYear::Current, "0.00", {"0", "0", "4.00"}, "LOC2");
    // A further company's rows in the same table never come in.
    setAmounts("XYZZ", "1000", FiscalYear::Current, "0.00", {"0", "0", "777.00"}, "LOC2");
    // The location's inventory account, sought under its own code.
    addAccountAt("LOC2", "XYZ", "1300", "CURRENT ASSETS", "XYZ PARTS");
    setAmounts("XYZ", "1300", FiscalYear::Current, "0.00", {"0", "0", "9.00"}, "LOC2");
    addAccountAt("LOC2", "XYZ", "3100", "SHAREHOLDER'S EQUITY", "XYZ STOCK");
    setAmounts("XYZ", "3100", FiscalYear::Current, "0.00", {"0", "0", "-9.00"}, "LOC2");
    setInventoryAccount("XYZ", "1300", "LOC2");
    BalanceSheetRequest r = request();
    r.locations = "  *";
    r.inventory = "YES";
    const BalanceSheet sheet = run(r);
    EXPECT_EQ("[CONSOLIDATED]", sheet.header.mark);
    const std::string text = reptText(sheet.lines);
    EXPECT_NE(std::string::npos, text.find("XYZ PAYABLES"));
    EXPECT_EQ(std::string::npos, text.find("777"));
    // 1570.00 + 56.00 + 9.00 = 1635.00, with the 9.00 from XYZ PARTS.
    EXPECT_EQ("1635.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    EXPECT_EQ("-9.00", amountOf(sheet.lines, "INVENTORY (UNREALIZED)"));
    // 270.00 less the expense of 4.00 on 8000, an account the first company lacks, plus the
    // inventory movement of 9.00. Leaving out rows found in one location alone would give 279.00.
    EXPECT_EQ("275.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    expectBalanced(sheet, "1635.00");
    EXPECT_EQ(golden("bs_consolidated.txt", text), text);
}

TEST_F(BalanceSheetTest, TheOverrideReachesAnAccountOnceOverSeveralLocations) {
    sampleLines();
    addDeal(kCompany, "S-1", Date::fromYmd(2024, 3, 5), "   103", Date(), 2);
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    addAccountAt("LOC2", "XYZ", "1000", "CURRENT ASSETS", "XYZ CASH");
    setAmounts("XYZ", "1000", FiscalYear::Current, "10.00", {}, "LOC2");
    addAccountAt("LOC2", "XYZ", "3100", "SHAREHOLDER'S EQUITY", "XYZ STOCK");
    setAmounts("XYZ", "3100", FiscalYear::Current, "-10.00", {}, "LOC2");
    BalanceSheetRequest r = request(2);
    r.locations = "  *";
    r.postingOverride = true;
    const BalanceSheet sheet = run(r);
    // 1350.00 + 220.00 from the moved batch + 10.00 from LOC2. Account 1000 exists in both
    // locations; moving the batch once per location would add 220.00 twice and give 1800.00.
    EXPECT_EQ("1580.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    expectBalanced(sheet, "1580.00");
}

// Page start 10, heading 2, n account lines, total block 4: 16 + n. The
// current assets of `lines` accounts, then one fixed asset.
void pageCase(BalanceSheetTest& t, int lines, const BalanceSheet& sheet, const char* file) {
    // 0 is no page number, so a sheet without the heading fails for either count. The match is at
    // the start of col1, which keeps the "TOTAL FIXED ASSETS" line from counting as the heading.
    int fixedPage = 0;
    for (const StatementLine& l : sheet.lines)
        if (l.col1.rfind("FIXED ASSETS", 0) == 0) fixedPage = l.pg;
    // 35 lines end the section at 16 + 35 = 51 and push the fixed assets to page 2; 34 end it at
    // 50 and they stay on page 1.
    EXPECT_EQ(lines == 35 ? 2 : 1, fixedPage) << reptText(sheet.lines);
    EXPECT_EQ(golden(file, reptText(sheet.lines)), reptText(sheet.lines));
    // Every page holds at most 62 rows.
    std::map<int, int> rows;
    for (const StatementLine& l : sheet.lines) ++rows[l.pg];
    for (const auto& [page, count] : rows) EXPECT_GE(62, count) << page;
    (void)t;
}

TEST_F(BalanceSheetTest, ASectionEndingAtLineFiftyOneSendsTheNextToANewPage) {
    // Adds 1001 to 1034, which with the sample's 1000 makes 35 accounts. The zero pads the code to
    // four characters. No counter entries are posted, so the sides don't agree and just the layout
    // is checked.
    for (int i = 1; i < 35; ++i) {
        const std::string code = "10" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        addAccountAt("LOC1", kCompany, code, "CURRENT ASSETS", "CASH " + code);
        setAmounts(kCompany, code, FiscalYear::Current, "1.00", {});
    }
    addAccountAt("LOC1", kCompany, "1500", "FIXED ASSETS", "BUILDING");
    setAmounts(kCompany, "1500", FiscalYear::Current, "2.00", {});
    pageCase(*this, 35, run(request()), "bs_pages_51.txt");
    // One line fewer: at 50 the fixed assets follow on the same page.
    deleteAccount(kCompany, "1034");
    pageCase(*this, 34, run(request()), "bs_pages_50.txt");
}

TEST_F(BalanceSheetTest, ForeignAccountsAreRestatedAndTheSidesStillBalance) {
    // USD at 1.1 in every period of the current year, 1 before.
    db::Cursor& c = session_->use("cr001", "test_cr001");
    std::vector<std::pair<std::string, Value>> values = {{"cr100", Value::character(kCompany)},
                                                         {"cr101", Value::character("USD")}};
    // cr104 to cr115 are the twelve periods of the current year; the rest, up to cr163, get the
    // rate 1, so that a figure taken from the wrong year would show no exchange difference.
    for (int n = 104; n <= 163; ++n)
        values.push_back({"cr" + std::to_string(n), Value::numeric(Decimal::parse(
                                                        n <= 115 ? "1.1" : "1"))});
    c.append(values);
    session_->close("test_cr001");
    for (const char* a : {"1000", "2000", ledger::testing::kSales})
        setAccountField(kCompany, a, "gl156", Value::character("USD"));
    addAccountAt("LOC1", kCompany, "1300", "CURRENT ASSETS", "PARTS INVENTORY");
    setAmounts(kCompany, "1300", FiscalYear::Current, "100.00", {"10.00", "20.00", "30.00"});
    addAccountAt("LOC1", kCompany, "3100", "SHAREHOLDER'S EQUITY", "OPENING STOCK");
    // 160.00 covers both the 100.00 brought forward and the 60.00 of movement in 1300, so the
    // company balances before any restatement.
    setAmounts(kCompany, "3100", FiscalYear::Current, "-160.00", {});
    setInventoryAccount(kCompany, "1300");
    BalanceSheetRequest r = request();
    r.foreignExchange = "YES";
    r.inventory = "YES";
    const BalanceSheet sheet = run(r);
    // 1000: 1570.00 brought forward included, at period 3's rate.
    EXPECT_EQ("157.00", amountOf(sheet.lines, "GAIN on FOREIGN EXCHANGE"));
    // A foreign liability grows with the rate as well, which is a loss: 700.00 at 1.1 is 770.00.
    EXPECT_EQ("70.00", amountOf(sheet.lines, "LOSS on FOREIGN EXCHANGE"));
    EXPECT_EQ("1887.00", amountOf(sheet.lines, "TOTAL CURRENT ASSETS"));
    EXPECT_EQ("770.00", amountOf(sheet.lines, "TOTAL CURRENT LIABILITIES"));
    // The profit restated per period (15.00 and 20.00) with the inventory.
    EXPECT_EQ("365.00", amountOf(sheet.lines, "TOTAL PROFIT/LOSS"));
    // What the restatement leaves open: gain 157.00, less loss 70.00, less the 35.00 already in
    // the profit, is 52.00. With it the other side is 770.00 + 760.00 + 365.00 + 52.00 - 60.00 =
    // 1887.00.
    EXPECT_EQ("52.00", amountOf(sheet.lines, "FOREIGN EXCHANGE (UNREALIZED)"));
    EXPECT_EQ("-60.00", amountOf(sheet.lines, "INVENTORY (UNREALIZED)"));
    expectBalanced(sheet, "1887.00");
    EXPECT_EQ(golden("bs_exchange.txt", reptText(sheet.lines)), reptText(sheet.lines));
    // Without the restatement the figures are the ledger's.
    r.foreignExchange = "NO";
    const BalanceSheet plain = run(r);
    EXPECT_EQ("", amountOf(plain.lines, "GAIN on FOREIGN EXCHANGE"));
    EXPECT_EQ("", amountOf(plain.lines, "FOREIGN EXCHANGE (UNREALIZED)"));
    expectBalanced(plain, "1730.00");
}

TEST_F(BalanceSheetTest, NoAccountOfTheSevenTypesGivesNoLines) {
    // The income accounts stay in the ledger, but a profit without an account to list does not
    // produce a sheet.
    for (const char* a : {"1000", "2000", "3000"}) deleteAccount(kCompany, a);
    EXPECT_TRUE(run(request()).lines.empty());
    // Liabilities alone start on the first page, with no "TOTAL ASSETS".
    addAccountAt("LOC1", kCompany, "2000", "CURRENT LIABILITIES", "PAYABLES");
    setAmounts(kCompany, "2000", FiscalYear::Current, "-5.00", {});
    const BalanceSheet sheet = run(request());
    // ASSERT, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(sheet.lines.empty());
    EXPECT_EQ("", amountOf(sheet.lines, "TOTAL ASSETS"));
    // The page break before the liabilities depends on assets having been printed; without them a
    // break would leave an empty first page.
    EXPECT_EQ(1, sheet.lines.back().pg);
}

}  // namespace
}  // namespace torq::glreports::testing
