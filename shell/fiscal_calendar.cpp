// Period arithmetic of the fiscal calendar.
#include "shell/fiscal_calendar.h"

#include <array>
#include <stdexcept>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::shell {

namespace {

struct Code {
    std::string_view code;
    int offset;
};
// Oldest first, so that a month is found in the year it belongs to.
constexpr std::array<Code, 6> kCodes = {Code{"4X", -4}, Code{"3X", -3}, Code{"2X", -2},
                                        Code{"LY", -1}, Code{"CY", 0},  Code{"FY", 1}};

constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

}  // namespace

FiscalCalendar::FiscalCalendar(int yearEndMonth, int fiscalYear)
    : yearEndMonth_(yearEndMonth), fiscalYear_(fiscalYear) {
    if (yearEndMonth < 1 || yearEndMonth > 12)
        throw std::invalid_argument("fiscal year-end month outside 1..12");
    // Period 1 of 4X may lie a year before 4X itself, and FY one after.
    if (fiscalYear < 6 || fiscalYear > 9998)
        throw std::invalid_argument("fiscal year outside the calendar");
}

std::optional<FiscalCalendar> FiscalCalendar::ofCompany(db::Session& session) {
    db::Cursor& de001 = session.use("de001", "calendar_de001");
    de001.goTop();
    const long long month = de001.integer("de1g6");
    const long long year = de001.integer("de1g7");
    session.close("calendar_de001");
    if (month < 1 || month > 12 || year < 6 || year > 9998) return std::nullopt;
    return FiscalCalendar(int(month), int(year));
}

std::optional<int> FiscalCalendar::yearOffset(std::string_view code) {
    for (const Code& c : kCodes)
        if (c.code == code) return c.offset;
    return std::nullopt;
}

std::optional<int> FiscalCalendar::yearOf(std::string_view code) const {
    const auto offset = yearOffset(code);
    if (!offset) return std::nullopt;
    return fiscalYear_ + *offset;
}

std::optional<FiscalCalendar::Month> FiscalCalendar::monthOf(std::string_view code,
                                                             int period) const {
    const auto year = yearOf(code);
    if (!year || period < 1 || period > 12) return std::nullopt;
    Month m{yearEndMonth_ - 12 + period, *year};
    if (m.month < 1) {
        m.month += 12;
        m.year -= 1;
    }
    return m;
}

QString FiscalCalendar::label(std::string_view code, int period) const {
    const auto m = monthOf(code, period);
    return m ? monthLabel(m->month, m->year) : QString();
}

Date FiscalCalendar::firstDay(std::string_view code, int period) const {
    const auto m = monthOf(code, period);
    return m ? Date::fromYmd(m->year, m->month, 1) : Date();
}

Date FiscalCalendar::lastDay(std::string_view code, int period) const {
    const auto m = monthOf(code, period);
    return m ? Date::fromYmd(m->year, m->month, 1).addMonths(1).addDays(-1) : Date();
}

QString FiscalCalendar::firstDayText(std::string_view code, int period) const {
    const Date day = firstDay(code, period);
    return day.isEmpty() ? QString() : "01" + monthLabel(day.month(), day.year());
}

QString FiscalCalendar::lastDayText(std::string_view code, int period) const {
    const Date day = lastDay(code, period);
    return day.isEmpty() ? QString()
                         : QString::number(day.day()).rightJustified(2, '0') +
                               monthLabel(day.month(), day.year());
}

std::optional<FiscalCalendar::Period> FiscalCalendar::periodOf(int month, int year) const {
    if (month < 1 || month > 12) return std::nullopt;
    for (const Code& c : kCodes) {
        // Months counted from period 1 of the coded year.
        const auto first = monthOf(c.code, 1);
        const int distance = (year - first->year) * 12 + (month - first->month);
        if (distance >= 0 && distance < 12)
            return Period{QString::fromLatin1(c.code.data(), int(c.code.size())), distance + 1};
    }
    return std::nullopt;
}

std::optional<FiscalCalendar::Period> FiscalCalendar::periodOf(Date date) const {
    if (date.isEmpty()) return std::nullopt;
    return periodOf(date.month(), date.year());
}

QString FiscalCalendar::monthLabel(int month, int year) {
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(kMonths + 3 * (month - 1), 3) + "'" +
           QString::number(((year % 100) + 100) % 100).rightJustified(2, '0');
}

}  // namespace torq::shell
