// The appointment screen's month calendar and its list of a day's
// appointments, without a display.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/appointment_book.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// --- the calendar --------------------------------------------------------

// A leap year of the Gregorian calendar.
bool calendarLeapYear(int year);
// The weekday of the first of the month, 1 (Sunday) to 7 (Saturday).
int calendarFirstWeekday(int month, int year);
// The days of the month.
int calendarMonthLength(int month, int year);

// One month as the calendar draws it: six week rows of seven cells (Sunday
// first), each " 1 " ... "31 " or three blanks.
struct CalendarMonth {
    std::string monthName;  // "MARCH"
    std::string year;       // "2025"
    std::array<std::string, 42> cells;
};
CalendarMonth calc_calendar(int month, int year);

// The month buttons: a month back or on, across the turn of the year.
void calendarPreviousMonth(int& month, int& year);
void calendarNextMonth(int& month, int& year);

// The date of a day cell's caption in the month shown; the empty date for a
// blank cell.
Date calendarCellDate(std::string_view caption, int month, int year);

// --- the appointment list --------------------------------------------------

enum class ListMode { Day, Open, Closed };

// One line of the list; `time` only on an appointment's first line, `row`
// 0 on the separator.
struct ScheduleLine {
    std::string time;
    std::string text;
    long long row = 0;
    friend bool operator==(const ScheduleLine&, const ScheduleLine&) = default;
};

struct ScheduleListContext {
    std::string company;
    std::string userLocation;  // gclotno
    std::string stockPrefix;   // gcvehicleinventory: the other company's customers
    DateFormat dateFormat = DateFormat::American;
};

// The day's appointments by start time, all bays, in mode "DAY", "ALL",
// "OPEN" or "CLOSED": each offered bay's appointments (in use, of a fitting
// location) with their first line, vehicle line, comments, delivery line
// and a separator.
std::vector<ScheduleLine> get_schedule_list(db::Session& session, const ScheduleListContext& ctx,
                                            const std::vector<Bay>& bays, Date day,
                                            std::string_view mode);
// The mode word of a list mode.
const char* listModeWord(ListMode mode);

// The double-click question for an appointment that is open (`closed`
// false) or closed.
std::string toggleQuestion(bool closed);
// Marks the appointment of `row` closed or open under its row lock; false
// when the row is no longer a live appointment.
bool setAppointmentClosed(db::Session& session, long long row, bool closed);

}  // namespace torq::service
