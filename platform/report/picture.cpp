// Format codes of report fields: numbers into templates with commas, signs
// and fills, texts through character templates, dates and logicals.
#include "platform/report/picture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace torq::report {

namespace {

// Turns report values into text under a Picture's format code. The constructor splits the code
// into function letters, a template and a count of decimals; format() then picks a route by value
// type. Numbers are laid into the template from the decimal point outwards, texts are run through
// it character by character, and dates follow the session's order and separators. Values with no
// rule of their own fall back to defaultText. A Picture is not changed by formatting, so one can
// serve many rows.
bool isDigitSlot(char c) {
    return c == '9' || c == '#' || c == '*' || c == '$';
}

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

std::string upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trimBoth(std::string s) {
    s = trimRight(std::move(s));
    size_t i = s.find_first_not_of(' ');
    // After the right trim, finding nothing means the text was all blanks or empty.
    return i == std::string::npos ? std::string() : s.substr(i);
}

}  // namespace

// The caller's century flag decides the year's digits, not settings.century. 5 March 2024 without
// century is 03/05/24 in American, 24.03.05 in Ansi and 05/03/24 in British.
std::string dateText(Date date, const ValueSettings& settings, bool century) {
    std::string yy;
    if (!date.isEmpty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, century ? "%04d" : "%02d",
                      century ? date.year() : date.year() % 100);
        yy = buf;
    }
    std::string mm = date.isEmpty() ? "" : twoDigits(date.month());
    std::string dd = date.isEmpty() ? "" : twoDigits(date.day());
    auto join = [&](const std::string& a, const std::string& b, const std::string& c, char sep) {
        // Blanks as wide as a real date, 10 for 03/05/2024 and 8 for 03/05/24, keep columns
        // aligned.
        if (date.isEmpty()) return std::string(century ? 10 : 8, ' ');
        return a + sep + b + sep + c;
    };
    switch (settings.dateFormat) {
        case DateFormat::American:
        case DateFormat::Mdy:
            return join(mm, dd, yy, '/');
        case DateFormat::Usa:
            return join(mm, dd, yy, '-');
        case DateFormat::Ansi:
            return join(yy, mm, dd, '.');
        case DateFormat::British:
        case DateFormat::French:
        case DateFormat::Dmy:
            return join(dd, mm, yy, '/');
        case DateFormat::German:
            return join(dd, mm, yy, '.');
        case DateFormat::Italian:
            return join(dd, mm, yy, '-');
        case DateFormat::Japan:
        case DateFormat::Ymd:
            return join(yy, mm, dd, '/');
    }
    // A format the switch does not list is written month first with slashes.
    return join(mm, dd, yy, '/');
}

std::string defaultText(const Value& value, const ValueSettings& settings) {
    switch (value.type()) {
        case Type::Character:
        case Type::Memo:
            return value.asString();
        case Type::Numeric:
            return value.asDecimal().toString();
        case Type::Integer:
            return std::to_string(value.asInteger());
        case Type::Date:
            return dateText(value.asDate(), settings, settings.century);
        case Type::DateTime: {
            DateTime t = value.asDateTime();
            // An empty DateTime gives an empty string, unlike an empty Date, which gives blanks.
            if (t.isEmpty()) return std::string();
            int s = t.secondsOfDay();
            char buf[40];
            // Second 45296 of the day gives 12:34:56; the leading blank parts it from the date.
            std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
            return dateText(t.date(), settings, settings.century) + buf;
        }
        case Type::Logical:
            return value.asBool() ? ".T." : ".F.";
    }
    return std::string();
}

