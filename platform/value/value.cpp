// Exact decimals, calendar dates, date-times and the tagged Value, with the
// comparison rules every layer shares (trailing blanks ignored, EXACT prefix
// matching, the empty date first).
#include "platform/value/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <ostream>

namespace torq {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Entry i holds 10^i. The table ends at 10^38 because 10^39 no longer fits a signed 128-bit
// integer, so callers must keep their index within 0 to 38.
constexpr std::array<i128, 39> makePowers() {
    std::array<i128, 39> p{};
    p[0] = 1;
    for (int i = 1; i < 39; ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<i128, 39> kPow10 = makePowers();
// Mantissas stay below 10^38 in magnitude: 38 significant digits, and never
// the one 128-bit value whose negation overflows.
constexpr i128 kMantissaLimit = kPow10[38];

[[noreturn]] void throwOverflow() {
    throw ValueError("Numeric overflow");
}

// Gatekeeper of the mantissa range. Sums and products can pass 10^38 without overflowing 128 bits,
// so the builtin overflow checks alone don't keep the limit.
i128 checked(i128 m) {
    if (m >= kMantissaLimit || m <= -kMantissaLimit) throwOverflow();
    return m;
}

// Negation is defined for each mantissa within the limit; the lowest 128-bit value, which has no
// positive counterpart, lies outside it.
i128 absOf(i128 m) {
    return m < 0 ? -m : m;
}

// m * 10^by, exact; throws on overflow.
i128 scaleUp(i128 m, int by) {
    // Zero returns early, so it can be scaled by more than 38 places without an overflow error.
    if (m == 0 || by == 0) return m;
    if (by > 38) throwOverflow();
    i128 r;
    if (__builtin_mul_overflow(m, kPow10[by], &r)) throwOverflow();
    return checked(r);
}

// m * 10^by without throwing; false when it leaves the mantissa range.
bool tryScaleUp(i128 m, int by, i128* out) {
    // `out` is written on success and left alone on failure. Callers may therefore pass the
    // address of the variable they also pass as m, as the ordering operator does.
    if (m == 0 || by == 0) {
        *out = m;
        return true;
    }
    if (by > 38) return false;
    i128 r;
    if (__builtin_mul_overflow(m, kPow10[by], &r)) return false;
    if (r >= kMantissaLimit || r <= -kMantissaLimit) return false;
    *out = r;
    return true;
}

// n / d rounded half away from zero; d != 0, |n|, |d| < 10^38.
i128 divRound(i128 n, i128 d) {
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0) {
        i128 ar = absOf(r);
        i128 ad = absOf(d);
        // Written as ar >= ad - ar because 2 * ar could pass the 128-bit limit when d is close to
        // 10^38.
        if (ar >= ad - ar) q += ((n < 0) != (d < 0)) ? -1 : 1;
    }
    return q;
}

// Fills the buffer from its end, since the digits come out lowest first. The do loop makes zero
// yield "0", and 40 characters hold the 39 digits of the largest 128-bit value.
std::string digitsOf(u128 v) {
    char buf[40];
    int i = 40;
    do {
        buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return std::string(buf + i, buf + 40);
}

int digitCount(u128 v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Days since 1970-01-01 of a Gregorian date, and back (valid for any year).
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down for negative years, so yoe
    // stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Ymd {
    int year;
    int month;
    int day;
};

// Inverse of daysFromCivil(): splits off the 400-year era, then the year, then the day within a
// year that starts in March. `mp` counts months from March, so 10 and 11 are January and February,
// which belong to the next calendar year.
constexpr Ymd civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Added to a day count from 1970 to get the day number that Date stores, and subtracted again
// before civilFromDays(). The static_assert below pins it: 2000-01-01 must be 2451545.
constexpr int64_t kJulianOf1970 = 2440588;
constexpr int64_t kFirstDay = daysFromCivil(1, 1, 1) + kJulianOf1970;
constexpr int64_t kLastDay = daysFromCivil(9999, 12, 31) + kJulianOf1970;
static_assert(daysFromCivil(2000, 1, 1) + kJulianOf1970 == 2451545);

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Tests the 64-bit day before narrowing it to 32 bits, so an out-of-range sum throws instead of
// wrapping into some other date.
Date checkedDay(int64_t day) {
    if (day < kFirstDay || day > kLastDay) throw ValueError("Date out of range");
    return Date::fromDayNumber(static_cast<int32_t>(day));
}

// Writes exactly `width` digits with leading zeros, and no terminator. Higher digits of a larger
// value are dropped, so the caller must know that the value fits.
void putDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Returns -1 for a non-digit, which no real field yields. The caller must make sure that pos +
// count lies within s.
int readDigits(std::string_view s, size_t pos, size_t count) {
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

bool allBlanks(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

std::string_view rtrimBlanks(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

}  // namespace

// The names end up in error messages as well as in stream output. A value outside the enumeration
// gives "Unknown".
const char* typeName(Type t) {
    switch (t) {
        case Type::Character:
            return "Character";
        case Type::Numeric:
            return "Numeric";
        case Type::Date:
            return "Date";
        case Type::DateTime:
            return "DateTime";
        case Type::Logical:
            return "Logical";
        case Type::Memo:
            return "Memo";
        case Type::Integer:
            return "Integer";
    }
    return "Unknown";
}

// ---------------------------------------------------------------- Decimal

Decimal Decimal::fromInt(long long v) {
    // Needs no range check: a 64-bit integer has at most 19 digits, far below the 38 allowed.
    Decimal d;
    d.mantissa_ = v;
    return d;
}

Decimal Decimal::fromScaled(long long units, int scale) {
    if (scale < 0 || scale > kMaxScale) throw ValueError("Decimal scale out of range");
    Decimal d;
    d.mantissa_ = units;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromParts(__int128 mantissa, int scale) {
    if (scale < 0 || scale > kMaxScale) throw ValueError("Decimal scale out of range");
    Decimal d;
    d.mantissa_ = checked(mantissa);
    d.scale_ = scale;
    return d;
}

// Accepts blanks or tabs around an optional sign, digits and one point. "5." and ".5" pass; an
// empty text, "." or a second point throws. The scale is the number of decimals written, up to
// kMaxScale, so "1.50" keeps scale 2.
Decimal Decimal::parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    i128 m = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    bool roundUp = false;  // a dropped 19th decimal of 5 or more
    bool dropping = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') throw ValueError("Not a number: \"" + std::string(text) + "\"");
        ++digits;
        if (point && scale == kMaxScale) {
            // The first dropped digit alone decides the rounding. Later ones are still checked to
            // be digits but have no other effect.
            if (!dropping) roundUp = c >= '5';
            dropping = true;
            continue;
        }
        // Leading zeros skip the arithmetic but still count as decimals below: "0.05" ends with
        // mantissa 5 and scale 2.
        if (m != 0 || c != '0') {
            // Both steps need the builtin check, because a 38-digit mantissa times 10 can pass 128
            // bits before checked() sees it.
            if (__builtin_mul_overflow(m, 10, &m) || __builtin_add_overflow(m, c - '0', &m))
                throwOverflow();
            m = checked(m);
        }
        if (point) ++scale;
    }
    if (digits == 0) throw ValueError("Not a number: \"" + std::string(text) + "\"");
    // The mantissa is still unsigned here, so adding 1 rounds away from zero for negative numbers
    // too.
    if (roundUp) m = checked(m + 1);
    Decimal d;
    d.mantissa_ = negative ? -m : m;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromDouble(double v, int scale) {
    if (!std::isfinite(v)) throw ValueError("Not a finite number");
    scale = std::clamp(scale, 0, kMaxScale);
    // The shortest text that reads back as v: 2.675 stays 2.675, so the
    // rounding below works on the decimal a person wrote.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view t(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = !t.empty() && t[0] == '-';
    if (negative) t.remove_prefix(1);
    size_t ePos = t.find('e');
    int exponent = 0;
    // from_chars() does not accept a leading plus sign, so the '+' of an exponent such as "e+03"
    // is stepped over.
    std::from_chars(t.data() + ePos + 1 + (t[ePos + 1] == '+'), t.data() + t.size(), exponent);
    std::string digits;
    for (char c : t.substr(0, ePos))
        if (c != '.') digits += c;
    // value = digits * 10^(exponent - (digits.size() - 1))
    int power = exponent - static_cast<int>(digits.size()) + 1;
    int drop = -power - scale;  // digits to remove for `scale` decimals
    i128 m = 0;
    if (drop > 0) {
        int keep = static_cast<int>(digits.size()) - drop;
        // With keep at 0 the first digit decides: 0.5 at scale 0 becomes 1. A negative keep means
        // the value is below a tenth of a unit, and the result is zero.
        bool up = keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        for (int i = 0; i < keep; ++i) m = m * 10 + (digits[static_cast<size_t>(i)] - '0');
        if (up) ++m;
    } else {
        for (char c : digits) m = checked(m * 10 + (c - '0'));
        // Here -drop zeros are missing: 1500 at scale 0 arrives as "15" with power 2, and is
        // scaled up by two places.
        m = scaleUp(m, -drop);
    }
    Decimal d;
    d.mantissa_ = negative ? -m : m;
    d.scale_ = scale;
    return d;
}

// Three cases: more decimals pad with zeros and may overflow, fewer divide with rounding, and
// negative ones round to tens, hundreds and so on. A request above kMaxScale is treated as
// kMaxScale.
Decimal Decimal::rounded(int decimals) const {
    decimals = std::min(decimals, kMaxScale);
    Decimal r;
    if (decimals >= scale_) {
        r.mantissa_ = scaleUp(mantissa_, decimals - scale_);
        r.scale_ = decimals;
        return r;
    }
    if (decimals >= 0) {
        r.mantissa_ = divRound(mantissa_, kPow10[scale_ - decimals]);
        r.scale_ = decimals;
        return r;
    }
    // For 1250 rounded to -2, k is 2, the division gives 13 (12.5 rounded away from zero), and
    // scaling up restores 1300 at scale 0.
    int k = scale_ - decimals;
    // Beyond 38 places the rounding unit is more than twice the largest mantissa, so the result is
    // zero.
    if (k > 38) return r;
    r.mantissa_ = scaleUp(divRound(mantissa_, kPow10[k]), -decimals);
    return r;
}

// The value as a whole number of 10^-decimals units: 2.675 with two decimals returns 268. Throws
// when that exceeds 64 bits.
long long Decimal::scaled(int decimals) const {
    i128 m = rounded(decimals).mantissa_;
    if (m > INT64_MAX || m < INT64_MIN) throwOverflow();
    return static_cast<long long>(m);
}

// Judges the value after rounding to `decimals`, since rounding can add a digit: 9.99 in N(3,1)
// becomes 10.0, which takes 4 columns, and is refused.
bool Decimal::fitsIn(int width, int decimals) const {
    if (decimals < 0 || decimals > kMaxScale || width < 1) return false;
    i128 m;
    if (!tryScaleUp(mantissa_, std::max(0, decimals - scale_), &m)) return false;
    if (decimals < scale_) m = divRound(mantissa_, kPow10[scale_ - decimals]);
    u128 whole = static_cast<u128>(absOf(m)) / static_cast<u128>(kPow10[decimals]);
    // The sign and the decimal point each take a column. A zero integer part takes none when there
    // are decimals, so 0.5 fits N(2,1) while -0.5 needs a width of 3.
    int length = (m < 0 ? 1 : 0) + (decimals > 0 ? decimals + 1 : 0);
    if (whole != 0)
        length += digitCount(whole);
    else if (decimals == 0)
        length += 1;
    return length <= width;
}

// Division truncates toward zero, and the result has scale 0. floor() and ceiling() start from it
// and move by one when a fraction was cut off on their side.
Decimal Decimal::truncated() const {
    Decimal r;
    r.mantissa_ = mantissa_ / kPow10[scale_];
    return r;
}

// For -2.5, truncation gives -2 and the nonzero remainder takes it to -3. Positive values are
// already at their floor.
Decimal Decimal::floor() const {
    Decimal r = truncated();
    if (mantissa_ < 0 && mantissa_ % kPow10[scale_] != 0) r.mantissa_ -= 1;
    return r;
}

Decimal Decimal::ceiling() const {
    Decimal r = truncated();
    if (mantissa_ > 0 && mantissa_ % kPow10[scale_] != 0) r.mantissa_ += 1;
    return r;
}

Decimal Decimal::abs() const {
    Decimal r = *this;
    r.mantissa_ = absOf(mantissa_);
    return r;
}

// Drops trailing zero decimals without changing the value: 1.500 becomes 1.5, and 0.00 becomes 0.
// Zeros left of the decimal point stay, since the loop ends at scale 0.
Decimal Decimal::normalized() const {
    Decimal r = *this;
    while (r.scale_ > 0 && r.mantissa_ % 10 == 0) {
        r.mantissa_ /= 10;
        --r.scale_;
    }
    return r;
}

// May lose digits: a mantissa can have 38 of them, more than a double can hold.
double Decimal::toDouble() const {
    return static_cast<double>(static_cast<long double>(mantissa_) /
                               static_cast<long double>(kPow10[scale_]));
}

std::string Decimal::toString() const {
    std::string digits = digitsOf(static_cast<u128>(absOf(mantissa_)));
    // Pads with zeros so that at least one digit stands before the point: mantissa 5 at scale 3
    // becomes "0005", then "0.005".
    if (static_cast<int>(digits.size()) <= scale_)
        digits.insert(0, static_cast<size_t>(scale_ + 1) - digits.size(), '0');
    if (scale_ > 0) digits.insert(digits.size() - static_cast<size_t>(scale_), 1, '.');
    if (mantissa_ < 0) digits.insert(0, 1, '-');
    return digits;
}

std::string Decimal::toString(int decimals) const {
    return rounded(std::clamp(decimals, 0, kMaxScale)).toString();
}

Decimal Decimal::operator-() const {
    Decimal r = *this;
    r.mantissa_ = -mantissa_;
    return r;
}

// Brings both operands to the larger scale, which becomes the scale of the result. This throws if
// scaling one operand up leaves the range, even where the sum itself would be small.
Decimal operator+(const Decimal& a, const Decimal& b) {
    int s = std::max(a.scale_, b.scale_);
    Decimal r;
    // The builtin check is needed because two mantissas just below 10^38 add up to more than a
    // signed 128-bit integer holds; checked() then applies the tighter limit.
    if (__builtin_add_overflow(scaleUp(a.mantissa_, s - a.scale_),
                               scaleUp(b.mantissa_, s - b.scale_), &r.mantissa_))
        throwOverflow();
    r.mantissa_ = checked(r.mantissa_);
    r.scale_ = s;
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

namespace {

// An unsigned 256-bit number as four 64-bit limbs, the lowest first: room
// for the exact product of two mantissas.
struct Wide {
    uint64_t limb[4] = {0, 0, 0, 0};
};

// Schoolbook multiplication on 64-bit halves. p01 and p10 straddle the two middle limbs, so their
// low halves go into `mid` and their high halves into `high`.
Wide wideProduct(u128 a, u128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0,
               p11 = u128(a1) * b1;
    // Three values below 2^64 are added in 128 bits, so the carry survives in the upper half and
    // moves on to `high`.
    const u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    const u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
    Wide w;
    w.limb[0] = static_cast<uint64_t>(p00);
    w.limb[1] = static_cast<uint64_t>(mid);
    w.limb[2] = static_cast<uint64_t>(high);
    w.limb[3] = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(p11 >> 64);
    return w;
}

// Divides in place by d (below 2^64); returns the remainder.
uint64_t divideWide(Wide& w, uint64_t d) {
    u128 rest = 0;
    for (int i = 3; i >= 0; --i) {
        const u128 part = (rest << 64) | w.limb[i];
        w.limb[i] = static_cast<uint64_t>(part / d);
        rest = part % d;
    }
    return static_cast<uint64_t>(rest);
}

// n / 10^k (k at most 36) rounded half away from zero, when it fits a
// mantissa.
std::optional<u128> roundedQuotient(Wide n, int k) {
    // divideWide() takes a divisor below 2^64, and 10^19 is the largest power of ten under that.
    // So k = 25 divides by 10^19 and then by 10^6.
    const int first = std::min(k, 19), second = k - first;
    const u128 r1 = divideWide(n, static_cast<uint64_t>(kPow10[first]));
    const u128 r2 = divideWide(n, static_cast<uint64_t>(kPow10[second]));
    // Joins the two partial remainders into the remainder of the whole division by 10^k, so the
    // rounding below sees each digit that was cut off.
    const u128 rest = r2 * static_cast<u128>(kPow10[first]) + r1;
    if (n.limb[2] != 0 || n.limb[3] != 0) return std::nullopt;
    u128 q = (u128(n.limb[1]) << 64) | n.limb[0];
    if (k > 0 && 2 * rest >= static_cast<u128>(kPow10[k])) ++q;
    // Tested after rounding, since adding 1 can bring the quotient up to the limit.
    if (q >= static_cast<u128>(kMantissaLimit)) return std::nullopt;
    return q;
}

}  // namespace

// The scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, or 0.375. When the product fits a
// mantissa, decimals past kMaxScale are rounded away.
Decimal operator*(const Decimal& a, const Decimal& b) {
    int s = a.scale_ + b.scale_;
    i128 m;
    Decimal r;
    if (!__builtin_mul_overflow(a.mantissa_, b.mantissa_, &m) && m < kMantissaLimit &&
        m > -kMantissaLimit) {
        if (s > Decimal::kMaxScale) {
            m = divRound(m, kPow10[s - Decimal::kMaxScale]);
            s = Decimal::kMaxScale;
        }
        r.mantissa_ = m;
        r.scale_ = s;
        return r;
    }
    // Too many digits for 128 bits: the exact product in 256, rounded to the
    // most decimals (at most 18) whose value still fits.
    const Wide exact = wideProduct(static_cast<u128>(absOf(a.mantissa_)),
                                   static_cast<u128>(absOf(b.mantissa_)));
    const bool negative = (a.mantissa_ < 0) != (b.mantissa_ < 0);
    // Gives up one decimal at a time. Each round starts again from the exact product, so the value
    // is rounded once and not in steps. A product that doesn't fit even without decimals throws.
    for (int t = std::min(s, Decimal::kMaxScale); t >= 0; --t) {
        if (std::optional<u128> q = roundedQuotient(exact, s - t)) {
            r.mantissa_ = negative ? -static_cast<i128>(*q) : static_cast<i128>(*q);
            r.scale_ = t;
            return r;
        }
    }
    throwOverflow();
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.mantissa_ == 0) throw ValueError("Division by zero");
    int s = std::min(Decimal::kMaxScale, std::max({Decimal::kDivisionScale, a.scale_, b.scale_}));
    // Lowers the scale until the dividend fits. The scaling exponent shrinks along with s, and at
    // zero tryScaleUp() succeeds, so it does not become negative.
    for (;; --s) {
        i128 n;
        if (tryScaleUp(a.mantissa_, s - a.scale_ + b.scale_, &n)) {
            Decimal r;
            r.mantissa_ = checked(divRound(n, b.mantissa_));
            r.scale_ = s;
            return r;
        }
        if (s == 0) throwOverflow();
    }
}

Decimal mod(const Decimal& a, const Decimal& b) {
    if (b.mantissa_ == 0) throw ValueError("Division by zero");
    int s = std::max(a.scale_, b.scale_);
    i128 x = scaleUp(a.mantissa_, s - a.scale_);
    i128 y = scaleUp(b.mantissa_, s - b.scale_);
    i128 r = x % y;
    // The % operator takes the sign of the dividend, and this moves the result to the sign of the
    // divisor: -7 mod 3 goes from -1 to 2, and 7 mod -3 from 1 to -2.
    if (r != 0 && ((r < 0) != (y < 0))) r += y;
    Decimal d;
    d.mantissa_ = r;
    d.scale_ = s;
    return d;
}

// Compares values, not representations: 1.5 and 1.50 are equal although their scales differ.
bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // With equal scales the mantissas compare directly; otherwise the one with fewer decimals is
    // scaled up to the other.
    if (a.scale_ == b.scale_) return a.mantissa_ <=> b.mantissa_;
    i128 x = a.mantissa_, y = b.mantissa_;
    if (a.scale_ < b.scale_) {
        // A value that cannot be written with b's decimals is larger in
        // magnitude than anything b can hold.
        if (!tryScaleUp(x, b.scale_ - a.scale_, &x))
            return a.mantissa_ > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    } else if (!tryScaleUp(y, a.scale_ - b.scale_, &y)) {
        return b.mantissa_ > 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return x <=> y;
}

// Rejects an impossible field description first, then a value too wide for the field. Extra
// decimals are no error: they are rounded, and the result has exactly `decimals` of them.
Decimal fitToField(const Decimal& v, int width, int decimals) {
    if (decimals < 0 || decimals > Decimal::kMaxScale || width < 1)
        throw ValueError("Invalid numeric field N(" + std::to_string(width) + "," +
                         std::to_string(decimals) + ")");
    if (!v.fitsIn(width, decimals))
        throw ValueError("Value " + v.toString() + " does not fit N(" + std::to_string(width) +
                         "," + std::to_string(decimals) + ")");
    return v.rounded(decimals);
}

// ------------------------------------------------------------------- Date

Date Date::fromYmd(int year, int month, int day) {
    // Relies on tryYmd() returning the empty date for an impossible day, such as 30 February.
    Date d = tryYmd(year, month, day);
    if (d.isEmpty())
        throw ValueError("Invalid date " + std::to_string(year) + "-" + std::to_string(month) +
                         "-" + std::to_string(day));
    return d;
}

Date Date::tryYmd(int year, int month, int day) {
    // The month is tested before daysInMonth() is called, because that function uses it as an
    // array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return Date();
    return fromDayNumber(static_cast<int32_t>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kJulianOf1970));
}

Date Date::today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The empty date answers 0 here, as in month(), day() and dayOfWeek(), instead of being converted.
int Date::year() const {
    return isEmpty() ? 0 : civilFromDays(days_ - kJulianOf1970).year;
}
int Date::month() const {
    return isEmpty() ? 0 : civilFromDays(days_ - kJulianOf1970).month;
}
int Date::day() const {
    return isEmpty() ? 0 : civilFromDays(days_ - kJulianOf1970).day;
}

// Numbers the days from Sunday as 1 to Saturday as 7. For 2000-01-01, day 2451545, 2451546 % 7 is
// 6, which gives 7.
int Date::dayOfWeek() const {
    // Julian day 0 was a Monday.
    return isEmpty() ? 0 : static_cast<int>((days_ + 1) % 7) + 1;
}

Date Date::addDays(long long n) const {
    if (isEmpty()) return *this;
    // Bounds n before the addition, so that days_ + n can't overflow; checkedDay() then tests the
    // exact range.
    if (n > kLastDay || n < -kLastDay) throw ValueError("Date out of range");
    return checkedDay(days_ + n);
}

Date Date::addMonths(int n) const {
    if (isEmpty()) return *this;
    Ymd d = civilFromDays(days_ - kJulianOf1970);
    // Counts months from year 0, so a shift across a year boundary is plain addition. For
    // 2024-03-31 and n = -1, total is 24289, which gives year 2024 and month 2; the day is then
    // cut from 31 to 29.
    int64_t total = int64_t{d.year} * 12 + (d.month - 1) + n;
    // Subtracting 11 makes the division round down for negative totals, which keeps m within 1 to
    // 12.
    int64_t y = total >= 0 ? total / 12 : (total - 11) / 12;
    int m = static_cast<int>(total - y * 12) + 1;
    if (y < 1 || y > 9999) throw ValueError("Date out of range");
    int yy = static_cast<int>(y);
    return fromYmd(yy, m, std::min(d.day, daysInMonth(yy, m)));
}

// Year, month and day with fixed widths, so the texts sort in date order. The eight blanks of the
// empty date sort before any digit.
std::string Date::toDtos() const {
    if (isEmpty()) return std::string(8, ' ');
    Ymd d = civilFromDays(days_ - kJulianOf1970);
    std::string s(8, '0');
    putDigits(s.data(), d.year, 4);
    putDigits(s.data() + 4, d.month, 2);
    putDigits(s.data() + 6, d.day, 2);
    return s;
}

Date Date::fromDtos(std::string_view text) {
    // Blanks of whatever length, and an empty text, read as the empty date. Other text must be
    // exactly eight digits that form a real date.
    if (allBlanks(text)) return Date();
    if (text.size() == 8) {
        int y = readDigits(text, 0, 4), m = readDigits(text, 4, 2), d = readDigits(text, 6, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            Date r = tryYmd(y, m, d);
            if (!r.isEmpty()) return r;
        }
    }
    throw ValueError("Not a date: \"" + std::string(text) + "\"");
}

// --------------------------------------------------------------- DateTime

DateTime::DateTime(Date date, int seconds) {
    if (seconds < 0 || seconds > 86399) throw ValueError("Time of day out of range");
    seconds_ = date.isEmpty() ? 0 : int64_t{date.dayNumber()} * 86400 + seconds;
}

DateTime DateTime::now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Date and time come from one clock reading, so they can't fall on different sides of
    // midnight.
    Date d = Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The C library may report second 60 for a leap second. 23:59:60 would be 86400, which the
    // constructor rejects, so it is held at 86399.
    return DateTime(d, std::min(86399, local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
}

Date DateTime::date() const {
    return isEmpty() ? Date() : Date::fromDayNumber(static_cast<int32_t>(seconds_ / 86400));
}

int DateTime::secondsOfDay() const {
    return isEmpty() ? 0 : static_cast<int>(seconds_ % 86400);
}

std::string DateTime::toSortable() const {
    if (isEmpty()) return std::string(14, ' ');
    std::string s = date().toDtos();
    // Makes room for the six time digits, which the three calls below fill completely.
    s.resize(14);
    int secs = secondsOfDay();
    putDigits(s.data() + 8, secs / 3600, 2);
    putDigits(s.data() + 10, secs / 60 % 60, 2);
    putDigits(s.data() + 12, secs % 60, 2);
    return s;
}

DateTime DateTime::fromSortable(std::string_view text) {
    if (allBlanks(text)) return DateTime();
    if (text.size() == 14) {
        int h = readDigits(text, 8, 2), m = readDigits(text, 10, 2), s = readDigits(text, 12, 2);
        if (h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60) {
            // The date digits need no test of their own: readDigits() returns -1 for a non-digit,
            // and tryYmd() answers a negative part with the empty date.
            Date d = Date::tryYmd(readDigits(text, 0, 4), readDigits(text, 4, 2),
                                  readDigits(text, 6, 2));
            if (!d.isEmpty()) return DateTime(d, h * 3600 + m * 60 + s);
        }
    }
    throw ValueError("Not a date-time: \"" + std::string(text) + "\"");
}

DateTime DateTime::addSeconds(long long n) const {
    if (isEmpty()) return *this;
    // Bounds n so that the addition can't overflow. The exact range follows, with an exclusive
    // upper end, so that the last second of the last day is still accepted.
    if (n > kLastDay * 86400 || n < -kLastDay * 86400) throw ValueError("Date out of range");
    int64_t s = seconds_ + n;
    if (s < kFirstDay * 86400 || s >= (kLastDay + 1) * 86400) throw ValueError("Date out of range");
    return fromSeconds(s);
}

// ------------------------------------------------------------------ Value

Value Value::empty(Type t) {
    switch (t) {
        case Type::Character:
            return character({});
        case Type::Memo:
            return memo({});
        case Type::Numeric:
            return numeric(Decimal());
        case Type::Integer:
            return integer(0);
        case Type::Date:
            return date(Date());
        case Type::DateTime:
            return dateTime(DateTime());
        case Type::Logical:
            return logical(false);
    }
    throw ValueError("Unknown type");
}

namespace {
[[noreturn]] void wrongType(Type have, const char* want) {
    throw ValueError(std::string("Value is ") + typeName(have) + ", not " + want);
}
}  // namespace

const std::string& Value::asString() const {
    if (!isText()) wrongType(type_, "Character");
    return std::get<std::string>(data_);
}

// Moves the text out of a Value that is about to be discarded; the type stays, but the text left
// behind is unspecified.
std::string Value::takeString() && {
    if (!isText()) wrongType(type_, "Character");
    return std::move(std::get<std::string>(data_));
}

// Integers widen to Decimal here, while asInteger() does not convert a Numeric and throws instead.
Decimal Value::asDecimal() const {
    if (type_ == Type::Numeric) return std::get<Decimal>(data_);
    if (type_ == Type::Integer) return Decimal::fromInt(std::get<int64_t>(data_));
    wrongType(type_, "Numeric");
}

long long Value::asInteger() const {
    if (type_ != Type::Integer) wrongType(type_, "Integer");
    return std::get<int64_t>(data_);
}

Date Value::asDate() const {
    if (type_ != Type::Date) wrongType(type_, "Date");
    return std::get<Date>(data_);
}

DateTime Value::asDateTime() const {
    if (type_ != Type::DateTime) wrongType(type_, "DateTime");
    return std::get<DateTime>(data_);
}

bool Value::asBool() const {
    if (type_ != Type::Logical) wrongType(type_, "Logical");
    return std::get<bool>(data_);
}

// Text counts as empty when it holds nothing but blanks, tabs and line ends; zero and false count
// as empty too.
bool Value::isEmpty() const {
    switch (type_) {
        case Type::Character:
        case Type::Memo:
            for (char c : std::get<std::string>(data_))
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
            return true;
        case Type::Numeric:
            return std::get<Decimal>(data_).isZero();
        case Type::Integer:
            return std::get<int64_t>(data_) == 0;
        case Type::Date:
            return std::get<Date>(data_).isEmpty();
        case Type::DateTime:
            return std::get<DateTime>(data_).isEmpty();
        case Type::Logical:
            return !std::get<bool>(data_);
    }
    return false;
}

// Stricter than valuesEqual(): the types must match first, so Integer 1 and Numeric 1 differ here
// but compare as equal there.
bool operator==(const Value& a, const Value& b) {
    if (a.type_ != b.type_) return false;
    if (a.isText()) return rtrimBlanks(a.asString()) == rtrimBlanks(b.asString());
    return compareValues(a, b) == 0;
}

// Not symmetric unless `exact` is set: `a` must begin with `b`, less its trailing blanks. "Miller"
// matches "Mil" but not the other way round, and an empty or blank `b` matches any `a`.
bool textEquals(std::string_view a, std::string_view b, bool exact) {
    std::string_view rb = rtrimBlanks(b);
    if (exact) return rtrimBlanks(a) == rb;
    if (a.size() < rb.size() || std::memcmp(a.data(), rb.data(), rb.size()) != 0) return false;
    return true;
}

// Orders by unsigned bytes, as if the shorter text were filled up with blanks.
int textCompare(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    if (n > 0) {
        int c = std::memcmp(a.data(), b.data(), n);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    // The rest of the longer text against the blanks the shorter is read as.
    std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
    int longerSign = a.size() > n ? 1 : -1;
    for (char ch : rest) {
        auto c = static_cast<unsigned char>(ch);
        // The first byte that isn't a blank decides. "a" followed by a tab sorts before "a",
        // because a tab is below the blank, while "ab" sorts after it.
        if (c != ' ') return c > ' ' ? longerSign : -longerSign;
    }
    return 0;
}

// Returns -1, 0 or 1. Text compares with text and numbers with numbers, across Character and Memo
// or Integer and Numeric; other types need an exact match. The rest throws.
int compareValues(const Value& a, const Value& b) {
    if (a.isText() && b.isText()) return textCompare(a.asString(), b.asString());
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared directly; a mixed pair goes through Decimal, which holds both
        // sides exactly.
        if (a.type() == Type::Integer && b.type() == Type::Integer) {
            long long x = a.asInteger(), y = b.asInteger();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        auto c = a.asDecimal() <=> b.asDecimal();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.type() == b.type()) {
        switch (a.type()) {
            case Type::Date: {
                auto c = a.asDate() <=> b.asDate();
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            case Type::DateTime: {
                auto c = a.asDateTime() <=> b.asDateTime();
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            case Type::Logical:
                return int{a.asBool()} - int{b.asBool()};
            default:
                break;
        }
    }
    throw ValueError(std::string("Cannot compare ") + typeName(a.type()) + " with " +
                     typeName(b.type()));
}

// `exact` matters for text alone. Other pairs go to compareValues(), so types that can't be
// compared throw here and don't come back as unequal.
bool valuesEqual(const Value& a, const Value& b, bool exact) {
    if (a.isText() && b.isText()) return textEquals(a.asString(), b.asString(), exact);
    return compareValues(a, b) == 0;
}

std::ostream& operator<<(std::ostream& os, Type t) {
    return os << typeName(t);
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) {
    return os << d.toString();
}

// Printed as YYYY-MM-DD, cut from the toDtos() text; the empty date prints as {}.
std::ostream& operator<<(std::ostream& os, Date d) {
    if (d.isEmpty()) return os << "{}";
    std::string s = d.toDtos();
    return os << s.substr(0, 4) << '-' << s.substr(4, 2) << '-' << s.substr(6, 2);
}

std::ostream& operator<<(std::ostream& os, DateTime t) {
    if (t.isEmpty()) return os << "{/:}";
    std::string s = t.toSortable();
    return os << t.date() << ' ' << s.substr(8, 2) << ':' << s.substr(10, 2) << ':'
              << s.substr(12, 2);
}

// Text is put in quotes as it stands, without escaping quotes inside it, so the output is for
// reading and not for parsing back.
std::ostream& operator<<(std::ostream& os, const Value& v) {
    switch (v.type()) {
        case Type::Character:
        case Type::Memo:
            return os << '"' << v.asString() << '"';
        case Type::Numeric:
            return os << v.asDecimal();
        case Type::Integer:
            return os << v.asInteger();
        case Type::Date:
            return os << v.asDate();
        case Type::DateTime:
            return os << v.asDateTime();
        case Type::Logical:
            return os << (v.asBool() ? ".T." : ".F.");
    }
    return os;
}

}  // namespace torq
