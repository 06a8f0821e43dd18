// The register print's line images on a small register: the standard line
// column by column, the page count and its breaks, the subtotals and the
// register total, the earnings and deductions block with the history rows
// that count in its year-to-date figures, the extended line with its
// vacation accrual and workplace-insurance premium, amounts too wide for
// their columns, and the G/L update sheet on its own page.
#include "payroll/register_print.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "payroll/payroll_runs.h"
#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

// The register printed unless a test names another; history rows with this number stand for the
// printed register itself.
constexpr const char* kReg = "100000";

// The helpers turn a register into its list of lines, each with text and page, and the tests pick
// lines by their beginning and amounts by column. Nothing is drawn until the last test, which goes
// through the registered run to a PDF file.
class RegisterPrintTest : public RegisterTest {
  protected:
    // Builds the request from the fixture's company and dates, so a test varies just the form, the
    // manager flag and the register. The files have to be added before the call, as the lines are
    // made from what is stored then.
    std::vector<RegisterLine> print(RegisterForm form, bool manager = false,
                                    const std::string& reg = kReg) {
        RegisterPrintRequest r;
        r.company = kCompany;
        r.registerNumber = reg;
        r.payEnding = payEnding();
        r.deposit = deposit();
        r.form = form;
        r.payrollManager = manager;
        return registerPrintLines(*session_, r);
    }
    // The line beginning with `start`, or "" (with a failure).
    static std::string lineStarting(const std::vector<RegisterLine>& lines, const std::string& start,
                                    int* page = nullptr) {
        // The first match wins, so `start` has to be long enough to tell the line wanted from
        // earlier ones. Leading blanks count as part of it.
        for (const RegisterLine& l : lines)
            if (l.text.rfind(start, 0) == 0) {
                // Set on a match only; without one the caller's value stays as it was.
                if (page) *page = l.page;
                return l.text;
            }
        // Records the failure and returns "", and cols() makes blanks of that, so the remaining
        // checks still run.
        ADD_FAILURE() << "no line starting " << start;
        return {};
    }
    // The columns `from` to `to` (1-based) of `text`.
    static std::string cols(const std::string& text, int from, int to) {
        // Text that ends before the first column wanted gives blanks, because substr throws when
        // its start lies past the end. Text that ends within the range is padded, so cols("AB", 1,
        // 4) is "AB  " and the result has the full width in both cases.
        if (text.size() < size_t(from)) return std::string(size_t(to - from + 1), ' ');
        std::string s = text.substr(size_t(from - 1), size_t(to - from + 1));
        s.resize(size_t(to - from + 1), ' ');
        return s;
    }
    // A history row of the first employee with commission `commission`.
    void history(const std::string& reg, Date deposit, const char* commission,
                 const char* voidMark = "", bool isPrivate = false) {
        // Apart from the commission the amounts are the same in all history rows: 1000.00 salary
        // and 2.00 hours at 1.5 times a rate of 20.00. The year-to-date figures can then be worked
        // out from the number of rows counted. The defaults give a row that is neither void nor
        // private.
        append("py005", {{"py500", Value::character(kCompany)},
                         {"py501", Value::character(reg)},
                         {"py502", Value::character(kFirst)},
                         {"py543", Value::date(deposit)},
                         {"py548", Value::character(voidMark)},
                         {"py581", Value::logical(isPrivate)},
                         {"py506", amount(commission)},
                         {"py515", amount("1000.00")},
                         {"py516", amount("2.00")},
                         {"py514", amount("20.00")}});
    }
    // The overtime line of the register: 40 hours and 5 at 1.5 x at 20.00,
    // salary 950.00.
    static TestLine overtime(const char* employee = kFirst) {
        // 40 x 20.00 + 5 x 1.5 x 20.00 = 800.00 + 150.00 = 950.00 salary. With 100.00 commission
        // less 120.00 tax the net pay is 930.00.
        return {employee,
                {{"py403", amount("40.00")},
                 {"py410", amount("5.00")},
                 {"py404", amount("20.00")},
                 {"py405", amount("950.00")},
                 {"py406", amount("100.00")},
                 {"py415", amount("120.00")},
                 {"py408", amount("930.00")}}};
    }
};

