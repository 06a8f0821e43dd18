// Stored forms of field values, and the row image writes are built in.
#include "platform/db/storage.h"

#include "platform/db/db_error.h"

namespace torq::db::storage {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is the two bytes C3 A9
// and counts 1. Field widths are measured with this count, not with size().
size_t charCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The result is a view into the caller's buffer and must not outlive it. Only the space character
// is cut, and a text of nothing but blanks gives an empty view.
std::string_view rtrim(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

std::string padTo(std::string_view text, int width) {
    std::string out(text);
    size_t n = charCount(text);
    // The comparison has to come first: width - n is unsigned and would wrap round to a huge count
    // for a text longer than the width.
    if (n < static_cast<size_t>(width)) out.append(width - n, ' ');
    return out;
}

// No stored text holds a NUL: a server backend cannot keep one, and the
// text functions of SQL would end the text there.
static bool hasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

static std::string describe(const FieldDecl& field) {
    return field.name;
}

bool isWide(const FieldDecl& field) {
    // With decimals, one place of the width goes to the point: N(20,2) has 19 digits and is wide,
    // N(19,2) has 18 and still fits an int64_t.
    return field.type == Type::Numeric && field.width - (field.decimals > 0 ? 1 : 0) >= 19;
}

bool storedAsText(const FieldDecl& field) {
    return isText(field.type) || isWide(field);
}

namespace {

// 10^20 is past the range of 64-bit integers, so it is built from two factors, the first cast so
// that the product is computed in 128 bits.
constexpr __int128 kWideOffset = static_cast<__int128>(10'000'000'000) * 10'000'000'000;

}  // namespace

std::string wideText(__int128 scaled) {
    if (scaled < -kWideOffset || scaled >= kWideOffset)
        throw DbError(err::kNumericOverflow, "number out of range");
    // The range check makes the sum lie in 0 to 2 * 10^20 - 1, which always fits 21 digits. 5
    // becomes "100000000000000000005" and -1 becomes "099999999999999999999", so negatives sort
    // first.
    auto v = static_cast<unsigned __int128>(scaled + kWideOffset);
    std::string out(21, '0');
    // Fills from the right and stops once v is used up; the places left over keep the '0' they
    // were created with.
    for (int i = 20; i >= 0 && v != 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
    return out;
}

__int128 wideScaled(std::string_view text) {
    // The fixed length also bounds v below 10^21, so the loop cannot overflow. An empty text
    // throws here, which is why toValue tests for it first.
    if (text.size() != 21) throw DbError(err::kNumericOverflow, "stored number out of range");
    __int128 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw DbError(err::kNumericOverflow, "stored number out of range");
        v = v * 10 + (c - '0');
    }
    return v - kWideOffset;
}

std::string numberKey(const Decimal& d) {
    // The magnitude at 18 decimals as 57 digits: the mantissa's digits
    // followed by 18 - scale zeros.
    unsigned __int128 m =
        static_cast<unsigned __int128>(d.sign() < 0 ? -d.mantissa() : d.mantissa());
    std::string digits(57, '0');
    // 12.5 has mantissa 125 and scale 1, so end is 57 - 17 = 40: the 5 lands at index 39, the
    // first decimal place, and the 12 just before it.
    size_t end = 57 - static_cast<size_t>(Decimal::kMaxScale - d.scale());
    for (size_t i = end; i > 0 && m != 0; --i, m /= 10)
        digits[i - 1] = static_cast<char>('0' + m % 10);
    if (d.sign() < 0)
        for (char& c : digits) c = static_cast<char>('9' - (c - '0'));
    // The leading "0" puts negatives before the "1" of zero and positives. The complement reverses
    // order among negatives: the units digit of -2 becomes 7 and that of -1 becomes 8, so -2 sorts
    // first.
    return (d.sign() < 0 ? "0" : "1") + digits;
}

// Type and range checks run before `out` is written, so a refused value leaves the cell as it was.
// Each successful path sets both members, so a reused cell keeps nothing of its previous value.
void toCell(const FieldDecl& field, const Value& value, Cell& out) {
    auto mismatch = [&]() -> DbError { return DbError(err::kDataTypeMismatch, describe(field)); };
    switch (field.type) {
        case Type::Character: {
            if (!value.isText() || hasNul(value.asString())) throw mismatch();
            // Trimmed before counting, so trailing blanks never make a text too long: "abc  " fits
            // a C field of width 3.
            std::string_view s = rtrim(value.asString());
            if (charCount(s) > static_cast<size_t>(field.width))
                throw DbError(err::kStringTooLong, describe(field));
            out.s.assign(s);
            out.i = 0;
            return;
        }
        // Unlike C, a memo keeps its trailing blanks and has no length limit here.
        case Type::Memo:
            if (!value.isText() || hasNul(value.asString())) throw mismatch();
            out.s = value.asString();
            out.i = 0;
            return;
        case Type::Numeric: {
            if (!value.isNumber()) throw mismatch();
            // Checked before rounding: a value of 38 digits has no room for
            // more decimals.
            if (!value.asDecimal().fitsIn(field.width, field.decimals))
                throw DbError(err::kNumericOverflow, describe(field));
            Decimal d = value.asDecimal().rounded(field.decimals);
            if (isWide(field)) {
                // Relies on rounded() giving the value exactly field.decimals decimals, so that
                // the mantissa is the scaled value: 12.5 with 2 decimals is 1250.
                out.s = wideText(d.mantissa());
                out.i = 0;
                return;
            }
            out.i = d.scaled(field.decimals);
            out.s.clear();
            return;
        }
        case Type::Integer: {
            if (!value.isNumber()) throw mismatch();
            Decimal d = value.asDecimal();
            // A fraction is refused as a wrong type, not rounded as for N: 2.5 throws.
            if (d.rounded(0) != d) throw mismatch();
            // Bounds the number before scaled() turns it into a long long. 3000000000 passes this
            // test, so the exact 32-bit range is checked after it.
            if (!d.fitsIn(11, 0)) throw DbError(err::kNumericOverflow, describe(field));
            long long v = d.scaled(0);
            if (v < INT32_MIN || v > INT32_MAX)
                throw DbError(err::kNumericOverflow, describe(field));
            out.i = v;
            out.s.clear();
            return;
        }
        case Type::Date:
            if (value.type() != Type::Date) throw mismatch();
            out.i = value.asDate().dayNumber();
            out.s.clear();
            return;
        case Type::DateTime:
            if (value.type() == Type::DateTime) {
                out.i = value.asDateTime().seconds();
            } else if (value.type() == Type::Date) {
                // A date is accepted as its midnight; the empty date is stored as 0 without
                // building a DateTime from it.
                out.i = value.asDate().isEmpty() ? 0 : DateTime(value.asDate(), 0).seconds();
            } else {
                throw mismatch();
            }
            out.s.clear();
            return;
        case Type::Logical:
            if (value.type() != Type::Logical) throw mismatch();
            out.i = value.asBool() ? 1 : 0;
            out.s.clear();
            return;
    }
    throw mismatch();
}

// Reads `s` for the fields storedAsText names and `i` for the others; the argument not used for
// the type is ignored.
Value toValue(const FieldDecl& field, int64_t i, std::string_view s) {
    switch (field.type) {
        case Type::Character:
            return Value::character(padTo(s, field.width));
        case Type::Memo:
            return Value::memo(std::string(s));
        case Type::Numeric:
            // An empty text counts as zero, since a cell that was only default-constructed has one
            // and wideScaled would throw on it.
            if (isWide(field))
                return Value::numeric(
                    Decimal::fromParts(s.empty() ? 0 : wideScaled(s), field.decimals));
            return Value::numeric(Decimal::fromScaled(i, field.decimals));
        case Type::Integer:
            return Value::integer(i);
        case Type::Date:
            return Value::date(Date::fromDayNumber(static_cast<int32_t>(i)));
        case Type::DateTime:
            return Value::dateTime(DateTime::fromSeconds(i));
        case Type::Logical:
            return Value::logical(i != 0);
    }
    return Value();
}

std::string emptyLiteral(const FieldDecl& field) {
    // Tested first because a wide N field is not isText and would otherwise get 0, which
    // wideScaled refuses when the column is read back.
    if (isWide(field)) return "'" + std::string(kWideZero) + "'";
    return isText(field.type) ? "''" : "0";
}

void RowImage::clear() {
    cells_.resize(table_->fields.size());
    for (size_t f = 0; f < cells_.size(); ++f) {
        cells_[f].i = 0;
        // Wide fields need the full zero text: an empty one would sort before every negative
        // number.
        if (isWide(table_->fields[f]))
            cells_[f].s = kWideZero;
        else
            cells_[f].s.clear();
    }
}

// The alias is ignored, as the image holds a single row of a single table.
int RowImage::resolve(std::string_view, std::string_view field) const {
    return table_->fieldIndex(field);
}

Value RowImage::value(int slot) const {
    // The slot is a field position as resolve() gives it and is not range-checked here.
    const Cell& c = cells_[slot];
    return toValue(table_->fields[slot], c.i, c.s);
}

}  // namespace torq::db::storage
