// The standard from and to dates with which selection screens open: the
// current month, the last 30 days, or a Monday-to-Sunday week some weeks
// ahead or back, chosen by a period code.
#pragma once

#include "platform/value/value.h"

namespace torq::shell {

// The date of period code `lnPeriod` on the day `today`:
//   0 first day of the month           1 last day of the month
//   2 today - 29 days                  3 today
//   4 Monday of this week + 21 days    5 Sunday of this week + 21 days
//   6 Monday of this week - 14 days    7 Sunday of this week - 14 days
//   8 Monday of this week - 21 days    9 Sunday of this week - 21 days
//  10 today - 8 days                  11 today - 1 day
// Weeks run from Monday to Sunday (on a Sunday, Monday is six days back).
// A value that is not a number, and the missing argument, count as code 0;
// any other number (negative, 12 and above, a fraction) gives today. An
// empty `today` gives the empty date. No session setting is read or
// changed. Throws ValueError only for a result outside years 1 to 9999.
Date fmt_date(const Value& lnPeriod = Value(), Date today = Date::today());
Date fmt_date(int lnPeriod, Date today = Date::today());

}  // namespace torq::shell