TEST_F(RegisterPrintTest, OneLineGivesTheStandardLineInItsColumnsAndTheSheetOnPageTwo) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {overtime()});
    const std::vector<RegisterLine> lines = print(RegisterForm::Standard);
    // The checks below reach index 5 without looking at the size again.
    ASSERT_GE(lines.size(), 6u);
    // A blank line opens the page, then the two heading lines.
    EXPECT_EQ((RegisterLine{"", 1}), lines[0]);
    const std::string& head = lines[1].text;
    EXPECT_EQ("EMPLOYEE NUMBER & NAME", cols(head, 1, 22));
    EXPECT_EQ(" HOURS", cols(head, 32, 37));
    EXPECT_EQ("  RATE", cols(head, 39, 44));
    EXPECT_EQ("COMMISSION", cols(head, 57, 66));
    EXPECT_EQ("   $CHEQUE", cols(head, 118, 127));
    EXPECT_EQ("DATE", cols(head, 132, 135));
    EXPECT_EQ("------ ---------------------- ", cols(lines[2].text, 1, 30));
    // The rule is as wide as the line itself: column 138 is where the date ends.
    EXPECT_EQ(138u, lines[2].text.size());
    const std::string& line = lines[3].text;
    EXPECT_EQ(138u, line.size());
    EXPECT_EQ(1, lines[3].page);
    EXPECT_EQ(kFirst, cols(line, 1, 6));
    // The name is not in the line added above; it comes from the employee's record and is padded
    // to its 22 columns.
    EXPECT_EQ("ANNE B. ROY           ", cols(line, 8, 29));
    // The standard line has one hours column, so the 40.00 plain hours and the 5.00 at 1.5 are
    // added.
    EXPECT_EQ(" 45.00", cols(line, 32, 37));
    EXPECT_EQ(" 20.00", cols(line, 39, 44));
    EXPECT_EQ("    950.00", cols(line, 46, 55));
    EXPECT_EQ("    100.00", cols(line, 57, 66));
    EXPECT_EQ("    930.00", cols(line, 118, 127));
    // The deposit date, not the end of the pay period.
    EXPECT_EQ("06/05/2024", cols(line, 129, 138));
    // No subtotal for one line and no total for one file: the blank line
    // after the file, then the sheet on the next page.
    EXPECT_EQ((RegisterLine{"", 1}), lines[4]);
    EXPECT_EQ((RegisterLine{"", 2}), lines[5]);
    int page = 0;
    EXPECT_EQ("PAYROLL REGISTER No.: 100000   PAYROLL NUMBER(s): 700001",
              lineStarting(lines, "PAYROLL REGISTER No.", &page));
    EXPECT_EQ(2, page);
    // Stands for the start of a subtotal. A result of 0 from rfind(x, 0) means that the text
    // begins with x, so the loop asks that no line does.
    const std::string subtotalRule = std::string(46, ' ') + "---------";
    for (const RegisterLine& l : lines) EXPECT_NE(0u, l.text.rfind(subtotalRule, 0)) << l.text;
}

