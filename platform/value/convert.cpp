// Text forms of values: STR, VAL, DTOC/CTOD, month and weekday names, and
// the picture codes of TRANSFORM, report fields and form controls for
// numbers, texts, dates and logicals.
#include "platform/value/convert.h"

#include <algorithm>
#include <cctype>

#include "platform/value/utf8.h"

namespace torq {

namespace {

// Guards the width of generated text against absurd arguments.
constexpr int kMaxWidth = 1 << 24;

// Used by dtoc to write and by ctod to read, so both agree on the order of the parts. The
// separator matters for writing only.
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
    // Reached only for a value outside the enumerators; it falls back to the American order.
    return {{'M', 'D', 'Y'}, '/'};
}

// Fills the digits from the right and pads with zeros: 7 at width 2 gives "07". Digits beyond the
// width are dropped. The value must not be negative and the width must not exceed the 8 bytes of
// buf.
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

// Gives up decimals one at a time until the text fits, and returns stars when even the whole
// number is too wide. 3.14159 at width 4 with 4 decimals tries "3.1416" and "3.142" and settles on
// "3.14"; 12345 at width 3 gives "***".
std::string str(const Decimal& n, int width, int decimals) {
    if (width < 1) return {};
    width = std::min(width, kMaxWidth);
    decimals = std::clamp(decimals, 0, Decimal::kMaxScale);
    auto w = static_cast<size_t>(width);
    for (int d = decimals; d >= 0; --d) {
        // Each attempt rounds n itself and not the previous result, so rounding errors do not add
        // up.
        std::string text = n.rounded(d).toString();
        if (text.size() > w && d > 0) {
            // Before a decimal is given up, the zero ahead of the point goes: at width 3, "0.25"
            // becomes ".25" and "-0.5" becomes "-.5".
            size_t zero = text[0] == '-' ? 1 : 0;
            if (text[zero] == '0' && text[zero + 1] == '.') text.erase(zero, 1);
        }
        if (text.size() <= w) return std::string(w - text.size(), ' ') + text;
    }
    return std::string(w, '*');
}

// Reads the number at the start of the text and ignores what follows, so "12abc" yields 12. Blanks
// and tabs before the sign are skipped, but a blank after the sign ends the number.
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
    // Counting digits on both sides of the point catches "", "-" and "." before they reach the
    // parser.
    if (digits == 0) return Decimal();
    try {
        return Decimal::parse(text.substr(start, i - start));
    } catch (const ValueError&) {
        return Decimal();  // more digits than a decimal holds
    }
}

std::string dtoc(Date d, const ValueSettings& settings) {
    size_t width = settings.century ? 10 : 8;
    // An empty date takes the same width as a written one, so columns stay aligned.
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
                // Without the century only the last two digits remain: 1999 gives "99".
                if (settings.century)
                    appendNumber(out, d.year(), 4);
                else
                    appendNumber(out, d.year() % 100, 2);
        }
    }
    return out;
}

// Splits the text into exactly three groups of digits and only then assigns them by the layout.
// Any of the separators is accepted whatever the date format, and several in a row count as one.
// Text that does not fit this shape gives a default Date.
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
            // The limit of four digits per group also keeps the int from overflowing.
            if (++lengths[count] > 4) return Date();
            parts[count] = parts[count] * 10 + (text[i] - '0');
            ++i;
        }
        ++count;
        size_t separators = 0;
        while (i < text.size() && isSeparator(text[i])) ++i, ++separators;
        // A group must be followed by a separator or the end, so "12a" is refused here. Separators
        // after the last group do no harm.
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
                // The number of digits typed decides, not the value: with a rolloverYear of 50,
                // "49" gives 2049 and "50" gives 1950, while "0049" stays year 49.
                if (lengths[k] <= 2) y += y < settings.rolloverYear ? 2000 : 1900;
        }
    }
    // The parts have not been checked against the calendar up to here; a month of 13 reaches
    // tryYmd as it is.
    return Date::tryYmd(y, m, d);
}

