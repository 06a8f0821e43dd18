// Dates as a user types them into a date box: in the order of the session's
// date format, with any of the separators "/", "." and "-" or as digits
// only, with two- or four-digit years. A text that is no date comes back
// with the reason in words, for the box to show. Pure text work, no widgets.
#pragma once

#include <QString>
#include <optional>

#include "platform/value/value.h"

namespace torq::framework::ui {

// What a typed date text comes to: the date (the empty date for a blank
// text), or no date and the reason why not.
struct DateEntry {
    std::optional<Date> date;
    QString reason;
};

// Reads `text` in the day, month and year order of `format`. Digits only
// are read as two digits each for day and month and two or four for the
// year ("02282025", "022825"; "20250228" in year-first order). A two-digit
// year below 50 is 20xx, else 19xx.
DateEntry readDateEntry(const QString& text, DateFormat format);

// The date as a box shows it under `format`: "02/28/2025" (American),
// "28.02.2025" (German), "2025/02/28" (Japan) …; two-digit years without
// `century`; blank for the empty date.
QString dateEntryText(Date date, DateFormat format, bool century);

// How a date is to be typed under `format`, for messages: "MM/DD/YYYY".
QString dateEntryPattern(DateFormat format);

}  // namespace torq::framework::ui