TEST_F(RegisterPrintTest, TwoFilesOfTwoLinesGiveASubtotalEachAndTheRegisterTotal) {
    // Different amounts for the two employees, so that each sum can come about in one way only:
    // 1000.00 + 500.00 salary and 800.00 + 450.00 net.
    const TestLine a{kFirst, {{"py405", amount("1000.00")}, {"py408", amount("800.00")}}};
    const TestLine b{kSecond, {{"py405", amount("500.00")}, {"py432", amount("20.00")},
                               {"py408", amount("450.00")}}};
    addRegisterFile("700001", kReg, payEnding(), deposit(), {a, b});
    addRegisterFile("700002", kReg, payEnding(), deposit(), {a, b});
    // Would add another 1000.00 to the total if the print did not keep to its own register.
    addRegisterFile("700003", "100001", payEnding(), deposit(), {a});  // another register
    const std::vector<RegisterLine> lines = print(RegisterForm::Standard);
    std::vector<std::string> texts;
    for (const RegisterLine& l : lines) texts.push_back(l.text);
    const std::string dashes = std::string(46, ' ') + "--------- ---------- --------- --------- "
                                                      "--------- --------- --------- ----------";
    const std::string equals = std::string(46, ' ') + "========= ========== ========= ========= "
                                                      "========= ========= ========= ==========";
    // Page blank, headings, two lines, the subtotal, the blank line: twice.
    ASSERT_GE(texts.size(), 18u);
    EXPECT_EQ(dashes, texts[5]);
    const std::string sums = texts[6];
    EXPECT_EQ("   1500.00", cols(sums, 46, 55));
    // Just the second employee has this amount, so the sum must take the first one's missing
    // amount as zero.
    EXPECT_EQ("     20.00", cols(sums, 87, 96));
    EXPECT_EQ("   1250.00", cols(sums, 118, 127));
    EXPECT_EQ(dashes, texts[7]);
    EXPECT_EQ("", texts[8]);
    EXPECT_EQ(dashes, texts[11]);
    EXPECT_EQ("", texts[14]);
    EXPECT_EQ(equals, texts[15]);
    // The register total is the two subtotals of 1500.00 together, between rules of equals signs.
    // It comes after the second file's blank line.
    EXPECT_EQ("   3000.00", cols(texts[16], 46, 55));
    EXPECT_EQ("   2500.00", cols(texts[16], 118, 127));
    EXPECT_EQ(equals, texts[17]);
    EXPECT_EQ("PAYROLL REGISTER No.: 100000   PAYROLL NUMBER(s): 700001 700002",
              lineStarting(lines, "PAYROLL REGISTER No."));
}

TEST_F(RegisterPrintTest, ANewPageOpensOnceTheCountPassesFortyFive) {
    std::vector<TestLine> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({"0001" + std::to_string(10 + i), {{"py408", amount("1.00")}}});
    // Forty lines in one file, numbered 000110 to 000149, more than one page holds.
    addRegisterFile("700001", kReg, payEnding(), deposit(), many);
    const std::vector<RegisterLine> lines = print(RegisterForm::Standard);
    // Page 1: the count starts at 10, the headings make it 12, and a line
    // goes on the page while the count before it is 45 at most: 34 lines.
    std::vector<int> perPage(4);
    // Indexed by page number, with slot 0 for lines before the first page and slot 3 for the
    // sheet. A fifth page would need larger vectors.
    std::vector<int> headings(4);
    for (const RegisterLine& l : lines) {
        if (l.text.rfind("0001", 0) == 0) ++perPage[size_t(l.page)];
        if (l.text.rfind("EMPLOYEE NUMBER", 0) == 0) ++headings[size_t(l.page)];
    }
    // On page 1 the count before a line runs from 12 to 45, which is 34 lines; the other 6 go over
    // to page 2, and that page repeats the headings.
    EXPECT_EQ((std::vector<int>{0, 34, 6, 0}), perPage);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 0}), headings);
    EXPECT_EQ(3, lines.back().page);  // the sheet
}

TEST_F(RegisterPrintTest, AFileWithoutLinesPrintsItsBlankLineOnPageZeroAndNoSheet) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {});
    // The page opens with the first employee line, so a file without one still prints its closing
    // blank but never leaves page 0. Without any employee line there is nothing to post and the
    // sheet is left out.
    EXPECT_EQ((std::vector<RegisterLine>{{"", 0}}), print(RegisterForm::Standard));
}