std::string ttoc(DateTime t, const ValueSettings& settings) {
    // The 12 characters after the date are a blank, "hh:mm:ss" and " AM" or " PM".
    size_t width = (settings.century ? 10 : 8) + 12;
    if (t.isEmpty()) return std::string(width, ' ');
    std::string out = dtoc(t.date(), settings);
    int secs = t.secondsOfDay();
    int hour = secs / 3600;
    // Hours 0 and 12 both show as 12 and differ only in AM and PM. 47105 seconds are hour 13,
    // shown as 01:05:05 PM.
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

// The month must be 1 to 12, since it indexes the table directly.
std::string monthAbbreviation(int month) {
    static const char* const kNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return kNames[month - 1];
}

std::string cdow(Date d) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    // The table needs dayOfWeek() to count from 1 for Sunday to 7 for Saturday.
    return d.isEmpty() ? std::string() : kNames[d.dayOfWeek() - 1];
}

// The plain form without a picture: numbers are not padded, and dates follow the settings.
// Picture::format falls back on it for dates and for logicals without a Y or L in the template.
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

// Single bits, so that a picture can combine codes in any order and repeat them without effect.
// The same letters can mean something else in a template: X is a debit code here but a text slot
// there.
enum Code : unsigned {
    kUpper = 1u << 0,         // !
    kInsert = 1u << 1,        // R
    kBlankZero = 1u << 2,     // Z
    kLeft = 1u << 3,          // B
    kParenOutside = 1u << 4,  // (
    kParenInside = 1u << 5,   // )
    kCurrency = 1u << 6,      // $
    kCredit = 1u << 7,        // C
    kDebit = 1u << 8,         // X
    kZeros = 1u << 9,         // L
    kTrim = 1u << 10,         // T
    kBritish = 1u << 11,      // E
};

unsigned codeOf(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case '!':
            return kUpper;
        case 'R':
            return kInsert;
        case 'Z':
            return kBlankZero;
        case 'B':
            return kLeft;
        case '(':
            return kParenOutside;
        case ')':
            return kParenInside;
        case '$':
            return kCurrency;
        case 'C':
            return kCredit;
        case 'X':
            return kDebit;
        case 'L':
            return kZeros;
        case 'T':
            return kTrim;
        case 'E':
            return kBritish;
        default:
            // An unknown letter adds no bit, so the constructor of Picture skips it silently.
            return 0;
    }
}

// "*" and "$" take digits like "9" does. Their special effect, filling with stars or floating the
// sign, is added by fillWith once the digits are in.
bool isDigitSlot(char c) {
    return c == '9' || c == '#' || c == '*' || c == '$';
}

// A position of a number template that the number's digits, separators,
// sign or floating "$" may take.
bool isNumberPosition(char c) {
    return isDigitSlot(c) || c == ',';
}

// In formatText these slots accept any character, so "9" does not insist on a digit. Only "!" acts
// on what it receives.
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

// The template's whole part filled from the right with `whole`'s digits (and
// zeros under "@L"), then the floating "$" and the sign just left of them,
// "*" in the unused positions of a "*" template, and the fraction after the
// point. "" when a digit, the sign or the "$" finds no position.
std::string fillWith(std::string_view tmpl, const std::string& whole, const std::string& fraction,
                     bool negative, bool zeros) {
    size_t point = tmpl.find('.');
    size_t intEnd = point == std::string_view::npos ? tmpl.size() : point;
    std::string out(tmpl);
    size_t pending = whole.size();
    size_t leftmost = intEnd;  // the leftmost position written
    // Going from the right, 1234 in "99,999" becomes " 1,234". Characters that are neither slots
    // nor commas stay as the template has them.
    for (size_t i = intEnd; i-- > 0;) {
        char c = tmpl[i];
        if (isDigitSlot(c)) {
            if (pending > 0) {
                out[i] = whole[--pending];
                leftmost = i;
            } else if (zeros) {
                out[i] = '0';
                leftmost = i;
            } else {
                out[i] = ' ';
            }
        } else if (c == ',') {
            // A comma survives only when digits or zeros still follow to its left, so 12 in
            // "99,999" shows no comma. The blank it leaves can later take the sign.
            out[i] = pending > 0 || zeros ? ',' : ' ';
        }
    }
    // Digits are left without a slot. The empty string tells the callers that the number does not
    // fit.
    if (pending > 0) return {};
    std::string_view intPart = tmpl.substr(0, intEnd);
    auto place = [&](char c) {
        // The character must go directly left of the number, on a position that is still blank. -5
        // in "999" gives " -5", while -100 finds no room and fails.
        if (leftmost == 0 || !isNumberPosition(tmpl[leftmost - 1]) || out[leftmost - 1] != ' ')
            return false;
        out[--leftmost] = c;
        return true;
    };
    // The "$" is placed before the sign so that the sign ends up outside it: -5 in "$$$9" gives "
    // -$5".
    if (intPart.find('$') != std::string_view::npos && !place('$')) return {};
    if (negative && !place('-')) return {};
    // Stars come last, because place() needs blanks to recognise free positions.
    if (intPart.find('*') != std::string_view::npos)
        for (size_t i = 0; i < leftmost; ++i)
            if (out[i] == ' ' && isNumberPosition(tmpl[i])) out[i] = '*';
    if (point != std::string_view::npos) {
        size_t f = 0;
        // Fraction digits fill from the left, and slots beyond them get zeros. Other characters
        // after the point, such as a "%", are kept.
        for (size_t i = point + 1; i < tmpl.size(); ++i)
            if (isDigitSlot(tmpl[i])) out[i] = f < fraction.size() ? fraction[f++] : '0';
    }
    return out;
}

}  // namespace

