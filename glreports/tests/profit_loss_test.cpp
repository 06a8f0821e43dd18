// The profit and loss statement: its arguments, modes, sections, column
// figures, percentages and rule lines, and the statement of the trial
// balance company in its cases (the four modes with their page breaks,
// summary lines, budgets, a department, the override, another year and
// consolidation) against golden rept files. Set TORQ_UPDATE_GOLDEN=1 to
// write the golden files anew.
#include "glreports/profit_loss.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "glreports/exchange.h"
#include "glreports/posting_override.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

using ledger::FiscalYear;

// One row a line: "pg|col1|rept101|...|rept110", col1 as it stands (trailing
// blanks shown by the bar after it), the columns without trailing blanks.
std::string reptText(const std::vector<StatementLine>& lines) {
    // The golden files and the text searches below rest on this exact form, so a change of
    // separator or trimming here makes all golden files stale at once.
    std::string out;
    for (const StatementLine& l : lines) {
        out += std::to_string(l.pg) + "|" + l.col1 + "|";
        // Ten columns with a bar between them and a newline after rept110, so an empty column
        // still leaves its bar and the columns of two rows can be compared by position.
        for (int n = 101; n <= 110; ++n)
            out += std::string(utf8::trimRight(l.rept(n))) + (n < 110 ? "|" : "\n");
    }
    return out;
}

// In update mode the file is written and the actual text handed back, so the caller's comparison
// passes whatever the text is; only a run without the variable tests anything. A golden file that
// cannot be opened reads as an empty string and so fails against any statement that has lines.
std::string golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(TORQ_GLREPORTS_GOLDEN) + "/" + name;
    // Only the first character is looked at, so "0" or an empty value leaves the files alone,
    // while any value beginning with 1 rewrites them.
    if (const char* update = std::getenv("TORQ_UPDATE_GOLDEN"); update && *update == '1') {
        // Binary in both directions keeps the newlines of reptText byte for byte, so a file
        // written on one platform compares equal on another.
        std::ofstream(path, std::ios::binary) << actual;
        return actual;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "ACTUAL/YTD ACTUAL" of the line whose description is `label`, or "".
std::string figuresOf(const std::vector<StatementLine>& lines, const std::string& label) {
    // A section's heading carries the same description as a label might, with the word ACTUAL in
    // rept103, so it is passed over, as are lines without a figure. The first line left wins. The
    // tests use the empty result to assert that a line was not printed, which is different from a
    // printed "0.00/0.00".
    for (const StatementLine& l : lines)
        if (utf8::trimmed(l.rept(102)) == label && !l.rept(103).empty() &&
            l.rept(103) != "ACTUAL")
            return utf8::trimmed(l.rept(103)) + "/" + utf8::trimmed(l.rept(104));
    return "";
}
// The line of `label` whole.
const StatementLine* lineOf(const std::vector<StatementLine>& lines, const std::string& label) {
    // The pointer refers into the vector passed in, so the statement has to be kept in a variable
    // while it is used; calling this on the lines of a temporary would leave it dangling.
    for (const StatementLine& l : lines)
        if (utf8::trimmed(l.rept(102)) == label && l.rept(103) != "ACTUAL") return &l;
    return nullptr;
}

TEST(ProfitLossRules, ArgumentsTakeTheirDefaultsWhenMissingOrOfAnotherType) {
    // An empty argument list is accepted, and each value then comes from its default: the whole
    // year, detail format, current year, with budget.
    const ProfitLossRequest none = profitLossRequestOf({});
    EXPECT_EQ(12, none.period);
    EXPECT_EQ("D", none.format);
    EXPECT_EQ("CY", none.yearCode);
    EXPECT_EQ("NO", none.foreignExchange);
    EXPECT_EQ("NO", none.inventory);
    EXPECT_EQ("YES", none.budget);
    EXPECT_EQ("", none.department);
    EXPECT_FALSE(none.postingOverride);
    // Each value has the wrong type for its place, a string for the period and numbers for the
    // texts. They are not converted: "3" gives period 12, not 3.
    const ProfitLossRequest odd = profitLossRequestOf({"3", 1, 2, 4, 5, 6, 7});
    EXPECT_EQ(12, odd.period);
    EXPECT_EQ("CY", odd.yearCode);
    EXPECT_EQ("NO", odd.foreignExchange);
    EXPECT_EQ("YES", odd.budget);
    EXPECT_EQ("", odd.department);
    ProfitLossRequest r;
    r.period = 3;
    r.format = "S";
    r.yearCode = "2X";
    r.foreignExchange = "YES";
    r.department = "10";
    r.budget = "NO";
    r.locations = "* *";
    r.previousYear = 1;
    r.pdf = true;
    r.file = "/tmp/p.pdf";
    r.email = "a@b.ca";
    r.postingOverride = true;
    // Round trip: a request turned into the argument list and back must keep its values. The
    // values differ from the defaults, so an argument lost or put in the wrong place shows; a new
    // argument has to be added to both functions and to the count of 15.
    const QVariantList list = profitLossArguments(r);
    ASSERT_EQ(15, list.size());
    const ProfitLossRequest back = profitLossRequestOf(list);
    EXPECT_EQ(3, back.period);
    EXPECT_EQ("S", back.format);
    EXPECT_EQ("2X", back.yearCode);
    EXPECT_EQ("YES", back.foreignExchange);
    EXPECT_EQ("10", back.department);
    EXPECT_EQ("NO", back.budget);
    EXPECT_EQ("* *", back.locations);
    EXPECT_EQ(1, back.previousYear);
    EXPECT_TRUE(back.pdf);
    EXPECT_FALSE(back.spreadsheet);
    EXPECT_EQ("/tmp/p.pdf", back.file);
    EXPECT_EQ("a@b.ca", back.email);
    EXPECT_TRUE(back.postingOverride);
    // The future year with the override: the stop message.
    r.yearCode = "FY";
    // With the override on, a future year is refused by the override's own message, taken from
    // overrideRefusal. The same year without the override falls through to the plain year code
    // message tested below.
    EXPECT_EQ(overrideRefusal(FiscalYear::Future, 3, 3, kProfitLossTitle), profitLossRefusal(r));
    // Asserted rather than expected because the next line dereferences the optional.
    ASSERT_TRUE(profitLossRefusal(r));
    EXPECT_EQ(0u, profitLossRefusal(r)->find("Future Year {ie Fiscal Year} may not be produced"));
    r.postingOverride = false;
    EXPECT_EQ("YEAR CODE FY IS NOT ONE OF CY, LY, 2X, 3X", profitLossRefusal(r));
    r.yearCode = "3X";
    EXPECT_EQ(std::nullopt, profitLossRefusal(r));
}

// The mode follows from the budget word and the last year flag alone, and fixes the page length,
// the layout name and the columns of the rule lines.
TEST(ProfitLossRules, ModesGiveTheirLinesPerPageLayoutAndRuleLengths) {
    struct Case {
        const char* budget;
        int previousYear;
        int lines;
        const char* layout;
        size_t rule;
    };
    // The last two rows are the edge cases: any previous year other than 0 counts as asked for, so
    // 2 behaves like 1, and the budget word is compared exactly, so "yes" in small letters means
    // no budget.
    const Case cases[] = {{"YES", 0, 58, "GL600A", 104},
                          {"YES", 1, 38, "GL600B", 134},
                          {"NO", 0, 55, "GL600", 66},
                          {"NO", 2, 55, "GL600", 134},
                          {"yes", 0, 55, "GL600", 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.budget) + std::to_string(c.previousYear));
        const ProfitLossMode m = profitLossMode(c.budget, c.previousYear);
        EXPECT_EQ(c.lines, m.linesPerPage);
        EXPECT_EQ(c.layout, m.layout);
        const ProfitLossColumnsFormat format(m);
        const std::string dashes = format.rule('-').col1;
        EXPECT_EQ(c.rule, dashes.size());
        // The rule begins under the first amount: 38 blanks for account and description, 13 dashes
        // and a gap of two, which makes the 53 characters compared.
        EXPECT_EQ(std::string(38, ' ') + std::string(13, '-') + "  ", dashes.substr(0, 53));
        EXPECT_EQ(c.rule, format.rule('=').col1.size());
        // Every line with columns is as long as its rule in the budget
        // modes; without budget and last year the budget columns follow 30
        // blanks.
        ProfitLossEntry e;
        e.kind = ProfitLossEntry::Kind::Final;
        e.text = "TOTAL PROFIT/LOSS";
        // Six figures, in the order of ProfitLossFigures: the period and the year to date for the
        // actuals, then for last year, then for the budget.
        e.figures.assign(6, Decimal());
        // The plain mode is the odd one: its rule has 66 characters, yet a line of figures has
        // 134. Only the budget without last year gives the short line of 104.
        EXPECT_EQ(c.rule == 104 ? 104u : 134u, format.line(e).col1.size());
    }
    // Counted out, 38 + 13 + 2 + 13 + 2 + 10 + 1 + 6 + 2 + 10 + 1 + 6 gives 104. The last year
    // columns add two more groups of 2 + 13, which gives 134.
    const ProfitLossColumnsFormat budgetOnly(profitLossMode("YES", 0));
    EXPECT_EQ(std::string(38, ' ') + std::string(13, '=') + "  " + std::string(13, '=') + "  " +
                  std::string(10, '=') + " " + std::string(6, '=') + "  " + std::string(10, '=') +
                  " " + std::string(6, '='),
              budgetOnly.rule('=').col1);
}