TEST_F(RegisterPrintTest, TheBlockSplitsTheEarningsByFactorAndCountsOnlyTheRightHistoryRows) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {overtime()});
    const Date year = Date::fromYmd(2024, 1, 15);
    // Three rows can count. The ones to be left out carry 400.00, so one counted by mistake moves
    // the commission far from the expected figure.
    history("099990", year, "10.00");                         // counts
    // The last day that counts: the deposit is on 06/05/2024, and the row dated that very day
    // stays out.
    history("099991", Date::fromYmd(2024, 6, 4), "20.00");    // counts: the day before
    history("099992", deposit(), "400.00");                   // on the deposit date
    history("099993", Date::fromYmd(2024, 6, 30), "400.00");  // after it
    // The period's own amounts come from the register's line; counting its history row as well
    // would take them in twice.
    history(kReg, year, "400.00");                            // of the printed register
    history("099994", year, "400.00", "V");                   // void
    history("099995", Date::fromYmd(2023, 12, 31), "400.00"); // the year before
    history("099996", year, "1000.00", "", true);             // private
    const struct {
        bool manager;
        // 100.00 of the period + 10.00 + 20.00 = 130.00. The manager's print also counts the
        // private row: 130.00 + 1000.00 = 1130.00.
        const char* commissionYtd;
    } cases[] = {{false, "    130.00"}, {true, "   1130.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager);
        const std::vector<RegisterLine> lines = print(RegisterForm::EarningsDeductions, c.manager);
        // The seven blanks are part of what is looked for: the label is found by its place in the
        // block as well as by its text.
        const std::string h10 = lineStarting(lines, std::string(7, ' ') + "1.0 x");
        EXPECT_EQ("     40.00", cols(h10, 14, 23));
        // 40.00 hours x 20.00. The salary of 950.00 is split by factor, and the other 150.00 stand
        // on the 1.5 line.
        EXPECT_EQ("    800.00", cols(h10, 49, 58));
        // Deductions print to the right of the earnings, so one line of text carries a row of both
        // halves.
        EXPECT_EQ("    120.00", cols(h10, 97, 106));  // federal income tax
        EXPECT_EQ("FEDERAL INCOME TAX ", cols(h10, 78, 96));
        const std::string h15 = lineStarting(lines, std::string(7, ' ') + "1.5 x");
        EXPECT_EQ("      5.00", cols(h15, 14, 23));
        EXPECT_EQ("    150.00", cols(h15, 49, 58));
        // Year to date: the period and each counted row's 2 hours at 1.5 x
        // of 20.00, whose 60.00 come off its 1000.00 salary.
        const int counted = c.manager ? 3 : 2;
        // For the clerk two rows count: 5 + 2 x 2 = 9.00 hours.
        EXPECT_EQ(registerAmount(Decimal::fromInt(5 + 2 * counted), 10), cols(h15, 25, 34));
        // For the clerk 150 + 60 x 2 = 270.00; for the manager, with three rows, 330.00.
        EXPECT_EQ(registerAmount(Decimal::fromInt(150 + 60 * counted), 10), cols(h15, 60, 69));
        // A row's plain earnings are 1000.00 - 60.00 = 940.00, which gives 800 + 940 x 2 = 2680.00
        // for the clerk and 3620.00 for the manager.
        EXPECT_EQ(registerAmount(Decimal::fromInt(800 + 940 * counted), 10), cols(h10, 60, 69));
        const std::string commission = lineStarting(lines, std::string(37, ' ') + "COMMISSION");
        EXPECT_EQ("    100.00", cols(commission, 49, 58));
        EXPECT_EQ(c.commissionYtd, cols(commission, 60, 69));
        const std::string gross = lineStarting(lines, std::string(33, ' ') + "GROSS EARNINGS");
        // Salary and commission together, 950.00 + 100.00, before any deduction.
        EXPECT_EQ("   1050.00", cols(gross, 49, 58));
        const std::string net = lineStarting(lines, std::string(40, ' ') + "NET PAY");
        EXPECT_EQ("    930.00", cols(net, 49, 58));
    }
}

