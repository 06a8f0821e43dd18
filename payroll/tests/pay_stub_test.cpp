// The pay stub: its memo and table as whole texts for a plain hourly line
// and for each company option and item that changes them, the slots and
// totals with the salary remainder and the history rows added, the payee
// block, and the reader's choice of history rows, employee, balances and
// piece-work entries on a small register.
#include "payroll/pay_stub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

// Header of one payroll file. In the memo py305 prints as the pay ending, py306 as the date and
// py308 as the pay period, so changing a value here also changes the expected texts below.
PayStubFile stubFile() {
    PayStubFile f;
    f.py300 = kCompany;
    f.py301 = "700001";
    f.py305 = Date::fromYmd(2024, 5, 31);
    f.py306 = Date::fromYmd(2024, 6, 5);
    f.py307 = "100000";
    // The three trailing blanks belong to the value: the expected memo line ends with them too, so
    // trimming on either side would fail the whole-text comparison.
    f.py308 = "2024-11   ";
    return f;
}

// py106 stays unset here, so the payee block has room for the city and the postal code. py128 is
// unset as well, and tests that need either field fill it on their own copy.
PayStubEmployee anne() {
    PayStubEmployee e;
    e.py102 = "ANNE";
    e.py103 = "B.";
    e.py104 = "ROY";
    e.py105 = "12 MAIN ST";
    e.py107 = "TORONTO";
    e.py108 = "ON";
    e.py109 = "M1M 1M1";
    // The value "H" is enough for the hourly rate to print, even beside an annual salary in py128;
    // the rate test below works through the other combinations.
    e.py124 = "H";
    e.py127 = money("20.00");
    return e;
}

// 40 hours and 5 at 1.5 x at 20.00, salary 950.00, federal tax 120.00.
PayStubInput plainInput() {
    // The figures agree with each other: 40 x 20.00 = 800.00, plus 5 x 1.5 x 20.00 = 150.00, makes
    // the salary of 950.00, and less 120.00 of tax it leaves 830.00. Cases that change one field
    // rely on this starting point.
    PayStubInput in;
    in.file = stubFile();
    in.line.py402 = kFirst;
    in.line.py403 = money("40.00");
    in.line.py410 = money("5.00");
    in.line.py404 = money("20.00");
    in.line.py405 = money("950.00");
    in.line.py415 = money("120.00");
    // The memo prints this field only under option 70. Otherwise the net pay is worked out from
    // the items, which is why cases below can change a tax, leave py408 at 830.00 and still expect
    // another net pay.
    in.line.py408 = money("830.00");
    in.employee = anne();
    return in;
}

// Tests slice this list by position: items 0 to 3 are the heading, item 4 is the hours line and
// item 5 the salary line. Inserting or removing a line here means moving those offsets as well.
const std::vector<std::string> kPlainMemo = {
    "  EMPLOYEE: (000101)  ANNE B. ROY",
    "PAY ENDING: 05/31/2024  PAY PERIOD: 2024-11   ",
    "      DATE: 06/05/2024",
    "",
    " HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00",
    "SALARY: $950.00   HOURLY RATE: $20.00",
    "",
    "   FEDERAL TAX: $120.00",
    "",
    "GROSS EARNINGS: $950.00",
    "LESS DEDUCTIONS: $120.00",
    "NET PAY: $830.00",
};

// Column headings used when option 108 is off. The table is compared as whole lines, so each blank
// counts; option 108 replaces both headings with a single hours column.
const std::string kHoursHeading1 =
    "        ..................HOURS..................       GROSS      (LESS)               ";
const std::string kHoursHeading2 =
    "            1.0x    1.5x    2.0x    2.5x    TOTAL    $EARNINGS  $DEDUCTIONS     $NET PAY";