Picture::Picture(std::string_view picture) {
    std::string_view tmpl = picture;
    if (!picture.empty() && picture[0] == '@') {
        // The codes run from the "@" to the first blank, and all after that blank is the template:
        // "@R 999-999" has code R and template "999-999". Without a blank the picture has codes
        // only.
        size_t end = picture.find(' ');
        std::string_view codes = picture.substr(1, end == std::string_view::npos ? end : end - 1);
        for (char c : codes) codes_ |= codeOf(c);
        tmpl = end == std::string_view::npos ? std::string_view() : picture.substr(end + 1);
    }
    template_ = std::string(tmpl);
    size_t point = template_.find('.');
    if (point != std::string::npos) {
        // Counting starts at the point, so "999.99" gives 2 decimals. The number is rounded to
        // this before it is laid into the template.
        auto n = std::count_if(template_.begin() + static_cast<long>(point), template_.end(),
                               isDigitSlot);
        decimals_ = std::min(static_cast<int>(n), Decimal::kMaxScale);
    } else if (std::any_of(template_.begin(), template_.end(), isDigitSlot)) {
        // Digit slots without a point ask for whole numbers. With neither, decimals_ keeps its
        // initial value, and the number code reads a negative one as 0.
        decimals_ = 0;
    }
}

// signInside is false when parentheses or DB express the sign, so a minus needs no position then.
// 0.5 in ".99" fails at first, since the 0 has no slot, and the second attempt gives ".50".
std::string Picture::fillTemplate(const Decimal& shown, bool signInside) const {
    int decimals = std::max(decimals_, 0);
    std::string digits = shown.abs().toString(decimals);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = decimals > 0 ? digits.substr(whole.size() + 1) : std::string();
    bool negative = signInside && shown.sign() < 0;
    std::string out = fillWith(template_, whole, fraction, negative, has(kZeros));
    // A zero before the point is left out when it is all that does not fit.
    if (out.empty() && whole == "0") out = fillWith(template_, {}, fraction, negative, has(kZeros));
    return out;
}

std::string Picture::formatNumber(const Decimal& n) const {
    bool parens = has(kParenOutside) || has(kParenInside);
    bool debit = has(kDebit);
    bool floating = template_.find('$') != std::string::npos;
    // A "$" in the template is already placed by fillWith, so the code of the same sign must not
    // add a second one.
    bool currency = has(kCurrency) && !floating;
    // Rounding comes first so that the sign and the zero test refer to what is shown: -0.004 in
    // "99.99" counts as zero, without a minus or DB, and is blanked under Z.
    Decimal shown = template_.empty() ? n : n.rounded(std::max(decimals_, 0));
    bool negative = shown.sign() < 0;
    std::string out;
    if (template_.empty()) {
        out = parens || debit ? shown.abs().toString() : shown.toString();
    } else {
        out = fillTemplate(shown, !parens && !debit);
        // A number that does not fit shows its template with stars in the digit slots: 12345 in
        // "999.99" gives "***.**". The other codes are not applied to it.
        if (out.empty()) {
            out = template_;
            for (char& c : out)
                if (isDigitSlot(c)) c = '*';
            return out;
        }
    }
    // The blanks include the room for "$" and the parentheses that another number would get, so a
    // blanked zero keeps the width of the column.
    if (has(kBlankZero) && shown.isZero())
        return std::string(out.size() + (currency ? 1 : 0) + (parens ? 2 : 0), ' ');
    if (parens) {
        // Positive numbers get blanks where the parentheses go, so that a
        // column of amounts stays aligned.
        char open = negative ? '(' : ' ';
        char close = negative ? ')' : ' ';
        // Outside puts the parentheses around the whole field, inside puts the opening one next to
        // the number: -5 in "9999" gives "(   5)" or "   (5)".
        if (has(kParenOutside)) {
            out = open + out + close;
        } else {
            size_t first = out.find_first_not_of(' ');
            if (first == std::string::npos) first = out.size();
            out.insert(first, 1, open);
            out += close;
        }
    }
    // DB replaces the minus, which was kept out of the number above. Zero gets neither DB nor CR.
    if (debit && negative) out += " DB";
    if (has(kCredit) && shown.sign() > 0) out += " CR";
    if (currency) {
        // Just before the first digit, after any sign: "-$12.50", "($12.50)".
        size_t at = out.find_first_not_of(" (-");
        if (at == std::string::npos) at = out.size();
        out.insert(at, 1, '$');
    }
    // Moves the leading blanks to the end, so the width stays the same. It runs last because the
    // parentheses and the "$" depend on where the number begins.
    if (has(kLeft)) {
        size_t first = out.find_first_not_of(' ');
        if (first != std::string::npos && first > 0)
            out = out.substr(first) + std::string(first, ' ');
    }
    return out;
}