TEST_F(RegisterPrintTest, TheBlocksGoTwoAPageWithTheSeparatorAndStockPurchaseLast) {
    // The smallest line that gives a block without the stock purchase lines.
    const auto plain = [](const char* employee) {
        return TestLine{employee, {{"py405", amount("100.00")}, {"py408", amount("100.00")}}};
    };
    // The third of four employees has a stock purchase deduction, so its longer block falls on a
    // fresh page and its effect on the next break can be seen.
    const TestLine stock{"000103", {{"py405", amount("100.00")}, {"py441", amount("5.00")},
                                    {"py408", amount("95.00")}}};
    addRegisterFile("700001", kReg, payEnding(), deposit(),
                    {plain(kFirst), plain(kSecond), stock, plain("000104")});
    const std::vector<RegisterLine> lines = print(RegisterForm::EarningsDeductions);
    const std::string underscores(132, '_');
    // Collects for each page the employee numbers and marks in the order they print, so the
    // comparison checks the sequence as well as the page.
    std::vector<std::vector<std::string>> pages(6);
    for (const RegisterLine& l : lines) {
        if (l.text.rfind("0001", 0) == 0)
            pages[size_t(l.page)].push_back(l.text.substr(0, 6));
        if (l.text == underscores) pages[size_t(l.page)].push_back("sep");
        if (l.text.find("PURCHASE PLAN") != std::string::npos) pages[size_t(l.page)].push_back("esp");
    }
    // The separator stands between the two blocks of a page, not after the second.
    EXPECT_EQ((std::vector<std::string>{"000101", "sep", "000102"}), pages[1]);
    // The stock purchase lines make the count 75: the next line opens a page.
    EXPECT_EQ((std::vector<std::string>{"000103", "esp"}), pages[2]);
    // The fourth block opens page 3 and is followed by a separator, just as the first block on
    // page 1 is.
    EXPECT_EQ((std::vector<std::string>{"000104", "sep"}), pages[3]);
    // The block has no subtotal.
    const std::string subtotalRule = std::string(46, ' ') + "---------";
    for (const RegisterLine& l : lines) EXPECT_NE(0u, l.text.rfind(subtotalRule, 0)) << l.text;
    // PURCHASE PLAN has 13 characters and is set to end in column 95, which leaves 82 blanks
    // before it.
    EXPECT_EQ(std::string(95 - 13, ' ') + "PURCHASE PLAN", lineStarting(lines, std::string(82, ' ') + "PURCHASE"));
}

