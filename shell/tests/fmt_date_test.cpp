// Standard date ranges: every code on chosen days, the weeks around a year
// end, leap Februaries and the arguments that are not codes.
#include "shell/fmt_date.h"

#include <gtest/gtest.h>

namespace torq::shell {
namespace {

Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

TEST(FmtDate, EveryCodeGivesItsDateOnASundayAndOnAWeekThatCrossesTheYear) {
    struct Case {
        Date today;
        Date expected[12];  // codes 0 to 11
    } cases[] = {
        // Sunday: its week began six days back, on New Year's Day.
        {ymd(2024, 1, 7),
         {ymd(2024, 1, 1), ymd(2024, 1, 31), ymd(2023, 12, 9), ymd(2024, 1, 7), ymd(2024, 1, 22),
          ymd(2024, 1, 28), ymd(2023, 12, 18), ymd(2023, 12, 24), ymd(2023, 12, 11),
          ymd(2023, 12, 17), ymd(2023, 12, 30), ymd(2024, 1, 6)}},
        // Wednesday 31 December: the week runs from 29 December to 4 January.
        {ymd(2025, 12, 31),
         {ymd(2025, 12, 1), ymd(2025, 12, 31), ymd(2025, 12, 2), ymd(2025, 12, 31),
          ymd(2026, 1, 19), ymd(2026, 1, 25), ymd(2025, 12, 15), ymd(2025, 12, 21),
          ymd(2025, 12, 8), ymd(2025, 12, 14), ymd(2025, 12, 23), ymd(2025, 12, 30)}},
    };
    for (const Case& c : cases) {
        for (int code = 0; code < 12; ++code)
            EXPECT_EQ(c.expected[code], fmt_date(code, c.today)) << c.today << " code " << code;
    }
}

TEST(FmtDate, MonthEndsAndWeekEdgesFollowTheCalendar) {
    struct Case {
        Date today;
        int code;
        Date expected;
    } cases[] = {
        {ymd(2024, 2, 15), 1, ymd(2024, 2, 29)},  // leap year
        {ymd(2000, 2, 10), 1, ymd(2000, 2, 29)},  // divisible by 400
        {ymd(2100, 2, 10), 1, ymd(2100, 2, 28)},  // a century that is no leap year
        {ymd(2023, 2, 15), 1, ymd(2023, 2, 28)}, {ymd(2024, 12, 31), 1, ymd(2024, 12, 31)},
        {ymd(2024, 1, 8), 4, ymd(2024, 1, 29)},  // a Monday: today + 21
        {ymd(2024, 1, 8), 5, ymd(2024, 2, 4)},   // and today + 27
        {ymd(2024, 1, 13), 5, ymd(2024, 2, 4)},  // the Saturday of that week
        {ymd(2024, 3, 1), 10, ymd(2024, 2, 22)}, {ymd(2024, 3, 1), 11, ymd(2024, 2, 29)},
        {ymd(2024, 3, 1), 2, ymd(2024, 2, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, fmt_date(c.code, c.today)) << c.today << " code " << c.code;
}

TEST(FmtDate, TheDayBeforeTheFirstOfJanuaryIsTheLastDayOfTheYearBefore) {
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(ymd(2023, 12, 31), fmt_date(0, ymd(2024, 1, day)).addDays(-1)) << day;
}

TEST(FmtDate, ArgumentsThatAreNotNumbersCountAsZeroAndOtherNumbersGiveToday) {
    const Date today = ymd(2024, 5, 17);
    const Date first = ymd(2024, 5, 1);
    struct Case {
        Value argument;
        Date expected;
    } cases[] = {
        {Value::character("4"), first},
        {Value::logical(true), first},
        {Value::date(today), first},
        {Value(), first},
        {Value::numeric(Decimal::fromInt(12)), today},
        {Value::numeric(Decimal::fromInt(-1)), today},
        {Value::numeric(Decimal::parse("2.5")), today},
        {Value::numeric(Decimal::parse("11.00")), ymd(2024, 5, 16)},
        {Value::integer(4), ymd(2024, 6, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, fmt_date(c.argument, today)) << c.argument;
}

}  // namespace
}  // namespace torq::shell
