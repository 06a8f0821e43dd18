// Masks and format codes of text boxes.
#include "framework/ui/input_mask.h"

#include <QRegularExpression>

#include "platform/value/convert.h"

namespace torq::framework::ui {

namespace {

// Interprets a text box's format codes and mask for typing, display and storage. The constructor
// splits the two into codes and a template, and every other Picture method works from that pair.
// accept, nextInput and previousInput serve the keyboard one position at a time, display and store
// convert whole texts in opposite directions, and the number methods take their digit limits from
// the same template. The last two functions treat the access-key mark in captions.
bool isDigitPosition(QChar m) {
    return m == '9' || m == '#';
}
bool isInputPosition(QChar m) {
    return QStringLiteral("9#ANX!YL").contains(m);
}

}  // namespace

// A mask may carry codes of its own, which are added to those of the format: format "K" with mask
// "@R 999-99" gives codes "KR" and template "999-99". Without a blank, as in "@!", all of it is
// codes and the template is empty.
Picture::Picture(const QString& format, const QString& mask) : codes_(format) {
    if (mask.startsWith('@')) {
        const int blank = mask.indexOf(' ');
        codes_ += blank < 0 ? mask.mid(1) : mask.mid(1, blank - 1);
        mask_ = blank < 0 ? QString() : mask.mid(blank + 1);
    } else {
        mask_ = mask;
    }
}

// A template of X alone restricts nothing and counts as having no positions; a single literal is
// enough for true, as in "X-X".
bool Picture::hasPositions() const {
    for (QChar m : mask_) {
        if (m != 'X') return true;
    }
    return false;
}

int Picture::inputLength() const {
    return int(mask_.size());
}

bool Picture::isLiteral(int pos) const {
    return pos >= 0 && pos < mask_.size() && !isInputPosition(mask_[pos]);
}

std::optional<QChar> Picture::accept(int pos, QChar ch) const {
    const bool upper = upperCase();
    auto out = [upper](QChar c) { return upper ? c.toUpper() : c; };
    // Without a template, or past its end, any character passes, so the length must be limited
    // elsewhere.
    if (mask_.isEmpty() || pos >= mask_.size()) return out(ch);
    const QChar m = mask_[pos];
    switch (m.unicode()) {
        case '9':
            if (ch.isDigit()) return ch;
            return std::nullopt;
        case '#':
            if (ch.isDigit() || ch == ' ' || ch == '+' || ch == '-') return ch;
            return std::nullopt;
        case 'A':
            if (ch.isLetter()) return out(ch);
            return std::nullopt;
        case 'N':
            if (ch.isLetterOrNumber()) return out(ch);
            return std::nullopt;
        case 'X':
            return out(ch);
        case '!':
            return ch.toUpper();
        case 'Y':
            if (QStringLiteral("YN").contains(ch.toUpper())) return ch.toUpper();
            return std::nullopt;
        case 'L':
            if (QStringLiteral("TFYN").contains(ch.toUpper())) return ch.toUpper();
            return std::nullopt;
        default:
            // At a literal position only the literal itself is accepted.
            if (ch == m) return ch;
            return std::nullopt;
    }
}

// In "(999) 999", position 4 leads over the bracket and the blank to 6. With no input position
// left the result is the template's length.
int Picture::nextInput(int pos) const {
    while (pos < mask_.size() && isLiteral(pos)) ++pos;
    return std::min<int>(pos, int(mask_.size()));
}

// Looks strictly before pos: in "(999) 999", 6 leads to 3, and 1 leads to -1, as only the bracket
// precedes it.
int Picture::previousInput(int pos) const {
    --pos;
    while (pos >= 0 && isLiteral(pos)) --pos;
    return pos;
}

QString Picture::display(const QString& value) const {
    if (mask_.isEmpty()) return value;
    QString shown;
    int next = 0;
    const bool removed = has('R');
    for (int pos = 0; pos < mask_.size(); ++pos) {
        // Under code R the value holds no literals, so it is read by its own counter: "555123"
        // under "(999) 999" shows "(555) 123". Otherwise value and template run in step, and the
        // template's literals replace the value's characters there.
        const int from = removed ? next : pos;
        if (isLiteral(pos)) {
            shown += mask_[pos];
            continue;
        }
        // A value that is too short is filled with blanks, keeping later literals in place.
        shown += from < value.size() ? value[from] : QChar(' ');
        ++next;
    }
    return shown;
}

QString Picture::store(const QString& shown) const {
    QString value = shown;
    if (has('R') && !mask_.isEmpty()) {
        value.clear();
        for (int pos = 0; pos < shown.size(); ++pos) {
            // Reverses display under R: "(555) 123" becomes "555123". Characters past the template
            // are not literals and are kept.
            if (!isLiteral(pos)) value += shown[pos];
        }
    }
    if (has('T')) value = value.trimmed();
    return value;
}

// -1 means no limit. Separators are not counted, so "999,999.99" allows 6 digits here and 2 in
// decimals().
int Picture::integerDigits() const {
    if (mask_.isEmpty()) return -1;
    int digits = 0;
    for (QChar m : mask_) {
        if (m == '.') break;
        if (isDigitPosition(m)) ++digits;
    }
    return digits;
}

int Picture::decimals() const {
    if (mask_.isEmpty()) return -1;
    const int point = mask_.indexOf('.');
    if (point < 0) return 0;
    int digits = 0;
    for (int i = point + 1; i < mask_.size(); ++i) {
        if (isDigitPosition(mask_[i])) ++digits;
    }
    return digits;
}

// Judges text that may still be incomplete, so an empty text, a lone sign or "12." under "999.99"
// passes. Under that mask "1234" and "12.345" fail.
bool Picture::numberTextAcceptable(const QString& text) const {
    static const QRegularExpression shape(R"(^\s*([+-]?)(\d*)(\.(\d*))?\s*$)");
    const auto match = shape.match(text);
    if (!match.hasMatch()) return false;
    const int allowedInteger = integerDigits();
    const int allowedDecimals = decimals();
    if (allowedInteger >= 0 && match.capturedLength(2) > allowedInteger) return false;
    // A template without decimals refuses even a bare point, so "12." fails under "999".
    if (match.capturedLength(3) > 0 && allowedDecimals == 0 && !mask_.isEmpty()) return false;
    if (allowedDecimals >= 0 && match.capturedLength(4) > allowedDecimals) return false;
    return true;
}

std::optional<Decimal> Picture::parseNumber(const QString& text) const {
    QString plain = text;
    // Grouping commas and blanks go before the digits are counted: "1,234.5" is checked as
    // "1234.5".
    plain.remove(' ').remove(',');
    if (plain.isEmpty() || plain == "-" || plain == "+" || plain == ".") return Decimal();
    if (!numberTextAcceptable(plain)) return std::nullopt;
    try {
        const Decimal value = Decimal::parse(plain.toStdString());
        const int d = decimals();
        return d >= 0 ? value.rounded(d) : value;
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

QString Picture::displayNumber(const Decimal& value, int fallbackDecimals) const {
    if (mask_.isEmpty()) {
        // Without a mask the number shows with its field's decimals.
        const Decimal rounded = value.rounded(fallbackDecimals);
        // Tested after rounding, so 0.004 at 2 decimals is blank under Z. The sign below also
        // comes from the rounded number, so -0.004 shows no minus.
        if (has('Z') && rounded.isZero()) return QString();
        const QString sign = rounded.sign() < 0 ? "-" : "";
        return (has('$') ? "$" : "") + sign +
               QString::fromStdString(rounded.abs().toString(fallbackDecimals));
    }
    // Under a mask a box shows what TRANSFORM, report fields and the grid
    // show for the same codes and template.
    return QString::fromStdString(formatForDisplay(Value::numeric(value), codes_.toStdString(),
                                                   mask_.toStdString(), ValueSettings()));
}

// Turns the mark \< into Qt's & and doubles a real ampersand, which Qt would otherwise take for a
// mark: "\<Find & Replace" becomes "&Find && Replace".
QString accessKeyCaption(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '\\' && i + 1 < caption.size() && caption[i + 1] == '<') {
            out += '&';
            ++i;
        } else if (caption[i] == '&') {
            out += "&&";
        } else {
            out += caption[i];
        }
    }
    return out;
}

QString stripAccessKey(const QString& caption) {
    QString out = caption;
    return out.remove(QStringLiteral("\\<"));
}

}  // namespace torq::framework::ui