// Checks the printing table against the ledger's own lists in both directions, so that a code
// added to the ledger for one of these types but not to the statement, or the other way round,
// fails here instead of silently dropping accounts from the statement.
TEST(ProfitLossRules, TheFifteenSectionsAreTheLedgersCodesInPrintingOrder) {
    const std::vector<ProfitLossSection>& s = profitLossSections();
    ASSERT_EQ(15u, s.size());
    std::set<std::string> codes, ledgerCodes;
    for (const ProfitLossSection& section : s) {
        codes.insert(section.code);
        for (const std::string& c : ledger::profitLossCodes(section.type))
            ledgerCodes.insert(c);
        const auto& own = ledger::profitLossCodes(section.type);
        // The set comparison below would not notice a code filed under the wrong account type, so
        // each code is also looked up in the list of its own type.
        EXPECT_NE(own.end(), std::find(own.begin(), own.end(), section.code)) << section.code;
    }
    EXPECT_EQ(ledgerCodes, codes);
    // The order is pinned at a few places by index, because the subtotals depend on which sections
    // come before them.
    EXPECT_EQ("SALES OF GOODS", s[0].code);
    EXPECT_EQ("COST OF SALES", s[2].code);
    EXPECT_EQ("PURCHASES", s[6].code);
    EXPECT_EQ("OTHER INCOME", s[13].code);
    EXPECT_EQ("INCOME TAXES", s[14].code);
    // The income flag marks the sections whose ledger amounts are credits. Other income at 13 is
    // one of them although it comes after the expenses.
    for (size_t j : {0u, 1u, 13u}) EXPECT_TRUE(s[j].income) << j;
    EXPECT_FALSE(s[2].income);
    // A subtotal is attached to the last section of its group: revenue to 1, gross profit to 6,
    // expenses to 9 and the net before taxes to 13. Income taxes at 14 have none, as the final
    // total follows.
    EXPECT_EQ("   TOTAL REVENUE", s[1].subtotal);
    EXPECT_EQ("   GROSS PROFIT (LOSS)", s[6].subtotal);
    EXPECT_EQ("   TOTAL EXPENSES", s[9].subtotal);
    EXPECT_EQ("   NET PROFIT (LOSS) BEFORE TAXES", s[13].subtotal);
    EXPECT_EQ("", s[14].subtotal);
}

