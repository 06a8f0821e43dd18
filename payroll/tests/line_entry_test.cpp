// The editor's table-free rules: a new line's defaults from the employee,
// the holiday and vacation pay, the salary a line stores and its preview,
// the list's name column, the texts and the dates a user may enter.
#include <gtest/gtest.h>

#include <string>

#include "payroll/line_entry.h"

namespace torq::payroll {
namespace {

Decimal d(const char* text) {
    return Decimal::parse(text);
}

struct DefaultsCase {
    const char* name;
    NewLineEmployee employee;
    const char* hours;
    const char* rate;
    const char* salary;
};

NewLineEmployee paid(const char* code, const char* hours, const char* rate, const char* annual,
                     const char* perPeriod) {
    NewLineEmployee e;
    e.py124 = code;
    e.py126 = d(hours);
    e.py127 = d(rate);
    e.py128 = d(annual);
    e.py1a9 = d(perPeriod);
    return e;
}

TEST(NewLineDefaults, HoursRateAndSalaryFromThePayOfTheEmployee) {
    const DefaultsCase cases[] = {
        {"annual salary over the weeks and the standard hours",
         paid("W", "40.00", "0", "52000", "0"), "40.00", "25.00", "1000.00"},
        {"annual salary of a monthly employee", paid("M", "160.00", "0", "48000", "0"), "160.00",
         "25.00", "4000.00"},
        {"an hourly pay code keeps the rate of the record",
         paid("H", "40.00", "18.50", "52000", "0"), "40.00", "18.50", "740.00"},
        {"salary per period without hours takes 40 hours", paid("W", "0", "0", "0", "1000.00"),
         "40.0", "25.00", "1000.00"},
        {"a salary the rate does not make again keeps no rate", paid("W", "0", "0", "0", "1234.56"),
         "40.0", "0.00", "1234.56"},
        {"no pay at all", paid("W", "0", "0", "0", "0"), "0", "0", "0"},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NewLine line = newLineDefaults(c.employee);
        EXPECT_EQ(line.py403, d(c.hours));
        EXPECT_EQ(line.py404, d(c.rate));
        EXPECT_EQ(line.py405, d(c.salary));
        EXPECT_EQ(line.py443, c.employee.py124);
    }
}

TEST(NewLineDefaults, LoanCappedByWhatIsLeftAndRrspOnlyWhenTakenOnTheLine) {
    NewLineEmployee e = paid("W", "40.00", "20.00", "0", "0");
    e.py141 = d("100.00");
    e.py142 = d("60.00");
    e.py149 = d("25.00");
    e.py1a1 = "N";
    e.py147 = d("5.00");
    e.py145 = d("30.00");
    e.py146 = d("10.00");
    NewLine line = newLineDefaults(e);
    EXPECT_EQ(line.py430, d("60.00"));
    EXPECT_TRUE(line.py426.isZero());
    EXPECT_EQ(line.py424, d("5.00"));
    EXPECT_EQ(line.py422, d("30.00"));
    EXPECT_EQ(line.py423, d("10.00"));

    e.py142 = d("100.00");
    e.py1a1 = "Y";
    line = newLineDefaults(e);
    EXPECT_EQ(line.py430, d("100.00"));
    EXPECT_EQ(line.py426, d("25.00"));

    e.py142 = d("250.00");
    EXPECT_EQ(newLineDefaults(e).py430, d("100.00"));
}

TEST(NewLineDefaults, OnlyThePercentMethodGivesVacationPayOnANewLine) {
    NewLineEmployee e = paid("W", "40.00", "25.00", "0", "0");
    e.py1b0 = d("200.00");
    e.py129 = d("4.00");
    e.py168 = "B";
    NewLine line = newLineDefaults(e);
    EXPECT_EQ(line.py432, d("48.00"));  // 4% of 1000.00 + 200.00
    EXPECT_TRUE(line.py433.isZero());
    EXPECT_EQ(line.py435, "B");

    e.py168 = "A";
    line = newLineDefaults(e);
    EXPECT_TRUE(line.py432.isZero());
}

LineEarnings hourly(const char* rate, const char* hours, const char* salary) {
    LineEarnings line;
    line.rate = d(rate);
    line.hours.at10 = d(hours);
    line.salary = d(salary);
    return line;
}

TEST(LineEntryPay, WeightedHoursCountTheOvertimeFactors) {
    const LineHours hours{d("8"), d("2"), d("1"), d("1")};
    EXPECT_EQ(totalHours(hours), d("12"));
    EXPECT_EQ(weightedHours(hours), d("15.5"));  // 8 + 3 + 2 + 2.5
}

TEST(LineEntryPay, HolidayAndVacationPayByMethod) {
    struct Case {
        const char* name;
        LineEarnings line;
        const char* holiday;
        const char* vacation;
    };
    LineEarnings holidayDay = hourly("20.00", "80.00", "1600.00");
    holidayDay.holidayDays = d("1");
    holidayDay.method = "X";
    holidayDay.vacationHeld = d("12.34");

    LineEarnings percent = hourly("0", "0", "1000.00");
    percent.commission = d("200.00");
    percent.method = "B";
    percent.percent = d("4.00");
    percent.holidayDays = d("1");
    percent.rate = d("160.00");  // no hours: the holiday is valued at the rate

    LineEarnings days = hourly("25.00", "0", "0");
    days.vacationDays = d("2");
    days.method = "A";

    LineEarnings salaried = hourly("0", "40", "1000.00");
    salaried.vacationDays = d("1.5");
    salaried.method = "A";

    const Case cases[] = {
        {"a holiday at the effective rate; other methods keep the vacation held", holidayDay,
         "160.00", "12.34"},
        {"the percent of the earnings and of the holiday pay, each to cents", percent, "1280.00",
         "99.20"},
        {"vacation days at the rate when there are no hours", days, "0", "400.00"},
        {"vacation days at the salary over the hours", salaried, "0", "300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decimal holiday = holidayPay(c.line);
        EXPECT_EQ(holiday, d(c.holiday));
        EXPECT_EQ(vacationPay(c.line, holiday), d(c.vacation));
    }
}

TEST(LineEntryPay, PercentMethodRoundsEachPartToCents) {
    LineEarnings line = hourly("0", "0", "1000.00");
    line.commission = d("200.00");
    line.method = "B";
    line.percent = d("4.00");
    EXPECT_EQ(vacationPay(line, d("160.00")), d("54.40"));  // 48.00 + 6.40
    line.salary = d("0.13");
    line.commission = Decimal();
    line.percent = d("4.00");
    // 0.0052 and 0.0052 round to 0.01 each, not 0.0104 to 0.01
    EXPECT_EQ(vacationPay(line, d("0.13")), d("0.02"));
}

TEST(LineEntryPay, SalaryStoredFromHoursOrDaysOnlyWithARate) {
    struct Case {
        const char* name;
        LineEarnings line;
        const char* salary;
    };
    LineEarnings vacationOnly = hourly("25.00", "0", "999.00");
    vacationOnly.vacationDays = d("2");
    LineEarnings noRate = hourly("0", "40", "1234.56");
    LineEarnings noHours = hourly("25.00", "0", "1234.56");
    LineEarnings overtime = hourly("20.00", "40", "0");
    overtime.hours.at15 = d("2");
    const Case cases[] = {
        {"days and a rate but no hours store no salary", vacationOnly, "0.00"},
        {"hours without a rate keep the typed salary", noRate, "1234.56"},
        {"a rate without hours or days keeps the typed salary", noHours, "1234.56"},
        {"overtime counts at its factor", overtime, "860.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(salaryToStore(c.line), d(c.salary));
    }
}

TEST(LineEntryPay, PreviewKeepsTypedOverridesAndAddsThePlusAmount) {
    LineEarnings line = hourly("20.00", "80.00", "1.00");
    line.holidayDays = d("1");
    line.method = "B";
    line.percent = d("4.00");
    LinePreview preview = previewLine(line, std::nullopt, std::nullopt);
    EXPECT_EQ(preview.hours, d("80.00"));
    EXPECT_EQ(preview.salary, d("1600.00"));
    EXPECT_EQ(preview.holiday, d("160.00"));
    EXPECT_EQ(preview.vacation, d("64.00") + d("6.40"));
    EXPECT_EQ(preview.plus, preview.vacation + preview.holiday);

    preview = previewLine(line, d("100.00"), d("7.00"));
    EXPECT_EQ(preview.holiday, d("100.00"));
    EXPECT_EQ(preview.vacation, d("7.00"));
    EXPECT_EQ(preview.plus, d("107.00"));

    // The typed holiday pay is what the percent method takes.
    preview = previewLine(line, d("100.00"), std::nullopt);
    EXPECT_EQ(preview.vacation, d("64.00") + d("4.00"));
}

TEST(LineEntryTexts, NameColumnKeepsThePayCodeInCharacters21To23) {
    struct Case {
        const char* name;
        const char* code;
        const char* shown;
    };
    const Case cases[] = {
        {"ANNE B. ROY", "W", "ANNE B. ROY         (W)"},
        {"MARIE-THERESE ABERCROMBIE", "B", "MARIE-THERESE ABERCR(B)"},
        {"", "M", "                    (M)"},
        {"ÉLODIE", "", "ÉLODIE              ( )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listingName(c.name, c.code), c.shown);
    }
}

TEST(LineEntryTexts, BalancesAndTheVacationOwedWarning) {
    EXPECT_EQ(dollars(d("250")), "$250.00");
    EXPECT_EQ(dollars(d("-40")), "$-40.00");
    EXPECT_EQ(dollars(Decimal()), "$0.00");
    EXPECT_EQ(vacationOwedWarning(d("123.4")),
              ":WARNING:  ($123.40) = VACATION OWED\n\n"
              "You have entered VACATION $ greater than actual VACATION OWED.\n"
              "Please verify and/or adjust your entry before proceeding.");
}

TEST(FileDates, WhoMayEnterWhichDate) {
    const Date today = Date::fromYmd(2024, 3, 15);
    struct Case {
        Date date;
        const char* user;
        bool allowed;
    };
    const Case cases[] = {
        {Date::fromYmd(2024, 1, 15), "MARY", true},
        {Date::fromYmd(2024, 1, 14), "MARY", false},
        {Date::fromYmd(2024, 4, 14), "MARY", true},
        {Date::fromYmd(2024, 4, 15), "MARY", false},
        {Date::fromYmd(1980, 1, 1), "SUPERVISOR", true},
        {Date::fromYmd(1979, 12, 31), "SUPERVISOR", false},
        {Date::fromYmd(2024, 4, 15), "SUPERVISOR", false},
        {Date::fromYmd(2024, 4, 14), "SUPERVISOR", true},
        {Date(), "MARY", true},
        {Date(), "SUPERVISOR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.date.toDtos());
        EXPECT_EQ(fileDateAllowed(c.date, today, c.user), c.allowed);
    }
}

TEST(FileDates, AnEmptyBoxTakesTheFocusPayEndingFirst) {
    const Date a = Date::fromYmd(2024, 3, 1);
    EXPECT_EQ(emptyDateBox({Date(), Date(), Date()}), FileDateBox::payEnding);
    EXPECT_EQ(emptyDateBox({Date(), Date(), a}), FileDateBox::deposit);
    EXPECT_EQ(emptyDateBox({Date(), a, a}), FileDateBox::creation);
    EXPECT_EQ(emptyDateBox({a, Date(), Date()}), FileDateBox::payEnding);
    EXPECT_EQ(emptyDateBox({a, a, a}), std::nullopt);
}

TEST(LineBoxes, AValueTooWideForItsFieldIsRefused) {
    struct Case {
        LineBox box;
        const char* value;
        bool fits;
    };
    const Case cases[] = {
        {LineBox::days, "999.9", true},        {LineBox::days, "1000.0", false},
        {LineBox::days, "-99.9", true},        {LineBox::days, "-999.9", false},
        {LineBox::days, "999.94", true},       {LineBox::days, "999.96", false},
        {LineBox::amount, "9999999.99", true}, {LineBox::amount, "10000000.00", false},
        {LineBox::hours, "-999999.99", true},  {LineBox::hours, "-9999999.99", false},
        {LineBox::percent, "999.99", true},    {LineBox::percent, "1000.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fitsLineBox(c.box, d(c.value)), c.fits);
    }
}

TEST(HolidayChooser, TheAnswerCarriesTheDaysAndThePayInElevenCharacters) {
    EXPECT_EQ(holidayChoiceText({2, d("400.00")}), "2    400.00");
    EXPECT_EQ(holidayChoiceText({9, d("1234567.89")}), "91234567.89");
    EXPECT_EQ(holidayChoiceText({0, Decimal()}), "0      0.00");

    struct Case {
        const char* answer;
        int days;
        const char* pay;
    };
    const Case cases[] = {
        {"2    400.00", 2, "400.00"},
        {"91234567.89", 9, "1234567.89"},
        {"1", 1, "0"},
        {"3 not a sum", 3, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto choice = parseHolidayChoice(c.answer);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->days, c.days);
        EXPECT_EQ(choice->pay, d(c.pay));
    }
    EXPECT_FALSE(parseHolidayChoice(""));
    EXPECT_FALSE(parseHolidayChoice("   "));
}

}  // namespace
}  // namespace torq::payroll