// With no history rows the period and the year to date must come out equal, so this test checks
// the layout and the starting values, and the history test further down checks that the two sets
// of figures part.
TEST(PayStub, APlainHourlyLineGivesTheMemoAndTableWithCarriageReturnsAlone) {
    const PayStub stub = build_pay_stub(plainInput());
    EXPECT_EQ(kPlainMemo, linesOf(stub.mmemo));
    EXPECT_EQ(std::string::npos, stub.mmemo.find('\n'));
    // The memo ends without a line break, whereas the table ends with one when there is no piece
    // work; that is the empty last item in the expected table lines.
    EXPECT_NE('\r', stub.mmemo.back());
    // The first payroll of the year: the year to date is the period.
    const std::string amounts = "       950.00       120.00       830.00";
    // The hours total is a plain sum, 40.00 + 5.00 = 45.00, without the 1.5 weighting. The extra
    // parentheses keep the commas inside the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ((std::vector<std::string>{
                  kHoursHeading1, kHoursHeading2,
                  "PERIOD:    40.00    5.00    0.00    0.00    45.00" + amounts,
                  " Y-T-D:    40.00    5.00    0.00    0.00    45.00" + amounts, ""}),
              linesOf(stub.mmemox));
    // Without history, the year-to-date slots are nothing but the slots of the line itself.
    EXPECT_EQ(lineSlots(plainInput().line), stub.ytd);
    // sr1a and sr1b hold the gross of the period and of the year to date, sr1c and sr1d the
    // deductions in the same order.
    EXPECT_EQ(money("950.00"), stub.sr1a);
    EXPECT_EQ(money("950.00"), stub.sr1b);
    EXPECT_EQ(money("120.00"), stub.sr1c);
    EXPECT_EQ(money("120.00"), stub.sr1d);
    EXPECT_EQ("ANNE B. ROY", stub.payeeName);
    EXPECT_EQ((std::array<std::string, 3>{"12 MAIN ST", "TORONTO, ON", "M1M 1M1"}),
              stub.payeeAddress);
    // The memo of the cheque register row starts at the salary.
    EXPECT_EQ(std::vector<std::string>(kPlainMemo.begin() + 5, kPlainMemo.end()),
              linesOf(stub.registerMemo));
}

