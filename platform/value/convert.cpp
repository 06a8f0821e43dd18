// Text forms of values: STR, VAL, DTOC/CTOD, month and weekday names, and
// TRANSFORM's picture codes for numbers, texts, dates and logicals.
#include "platform/value/convert.h"

#include <algorithm>

#include "platform/value/utf8.h"

namespace torq {

namespace {

// Guards the width of generated text against absurd arguments.
constexpr int kMaxWidth = 1 << 24;

struct DateLayout {
    char order[3];  // 'D', 'M', 'Y'
    char separator;
};

DateLayout layoutOf(DateFormat f) {
    switch (f) {
        case DateFormat::American:
        case DateFormat::Mdy:
            return {{'M', 'D', 'Y'}, '/'};
        case DateFormat::Ansi:
            return {{'Y', 'M', 'D'}, '.'};
        case DateFormat::British:
        case DateFormat::French:
        case DateFormat::Dmy:
            return {{'D', 'M', 'Y'}, '/'};
        case DateFormat::German:
            return {{'D', 'M', 'Y'}, '.'};
        case DateFormat::Italian:
            return {{'D', 'M', 'Y'}, '-'};
        case DateFormat::Japan:
        case DateFormat::Ymd:
            return {{'Y', 'M', 'D'}, '/'};
        case DateFormat::Usa:
            return {{'M', 'D', 'Y'}, '-'};
    }
    return {{'M', 'D', 'Y'}, '/'};
}

void appendNumber(std::string& out, int value, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<size_t>(width));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string str(const Decimal& n, int width, int decimals) {
    if (width < 1) return {};
    width = std::min(width, kMaxWidth);
    decimals = std::clamp(decimals, 0, Decimal::kMaxScale);
    auto w = static_cast<size_t>(width);
    for (int d = decimals; d >= 0; --d) {
        std::string text = n.rounded(d).toString();
        if (text.size() > w && d > 0) {
            size_t zero = text[0] == '-' ? 1 : 0;
            if (text[zero] == '0' && text[zero + 1] == '.') text.erase(zero, 1);
        }
        if (text.size() <= w) return std::string(w - text.size(), ' ') + text;
    }
    return std::string(w, '*');
}

Decimal val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return Decimal();
    try {
        return Decimal::parse(text.substr(start, i - start));
    } catch (const ValueError&) {
        return Decimal();  // more digits than a decimal holds
    }
}

std::string dtoc(Date d, const ValueSettings& settings) {
    size_t width = settings.century ? 10 : 8;
    if (d.isEmpty()) return std::string(width, ' ');
    DateLayout layout = layoutOf(settings.dateFormat);
    std::string out;
    out.reserve(width);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += layout.separator;
        switch (layout.order[i]) {
            case 'D':
                appendNumber(out, d.day(), 2);
                break;
            case 'M':
                appendNumber(out, d.month(), 2);
                break;
            default:
                if (settings.century)
                    appendNumber(out, d.year(), 4);
                else
                    appendNumber(out, d.year() % 100, 2);
        }
    }
    return out;
}

Date ctod(std::string_view text, const ValueSettings& settings) {
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    auto isSeparator = [](char c) { return c == '/' || c == '-' || c == '.' || c == ' '; };
    while (i < text.size() && text[i] == ' ') ++i;
    while (i < text.size()) {
        if (!isDigit(text[i])) return Date();
        if (count == 3) return Date();
        while (i < text.size() && isDigit(text[i])) {
            if (++lengths[count] > 4) return Date();
            parts[count] = parts[count] * 10 + (text[i] - '0');
            ++i;
        }
        ++count;
        size_t separators = 0;
        while (i < text.size() && isSeparator(text[i])) ++i, ++separators;
        if (i < text.size() && separators == 0) return Date();
    }
    if (count != 3) return Date();
    DateLayout layout = layoutOf(settings.dateFormat);
    int y = 0, m = 0, d = 0;
    for (int k = 0; k < 3; ++k) {
        switch (layout.order[k]) {
            case 'D':
                d = parts[k];
                break;
            case 'M':
                m = parts[k];
                break;
            default:
                y = parts[k];
                if (lengths[k] <= 2) y += y < settings.rolloverYear ? 2000 : 1900;
        }
    }
    return Date::tryYmd(y, m, d);
}