Picture::Picture(std::string_view code) {
    std::string_view rest = code;
    if (!rest.empty() && rest.front() == '@') {
        // In "@Z 999.99" the first blank ends the functions, leaving "Z" and "999.99"; further
        // blanks belong to the template. With no blank, as in "@!", everything after the sign is
        // functions and the template stays empty.
        size_t blank = rest.find(' ');
        std::string_view f =
            rest.substr(1, blank == std::string_view::npos ? rest.size() - 1 : blank - 1);
        for (char c : f)
            functions_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    template_ = std::string(rest);
    size_t point = template_.find('.');
    if (point != std::string::npos) {
        // Only digit slots after the first point count, so "999.99" gives 2. Without a point,
        // "999" gives 0, while "XXX" has no slots and keeps -1.
        decimals_ = 0;
        for (size_t i = point + 1; i < template_.size(); ++i)
            if (isDigitSlot(template_[i])) ++decimals_;
    } else if (std::any_of(template_.begin(), template_.end(), isDigitSlot)) {
        decimals_ = 0;
    }
}

std::string Picture::formatNumber(const Decimal& value) const {
    bool negative = value.sign() < 0;
    if (template_.empty()) {
        std::string s = value.toString();
        // The minus is taken off when parentheses or DB will show the sign: -5 becomes (5) or 5
        // DB.
        if (negative && (has('(') || has('X'))) s = s.substr(1);
        if (has('(') && negative) s = "(" + s + ")";
        if (has('X') && negative) s += " DB";
        if (has('C') && value.sign() > 0) s += " CR";
        if (has('$')) s = (negative && s[0] == '-') ? "-$" + s.substr(1) : "$" + s;
        return s;
    }
    int decimals = std::max(decimals_, 0);
    Decimal rounded = value.abs().rounded(decimals);
    // A value that rounds to zero loses its sign: -0.004 in "9.99" prints 0.00.
    if (rounded.isZero()) negative = false;
    std::string digits = rounded.toString(decimals);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = decimals > 0 ? digits.substr(digits.find('.') + 1) : std::string();

    const std::string& t = template_;
    size_t point = t.find('.');
    size_t intEnd = point == std::string::npos ? t.size() : point;
    // A template such as ".99" has no place for the whole part. Dropping the lone zero lets 0.50
    // print as .50 instead of counting as an overflow below.
    if (whole == "0" && std::none_of(t.begin(), t.begin() + intEnd, isDigitSlot)) whole.clear();
    std::string out(t.size(), ' ');
    // Whole part, right to left from the point.
    int next = static_cast<int>(whole.size()) - 1;
    int leftmost = -1;  // position of the leftmost digit written
    bool fillStar = t.find('*') != std::string::npos;
    bool floatDollar = t.find('$') != std::string::npos;
    bool zeros = has('L');
    // Example: 1234.5 in "99,999.99" fills 4, 3, 2, the comma, then 1, giving " 1,234.50".
    for (int i = static_cast<int>(intEnd) - 1; i >= 0; --i) {
        char c = t[i];
        if (isDigitSlot(c)) {
            if (next >= 0) {
                out[i] = whole[next--];
                leftmost = i;
            } else if (zeros) {
                out[i] = '0';
                leftmost = i;
            }
        } else if (c == ',') {
            // The comma appears only if digits remain to its left, so 123 in "99,999" has none;
            // with leading zeros it is 00,123.
            if (next >= 0 || zeros) out[i] = ',';
        } else {
            out[i] = c;
        }
    }
    // Digits left over mean the number does not fit: 123456 in "99,999" gives six asterisks.
    if (next >= 0) return std::string(t.size(), '*');
    // Fraction, left to right after the point.
    if (point != std::string::npos) {
        out[point] = '.';
        size_t f = 0;
        for (size_t i = point + 1; i < t.size(); ++i) {
            if (isDigitSlot(t[i]))
                out[i] = f < fraction.size() ? fraction[f++] : '0';
            else
                out[i] = t[i];
        }
        // With no whole digit written, the sign and dollar go left of the point instead.
        if (leftmost < 0) leftmost = static_cast<int>(point);
    }
    if (leftmost < 0) leftmost = static_cast<int>(intEnd);
    // Sign and dollar sit in the blanks just left of the first digit.
    int free = leftmost - 1;
    auto takeFree = [&](char c) {
        while (free >= 0 && out[free] != ' ') --free;
        // No blank is left of the digits; the caller decides between widening the text and
        // asterisks.
        if (free < 0) return false;
        out[free--] = c;
        return true;
    };
    // The dollar is placed before the minus so that it sits next to the digits: -12 in "$9999"
    // gives " -$12".
    if (floatDollar || has('$')) {
        if (!takeFree('$')) {
            // A dollar from the template must fit within its width, while the @$ function may
            // widen the text: 123 in "@$ 999" gives $123.
            if (!has('$')) return std::string(t.size(), '*');
            out = "$" + out;
        }
    }
    bool paren = negative && has('(');
    bool debit = negative && has('X');
    // A lost minus would show a wrong amount, so -1234 in "9999" gives asterisks.
    if (negative && !paren && !debit && !takeFree('-')) return std::string(t.size(), '*');
    if (fillStar)
        for (int i = 0; i <= free; ++i)
            if (out[i] == ' ') out[i] = '*';
    if (paren) {
        if (!takeFree('(')) out = "(" + out;
        out += ")";
    } else if (has('(')) {
        // The blank stands where the closing parenthesis would be, so digits line up: in "@(
        // 9999", 12 gives "  12 " and -12 gives " (12)".
        out += " ";
    }
    if (debit) out += " DB";
    if (has('C') && value.sign() > 0) out += " CR";
    return out;
}

std::string Picture::formatText(const std::string& s) const {
    if (template_.empty()) return has('!') ? upper(s) : s;
    std::string out;
    out.reserve(template_.size());
    size_t k = 0;
    bool insert = has('R');
    for (char c : template_) {
        switch (c) {
            case 'X':
            case '9':
            case '#':
            case 'A':
            case 'N':
            case 'Y':
            case 'L':
                // Short text is padded with blanks, and text beyond the template's end is dropped.
                out += k < s.size() ? s[k] : ' ';
                ++k;
                break;
            case '!':
                out += k < s.size()
                           ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])))
                           : ' ';
                ++k;
                break;
            default:
                out += c;
                // Without R a literal uses up one character of the value. Through "999-9999",
                // 5551234 becomes "555-234 "; with R it becomes 555-1234.
                if (!insert) ++k;
        }
    }
    return has('!') ? upper(out) : out;
}