TEST(ProfitLossRules, BudgetPercentagesAndAmountFormats) {
    struct Case {
        const char* actual;
        const char* budget;
        const char* text;
    };
    // The percentage is the actual over the budget with one decimal, right-aligned in seven
    // characters. A budget of zero gives 0.0% instead of a division. 9999.9% just fits; 999990.0%
    // and -1000.0% need more than seven characters and turn into stars, so that the columns after
    // them stay in place.
    const Case cases[] = {
        {"250.00", "1000", "  25.0%"},   {"500.00", "400", " 125.0%"},
        {"123.45", "0", "   0.0%"},      {"0", "0", "   0.0%"},
        {"-50.00", "200", " -25.0%"},    {"1.00", "3", "  33.3%"},
        {"2.00", "3", "  66.7%"},        {"99999.00", "10", "******%"},
        {"9999.90", "100", "9999.9%"},   {"-1000.00", "100", "******%"},
    };
    for (const Case& c : cases) {
        const std::string text =
            budgetPercentage(Decimal::parse(c.actual), Decimal::parse(c.budget));
        EXPECT_EQ(c.text, text) << c.actual << " of " << c.budget;
        EXPECT_EQ(7u, text.size());
    }
    // Halves round away from zero on both sides, so 399.50 prints as 400 and -399.5 as -400, in a
    // width of 12 without decimals.
    EXPECT_EQ("         400", statementAmount(Decimal::parse("399.50"), 12, 0));
    EXPECT_EQ("        -400", statementAmount(Decimal::parse("-399.5"), 12, 0));
}

// xCALC1 over a row whose field gl1nn holds 100 + nn (gl1b2, number 112,
// holds 212), so that each figure names the fields it summed.
TEST(ProfitLossRules, ColumnFiguresOfEachYearCodeAndPeriod) {
    std::vector<db::FieldDecl> fields;
    std::vector<Value> row;
    // The value equals the field's number, so a wrong offset shows in the result itself. 135 goes
    // past the highest field the cases reach, number 123, which holds 223.
    for (int n = 0; n <= 135; ++n) {
        fields.push_back(db::FieldDecl::numeric(ledger::accountField(n), 13, 2));
        row.push_back(Value::numeric(Decimal::fromInt(100 + n)));
    }
    // The expected year to date is built from the same numbers: sum(105, 107) is 105 + 106 + 107,
    // or "318.00".
    const auto sum = [](int from, int to) {
        long long s = 0;
        for (int k = from; k <= to; ++k) s += k;
        return std::to_string(s) + ".00";
    };
    const auto one = [](int n) { return std::to_string(n) + ".00"; };
    struct Case {
        const char* code;
        int period;
        std::array<std::string, 6> six;
    };
    // In each row the pairs are actual, last year and budget, each as the period alone and then
    // the year to date. For CY at period 3 the actual is gl107 with 318.00 to date, last year
    // gl119 and the budget gl131. Period 1 gives the same figure twice. The year before LY starts
    // at gl162, not next to gl117, so the starts cannot be computed by a fixed step of twelve.
    const Case cases[] = {
        // CY: actual gl105.., last year gl117.., budget gl129..
        {"CY", 1, {one(105), one(105), one(117), one(117), one(129), one(129)}},
        {"CY", 12, {one(116), sum(105, 116), one(128), sum(117, 128), one(140), sum(129, 140)}},
        {"CY", 3, {one(107), sum(105, 107), one(119), sum(117, 119), one(131), sum(129, 131)}},
        {"LY", 2, {one(118), sum(117, 118), one(163), sum(162, 163), one(142), sum(141, 142)}},
        {"2X", 12, {one(173), sum(162, 173), one(198), sum(187, 198), one(185), sum(174, 185)}},
        // 3X: last year from the fourth year back (gl1b2 212 .. gl1c3 223),
        // the budget crossing gl199 (199) to gl1a0 (200) up to gl1b0 (210).
        {"3X", 1, {one(187), one(187), one(212), one(212), one(199), one(199)}},
        {"3X", 12, {one(198), sum(187, 198), one(223), sum(212, 223), one(210), sum(199, 210)}},
        {"FY", 3, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"CY", 13, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"CY", 0, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.period));
        // The fields are worked out once from the code and the period; figures() is then applied
        // to a row.
        const ProfitLossFigures f(fields, c.code, c.period);
        const auto six = f.figures(row);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c.six[i], six[i].toString(2)) << "sr" << i + 1;
    }
    // The fields the cases name.
    EXPECT_EQ("gl1b0", ledger::budgetField(FiscalYear::ThirdBack, 12));
    EXPECT_EQ("gl1c3", ledger::periodTotalField(FiscalYear::FourthBack, 12));
}