TEST(PayStub, EachOptionAndItemChangesOnlyItsOwnLines) {
    // Each case: what it changes in the plain input, and the memo lines from
    // the hours line (item 5) on.
    const struct Case {
        const char* name;
        std::function<void(PayStubInput&)> change;
        std::vector<std::string> fromHours;
    } cases[] = {
        {"option 108 without hours",
         [](PayStubInput& in) {
             // Option 108 prints one hours figure in place of the figure per rate, and prints it
             // even at 0.00. The salary and the rate stay because py405 and py404 are untouched.
             in.options.option108 = true;
             in.line.py403 = in.line.py410 = Decimal();
         },
         {" HOURS: 0.00", "SALARY: $950.00   HOURLY RATE: $20.00", "", "   FEDERAL TAX: $120.00",
          "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $120.00", "NET PAY: $830.00"}},
        {"option 111 without taxes",
         [](PayStubInput& in) {
             // Under option 111 the single tax line appears even when there is no tax. The net pay
             // follows the items, 950.00 - 0.00, not the 830.00 still held in py408.
             in.options.option111 = true;
             in.line.py415 = Decimal();
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   TAX: $0.00", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $0.00",
          "NET PAY: $950.00"}},
        {"option 111 sums the four taxes",
         [](PayStubInput& in) {
             // 120.00 + 1.00 + 10.00 + 0.50 = 131.50 on one line, and 950.00 - 131.50 = 818.50.
             in.options.option111 = true;
             in.line.py424 = money("1.00");
             in.line.py416 = money("10.00");
             in.line.py425 = money("0.50");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   TAX: $131.50", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $131.50",
          "NET PAY: $818.50"}},
        {"without option 111 the two taxes",
         [](PayStubInput& in) {
             // py424 is added into the federal figure, 120.00 + 1.00 = 121.00, while py416 prints
             // as the provincial one. Together they deduct 131.00.
             in.line.py424 = money("1.00");
             in.line.py416 = money("10.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $121.00   PROVINCIAL TAX: $10.00", "", "GROSS EARNINGS: $950.00",
          "LESS DEDUCTIONS: $131.00", "NET PAY: $819.00"}},
        {"pensions with and without option 112",
         [](PayStubInput& in) {
             // Option 112 is off here, so the plans print apart. py458 joins py417, 40.00 + 2.00 =
             // 42.00, and the deductions are 120.00 + 42.00 + 3.00 + 15.00 + 4.00 = 184.00.
             in.line.py417 = money("40.00");
             in.line.py458 = money("2.00");
             in.line.py418 = money("3.00");
             in.line.py419 = money("15.00");
             in.line.py444 = money("4.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00",
          "   FEDERAL PENSION PLAN: $42.00   PROVINCIAL PENSION PLAN: $3.00",
          "   EMPLOYMENT INSURANCE: $15.00", "   PARENTAL INSURANCE PLAN: $4.00", "",
          "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $184.00", "NET PAY: $766.00"}},
        {"option 112",
         [](PayStubInput& in) {
             // The option folds the pension amounts into one line: 40.00 + 3.00 = 43.00, so the
             // deductions are 120.00 + 43.00 = 163.00.
             in.options.option112 = true;
             in.line.py417 = money("40.00");
             in.line.py459 = money("3.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00", "   PENSION PLAN: $43.00", "", "GROSS EARNINGS: $950.00",
          "LESS DEDUCTIONS: $163.00", "NET PAY: $787.00"}},
        {"earnings and the other deductions in their order",
         [](PayStubInput& in) {
             // Amounts differ between neighbouring items so that a swapped field shows up in the
             // text. The gross takes in all seven earnings, the advance and the taxable benefit
             // included: 950.00 + 38.00 + 7.00 + 100.00 + 1.00 + 2.00 + 3.00 + 4.00 = 1105.00.
             in.line.py432 = money("38.00");
             in.line.py433 = money("7.00");
             in.line.py457 = money("100.00");
             in.line.py406 = money("1.00");
             in.line.py407 = money("2.00");
             in.line.py437 = money("3.00");
             in.line.py438 = money("4.00");
             in.line.py421 = money("5.00");
             // py422 and py423 share the insurance item, 1.00 + 1.50 = 2.50.
             in.line.py422 = money("1.00");
             in.line.py423 = money("1.50");
             in.line.py426 = money("6.00");
             in.line.py439 = money("7.00");
             in.line.py427 = money("8.00");
             in.line.py428 = money("9.00");
             in.line.py429 = money("10.00");
             // py455 reduces the health fund item instead of adding to it: 10.00 - 4.00 = 6.00.
             in.line.py455 = money("4.00");
             in.line.py430 = money("11.00");
             in.line.py440 = money("12.00");
             in.line.py420 = money("99.00");  // carried, never printed nor deducted
             // Printed after the net pay, yet already counted in the deductions: 120.00 of tax,
             // 66.50 for the items on the deduction line and this 13.00 make 199.50, leaving
             // 1105.00 - 199.50 = 905.50.
             in.line.py441 = money("13.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00",
          "SALARY: $950.00   VACATION: $38.00   HOLIDAY: $7.00   ADVANCE: $100.00   HOURLY "
          "RATE: $20.00",
          "   COMMISSION: $1.00   TAXABLE BENEFIT: $3.00   BONUS: $4.00   OTHER: $2.00", "",
          "   FEDERAL TAX: $120.00",
          "   UNION FEES: $5.00   INSURANCE: $2.50   RRSP: $6.00   GARNISHEED: $7.00   "
          "DONATIONS: $8.00   SAVINGS BONDS: $9.00   HEALTH FUND: $6.00   DEDUCTIONS: $11.00   "
          "OTHER: $12.00",
          "", "GROSS EARNINGS: $1105.00", "LESS DEDUCTIONS: $199.50", "NET PAY: $905.50", "",
          "EMPLOYEE STOCK PURCHASE PLAN: $13.00"}},
        {"an advance repaid of 50.00 and option 109",
         [](PayStubInput& in) {
             // A repaid advance stays out of the deductions and gets its own line, but still
             // lowers the net pay: 950.00 - 120.00 - 50.00 = 780.00. Option 109 only appends the
             // direct deposit mark to that line.
             in.line.py445 = money("50.00");
             in.options.option109 = true;
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $120.00",
          "LESS ADVANCES: $50.00", "NET PAY: $780.00   *PAID BY DIRECT DEPOSIT*"}},
        {"option 70 prints the line's net pay",
         [](PayStubInput& in) {
             // The 12.00 is not part of the deductions line, so gross less deductions would give
             // 830.00. Option 70 takes 818.00 from py408 instead. The medical line appears because
             // the period amount is not zero, although the balance is.
             in.options.option70 = true;
             in.line.py442 = money("12.00");
             in.line.py408 = money("818.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $120.00",
          "NET PAY: $818.00", "", "COMPANY MEDICAL PLAN: $0.00   [PERIOD: $12.00]"}},
        {"a medical balance with a period of 0.00",
         [](PayStubInput& in) { in.medicalBalance = money("75.00"); },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $120.00",
          "NET PAY: $830.00", "", "COMPANY MEDICAL PLAN: $75.00   [PERIOD: $0.00]"}},
        {"vacation accrued with option 68 and method A",
         [](PayStubInput& in) {
             // The vacation line needs both the option and method A in py435; the two cases that
             // follow take away one condition at a time and expect the plain memo.
             in.options.option68 = true;
             in.line.py435 = "A";
             in.vacationBalance = money("110.00");
         },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $120.00", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $120.00",
          "NET PAY: $830.00", "", "VACATION ACCRUED: $110.00"}},
        {"no vacation line without option 68",
         [](PayStubInput& in) {
             in.line.py435 = "A";
             in.vacationBalance = money("110.00");
         },
         std::vector<std::string>(kPlainMemo.begin() + 4, kPlainMemo.end())},
        {"no vacation line for method B",
         [](PayStubInput& in) {
             in.options.option68 = true;
             in.line.py435 = "B";
             in.vacationBalance = money("110.00");
         },
         std::vector<std::string>(kPlainMemo.begin() + 4, kPlainMemo.end())},
        {"a negative amount keeps its minus",
         [](PayStubInput& in) { in.line.py415 = money("-12.5"); },
         {" HOURS: 1.0 x 40.00 HOURS: 1.5 x 5.00", "SALARY: $950.00   HOURLY RATE: $20.00", "",
          "   FEDERAL TAX: $-12.50", "", "GROSS EARNINGS: $950.00", "LESS DEDUCTIONS: $-12.50",
          "NET PAY: $962.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayStubInput in = plainInput();
        c.change(in);
        const std::vector<std::string> memo = linesOf(build_pay_stub(in).mmemo);
        // Guards the iterator arithmetic below: a memo shorter than four lines would put begin() +
        // 4 out of range. Being an ASSERT, it ends the whole test, not just this case.
        ASSERT_GE(memo.size(), 4u);
        // The heading lines must stay as in the plain memo, so an option that leaks into them
        // fails here and not in the comparison of the later lines.
        EXPECT_EQ(std::vector<std::string>(kPlainMemo.begin(), kPlainMemo.begin() + 4),
                  std::vector<std::string>(memo.begin(), memo.begin() + 4));
        EXPECT_EQ(c.fromHours, std::vector<std::string>(memo.begin() + 4, memo.end()));
    }
}

// The table pins down one condition: the employee is found, py404 is not zero, and either py124 is
// "H" or there is an hourly rate in py127 with no annual salary in py128. The last three rows each
// break one part of it.
TEST(PayStub, TheHourlyRateShowsOnlyForAnHourlyEmployeeWithARate) {
    const struct {
        const char* name;
        const char* payCode;
        const char* hourly;
        const char* annual;
        const char* rate;
        bool found;
        bool shown;
    } cases[] = {
        {"pay code H", "H", "0", "52000", "20.00", true, true},
        {"no salary, an hourly rate", "B", "20.00", "0", "20.00", true, true},
        {"a salaried employee", "B", "20.00", "52000", "20.00", true, false},
        {"no rate on the line", "H", "20.00", "0", "0", true, false},
        {"a missing employee", "H", "20.00", "0", "20.00", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayStubInput in = plainInput();
        in.line.py404 = money(c.rate);
        in.employee->py124 = c.payCode;
        in.employee->py127 = money(c.hourly);
        in.employee->py128 = money(c.annual);
        // This has to come after the writes above, because the fields of an employee that has been
        // reset can no longer be reached.
        if (!c.found) in.employee.reset();
        // Item 5 is the salary line in each of these cases, as none of them touches the hours line
        // or the heading before it.
        const std::string salary = linesOf(build_pay_stub(in).mmemo)[5];
        EXPECT_EQ(c.shown, salary.find("HOURLY RATE") != std::string::npos) << salary;
    }
}

// The employee number in the heading comes from the payroll line, so it survives when the employee
// is absent, and the two blanks after the bracket remain with no name behind them.
TEST(PayStub, AMissingEmployeeLeavesTheNameAndAddressBlank) {
    PayStubInput in = plainInput();
    in.employee.reset();
    const PayStub stub = build_pay_stub(in);
    EXPECT_EQ("  EMPLOYEE: (000101)  ", linesOf(stub.mmemo)[0]);
    // The line still has a rate of 20.00 in py404; the rate disappears because there is no
    // employee to qualify for it.
    EXPECT_EQ("SALARY: $950.00", linesOf(stub.mmemo)[5]);
    EXPECT_EQ("", stub.payeeName);
    EXPECT_EQ((std::array<std::string, 3>{}), stub.payeeAddress);
}

// The payee block has just three places. Once the street and the second line have taken two, the
// city and province fill the last, and nothing is left for the postal code.
TEST(PayStub, ASecondAddressLineMovesTheCityUpAndDropsThePostalCode) {
    PayStubInput in = plainInput();
    in.employee->py106 = "UNIT 4";
    EXPECT_EQ((std::array<std::string, 3>{"12 MAIN ST", "UNIT 4", "TORONTO, ON"}),
              build_pay_stub(in).payeeAddress);
}

// Overtime gets its own value first and slot five takes the rest of the salary, whatever hours
// times rate would give. In the last case 5 x 1.5 x 20.00 = 150.00 goes to slot six and 1000.00 -
// 150.00 = 850.00 to slot five, not the 800.00 of the straight hours.
TEST(PayStub, ASalaryNotMadeOfHoursGoesWholeIntoSlotFive) {
    const struct {
        const char* name;
        const char* hours;
        const char* overtime;
        const char* rate;
        const char* salary;
        const char* slot5;
        const char* slot6;
    } cases[] = {
        {"a salaried line without hours", "0", "0", "0", "1000.00", "1000.00", "0"},
        {"hours and a salary above them", "40.00", "0", "20.00", "1000.00", "1000.00", "0"},
        {"overtime at 1.5 x", "40.00", "5.00", "20.00", "950.00", "800.00", "150.00"},
        {"overtime with a salary above it", "40.00", "5.00", "20.00", "1000.00", "850.00", "150.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayStubInput in = plainInput();
        in.line.py403 = money(c.hours);
        in.line.py410 = money(c.overtime);
        in.line.py404 = money(c.rate);
        in.line.py405 = money(c.salary);
        const PayStub stub = build_pay_stub(in);
        EXPECT_EQ(money(c.slot5), stub.ytd[kSlotEarnings10]);
        EXPECT_EQ(money(c.slot6), stub.ytd[kSlotEarnings15]);
        // No hours at these two rates are on the line, so a remainder of the salary must not end
        // up here.
        EXPECT_TRUE(stub.ytd[kSlotEarnings20].isZero());
        EXPECT_TRUE(stub.ytd[kSlotEarnings25].isZero());
        // However the salary is split, the slots must add back up to it, so that no part is lost
        // or counted twice in the gross.
        EXPECT_EQ(money(c.salary), stub.sr1b);
    }
}

// The same row is added twice, so each year-to-date figure is the line's own amount plus double
// the row's: the 1.0 x hours are 40.00 + 2 x 30.00 = 100.00.
TEST(PayStub, HistoryRowsAddToTheYearToDateButNotToThePeriod) {
    PayStubInput in = plainInput();
    in.options.option108 = true;
    StubSlots row{};
    row[kSlotHours10] = money("30.00");
    row[kSlotEarnings10] = money("700.00");
    row[kSlotFederalTax] = money("80.00");
    row[kSlotHealthPlan] = money("9.00");       // carried only
    row[kSlotFurtherDeduction] = money("8.00");  // carried only
    row[kSlotAdvancesRepaid] = money("25.00");
    row[kSlotTaxableBenefit] = money("10.00");
    in.history = {row, row};
    in.line.py445 = money("50.00");
    const PayStub stub = build_pay_stub(in);
    EXPECT_EQ(money("100.00"), stub.ytd[kSlotHours10]);
    EXPECT_EQ(money("18.00"), stub.ytd[kSlotHealthPlan]);
    EXPECT_EQ(money("16.00"), stub.ytd[kSlotFurtherDeduction]);
    // Two history rows of 25.00 and this line's own 50.00.
    EXPECT_EQ(money("100.00"), stub.ytd[kSlotAdvancesRepaid]);
    // The taxable benefit counts as earnings: 950.00 + 2 x (700.00 + 10.00) = 2370.00.
    EXPECT_EQ(money("2370.00"), stub.sr1b);
    // Only the tax is deducted, 120.00 + 2 x 80.00 = 280.00. The two slots marked as carried and
    // the repaid advances add up in their slots but stay out of this total.
    EXPECT_EQ(money("280.00"), stub.sr1d);
    // The net columns are gross less deductions; the advance repaid comes
    // off the memo's net pay only.
    EXPECT_EQ((std::vector<std::string>{
                  "        .....HOURS....       GROSS      (LESS)               ",
                  "        PAYCHECK TOTAL    $EARNINGS  $DEDUCTIONS     $NET PAY",
                  "PERIOD:          45.00       950.00       120.00       830.00",
                  " Y-T-D:         105.00      2370.00       280.00      2090.00", ""}),
              linesOf(stub.mmemox));
    const std::vector<std::string> memo = linesOf(stub.mmemo);
    // Only this period's repayment is taken off, 830.00 - 50.00; the 25.00 in each history row
    // does not touch the memo.
    EXPECT_EQ("NET PAY: $780.00", memo.back());
}

// Covers the adding up of an entry's hours, the cutting of long texts and the widest amount. The
// first entry's hours are py805 + py806 = 4.50, the second's come from py808, and the totals row
// gives 6.50.
TEST(PayStub, PieceWorkEntriesMakeATableThatEndsTheText) {
    PayStubInput in = plainInput();
    PayStubPieceWork a;
    a.py804 = Date::fromYmd(2024, 5, 27);
    a.py812 = "SN-1";
    // Cut to its first 20 characters in the table, which leaves "A DESCRIPTION LONGER". The serial
    // number of the second entry is cut to 17 in the same way.
    a.py813 = "A DESCRIPTION LONGER THAN TWENTY";
    a.py805 = money("3.00");
    a.py806 = money("1.50");
    a.py809 = money("45.00");
    a.py810 = money("40.00");
    a.py811 = money("42.50");
    PayStubPieceWork b;
    b.py804 = Date::fromYmd(2024, 5, 28);
    b.py812 = "SERIAL-NUMBER-LONGER";
    b.py813 = "BRAKES";
    b.py808 = money("2.00");
    // Ten characters, the full width of the pay column. With the other entry the total is
    // 1234567.89 + 42.50 = 1234610.39.
    b.py811 = money("1234567.89");
    in.pieceWork = {a, b};
    const std::vector<std::string> table = linesOf(build_pay_stub(in).mmemox);
    // Four lines of the hours table, a blank, the piece-work heading, two entries, the rule and
    // the totals make ten. An eleventh, empty item would mean that the text ends with a line break
    // after the totals.
    ASSERT_EQ(10u, table.size());
    EXPECT_EQ("", table[4]);
    EXPECT_EQ((std::vector<std::string>{
                  "   DATE    SERIAL NO.        DESCRIPTION             HOURS $PIECEWORK    "
                  "$EARNED       $PAY",
                  "05/27/2024 SN-1              A DESCRIPTION LONGER     4.50      45.00      "
                  "40.00      42.50",
                  "05/28/2024 SERIAL-NUMBER-LON BRAKES                   2.00       0.00       "
                  "0.00 1234567.89",
                  std::string(51, ' ') + "======= ========== ========== ==========",
                  std::string(51, ' ') + "   6.50      45.00      40.00 1234610.39"}),
              std::vector<std::string>(table.begin() + 5, table.end()));
}

// The reader on a register of the fixture's company.
class PayStubReaderTest : public RegisterTest {
  protected:
    static constexpr const char* kReg = "100000";

    // Adds one posted row for kFirst. Every row carries 1.00 hour in py513, so the year-to-date
    // hours tell how many rows were counted, while the commission tells which ones.
    void history(const char* reg, Date depositDate, const char* commission,
                 const char* voidMark = "", bool isPrivate = false) {
        append("py005", {{"py500", Value::character(kCompany)},
                         {"py501", Value::character(reg)},
                         {"py502", Value::character(kFirst)},
                         {"py543", Value::date(depositDate)},
                         {"py548", Value::character(voidMark)},
                         {"py581", Value::logical(isPrivate)},
                         {"py506", amount(commission)},
                         {"py513", amount("1.00")}});
    }
    // The stub of kFirst's line in file 700001 of register kReg.
    PayStub stub(const char* options = "") {
        // Reads the first header on py003, so the register is expected to hold a single payroll
        // file. The values are taken out of the cursor before its alias is closed.
        db::Cursor& h = session_->use("py003", "stub_header");
        h.goTop();
        const PayStubFile file = payStubFile(h);
        session_->close("stub_header");
        db::Cursor& l = session_->use("py004", "stub_line");
        PayStubLine line;
        // The scan runs to the end and keeps the last row for kFirst. With no such row the line
        // stays as constructed, so a test has to call addLine before stub.
        for (l.goTop(); !l.eof(); l.skip())
            if (l.text("py402") == kFirst) line = payStubLine(l);
        session_->close("stub_line");
        return payStubFor(*session_, file, line, options);
    }
    // One untaxed line: 40 x 20.00 = 800.00 plus a commission of 100.00 gives the net pay of
    // 900.00. The vacation method is blank unless a test passes one.
    void addLine(const char* vacationMethod = "") {
        addRegisterFile("700001", kReg, payEnding(), deposit(),
                        {{kFirst,
                          {{"py403", amount("40.00")},
                           {"py404", amount("20.00")},
                           {"py405", amount("800.00")},
                           {"py406", amount("100.00")},
                           {"py435", Value::character(vacationMethod)},
                           {"py408", amount("900.00")}}}});
    }
};

TEST_F(PayStubReaderTest, OnlyEarlierRowsOfTheYearFromOtherRegistersCountAndNeverVoidOnes) {
    addLine();
    const Date year = Date::fromYmd(2024, 1, 15);
    history("099990", year, "10.00");                          // counts
    history("099991", Date::fromYmd(2024, 6, 4), "20.00");     // counts: the day before
    history("099992", deposit(), "400.00");    // another file deposited the same day
    // Its date alone would let it count; only its register number, the same as that of the line,
    // keeps it out, so the line is not added twice.
    history(kReg, year, "400.00");             // the line's own posted row
    history("099993", Date::fromYmd(2024, 6, 30), "400.00");   // after it
    history("099994", year, "400.00", "V");                    // void
    history("099995", Date::fromYmd(2023, 12, 31), "400.00");  // the year before
    history("099996", year, "1000.00", "", true);              // private: counts on a cheque
    const PayStub s = stub();
    EXPECT_EQ(money("1130.00"), s.ytd[kSlotCommission]);
    EXPECT_EQ(money("43.00"), s.ytd[kSlotHours10]);
    EXPECT_EQ("  EMPLOYEE: (000101)  ANNE B. ROY", linesOf(s.mmemo)[0]);
    EXPECT_EQ(" Y-T-D:    43.00    0.00    0.00    0.00    43.00      1930.00         0.00      "
              "1930.00",
              linesOf(s.mmemox)[3]);
}

TEST_F(PayStubReaderTest, ADeletedEmployeeIsMissing) {
    addLine();
    {
        db::Cursor& c = session_->use("py001", "drop");
        // Both company and number are compared so that only this employee is marked. The payroll
        // line stays, which is the situation under test: a line whose employee is gone.
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("py100") == kCompany && c.text("py101") == kFirst) c.markDeleted();
        session_->close("drop");
    }
    const PayStub s = stub();
    EXPECT_EQ("", s.payeeName);
    EXPECT_EQ("  EMPLOYEE: (000101)  ", linesOf(s.mmemo)[0]);
}

// The vacation balance is 100.00 + 40.00 - 30.00 = 110.00 and the medical one 100.00 - 25.00 =
// 75.00. The large amounts of kSecond would show at once if rows were not picked by employee.
TEST_F(PayStubReaderTest, TheBalancesComeFromEveryLedgerRowOfTheEmployee) {
    addLine("A");
    // A row marked "*" adds its accrued amount, an unmarked one takes off what was paid. The date
    // lies years before the payroll, so the balance cannot be limited to the current year.
    const auto vacation = [&](const char* employee, const char* accrual, const char* accrued,
                              const char* paid) {
        append("py009", {{"py900", Value::character(kCompany)},
                         {"py901", Value::character(employee)},
                         {"py902", Value::date(Date::fromYmd(2019, 3, 1))},
                         {"py907", Value::character(accrual)},
                         {"py914", amount(accrued)},
                         {"py905", amount(paid)}});
    };
    vacation(kFirst, "*", "100.00", "0");
    vacation(kFirst, "*", "40.00", "0");
    vacation(kFirst, "", "0", "30.00");
    vacation(kSecond, "*", "500.00", "0");
    const auto medical = [&](const char* employee, const char* accrual, const char* accrued,
                             const char* used) {
        append("py00b", {{"pyb00", Value::character(kCompany)},
                         {"pyb01", Value::character(employee)},
                         {"pyb07", Value::character(accrual)},
                         {"pyb04", amount(accrued)},
                         {"pyb05", amount(used)}});
    };
    medical(kFirst, "*", "100.00", "0");
    medical(kFirst, "", "0", "25.00");
    medical(kSecond, "*", "900.00", "0");

    // Options are given by position in a string of digits: 67 zeros put the "1" at place 68.
    const std::string option68 = std::string(67, '0') + "1";
    const std::vector<std::string> on = linesOf(stub(option68.c_str()).mmemo);
    ASSERT_GE(on.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{"", "COMPANY MEDICAL PLAN: $75.00   [PERIOD: $0.00]", "",
                                        "VACATION ACCRUED: $110.00"}),
              std::vector<std::string>(on.end() - 4, on.end()));
    // Without the option the vacation line goes, although its balance is still there, and the
    // medical line becomes the last of the memo.
    EXPECT_EQ("COMPANY MEDICAL PLAN: $75.00   [PERIOD: $0.00]", linesOf(stub().mmemo).back());
}

// Each of the other three entries differs from the first in one respect: the payroll file, the
// employee, or being deleted. All have 1.00 hour, so one entry too many would also change the
// totals row.
TEST_F(PayStubReaderTest, PieceWorkIsTheEmployeesEntriesOfThisPayrollOnly) {
    addLine();
    const auto entry = [&](const char* payroll, const char* employee, const char* serial) {
        return append("py008", {{"py800", Value::character(kCompany)},
                                {"py801", Value::character(payroll)},
                                {"py803", Value::character(employee)},
                                {"py804", Value::date(Date::fromYmd(2024, 5, 28))},
                                {"py812", Value::character(serial)},
                                {"py805", amount("1.00")}});
    };
    entry("700001", kFirst, "TAKEN");
    entry("700002", kFirst, "OTHER FILE");
    entry("700001", kSecond, "OTHER MAN");
    // The record number is kept so that exactly this entry can be found and marked below; its
    // fields other than the serial are the same as those of the entry that must stay.
    const long long gone = entry("700001", kFirst, "DELETED");
    {
        db::Cursor& c = session_->use("py008", "drop");
        c.go(gone);
        c.markDeleted();
        session_->close("drop");
    }
    const std::vector<std::string> table = linesOf(stub().mmemox);
    // One entry line fewer than in the ten-line table of the test with two entries.
    ASSERT_EQ(9u, table.size());
    // The date, a blank and the five letters of the serial are 16 characters.
    EXPECT_EQ("05/28/2024 TAKEN", table[6].substr(0, 16));
    EXPECT_EQ(std::string(51, ' ') + "   1.00       0.00       0.00       0.00", table[8]);
}

}  // namespace
}  // namespace torq::payroll::testing
