// Dates and numbers in the session's formats, for text boxes and grid cells.
#include "framework/ui/display_format.h"

#include <QWidget>

#include "framework/application.h"
#include "framework/environment.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

// Shows and reads dates and numbers by one set of preferences, gathered from a data session and
// the application's number settings. Dates go through the date entry functions, with the preferred
// mark put in on the way out and turned into "/" on the way in. Numbers are laid out by a Picture
// with "." and "," and localised afterwards; reading undoes that before the picture parses the
// text.
DisplaySettings displaySettings(const db::SessionSettings* session, const FormatSettings* format) {
    DisplaySettings s;
    if (session) {
        s.dateFormat = session->dateFormat;
        s.century = session->century;
    }
    if (format) {
        s.mark = format->mark;
        s.point = format->point;
        s.separator = format->separator;
        s.currencySymbol = format->currencySymbol;
        s.currencyLeft = format->currencyLeft;
    }
    return s;
}

DisplaySettings displaySettingsOf(QWidget* control) {
    // Climbs from the control itself through its parents and stops at the nearest form. A control
    // outside any form gets the defaults.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) {
            const db::Session* session = form->session();
            const capplication* app = form->context().app;
            return displaySettings(session ? &session->settings() : nullptr,
                                   app ? &app->formatSettings() : nullptr);
        }
    return {};
}

QString formatDate(Date date, const DisplaySettings& settings) {
    QString text = dateEntryText(date, settings.dateFormat, settings.century);
    if (settings.mark.isEmpty()) return text;
    // The text holds just digits and separators here, so each non-digit is a separator:
    // "28.02.2025" with the mark "-" becomes "28-02-2025". Only the mark's first character counts.
    for (QChar& c : text)
        if (!c.isDigit()) c = settings.mark[0];
    return text;
}

DateEntry readDate(const QString& text, const DisplaySettings& settings) {
    QString typed = text;
    // readDateEntry knows only "/", "." and "-", so another mark has to be translated:
    // "02:28:2025" is read as "02/28/2025".
    if (!settings.mark.isEmpty() && settings.mark[0] != ' ')
        typed.replace(settings.mark[0], QLatin1Char('/'));
    return readDateEntry(typed, settings.dateFormat);
}

namespace {

// The picture's "." and "," become the settings' point and separator.
QString localise(const QString& text, const DisplaySettings& settings) {
    QString out = text;
    // One pass swaps each character once. Two replacements in a row would mix up the signs when
    // point and separator trade places, as in "1,234.50" to "1.234,50".
    for (QChar& c : out) {
        if (c == '.')
            c = settings.point;
        else if (c == ',')
            c = settings.separator;
    }
    return out;
}

}  // namespace

QString formatNumber(const Decimal& value, const Picture& picture, int decimals,
                     const DisplaySettings& settings) {
    QString text = picture.displayNumber(value, decimals).trimmed();
    if (!picture.has('$')) return localise(text, settings);
    // The picture puts "$" just before the number; the symbol goes on its side.
    const int at = text.indexOf('$');
    if (at >= 0) text.remove(at, 1);
    // Localised before the symbol is added, so a "." within a symbol such as "Fr." stays as it is.
    // With the symbol on the right, "$1,234.50" goes through "1,234.50" and "1.234,50" to
    // "1.234,50 €".
    text = localise(text.trimmed(), settings);
    return settings.currencyLeft ? settings.currencySymbol + text
                                 : text + QLatin1Char(' ') + settings.currencySymbol;
}

QString editNumber(const Decimal& value, int decimals, const DisplaySettings& settings) {
    QString text = QString::fromStdString(value.toString(decimals));
    return text.replace(QLatin1Char('.'), settings.point);
}

QString plainNumberText(const QString& text, const DisplaySettings& settings) {
    QString plain = text;
    // The symbol goes first, while its text is still whole; the loop below would alter a "." or
    // "," within it. "1.234,50 €" thus comes out as "1234.50".
    if (!settings.currencySymbol.isEmpty()) plain.remove(settings.currencySymbol);
    plain.remove(QLatin1Char('$'));
    QString out;
    for (QChar c : plain) {
        if (c == settings.point)
            out += QLatin1Char('.');
        else if (c == settings.separator)
            continue;
        else
            out += c;
    }
    return out.trimmed();
}

std::optional<Decimal> readNumber(const QString& text, const Picture& picture,
                                  const DisplaySettings& settings) {
    return picture.parseNumber(plainNumberText(text, settings));
}

QString displayValue(const Value& value, const Picture& picture, int decimals,
                     const DisplaySettings& settings) {
    switch (value.type()) {
        case Type::Numeric:
        case Type::Integer:
            // An integer shows no decimals, whatever number the caller passes.
            return formatNumber(value.asDecimal(), picture,
                                value.type() == Type::Integer ? 0 : decimals, settings);
        case Type::Date:
            return formatDate(value.asDate(), settings);
        default:
            // Of the settings, the remaining types are given the century alone; mark, point and
            // symbol do not reach them.
            return valueText(value, picture, decimals, settings.century);
    }
}

}  // namespace torq::framework::ui
