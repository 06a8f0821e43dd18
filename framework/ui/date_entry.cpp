// Reading and showing the dates of date boxes.
#include "framework/ui/date_entry.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace torq::framework::ui {

namespace {

// Turns typed text into a date and a date into text, both from two facts about a format: its field
// order and its separator. Formats not listed in a switch fall to month-day-year or to "/", and
// showing, reading and the pattern in messages share these choices. Reading cuts the text into
// three numbers, places them by the order, widens a short year and lets Date::tryYmd decide
// whether the day exists. A failed reading carries a sentence for the user in place of the date.
enum class Order { Mdy, Dmy, Ymd };

Order orderOf(DateFormat format) {
    switch (format) {
        case DateFormat::British:
        case DateFormat::French:
        case DateFormat::German:
        case DateFormat::Italian:
        case DateFormat::Dmy:
            return Order::Dmy;
        case DateFormat::Ansi:
        case DateFormat::Japan:
        case DateFormat::Ymd:
            return Order::Ymd;
        default:
            return Order::Mdy;
    }
}

// Used for showing and for the pattern only; reading takes any of the three separators under every
// format. Order and separator are chosen apart: Usa has "-" but keeps month first, as in
// 02-28-2025.
QChar separatorOf(DateFormat format) {
    switch (format) {
        case DateFormat::Ansi:
        case DateFormat::German:
            return '.';
        case DateFormat::Italian:
        case DateFormat::Usa:
            return '-';
        default:
            return '/';
    }
}

const std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// Tries the days from 31 downwards, so leap years follow Date's own rules: February 2024 fails at
// 31 and 30 and gives 29. Day 28 needs no test. The month and year must already be in range.
int daysIn(int year, int month) {
    for (int day = 31; day > 28; --day)
        if (!Date::tryYmd(year, month, day).isEmpty()) return day;
    return 28;
}

}  // namespace

QString dateEntryPattern(DateFormat format) {
    const QString sep(separatorOf(format));
    switch (orderOf(format)) {
        case Order::Dmy:
            return "DD" + sep + "MM" + sep + "YYYY";
        case Order::Ymd:
            return "YYYY" + sep + "MM" + sep + "DD";
        default:
            return "MM" + sep + "DD" + sep + "YYYY";
    }
}

QString dateEntryText(Date date, DateFormat format, bool century) {
    if (date.isEmpty()) return QString();
    const QString day = QString("%1").arg(date.day(), 2, 10, QChar('0'));
    const QString month = QString("%1").arg(date.month(), 2, 10, QChar('0'));
    const QString year = QString("%1").arg(century ? date.year() : date.year() % 100,
                                           century ? 4 : 2, 10, QChar('0'));
    const QString sep(separatorOf(format));
    switch (orderOf(format)) {
        case Order::Dmy:
            return day + sep + month + sep + year;
        case Order::Ymd:
            return year + sep + month + sep + day;
        default:
            return month + sep + day + sep + year;
    }
}

DateEntry readDateEntry(const QString& text, DateFormat format) {
    const Order order = orderOf(format);
    const QString typed = text.trimmed();
    // A box holding just separators and spaces, such as "  /  /  ", counts as blank and gives the
    // empty date, not an error.
    QString empty = typed;
    empty.remove(QRegularExpression(QStringLiteral("[/.\\- ]")));
    if (empty.isEmpty()) return {Date(), {}};
    const DateEntry notADate{std::nullopt, QStringLiteral("\"%1\" is not a date: type it as %2.")
                                               .arg(typed, dateEntryPattern(format))};

    QStringList parts;
    const bool digitsOnly = !typed.contains(QRegularExpression(QStringLiteral("\\D")));
    if (digitsOnly) {
        if (typed.size() != 6 && typed.size() != 8) return notADate;
        // Day and month take four digits and the year gets the rest: 8 - 4 = 4 or 6 - 4 = 2.
        const int yearDigits = typed.size() - 4;
        if (order == Order::Ymd)
            parts = {typed.left(yearDigits), typed.mid(yearDigits, 2), typed.right(2)};
        else
            parts = {typed.left(2), typed.mid(2, 2), typed.right(yearDigits)};
    } else {
        // Spaces around a separator are swallowed, but a space alone does not separate. Empty
        // parts are kept, so "02//2025" still has three parts and is refused in the number loop.
        parts = typed.split(QRegularExpression(QStringLiteral("\\s*[/.\\-]\\s*")));
    }
    if (parts.size() != 3) return notADate;
    std::array<int, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[size_t(i)] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty()) return notADate;
    }
    const int yearAt = order == Order::Ymd ? 0 : 2;
    const int monthAt = order == Order::Dmy ? 1 : (order == Order::Ymd ? 1 : 0);
    const int dayAt = order == Order::Dmy ? 0 : (order == Order::Ymd ? 2 : 1);
    int year = numbers[size_t(yearAt)];
    const int month = numbers[size_t(monthAt)];
    const int day = numbers[size_t(dayAt)];
    // The typed length decides, not the number: "49" becomes 2049 and "50" becomes 1950, while
    // "0049" stays year 49.
    if (parts[yearAt].size() <= 2) year += year < 50 ? 2000 : 1900;
    // Must come before the month name is looked up below, as month - 1 is the index into the table
    // of twelve.
    if (month < 1 || month > 12)
        return {
            std::nullopt,
            QStringLiteral("\"%1\" is not a date: there is no month %2.").arg(typed).arg(month)};
    const Date date = Date::tryYmd(year, month, day);
    if (date.isEmpty()) {
        // With the month in range, these cases would make the sentence about the month's length
        // misleading. What is left is a day too high: "02/30/2025" gives "February 2025 has 28
        // days."
        if (day < 1 || year < 1 || year > 9999) return notADate;
        return {std::nullopt, QStringLiteral("\"%1\" is not a date: %2 %3 has %4 days.")
                                  .arg(typed, QString::fromLatin1(kMonthNames[size_t(month - 1)]))
                                  .arg(year)
                                  .arg(daysIn(year, month))};
    }
    return {date, {}};
}

}  // namespace torq::framework::ui
