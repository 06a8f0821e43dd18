// Standard date ranges by period code.
#include "shell/fmt_date.h"

namespace torq::shell {

namespace {

// Monday and Sunday of the week holding `day`; dayOfWeek() counts Sunday as
// 1, so Monday is weekday 1 and Sunday weekday 7 once it is shifted.
int mondayWeekday(Date day) {
    return (day.dayOfWeek() + 5) % 7 + 1;
}

Date monday(Date day) {
    return day.addDays(-(mondayWeekday(day) - 1));
}

Date sunday(Date day) {
    return day.addDays(7 - mondayWeekday(day));
}

Date firstOfMonth(Date day) {
    return Date::fromYmd(day.year(), day.month(), 1);
}

}  // namespace

Date fmt_date(int lnPeriod, Date today) {
    if (today.isEmpty()) return today;
    switch (lnPeriod) {
        case 0:
            return firstOfMonth(today);
        case 1:
            return firstOfMonth(today).addMonths(1).addDays(-1);
        case 2:
            return today.addDays(-29);
        case 3:
            return today;
        case 4:
            return monday(today).addDays(21);
        case 5:
            return sunday(today).addDays(21);
        case 6:
            return monday(today).addDays(-14);
        case 7:
            return sunday(today).addDays(-14);
        case 8:
            return monday(today).addDays(-21);
        case 9:
            return sunday(today).addDays(-21);
        case 10:
            return today.addDays(-8);
        case 11:
            return today.addDays(-1);
        default:
            return today;
    }
}

Date fmt_date(const Value& lnPeriod, Date today) {
    if (!lnPeriod.isNumber()) return fmt_date(0, today);
    const Decimal code = lnPeriod.asDecimal();
    // A fraction or a number beyond the table is "any other number".
    if (code != code.truncated() || code < Decimal::fromInt(0) || code > Decimal::fromInt(11))
        return today;
    return fmt_date(static_cast<int>(code.scaled(0)), today);
}

}  // namespace torq::shell