std::string Picture::format(const Value& value, const ValueSettings& settings) const {
    std::string text;
    switch (value.type()) {
        case Type::Numeric:
        case Type::Integer: {
            Decimal d = value.asDecimal();
            // Zero is judged after rounding to the template's decimals, so 0.004 in "@Z 9.99" is
            // blank too.
            if (has('Z') && (decimals_ >= 0 ? d.rounded(decimals_) : d).isZero()) {
                text = std::string(template_.size(), ' ');
                break;
            }
            text = formatNumber(d);
            break;
        }
        case Type::Character:
        case Type::Memo:
            text = formatText(value.asString());
            break;
        case Type::Date: {
            // A copy, so that the British order applies to this value alone.
            ValueSettings s = settings;
            if (has('E')) s.dateFormat = DateFormat::British;
            text = dateText(value.asDate(), s, s.century);
            break;
        }
        case Type::Logical:
            if (template_.find('Y') != std::string::npos)
                text = value.asBool() ? "Y" : "N";
            else if (template_.find('L') != std::string::npos)
                text = value.asBool() ? "T" : "F";
            else
                text = defaultText(value, settings);
            break;
        default:
            text = defaultText(value, settings);
    }
    if (has('B')) text = trimBoth(std::move(text));
    if (has('T')) text = trimBoth(std::move(text));
    // Character and Memo texts were already upper-cased in formatText.
    if (has('!') && value.type() != Type::Character && value.type() != Type::Memo)
        text = upper(std::move(text));
    return text;
}

}  // namespace torq::report