TEST_F(RegisterPrintTest, TheExtendedLineCarriesTheAccrualAndTheSecondClassesPremium) {
    // One record holds pairs of class and rate: W1 at 1.000, W2 at 2.125 and W9 at 9.000. The
    // three rates lie far apart, so a premium made with a wrong pair is easy to spot.
    append("py007", {{"py700", Value::character(kCompany)},
                     {"py703", Value::character("W1")},
                     {"py704", amount("1.000")},
                     {"py705", Value::character("W2")},
                     {"py706", amount("2.125")},
                     {"py707", Value::character("W9")},
                     {"py708", amount("9.000")}});
    // The class is kept with the employee and not on the payroll line. W2 is the second pair, so
    // the rate must be found by comparing classes and not by taking the first.
    for (const char* e : {kFirst, kSecond}) setEmployee(e, {{"py1a6", Value::character("W2")}});
    const auto line = [](const char* employee) {
        return TestLine{employee, {{"py405", amount("1000.00")},
                                 {"py406", amount("3.00")},
                                 {"py419", amount("10.00")},
                                 {"py435", Value::character("A")},
                                 {"py443", Value::character("W")},
                                 {"py434", amount("4.00")},
                                 {"py408", amount("990.00")}}};
    };
    addRegisterFile("700001", kReg, payEnding(), deposit(), {line(kFirst), line(kSecond)});
    const std::vector<RegisterLine> lines = print(RegisterForm::Extended);
    ASSERT_GE(lines.size(), 9u);
    // The extended form has three heading lines where the standard form has two, so its first
    // employee line is at index 5.
    EXPECT_EQ("........COMPANY CONTRIBUTIONS........", cols(lines[1].text, 159, 195));
    EXPECT_EQ("....$VACATION....", cols(lines[2].text, 76, 92));
    EXPECT_EQ("     WSIB", cols(lines[3].text, 187, 195));
    EXPECT_EQ("DATE", cols(lines[3].text, 200, 203));
    const std::string& l = lines[5].text;
    // The extended line runs to column 206, where its date ends.
    EXPECT_EQ(206u, l.size());
    EXPECT_EQ("ANNE B. ROY         ", cols(l, 8, 27));
    EXPECT_EQ("  1000.00", cols(l, 28, 36));
    // The accrual's base is salary and commission, 1000.00 + 3.00. Without the commission it would
    // be 40.00.
    EXPECT_EQ("    40.12", cols(l, 75, 83));   // 4 % of 1003.00, commission included
    EXPECT_EQ("     10.00", cols(l, 121, 130));
    EXPECT_EQ("     14.00", cols(l, 168, 177));
    EXPECT_EQ("    21.31", cols(l, 187, 195));  // 1003.00 x 2.125 / 100 = 21.31375
    EXPECT_EQ("06/05/2024", cols(l, 197, 206));
    // The subtotal adds the unrounded premiums: 42.6275.
    const std::string rule = std::string(28, ' ') + "-------- ----------";
    ASSERT_EQ(rule, lines[7].text.substr(0, rule.size()));
    // Rounding each premium first would give 21.31 + 21.31 = 42.62. Keeping the fractions gives
    // 42.6275, printed as 42.63, so the subtotal may differ by a cent from the sum of the printed
    // lines.
    EXPECT_EQ("    42.63", cols(lines[8].text, 187, 195));
    EXPECT_EQ("  2000.00", cols(lines[8].text, 28, 36));
}