TEST(ProfitLossRules, ExchangeDifferencesRoundToThreeDecimalsHalfAwayFromZero) {
    struct Case {
        const char* amount;
        const char* rate;
        const char* difference;
    };
    // The difference is the amount at the rate less the amount itself: 10.00 at 1.23456 is
    // 12.3456, so 2.3456, rounded to 2.346. A rate of 1 gives nothing, and a rate of 0 takes the
    // whole amount away, so 10.00 gives -10.000. The sign follows the amount, which is why the
    // halves must round away from zero.
    const Case cases[] = {
        {"10.00", "1.23456", "2.346"},  {"-10.00", "1.23456", "-2.346"},
        {"1.00", "1.2345", "0.235"},    {"-1.00", "1.2345", "-0.235"},
        {"10.00", "1", "0.000"},        {"10.00", "0", "-10.000"},
        {"-80.00", "0", "80.000"},      {"0.00", "1.5", "0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.difference,
                  exchangeDifference(Decimal::parse(c.amount), Decimal::parse(c.rate)).toString(3))
            << c.amount << " at " << c.rate;
    // Summed unrounded: two differences of 2.346 print 4.69, not 4.70.
    const Decimal d = exchangeDifference(Decimal::parse("10.00"), Decimal::parse("1.23456"));
    // The difference keeps three decimals until it is printed: 2.346 shows as 2.35, but twice
    // 2.346 is 4.692 and shows as 4.69. Adding the printed values would give 4.70.
    EXPECT_EQ("           2.35", statementAmount(d, 15));
    EXPECT_EQ("           4.69", statementAmount(d + d, 15));
}

// Fixture of the statement tests: the sample company, plus helpers that add accounts, budgets and
// currencies straight into the tables. Amounts go in with the ledger's signs, income negative and
// expenses positive; the statement prints both as positive.
class ProfitLossTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the sample company is written.
        if (HasFatalFailure()) return;
        sampleCompany();
    }
    // Period 3 of CY without budget or last year.
    ProfitLossRequest request(int period = 3) const {
        ProfitLossRequest r;
        r.period = period;
        r.budget = "NO";
        r.dealerName = "LAKESIDE MOTORS";
        r.address = "1 LAKE ROAD, KINGSTON ON";
        return r;
    }
    ProfitLoss run(const ProfitLossRequest& r) { return computeProfitLoss(*session_, r); }
    // An account with its profit and loss code and the current year's
    // periods 1, 2 ...
    void account(const std::string& code, const std::string& type, const std::string& plCode,
                 const std::string& name, const std::vector<const char*>& periods,
                 const std::string& company = kCompany, const std::string& folder = "LOC1") {
        // The folder chooses the session, so an account of another location lands in that
        // location's gl001 and not in the connected one.
        db::Session& s = sessionOf(folder);
        db::Cursor& c = s.use("gl001", "test_gl001");
        c.append({{"gl100", Value::character(company)},
                  {"gl101", Value::character(code)},
                  {"gl102", Value::character(name)},
                  {"gl103", Value::character(type)},
                  {"gl157", Value::character(plCode)}});
        // Closed because field() and the next call of this helper open the table under the same
        // alias.
        s.close("test_gl001");
        setAmounts(company, code, FiscalYear::Current, "0.00", periods, folder);
    }
    void field(const std::string& code, const std::string& name, const Value& value,
               const std::string& company = kCompany, const std::string& folder = "LOC1") {
        db::Session& s = sessionOf(folder);
        db::Cursor& c = s.use("gl001", "test_gl001");
        // Goes through the whole table and writes every row that matches both company and account.
        // The texts are trimmed because character fields come padded. When nothing matches,
        // nothing is written and no failure is raised, so a mistyped code shows only as a missing
        // effect in the test.
        for (c.goTop(); !c.eof(); c.skip())
            if (utf8::trimmed(c.text("gl100")) == company && utf8::trimmed(c.text("gl101")) == code)
                c.replace(name, value);
        s.close("test_gl001");
    }
    void budget(const std::string& code, int period, const char* amount) {
        // The field comes from the ledger's own rule: for the current year period 3 is gl131.
        // Budgets of income accounts are entered as positive amounts, unlike their actuals.
        field(code, ledger::budgetField(FiscalYear::Current, period),
              Value::numeric(Decimal::parse(amount)));
    }
    // A cr001 row of `company`: the CY rates all `rate`, the others 1.
    void currency(const std::string& code, const char* rate, const std::string& company = kCompany,
                  const std::string& folder = "LOC1") {
        db::Session& s = sessionOf(folder);
        db::Cursor& c = s.use("cr001", "test_cr001");
        std::vector<std::pair<std::string, Value>> values = {
            {"cr100", Value::character(company)}, {"cr101", Value::character(code)}};
        // Sixty rate fields, cr104 to cr163, of which the first twelve are the current year's
        // periods. The rest stay at 1, so that other years give no exchange difference and only
        // the current year's figures change.
        for (int n = 104; n <= 163; ++n)
            values.push_back({"cr" + std::to_string(n),
                              Value::numeric(Decimal::parse(n <= 115 ? rate : "1"))});
        c.append(values);
        s.close("test_cr001");
    }
    void inCurrency(const std::string& account, const std::string& code,
                    const std::string& company = kCompany, const std::string& folder = "LOC1") {
        field(account, "gl156", Value::character(code), company, folder);
    }
    ProfitLossRequest restated() const {
        ProfitLossRequest r = request();
        r.foreignExchange = "YES";
        return r;
    }
};