std::string ttoc(DateTime t, const ValueSettings& settings) {
    size_t width = (settings.century ? 10 : 8) + 12;
    if (t.isEmpty()) return std::string(width, ' ');
    std::string out = dtoc(t.date(), settings);
    int secs = t.secondsOfDay();
    int hour = secs / 3600;
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    out += ' ';
    appendNumber(out, h12, 2);
    out += ':';
    appendNumber(out, secs / 60 % 60, 2);
    out += ':';
    appendNumber(out, secs % 60, 2);
    out += hour < 12 ? " AM" : " PM";
    return out;
}

std::string cmonth(Date d) {
    static const char* const kNames[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    return d.isEmpty() ? std::string() : kNames[d.month() - 1];
}

std::string cdow(Date d) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    return d.isEmpty() ? std::string() : kNames[d.dayOfWeek() - 1];
}

std::string toText(const Value& v, const ValueSettings& settings) {
    switch (v.type()) {
        case Type::Character:
        case Type::Memo:
            return v.asString();
        case Type::Numeric:
            return v.asDecimal().toString();
        case Type::Integer:
            return std::to_string(v.asInteger());
        case Type::Date:
            return dtoc(v.asDate(), settings);
        case Type::DateTime:
            return ttoc(v.asDateTime(), settings);
        case Type::Logical:
            return v.asBool() ? ".T." : ".F.";
    }
    return {};
}