TEST_F(RegisterPrintTest, AmountsKeepTheDecimalsThatFitThenTurnToAsterisks) {
    // Decimals are dropped one at a time until the number fits. 12345678.91 needs 11 characters in
    // a width of 10 and loses one decimal; 123456789.1 loses both and is padded on the left. When
    // even the whole part is too wide the column is filled with asterisks, so no shortened number
    // can be misread. -12.345 shows the half rounded away from zero.
    const struct {
        const char* amount;
        int width;
        const char* text;
    } cases[] = {{"950", 10, "    950.00"},   {"-12.345", 10, "    -12.35"},
                 {"1234567.89", 10, "1234567.89"}, {"12345678.91", 10, "12345678.9"},
                 {"123456789.1", 10, " 123456789"}, {"12345678901", 10, "**********"},
                 {"1000", 6, "1000.0"},         {"1000000", 6, "******"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, registerAmount(Decimal::parse(c.amount), c.width)) << c.amount;
    // A line of the register with an amount too wide for its column.
    addRegisterFile("700001", kReg, payEnding(), deposit(),
                    {{kFirst, {{"py404", amount("1234567.00")}, {"py408", amount("1.00")}}}});
    // The rate column is 6 wide and 1234567 has 7 digits. The asterisks stay within columns 39 to
    // 44, so the columns after it do not shift.
    EXPECT_EQ("******", cols(print(RegisterForm::Standard)[3].text, 39, 44));
}

TEST_F(RegisterPrintTest, TheUpdateSheetShowsTheDistributionThenTheDepositEntry) {
    // This code on the employee decides that the net pay goes to the kClassA account on the sheet.
    setEmployee(kFirst, {{"py1f7", Value::character("A")}});
    addRegisterFile("700001", kReg, payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("1000.00")}, {"py415", amount("100.00")},
                               {"py408", amount("900.00")}}},
                     {"999999", {{"py405", amount("50.00")}, {"py408", amount("50.00")}}}});
    const std::vector<RegisterLine> lines = print(RegisterForm::Standard);
    // The standard print of two lines fits on page 1, so page 2 holds the sheet and nothing else.
    std::vector<std::string> sheet;
    for (const RegisterLine& l : lines)
        if (l.page == 2) sheet.push_back(l.text);
    // Builds an expected line: the account padded to 8 characters, the name to 50, then an amount
    // 13 wide in the debit or the credit column. Exactly one of the two amounts is given and the
    // other is nullptr. Account and name must not be longer than their widths, since the padding
    // is worked out by an unsigned subtraction.
    const auto entry = [](const std::string& account, const std::string& name, const char* debit,
                          const char* credit) {
        std::string t = account + std::string(8 - account.size(), ' ') + "   " + name +
                        std::string(50 - name.size(), ' ') + "   ";
        if (debit) return t + registerAmount(Decimal::parse(debit), 13);
        return t + std::string(13, ' ') + registerAmount(Decimal::parse(credit), 13);
    };
    // Puts the headings over the amounts: 15 characters of date text + 57 + 5 = 77, where the
    // debit ends, and 13 more reach the end of the credit.
    const std::string asOf = std::string(57, ' ') + "DEBIT" + std::string(7, ' ') + "CREDIT";
    // Both entries balance. The first is 1000.00 against 100.00 + 900.00, without the 50.00 salary
    // of the employee not on file. The second pays 950.00 out of the bank against 900.00 for the
    // class account and 50.00 accrued.
    EXPECT_EQ((std::vector<std::string>{
                  "",
                  "PAYROLL REGISTER No.: 100000   PAYROLL NUMBER(s): 700001",
                  "",
                  "* GENERAL LEDGER UPDATE SHEET *",
                  "G/L WILL BE UPDATED AS FOLLOWS:",
                  "",
                  "AsOf 05/31/2024" + asOf,
                  entry(kSalary, "ACCOUNT 50000", "1000.00", nullptr),
                  entry(kFederal, "ACCOUNT 21000", nullptr, "100.00"),
                  entry(kClassA, "ACCOUNT 22100", nullptr, "900.00"),
                  "",
                  "AsOf 06/05/2024" + asOf,
                  // The employee not on file adds only its net pay.
                  entry(kBank, "ACCOUNT 10000", nullptr, "950.00"),
                  entry(kAccrued, "ACCOUNT 22000", "50.00", nullptr),
                  entry(kClassA, "ACCOUNT 22100", "900.00", nullptr)}),
              sheet);
    // The missing employee's line has a blank name.
    EXPECT_EQ(std::string(22, ' '), cols(lineStarting(lines, "999999"), 8, 29));
}

TEST_F(RegisterPrintTest, APostedRegisterPrintsAsBeforeAndPrivateFilesOnlyForManagers) {
    addRegisterFile("700001", kReg, payEnding(), deposit(), {overtime()});
    // The last argument makes the file private. It belongs to the same register, so what hides it
    // from the clerk is the flag and not the register number.
    addRegisterFile("700002", kReg, payEnding(), deposit(), {overtime(kSecond)}, true);
    // Kept as the image to compare with after the posting marks are set.
    const std::vector<RegisterLine> clerk = print(RegisterForm::EarningsDeductions);
    EXPECT_EQ("PAYROLL REGISTER No.: 100000   PAYROLL NUMBER(s): 700001",
              lineStarting(clerk, "PAYROLL REGISTER No."));
    EXPECT_EQ("PAYROLL REGISTER No.: 100000   PAYROLL NUMBER(s): 700001 700002",
              lineStarting(print(RegisterForm::EarningsDeductions, true), "PAYROLL REGISTER No."));
    {
        // Marks the headers and then the lines as posted, in all files, the private one included.
        // Both cursors use the same alias, so the first is closed before the second is opened.
        db::Cursor& c = session_->use("py003", "posting");
        for (c.goTop(); !c.eof(); c.skip()) c.replace("py303", Value::character("*"));
        session_->close("posting");
        db::Cursor& l = session_->use("py004", "posting");
        for (l.goTop(); !l.eof(); l.skip()) l.replace("py409", Value::character("*"));
        session_->close("posting");
    }
    // Compares text and page of the whole print: the marks must neither drop lines nor change a
    // figure.
    EXPECT_EQ(clerk, print(RegisterForm::EarningsDeductions));
}

