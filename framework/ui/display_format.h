// How dates and numbers look in text boxes and grid cells: in the date
// format, separator and century of the form's data session, and with the
// decimal point, thousands separator and currency symbol of the session's
// number settings. Text boxes and grid cells both read them from here.
#pragma once

#include <QString>
#include <optional>

#include "framework/ui/date_entry.h"
#include "framework/ui/input_mask.h"
#include "platform/value/value.h"

class QWidget;

namespace torq::db {
struct SessionSettings;
}
namespace torq::framework {
struct FormatSettings;
}

namespace torq::framework::ui {

// The preferences one control shows its values with. The defaults are the
// settings a new session starts with: American dates without century, "."
// and ",", "$" on the left.
struct DisplaySettings {
    DateFormat dateFormat = DateFormat::American;
    bool century = false;
    QString mark;  // the date separator; empty: the date format's own
    QChar point = QLatin1Char('.');
    QChar separator = QLatin1Char(',');
    QString currencySymbol = QStringLiteral("$");
    bool currencyLeft = true;
};

// The settings from a session's and the number settings; either may be null
// (its part keeps the defaults).
DisplaySettings displaySettings(const db::SessionSettings* session, const FormatSettings* format);
// The settings of the form `control` is on: its data session's dates (when
// it has one) and its application's number settings.
DisplaySettings displaySettingsOf(QWidget* control);

// A date as shown: "10-02-24" under British with "-" as the mark; blank for
// the empty date.
QString formatDate(Date date, const DisplaySettings& settings);
// Reads a date typed in the order of the settings' format; the mark is
// taken as a separator too.
DateEntry readDate(const QString& text, const DisplaySettings& settings);

// A number as shown when it is not being edited: by the picture (or with
// `decimals` without a mask), with the settings' point and separator; a
// picture with "$" carries the currency symbol on its side ("1.234,50 €").
QString formatNumber(const Decimal& value, const Picture& picture, int decimals,
                     const DisplaySettings& settings);
// A number as it is edited: no separators, the settings' point.
QString editNumber(const Decimal& value, int decimals, const DisplaySettings& settings);
// The typed or shown text with the currency symbol and thousands separators
// taken out and the point made ".", as the picture reads numbers.
QString plainNumberText(const QString& text, const DisplaySettings& settings);
std::optional<Decimal> readNumber(const QString& text, const Picture& picture,
                                  const DisplaySettings& settings);

// Any value as a control shows it when it is not being edited.
QString displayValue(const Value& value, const Picture& picture, int decimals,
                     const DisplaySettings& settings);

}  // namespace torq::framework::ui