namespace {

struct Picture {
    bool upper = false;
    bool insert = false;  // R
    bool blankZero = false;
    bool left = false;  // B
    bool parenOutside = false;
    bool parenInside = false;
    bool currency = false;
    std::string_view tmpl;
};

Picture readPicture(std::string_view picture) {
    Picture p;
    if (!picture.empty() && picture[0] == '@') {
        size_t end = picture.find(' ');
        std::string_view codes = picture.substr(1, end == std::string_view::npos ? end : end - 1);
        for (char c : codes) {
            switch (c) {
                case '!':
                    p.upper = true;
                    break;
                case 'R':
                case 'r':
                    p.insert = true;
                    break;
                case 'Z':
                case 'z':
                    p.blankZero = true;
                    break;
                case 'B':
                case 'b':
                    p.left = true;
                    break;
                case '(':
                    p.parenOutside = true;
                    break;
                case ')':
                    p.parenInside = true;
                    break;
                case '$':
                    p.currency = true;
                    break;
                default:
                    break;
            }
        }
        p.tmpl = end == std::string_view::npos ? std::string_view() : picture.substr(end + 1);
    } else {
        p.tmpl = picture;
    }
    return p;
}

bool isDigitSlot(char c) {
    return c == '9' || c == '#';
}

bool isTextSlot(char c) {
    switch (c) {
        case 'X':
        case 'x':
        case '9':
        case '#':
        case 'A':
        case 'a':
        case 'N':
        case 'n':
        case 'L':
        case 'l':
        case 'Y':
        case 'y':
        case '!':
            return true;
        default:
            return false;
    }
}

// The template filled with |n|'s digits and the sign; "" when it overflows.
std::string fillNumberTemplate(const Decimal& n, std::string_view tmpl, bool signInside) {
    size_t point = tmpl.find('.');
    std::string_view intPart = tmpl.substr(0, point);
    std::string_view fracPart =
        point == std::string_view::npos ? std::string_view() : tmpl.substr(point + 1);
    int decimals = static_cast<int>(std::count_if(fracPart.begin(), fracPart.end(), isDigitSlot));
    int intSlots = static_cast<int>(std::count_if(intPart.begin(), intPart.end(), isDigitSlot));
    Decimal r = n.rounded(std::min(decimals, Decimal::kMaxScale));
    std::string digits = r.abs().toString();
    std::string whole = digits.substr(0, digits.find('.'));
    std::string frac = decimals > 0 ? digits.substr(whole.size() + 1) : std::string();
    bool negative = r.sign() < 0 && signInside;
    int needed = static_cast<int>(whole.size()) + (negative ? 1 : 0);
    if (needed > intSlots && whole == "0" && needed - 1 <= intSlots) {
        whole.clear();
        --needed;
    }
    if (needed > intSlots) return {};

    std::string out(tmpl);
    auto pending = static_cast<int>(whole.size());
    bool signPlaced = !negative;
    for (size_t i = intPart.size(); i-- > 0;) {
        char c = intPart[i];
        if (isDigitSlot(c)) {
            if (pending > 0) {
                out[i] = whole[static_cast<size_t>(--pending)];
            } else if (!signPlaced) {
                out[i] = '-';
                signPlaced = true;
            } else {
                out[i] = ' ';
            }
        } else if (c == ',') {
            out[i] = pending > 0 ? ',' : ' ';
        }
    }
    size_t f = 0;
    for (size_t i = 0; i < fracPart.size(); ++i)
        if (isDigitSlot(fracPart[i])) out[point + 1 + i] = frac[f++];
    return out;
}

int templateDecimals(std::string_view tmpl) {
    size_t point = tmpl.find('.');
    if (point == std::string_view::npos) return 0;
    auto n = std::count_if(tmpl.begin() + static_cast<long>(point), tmpl.end(), isDigitSlot);
    return std::min(static_cast<int>(n), Decimal::kMaxScale);
}

std::string transformNumber(const Decimal& n, const Picture& p) {
    bool parens = p.parenOutside || p.parenInside;
    Decimal shown = p.tmpl.empty() ? n : n.rounded(templateDecimals(p.tmpl));
    std::string out;
    if (p.tmpl.empty()) {
        out = parens ? shown.abs().toString() : shown.toString();
    } else {
        out = fillNumberTemplate(n, p.tmpl, !parens);
        if (out.empty()) {
            out = std::string(p.tmpl);
            for (char& c : out)
                if (isDigitSlot(c)) c = '*';
            return out;
        }
    }
    if (p.blankZero && shown.isZero())
        return std::string(out.size() + (p.currency ? 1 : 0) + (parens ? 2 : 0), ' ');
    if (parens) {
        // Positive numbers get blanks where the parentheses go, so that a
        // column of amounts stays aligned.
        bool negative = shown.sign() < 0;
        char open = negative ? '(' : ' ';
        char close = negative ? ')' : ' ';
        if (p.parenOutside) {
            out = open + out + close;
        } else {
            size_t first = out.find_first_not_of(' ');
            if (first == std::string::npos) first = out.size();
            out.insert(first, 1, open);
            out += close;
        }
    }
    if (p.currency) {
        // Just before the first digit, after any sign: "-$12.50", "($12.50)".
        size_t at = out.find_first_not_of(" (-");
        if (at == std::string::npos) at = out.size();
        out.insert(at, 1, '$');
    }
    if (p.left) {
        size_t first = out.find_first_not_of(' ');
        if (first != std::string::npos && first > 0)
            out = out.substr(first) + std::string(first, ' ');
    }
    return out;
}

std::string transformText(std::string_view s, const Picture& p) {
    std::string out;
    if (p.tmpl.empty()) {
        out = std::string(s);
    } else {
        size_t pos = 0;  // byte position in s
        for (char c : p.tmpl) {
            bool slot = isTextSlot(c);
            if (slot || !p.insert) {
                std::string_view ch;
                if (pos < s.size()) {
                    ch = utf8::leftChars(s.substr(pos), 1);
                    pos += ch.size();
                }
                if (!slot) {
                    out += c;
                } else if (ch.empty()) {
                    out += ' ';
                } else if (c == '!') {
                    std::string up(ch);
                    utf8::toUpper(up);
                    out += up;
                } else {
                    out += ch;
                }
            } else {
                out += c;
            }
        }
    }
    if (p.upper) utf8::toUpper(out);
    return out;
}

}  // namespace

std::string transform(const Value& v, std::string_view picture, const ValueSettings& settings) {
    Picture p = readPicture(picture);
    switch (v.type()) {
        case Type::Numeric:
        case Type::Integer:
            return transformNumber(v.asDecimal(), p);
        case Type::Character:
        case Type::Memo:
            return transformText(v.asString(), p);
        case Type::Logical:
            if (!p.tmpl.empty() && (p.tmpl[0] == 'Y' || p.tmpl[0] == 'y'))
                return v.asBool() ? "Y" : "N";
            return toText(v, settings);
        case Type::Date:
        case Type::DateTime:
            return toText(v, settings);
    }
    return {};
}

std::string formatForDisplay(const Value& v, std::string_view format, std::string_view inputMask,
                             const ValueSettings& settings) {
    if (format.empty() && inputMask.empty()) return toText(v, settings);
    std::string picture = "@";
    picture += format;
    picture += ' ';
    picture += inputMask;
    return transform(v, picture, settings);
}

}  // namespace torq
