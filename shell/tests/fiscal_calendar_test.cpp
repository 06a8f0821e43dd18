// The fiscal calendar: period months and labels for year-end months 12, 3
// and 6 and every year code, the way back from a month to its period, and
// what is refused.
#include <gtest/gtest.h>

#include "framework/ui/testing/printers.h"

#include "platform/db/cursor.h"
#include "shell/fiscal_calendar.h"
#include "support/company_fixture.h"

using torq::Date;
using torq::shell::FiscalCalendar;

namespace {

struct PeriodCase {
    int yearEndMonth;
    int fiscalYear;
    const char* code;
    int period;
    int month;
    int year;
    const char* label;
};

const PeriodCase kPeriods[] = {
    {12, 2024, "CY", 1, 1, 2024, "JAN'24"}, {12, 2024, "CY", 12, 12, 2024, "DEC'24"},
    {12, 2024, "LY", 3, 3, 2023, "MAR'23"}, {12, 2024, "FY", 1, 1, 2025, "JAN'25"},
    {3, 2025, "CY", 1, 4, 2024, "APR'24"},  {3, 2025, "CY", 9, 12, 2024, "DEC'24"},
    {3, 2025, "CY", 10, 1, 2025, "JAN'25"}, {3, 2025, "CY", 12, 3, 2025, "MAR'25"},
    {3, 2025, "FY", 1, 4, 2025, "APR'25"},  {6, 2024, "CY", 1, 7, 2023, "JUL'23"},
    {6, 2024, "CY", 6, 12, 2023, "DEC'23"}, {6, 2024, "CY", 7, 1, 2024, "JAN'24"},
    {6, 2024, "CY", 12, 6, 2024, "JUN'24"}, {6, 2024, "LY", 12, 6, 2023, "JUN'23"},
    {6, 2024, "2X", 12, 6, 2022, "JUN'22"}, {6, 2024, "3X", 1, 7, 2020, "JUL'20"},
    {6, 2024, "4X", 12, 6, 2020, "JUN'20"}, {6, 2024, "FY", 12, 6, 2025, "JUN'25"},
    {1, 2000, "CY", 1, 2, 1999, "FEB'99"},  {1, 2000, "CY", 11, 12, 1999, "DEC'99"},
    {1, 2000, "CY", 12, 1, 2000, "JAN'00"},
};

}  // namespace

TEST(FiscalCalendarTest, PeriodsFallInTheirCalendarMonths) {
    for (const PeriodCase& c : kPeriods) {
        SCOPED_TRACE(std::string(c.code) + " period " + std::to_string(c.period) +
                     ", year-end month " + std::to_string(c.yearEndMonth));
        const FiscalCalendar calendar(c.yearEndMonth, c.fiscalYear);
        EXPECT_EQ((FiscalCalendar::Month{c.month, c.year}), calendar.monthOf(c.code, c.period));
        EXPECT_EQ(QString(c.label), calendar.label(c.code, c.period));
    }
}

TEST(FiscalCalendarTest, EveryYearCodeNamesItsYear) {
    const FiscalCalendar calendar(12, 2024);
    const std::pair<const char*, int> codes[] = {{"CY", 2024}, {"LY", 2023}, {"2X", 2022},
                                                 {"3X", 2021}, {"4X", 2020}, {"FY", 2025}};
    for (const auto& [code, year] : codes) EXPECT_EQ(year, calendar.yearOf(code)) << code;
}

TEST(FiscalCalendarTest, PeriodsOutsideOneToTwelveAndUnknownCodesAreRefused) {
    const FiscalCalendar calendar(6, 2024);
    for (int period : {0, 13, -1, 24}) {
        EXPECT_FALSE(calendar.monthOf("CY", period)) << period;
        EXPECT_EQ(QString(), calendar.label("CY", period)) << period;
        EXPECT_TRUE(calendar.firstDay("CY", period).isEmpty()) << period;
    }
    for (const char* code : {"cy", "CY ", "5X", "", "NY"}) {
        EXPECT_FALSE(calendar.monthOf(code, 1)) << code;
        EXPECT_FALSE(calendar.yearOf(code)) << code;
    }
}

TEST(FiscalCalendarTest, EveryPeriodOfEveryYearLeadsBackToItself) {
    for (int yearEnd : {12, 3, 6, 1}) {
        const FiscalCalendar calendar(yearEnd, 2024);
        for (const char* code : {"4X", "3X", "2X", "LY", "CY", "FY"}) {
            for (int period = 1; period <= 12; ++period) {
                const auto month = calendar.monthOf(code, period);
                ASSERT_TRUE(month);
                EXPECT_EQ((FiscalCalendar::Period{code, period}),
                          calendar.periodOf(month->month, month->year))
                    << code << " " << period << " year-end " << yearEnd;
            }
        }
    }
}