// The register print as the runs bench starts it: the newest register to a
// PDF file of the run's, its lines counted; Cancel part way through the
// print leaves no file and says nothing was written.
TEST_F(RegisterPrintTest, TheRegisteredRunPrintsTheNewestRegisterAndACancelLeavesNoFile) {
    // Enough lines for the run to be well under way when the cancel comes at 40.
    std::vector<TestLine> many;
    for (int i = 0; i < 120; ++i)
        many.push_back({"000" + std::to_string(110 + i), {{"py408", amount("1.00")}}});
    addRegisterFile("700001", kReg, payEnding(), deposit(), many);
    framework::RunRegistry runs;
    // The run is taken from the registry by its name, so the test also covers the registration and
    // not just the printing.
    registerPayrollRuns(runs);
    const framework::RunEntry* entry = runs.find("py_register_print");
    ASSERT_NE(nullptr, entry);
    framework::AppGlobals globals;
    // The run gets its company from the globals and not from a request, so this must match the
    // company the fixture's files were stored under.
    globals.gcdealercode = QString::fromStdString(kCompany);
    globals.gcdealername = QStringLiteral("MAPLE MOTORS");
    globals.gcaccessoptions = QString(40, '1');
    // Stands in for a user who presses Cancel: it asks for the stop from within the progress
    // report, once enough lines are done. The units are checked too, because the run may report
    // other counts that are not lines. A stopAt of 0 never stops.
    struct Stopping : framework::RunProgress {
        long long stopAt = 0;
        void changed() override {
            if (stopAt > 0 && units() == "Lines" && completed() >= stopAt) requestStop();
        }
    };
    // First a run to the end, then one stopped at 40 lines.
    for (const long long stopAt : {0LL, 40LL}) {
        SCOPED_TRACE(stopAt);
        // A new folder for each pass, removed when the pass ends. The emptiness check after the
        // cancel therefore cannot see the first pass's PDF file, and that file has to be read
        // within its own pass.
        QTemporaryDir folder;
        Stopping progress;
        progress.stopAt = stopAt;
        framework::RunStart start{*session_, globals, progress,
                                  folder.path().toStdString()};
        const framework::RunResult result = entry->start(start);
        const std::filesystem::path pdf = start.folder / "py760x.pdf";
        EXPECT_EQ(stopAt > 0, result.cancelled) << result.note.toStdString();
        if (stopAt > 0) {
            EXPECT_EQ(framework::RunProgress::cancelledBeforeCommit(), result.note);
            // Looks at the whole folder and not just at the PDF's name, so a part file or
            // temporary file left behind fails as well.
            EXPECT_TRUE(std::filesystem::is_empty(start.folder));
            continue;
        }
        // The count in the note is compared with the lines of the extended form for someone who is
        // not a payroll manager, which is the form this run prints.
        EXPECT_EQ("Payroll register 100000 written: " +
                      std::to_string(print(RegisterForm::Extended).size()) + " lines.",
                  result.note.toStdString());
        // Reads the text back out of the PDF file, which shows that the file can be opened and
        // that the dealer's name from the globals reached the page.
        const std::string text = torq::testing::pdfText(pdf.string());
        EXPECT_NE(std::string::npos, text.find("MAPLE MOTORS")) << text;
    }
}

}  // namespace
}  // namespace torq::payroll::testing
