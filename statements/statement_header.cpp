// The Header row of a manufacturer statement.
#include "statements/statement_header.h"

#include <stdexcept>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"

namespace torq::statements {

namespace {

const char* yearCode(int year) {
    return year == 1 ? "LY" : "CY";
}

std::optional<shell::FiscalCalendar> calendarOf(int yearEndMonth, int fiscalYear) {
    try {
        return shell::FiscalCalendar(yearEndMonth, fiscalYear);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string padded(const std::string& text, size_t width) {
    return utf8::padRight(text, width);
}

// The parts that are not empty, `separator` between them: a company without
// a city prints "ON", not ", ON".
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

std::string statementFirstDay(int yearEndMonth, int fiscalYear, int period, int year) {
    const auto calendar = calendarOf(yearEndMonth, fiscalYear);
    if (!calendar || (year != 0 && year != 1)) return {};
    return calendar->firstDayText(yearCode(year), period).toStdString();
}

std::string statementLastDay(int yearEndMonth, int fiscalYear, int period, int year) {
    const auto calendar = calendarOf(yearEndMonth, fiscalYear);
    if (!calendar || (year != 0 && year != 1)) return {};
    const auto month = calendar->monthOf(yearCode(year), period);
    if (!month) return {};
    // The maker's pages end February on the 28th, leap years included.
    const int m = calendar->firstDay(yearCode(year), period).month();
    const char* day = m == 2 ? "28" : (m == 4 || m == 6 || m == 9 || m == 11) ? "30" : "31";
    return day + calendar->label(yearCode(year), period).toStdString();
}

StatementHeader statementHeader(db::Session& session, const std::string& program, int period,
                                int year) {
    StatementHeader h;
    h.pg1 = padded("1", 3);
    h.pg2 = padded("2", 3);
    h.pg3 = padded("3", 3);
    h.pg4 = padded("4", 3);
    db::Cursor& de001 = session.use("de001", "statement_de001");
    de001.goTop();
    const auto trim = [&](const char* field) { return utf8::trimmed(de001.text(field)); };
    const bool streetLines = program == "progs/fs010" || program == "progs/fs012";
    h.rpt100 = padded(de001.text("de101"), 60);
    h.rpt101 = padded(streetLines ? joined({trim("de102"), trim("de103")}, " ") : trim("de104"), 60);
    h.rpt102 = padded(streetLines ? joined({trim("de104"), trim("de105")}, ", ") : trim("de105"), 60);
    h.rpt103 = padded(de001.text("de1b6"), 60);
    const int yearEnd = int(de001.integer("de1g6")), fiscalYear = int(de001.integer("de1g7"));
    session.close("statement_de001");
    h.yearEndMonth = yearEnd >= 1 && yearEnd <= 12 ? yearEnd : 12;
    h.rpt104 = padded(statementFirstDay(yearEnd, fiscalYear, period, year), 8);
    h.rpt105 = padded(statementLastDay(yearEnd, fiscalYear, period, year), 8);
    return h;
}

}  // namespace torq::statements