TEST(FiscalCalendarTest, MonthsBeyondTheSixCodedYearsHaveNoPeriod) {
    const FiscalCalendar calendar(3, 2025);
    // 4X period 1 is April 2020; FY period 12 is March 2026.
    EXPECT_EQ((FiscalCalendar::Period{"4X", 1}), calendar.periodOf(4, 2020));
    EXPECT_FALSE(calendar.periodOf(3, 2020));
    EXPECT_EQ((FiscalCalendar::Period{"FY", 12}), calendar.periodOf(3, 2026));
    EXPECT_FALSE(calendar.periodOf(4, 2026));
    EXPECT_FALSE(calendar.periodOf(13, 2025));
    EXPECT_FALSE(calendar.periodOf(Date()));
    EXPECT_EQ((FiscalCalendar::Period{"CY", 11}), calendar.periodOf(Date::fromYmd(2025, 2, 28)));
}

TEST(FiscalCalendarTest, PeriodDaysRunFromTheFirstToTheLastOfTheMonth) {
    const FiscalCalendar calendar(3, 2024);
    // CY period 11 is February 2024, a leap year.
    EXPECT_EQ(Date::fromYmd(2024, 2, 1), calendar.firstDay("CY", 11));
    EXPECT_EQ(Date::fromYmd(2024, 2, 29), calendar.lastDay("CY", 11));
    EXPECT_EQ(Date::fromYmd(2023, 2, 28), calendar.lastDay("LY", 11));
    EXPECT_EQ(Date::fromYmd(2023, 12, 31), calendar.lastDay("CY", 9));
}

// The ledger reports' day texts, for every year code: the first day "01",
// the last the month's real last day (February's 29th in a leap year).
TEST(FiscalCalendarTest, PeriodDayTextsNameTheMonthsFirstAndLastDay) {
    const FiscalCalendar calendar(12, 2024);
    struct Case {
        const char* code;
        int period;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"CY", 3, "01MAR'24", "31MAR'24"},  {"CY", 2, "01FEB'24", "29FEB'24"},
        {"CY", 4, "01APR'24", "30APR'24"},  {"LY", 1, "01JAN'23", "31JAN'23"},
        {"LY", 2, "01FEB'23", "28FEB'23"},  {"2X", 11, "01NOV'22", "30NOV'22"},
        {"3X", 12, "01DEC'21", "31DEC'21"}, {"4X", 2, "01FEB'20", "29FEB'20"},
        {"FY", 6, "01JUN'25", "30JUN'25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QString(c.first), calendar.firstDayText(c.code, c.period)) << c.code << c.period;
        EXPECT_EQ(QString(c.last), calendar.lastDayText(c.code, c.period)) << c.code << c.period;
    }
    // A year ending in March: period 1 of the current year is April 2023.
    const FiscalCalendar march(3, 2024);
    EXPECT_EQ(QString("30APR'23"), march.lastDayText("CY", 1));
    EXPECT_EQ(QString("29FEB'24"), march.lastDayText("CY", 11));
    for (int period : {0, 13}) EXPECT_EQ(QString(), calendar.lastDayText("CY", period)) << period;
    EXPECT_EQ(QString(), calendar.firstDayText("5X", 1));
}

TEST(FiscalCalendarTest, AYearEndMonthOutsideTheYearIsRefused) {
    for (int month : {0, 13, -3}) EXPECT_THROW(FiscalCalendar(month, 2024), std::invalid_argument);
    EXPECT_THROW(FiscalCalendar(12, 5), std::invalid_argument);
    EXPECT_THROW(FiscalCalendar(12, 9999), std::invalid_argument);
}

class FiscalCalendarOfCompanyTest : public torq::shell::testing::CompanyTest {};

TEST_F(FiscalCalendarOfCompanyTest, TheCompanyCalendarComesFromTheFirstSettingsRow) {
    EXPECT_FALSE(FiscalCalendar::ofCompany(session()));
    add("de001", {{"de1g6", torq::Value::numeric(torq::Decimal::fromInt(3))},
                  {"de1g7", torq::Value::numeric(torq::Decimal::fromInt(2025))}});
    add("de001", {{"de1g6", torq::Value::numeric(torq::Decimal::fromInt(6))},
                  {"de1g7", torq::Value::numeric(torq::Decimal::fromInt(2030))}});
    const auto calendar = FiscalCalendar::ofCompany(session());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(QString("JAN'25"), calendar->label("CY", 10));
}

TEST_F(FiscalCalendarOfCompanyTest, ASettingsRowWithoutAYearEndMonthGivesNoCalendar) {
    add("de001", {{"de1g7", torq::Value::numeric(torq::Decimal::fromInt(2025))}});
    EXPECT_FALSE(FiscalCalendar::ofCompany(session()));
}