// The sales account holds -150.00 in period 2 and -200.00 in period 3, hence 200.00 for the period
// and 350.00 to date. The cost of 80.00 falls in period 3, so gross profit is 120.00 and 270.00.
// Total expenses prints as zeros although no expense section has lines.
TEST_F(ProfitLossTest, TheTrialBalanceCompanyAtPeriodThree) {
    const ProfitLoss pl = run(request());
    EXPECT_EQ("Profit & Loss Statement", pl.header.title);
    EXPECT_EQ(" ", pl.header.mark);
    EXPECT_EQ("GL600", pl.mode.layout);
    EXPECT_EQ("200.00/350.00", figuresOf(pl.lines, "TOTAL SALES OF GOODS"));
    EXPECT_EQ("200.00/350.00", figuresOf(pl.lines, "TOTAL REVENUE"));
    EXPECT_EQ("80.00/80.00", figuresOf(pl.lines, "TOTAL COST OF SALES"));
    EXPECT_EQ("120.00/270.00", figuresOf(pl.lines, "GROSS PROFIT (LOSS)"));
    EXPECT_EQ("0.00/0.00", figuresOf(pl.lines, "TOTAL EXPENSES"));
    EXPECT_EQ("120.00/270.00", figuresOf(pl.lines, "NET PROFIT (LOSS) BEFORE TAXES"));
    EXPECT_EQ("120.00/270.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    // Asserted because the heading is read by index below.
    ASSERT_FALSE(pl.lines.empty());
    EXPECT_EQ("FOR PERIOD : 03 [AsOf 31MAR'24] ", pl.lines[1].col1);
    EXPECT_EQ("FOR PERIOD : 03", pl.lines[1].rept(102));
    const std::string text = reptText(pl.lines);
    EXPECT_NE(std::string::npos,
              text.find("|SALES OF GOODS                               ACTUAL     YTD ACTUAL|"));
    EXPECT_NE(std::string::npos, text.find("|--------------|"));
    // ABCD's accounts never show.
    EXPECT_EQ(std::string::npos, text.find("999"));
    EXPECT_EQ(golden("pl_plain.txt", text), text);
}

TEST_F(ProfitLossTest, EmptyRevenueSectionsGiveNoRevenueAndTheNegativeCostAsGrossProfit) {
    // Without its only revenue account the whole group is left out, so TOTAL REVENUE is missing
    // and not zero, while the gross profit line still appears with the cost alone.
    deleteAccount(kCompany, ledger::testing::kSales);
    const ProfitLoss pl = run(request());
    EXPECT_EQ("", figuresOf(pl.lines, "TOTAL REVENUE"));
    EXPECT_EQ("-80.00/-80.00", figuresOf(pl.lines, "GROSS PROFIT (LOSS)"));
    EXPECT_EQ("-80.00/-80.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    // Nothing of the fifteen codes: no lines at all.
    deleteAccount(kCompany, ledger::testing::kExpense);
    EXPECT_TRUE(run(request()).lines.empty());
    // An account of an unknown code, or an income account with an expense
    // code, prints nowhere.
    account("4900", "INCOME", "SUNDRY", "UNKNOWN CODE", {"-5.00"});
    // The code COST OF SALES exists, but for another account type. A section takes an account only
    // when type and code both fit, so this row belongs to none.
    account("4910", "INCOME", "COST OF SALES", "WRONG TYPE", {"-7.00"});
    // Period 1 is the one holding the two amounts, so the empty result comes from the codes and
    // not from zero figures.
    EXPECT_TRUE(run(request(1)).lines.empty());
}

TEST_F(ProfitLossTest, BudgetAndPercentagesOnTheLines) {
    // Worked values: 250.00 of a budget of 1000 is 25.0%, and sales of 500.00 against 400 is
    // 125.0%. The sales come from overwriting gl107, the field of period 3.
    account("6000", "EXPENSE", "SELLING EXPENSE", "ADVERTISING", {"0", "0", "250.00"});
    budget("6000", 3, "1000");
    budget(ledger::testing::kSales, 3, "400");
    field(ledger::testing::kSales, "gl107", Value::numeric(Decimal::parse("-500.00")));
    // A budget alone prints a line of zero actuals.
    account("6100", "EXPENSE", "SELLING EXPENSE", "BUDGET ONLY", {});
    // The budget lies in period 2 while the statement is for period 3, so the period's budget is
    // zero and its percentage 0.0%, and the 75 appears only in the year to date column.
    budget("6100", 2, "75");
    ProfitLossRequest r = request();
    r.budget = "YES";
    const ProfitLoss pl = run(r);
    EXPECT_EQ("GL600A", pl.mode.layout);
    const StatementLine* advertising = lineOf(pl.lines, "ADVERTISING");
    ASSERT_NE(nullptr, advertising);
    EXPECT_EQ("  25.0%", advertising->rept(108));
    EXPECT_EQ("        1000", advertising->rept(107));
    EXPECT_EQ(104u, advertising->col1.size());
    const StatementLine* sales = lineOf(pl.lines, "ACCOUNT 4000");
    ASSERT_NE(nullptr, sales);
    EXPECT_EQ("         500.00", sales->rept(103));
    EXPECT_EQ(" 125.0%", sales->rept(108));
    const StatementLine* only = lineOf(pl.lines, "BUDGET ONLY");
    ASSERT_NE(nullptr, only);
    EXPECT_EQ("0.00", utf8::trimmed(only->rept(103)));
    EXPECT_EQ("   0.0%", only->rept(108));
    EXPECT_EQ("75", utf8::trimmed(only->rept(109)));
    // The heading names the budgets in rept105 and rept107.
    const std::string text = reptText(pl.lines);
    EXPECT_NE(std::string::npos,
              text.find("ACTUAL     YTD ACTUAL      BUDGET         YTD BUDGET|"
                        "|SELLING EXPENSE|ACTUAL|YTD ACTUAL|BUDGET||YTD BUDGET|||"));
    // Without the budget columns asked for the budget-only line still prints.
    const ProfitLoss plain = run(request());
    EXPECT_NE(nullptr, lineOf(plain.lines, "BUDGET ONLY"));
    EXPECT_EQ("250.00/250.00", figuresOf(plain.lines, "TOTAL EXPENSES"));
}

// Forty selling expenses and two sales accounts with budgets and last year:
// each mode breaks the selling expenses over pages.
class ProfitLossPagesTest : public ProfitLossTest {
  protected:
    void SetUp() override {
        ProfitLossTest::SetUp();
        if (HasFatalFailure()) return;
        // Accounts 6010 to 6049. Each has 3.00 in period 3 and 1.00 + 2.00 + 3.00 to date, so
        // forty give 120.00 and 240.00. Against the gross profit of 120.00 and 270.00 that leaves
        // 0.00 and 30.00, the totals mode() expects whatever columns are printed.
        for (int i = 10; i < 50; ++i) {
            const std::string code = "60" + std::to_string(i);
            account(code, "EXPENSE", "SELLING EXPENSE", "SELLING " + code, {"1.00", "2.00", "3.00"});
            budget(code, 3, "4");
            setAmounts(kCompany, code, FiscalYear::Previous, "0.00", {"0", "0", "5.00"});
        }
        setAmounts(kCompany, ledger::testing::kSales, FiscalYear::Previous, "0.00",
                   {"0", "0", "-300.00"});
    }
    // Runs one mode and checks the parts that do not depend on the columns before the golden file:
    // a break with its continuation line, the repeated heading and the totals. These still test
    // something when the golden files are being rewritten.
    void mode(const char* budget, int previousYear, int linesPerPage, const char* layout,
              const char* file) {
        ProfitLossRequest r = request();
        r.budget = budget;
        r.previousYear = previousYear;
        const ProfitLoss pl = run(r);
        EXPECT_EQ(layout, pl.mode.layout);
        EXPECT_EQ(linesPerPage, pl.mode.linesPerPage);
        const std::string text = reptText(pl.lines);
        EXPECT_NE(std::string::npos, text.find("|         CONTINUE ...|")) << text;
        // The heading again at the top of the next page.
        size_t headings = 0;
        // A search that must match at position 0 is a "starts with" test. The blanks after the
        // name keep to the heading, and two or more mean that the section was resumed on another
        // page.
        for (const StatementLine& l : pl.lines)
            if (l.col1.rfind("SELLING EXPENSE   ", 0) == 0) ++headings;
        EXPECT_LE(2u, headings);
        EXPECT_EQ("120.00/240.00", figuresOf(pl.lines, "TOTAL EXPENSES"));
        EXPECT_EQ("0.00/30.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
        EXPECT_EQ(golden(file, text), text);
    }
};

TEST_F(ProfitLossPagesTest, BudgetWithLastYear) {
    mode("YES", 1, 38, "GL600B", "pl_budget_last_year.txt");
}
TEST_F(ProfitLossPagesTest, BudgetAlone) {
    mode("YES", 0, 58, "GL600A", "pl_budget.txt");
}
TEST_F(ProfitLossPagesTest, LastYearWithoutBudget) {
    // Shares layout and page length with the plain mode, so only the golden file tells the two
    // apart.
    mode("NO", 1, 55, "GL600", "pl_last_year.txt");
}
TEST_F(ProfitLossPagesTest, NeitherBudgetNorLastYear) {
    mode("NO", 0, 55, "GL600", "pl_pages_plain.txt");
}

TEST_F(ProfitLossTest, SummaryLinesJoinTheirOwnSectionsRowsOnly) {
    db::Cursor& c = session_->use("de002", "test_de002");
    c.goTop();
    // The setting gives how many leading characters of the account code make one summary line, so
    // 4100 and 4150 join as 41.
    c.replace("de2i0", Value::character("A"));  // two characters
    session_->close("test_de002");
    account("4100", "INCOME", "SALES OF GOODS", "PARTS SALES", {"0", "0", "-10.00"});
    account("4150", "INCOME", "SALES OF GOODS", "SERVICE SALES", {"0", "0", "-5.00"});
    // Of the same leading characters but another section.
    account("4120", "INCOME", "OTHER INCOME", "INTEREST", {"0", "0", "-1.00"});
    // The joined line keeps the name of its first account, PARTS SALES, and adds 10.00 and 5.00.
    // Sales are then 200.00 + 15.00, other income 1.00, and after the cost of 80.00 the total is
    // 136.00.
    ProfitLossRequest r = request();
    r.format = "S";
    const ProfitLoss pl = run(r);
    const std::string text = reptText(pl.lines);
    EXPECT_NE(std::string::npos, text.find("|41       PARTS SALES "));
    EXPECT_EQ("15.00/15.00", figuresOf(pl.lines, "PARTS SALES"));
    EXPECT_EQ(std::string::npos, text.find("SERVICE SALES"));
    // 4120 counts once, in its own section.
    EXPECT_EQ("215.00/365.00", figuresOf(pl.lines, "TOTAL REVENUE"));
    EXPECT_EQ("1.00/1.00", figuresOf(pl.lines, "TOTAL OTHER INCOME"));
    EXPECT_EQ("136.00/286.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    EXPECT_EQ(golden("pl_summary.txt", text), text);
    // The complete format prints two lines.
    const ProfitLoss complete = run(request());
    EXPECT_EQ("10.00/10.00", figuresOf(complete.lines, "PARTS SALES"));
    EXPECT_EQ("5.00/5.00", figuresOf(complete.lines, "SERVICE SALES"));
}

TEST_F(ProfitLossTest, ADepartmentReadsOnlyItsRows) {
    account("4010", "INCOME", "SALES OF GOODS", "DEPT SALES", {"0", "0", "-50.00"});
    // The department is a field of the account row, gl158; the sample accounts do not carry 10
    // there, so the cost of 80.00 is left out as well and the total is the 50.00 of sales alone.
    setAccountField(kCompany, "4010", "gl158", Value::character("10"));
    ProfitLossRequest r = request();
    r.department = "10";
    const ProfitLoss pl = run(r);
    EXPECT_EQ("50.00/50.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    EXPECT_EQ(std::string::npos, reptText(pl.lines).find("ACCOUNT 4000"));
    // Without a department all rows count: 200.00 + 50.00 - 80.00 for the period and 350.00 +
    // 50.00 - 80.00 to date.
    EXPECT_EQ("170.00/320.00", figuresOf(run(request()).lines, "TOTAL PROFIT/LOSS"));
}

TEST_F(ProfitLossTest, TheOverrideMovesADealBatchFromPeriodTwoToThree) {
    sampleLines();
    Line sale;
    sale.account = ledger::testing::kSales;
    sale.period = 2;
    sale.line = 1;
    sale.amount = "-150.00";
    sale.date = Date::fromYmd(2024, 2, 10);
    sale.description = "DEAL";
    // The batch has to be the same text, leading blanks included, here and in the deal, as it
    // links the ledger line to the deal.
    sale.batch = "   102";
    addLine(sale);
    // The deal's last argument is the period the batch is to count in, 3, while the ledger line
    // was posted in 2.
    addDeal(kCompany, "S-1", Date::fromYmd(2024, 2, 10), "   102", Date(), 3);
    ProfitLossRequest r = request();
    r.postingOverride = true;
    // The 150.00 leaves period 2 and joins the 200.00 of period 3, so the period and the year to
    // date both show 350.00. At period 2 nothing is left and the total is not printed at all.
    EXPECT_EQ("350.00/350.00", figuresOf(run(r).lines, "TOTAL SALES OF GOODS"));
    r.period = 2;
    EXPECT_EQ("", figuresOf(run(r).lines, "TOTAL SALES OF GOODS"));
    r.postingOverride = false;
    EXPECT_EQ("150.00/150.00", figuresOf(run(r).lines, "TOTAL SALES OF GOODS"));
    r.postingOverride = true;
    r.yearCode = "FY";
    // What profitLossRefusal reports as a message ends the computation with an exception, before
    // any statement is returned.
    EXPECT_THROW(run(r), std::invalid_argument);
}

TEST_F(ProfitLossTest, TheOverrideReachesAnAccountOnceOverSeveralLocations) {
    sampleLines();
    Line sale;
    sale.account = ledger::testing::kSales;
    sale.period = 2;
    sale.line = 1;
    sale.amount = "-150.00";
    sale.date = Date::fromYmd(2024, 2, 10);
    sale.batch = "   102";
    addLine(sale);
    addDeal(kCompany, "S-1", Date::fromYmd(2024, 2, 10), "   102", Date(), 3);
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    // The account type is stored with blanks around it and must still be recognised as income.
    account("4000", "  INCOME ", "SALES OF GOODS", "XYZ SALES", {"0", "0", "-20.00"}, "XYZ",
            "LOC2");
    ProfitLossRequest r = request();
    // Locations are chosen by position: an asterisk in the third place takes the location added as
    // number 3.
    r.locations = "  *";
    r.postingOverride = true;
    // 150.00 moved once, 200.00 of period 3 and 20.00 of XYZ give 370.00. Moving the batch again
    // for the second location would add another 150.00 to the period.
    EXPECT_EQ("370.00/370.00", figuresOf(run(r).lines, "TOTAL SALES OF GOODS"));
}

TEST_F(ProfitLossTest, TheSecondYearBackTakesLastYearFromTheThird) {
    setAmounts(kCompany, ledger::testing::kSales, FiscalYear::SecondBack, "0.00",
               {"0", "0", "-40.00"});
    // The amount in period 1 separates the two columns: last year shows 30.00 for period 3 and
    // 31.00 to date. Figures taken from the wrong year would show 40.00 or the sample's own
    // amounts.
    setAmounts(kCompany, ledger::testing::kSales, FiscalYear::ThirdBack, "0.00",
               {"-1.00", "0", "-30.00"});
    ProfitLossRequest r = request();
    r.yearCode = "2X";
    r.previousYear = 1;
    const ProfitLoss pl = run(r);
    const StatementLine* sales = lineOf(pl.lines, "ACCOUNT 4000");
    ASSERT_NE(nullptr, sales);
    EXPECT_EQ("40.00", utf8::trimmed(sales->rept(103)));
    EXPECT_EQ("30.00", utf8::trimmed(sales->rept(105)));
    EXPECT_EQ("31.00", utf8::trimmed(sales->rept(106)));
    EXPECT_EQ("FOR PERIOD : 03 [AsOf 31MAR'22] ", pl.lines[1].col1);
}

TEST_F(ProfitLossTest, ConsolidationAddsTheOtherLocationsRows) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    // Account 4000 exists in both companies and its amounts are added into one line. Account 8000
    // exists only in XYZ and still gets its section. The total is 220.00 - 80.00 - 4.00, or
    // 136.00.
    account("4000", "  INCOME ", "SALES OF GOODS", "XYZ SALES", {"0", "0", "-20.00"}, "XYZ",
            "LOC2");
    account("8000", "EXPENSE", "FINANCIAL EXPENSE", "XYZ ONLY", {"0", "0", "4.00"}, "XYZ",
            "LOC2");
    ProfitLossRequest r = request();
    r.locations = "  *";
    const ProfitLoss pl = run(r);
    EXPECT_EQ("[CONSOLIDATED]", pl.header.mark);
    EXPECT_EQ("220.00/370.00", figuresOf(pl.lines, "TOTAL SALES OF GOODS"));
    EXPECT_EQ("4.00/4.00", figuresOf(pl.lines, "TOTAL FINANCIAL EXPENSE"));
    EXPECT_EQ("136.00/286.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
}

TEST_F(ProfitLossTest, RestatedDifferencesAreSummedUnroundedIntoTheSectionsLine) {
    account("6000", "EXPENSE", "SELLING EXPENSE", "US ADVERTISING", {"0", "0", "10.00"});
    account("6001", "EXPENSE", "SELLING EXPENSE", "US TRAVEL", {"0", "0", "10.00"});
    inCurrency("6000", "USD");
    inCurrency("6001", "USD");
    // Each account gives 2.346, together 4.692, so the line prints 4.69; rounding per account
    // would print 4.70. The section is then 20.00 + 4.69, and the net 120.00 - 24.69, or 95.31.
    currency("USD", "1.23456");
    const ProfitLoss pl = run(restated());
    EXPECT_EQ("4.69/4.69", figuresOf(pl.lines, "LOSS on FOREIGN EXCHANGE"));
    const StatementLine* loss = lineOf(pl.lines, "LOSS on FOREIGN EXCHANGE");
    ASSERT_NE(nullptr, loss);
    EXPECT_EQ("         LOSS on FOREIGN EXCHANGE   ", loss->col1.substr(0, 36));
    // The line belongs to the section as a whole, so it carries no account code.
    EXPECT_EQ("", loss->rept(101));
    // The line counts in the section and the net sums, not in the group.
    EXPECT_EQ("24.69/24.69", figuresOf(pl.lines, "TOTAL SELLING EXPENSE"));
    EXPECT_EQ("20.00/20.00", figuresOf(pl.lines, "TOTAL EXPENSES"));
    EXPECT_EQ("95.31/245.31", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    // Not asked for: no line, every total unrestated.
    const ProfitLoss plain = run(request());
    EXPECT_EQ("", figuresOf(plain.lines, "LOSS on FOREIGN EXCHANGE"));
    EXPECT_EQ("100.00/250.00", figuresOf(plain.lines, "TOTAL PROFIT/LOSS"));
}

TEST_F(ProfitLossTest, RatesOfOneGiveNoLineAndARateOfZeroRestatesToZero) {
    account("6000", "EXPENSE", "SELLING EXPENSE", "US ADVERTISING", {"0", "4.00", "10.00"});
    inCurrency("6000", "USD");
    currency("USD", "1.0000");
    EXPECT_EQ("", figuresOf(run(restated()).lines, "LOSS on FOREIGN EXCHANGE"));
    // A currency without a row: unrestated, no message.
    inCurrency("6000", "EUR");
    EXPECT_EQ("", figuresOf(run(restated()).lines, "LOSS on FOREIGN EXCHANGE"));
    currency("EUR", "0");
    // At a rate of 0 the difference is the negative of the amount: -10.00 for period 3 and -14.00
    // with the 4.00 of period 2. The section then comes to zero but is still printed, unlike a
    // section without accounts.
    EXPECT_EQ("-10.00/-14.00", figuresOf(run(restated()).lines, "LOSS on FOREIGN EXCHANGE"));
    EXPECT_EQ("0.00/0.00", figuresOf(run(restated()).lines, "TOTAL SELLING EXPENSE"));
    // A deleted row is no row.
    db::Cursor& c = session_->use("cr001", "test_cr001");
    // Marking leaves the row in the table, so the rate lookup has to skip marked rows; if it did
    // not, the rate of 0 would still apply and the section would stay at zero instead of 10.00 and
    // 14.00.
    for (c.goTop(); !c.eof(); c.skip())
        if (utf8::trimmed(c.text("cr101")) == "EUR") c.markDeleted();
    session_->close("test_cr001");
    EXPECT_EQ("", figuresOf(run(restated()).lines, "LOSS on FOREIGN EXCHANGE"));
    EXPECT_EQ("10.00/14.00", figuresOf(run(restated()).lines, "TOTAL SELLING EXPENSE"));
}

TEST_F(ProfitLossTest, TheGainLineCountsInTheSectionAndNetButNotTheRevenue) {
    inCurrency(ledger::testing::kSales, "USD");
    currency("USD", "1.1");
    ProfitLossRequest r = restated();
    r.budget = "YES";
    r.previousYear = 1;
    const ProfitLoss pl = run(r);
    // Period 2 -150.00 and period 3 -200.00 at 1.1, each at its period's rate.
    EXPECT_EQ("20.00/35.00", figuresOf(pl.lines, "GAIN on FOREIGN EXCHANGE"));
    EXPECT_EQ("220.00/385.00", figuresOf(pl.lines, "TOTAL SALES OF GOODS"));
    EXPECT_EQ("200.00/350.00", figuresOf(pl.lines, "TOTAL REVENUE"));
    EXPECT_EQ("120.00/270.00", figuresOf(pl.lines, "GROSS PROFIT (LOSS)"));
    EXPECT_EQ("140.00/305.00", figuresOf(pl.lines, "NET PROFIT (LOSS) BEFORE TAXES"));
    EXPECT_EQ("140.00/305.00", figuresOf(pl.lines, "TOTAL PROFIT/LOSS"));
    const std::string text = reptText(pl.lines);
    EXPECT_EQ(golden("pl_exchange.txt", text), text);
}

TEST_F(ProfitLossTest, ConsolidatedAmountsAreRestatedAtTheConnectedCompanysRates) {
    addLocation(3, "LOC2", "XYZ", "Harbour Motors");
    account("8000", "EXPENSE", "FINANCIAL EXPENSE", "XYZ INTEREST", {"0", "0", "4.00"}, "XYZ",
            "LOC2");
    inCurrency("8000", "USD", "XYZ", "LOC2");
    currency("USD", "1.5");
    // XYZ has a USD rate of its own that must not be used. At the connected company's 1.5 the 4.00
    // gives a difference of 2.00; at 9 it would give 32.00.
    currency("USD", "9", "XYZ", "LOC2");
    ProfitLossRequest r = restated();
    r.locations = "  *";
    const ProfitLoss pl = run(r);
    EXPECT_EQ("2.00/2.00", figuresOf(pl.lines, "LOSS on FOREIGN EXCHANGE"));
    EXPECT_EQ("6.00/6.00", figuresOf(pl.lines, "TOTAL FINANCIAL EXPENSE"));
}

}  // namespace
}  // namespace torq::glreports::testing