// The template decides the length: surplus text is cut and missing text gives blanks. With R,
// "123456789" in "999-99-9999" becomes "123-45-6789". Without R each "-" replaces a character of
// the text, giving "123-56-89" and two blanks.
std::string Picture::formatText(std::string_view s) const {
    std::string out;
    if (template_.empty()) {
        out = std::string(s);
    } else {
        bool insert = has(kInsert);
        size_t pos = 0;  // byte position in s
        for (char c : template_) {
            bool slot = isTextSlot(c);
            // A literal also uses up a character of the text here unless R is set; that is the
            // whole difference between the two modes.
            if (slot || !insert) {
                std::string_view ch;
                if (pos < s.size()) {
                    // The step is one UTF-8 character, which may be several bytes, so pos advances
                    // by the size of what was taken.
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
    // Applied to the finished text, so letters that come from the template are raised too.
    if (has(kUpper)) utf8::toUpper(out);
    return out;
}

std::string Picture::format(const Value& v, const ValueSettings& settings) const {
    std::string out;
    switch (v.type()) {
        case Type::Numeric:
        case Type::Integer:
            out = formatNumber(v.asDecimal());
            break;
        case Type::Character:
        case Type::Memo:
            out = formatText(v.asString());
            break;
        case Type::Logical:
            // The template only selects the pair of letters, with Y looked for before L; its other
            // characters are not shown.
            if (template_.find_first_of("Yy") != std::string::npos)
                out = v.asBool() ? "Y" : "N";
            else if (template_.find_first_of("Ll") != std::string::npos)
                out = v.asBool() ? "T" : "F";
            else
                out = toText(v, settings);
            break;
        case Type::Date:
        case Type::DateTime:
            // E changes the order and the separator through a copy of the settings, while the
            // century setting still holds. Dates do not use the template.
            if (has(kBritish)) {
                ValueSettings british = settings;
                british.dateFormat = DateFormat::British;
                out = toText(v, british);
            } else {
                out = toText(v, settings);
            }
            break;
    }
    // Trimming comes after all other codes, so it also removes blanks that they added for
    // alignment.
    if (has(kTrim)) out = std::string(utf8::trim(out));
    return out;
}

// The picture is parsed on each call; code that formats many values alike can keep a Picture and
// call format().
std::string transform(const Value& v, std::string_view picture, const ValueSettings& settings) {
    return Picture(picture).format(v, settings);
}

// The format holds the codes without their "@", and the mask is the template: "Z" and "999.99" are
// joined to "@Z 999.99".
std::string formatForDisplay(const Value& v, std::string_view format, std::string_view inputMask,
                             const ValueSettings& settings) {
    if (format.empty() && inputMask.empty()) return toText(v, settings);
    std::string picture = "@";
    for (char c : format)
        if (c != 'T' && c != 't') picture += c;
    // The blank is added even when there are no codes, because it ends them; without it the
    // constructor would read the mask as codes.
    picture += ' ';
    picture += inputMask;
    return transform(v, picture, settings);
}

}  // namespace torq
