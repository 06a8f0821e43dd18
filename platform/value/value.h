// The system's value types, shared by tables, expressions and reports:
// exact decimals, dates with a real empty date, date-times, and the tagged
// Value that carries one of them. Nothing here is NULL: every type has an
// empty value. Errors are ValueError exceptions with a readable message.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace torq {

// Thrown for a value that cannot be represented: a number too wide for its
// field, text that does not parse as a number or date, an unknown type.
class ValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Field and value type letters, as the catalogue writes them.
enum class Type : char {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    DateTime = 'T',
    Logical = 'L',
    Memo = 'M',
    Integer = 'I',
};

// "Character", "Numeric", "Date", "DateTime", "Logical", "Memo", "Integer".
const char* typeName(Type t);

// Exact decimal: a 128-bit mantissa and a scale (digits after the point,
// 0..18). Never binary floating point. Results of + - * keep every digit
// (a product beyond 18 decimals is rounded to 18 from its exact value, or
// to fewer when its whole part needs the room); division carries
// kDivisionScale decimals, or more when an operand has more. Rounding is half
// away from zero. A result beyond the 128-bit range throws ValueError
// ("Numeric overflow"), it never wraps.
class Decimal {
  public:
    static constexpr int kMaxScale = 18;
    static constexpr int kDivisionScale = 12;

    Decimal() = default;
    static Decimal fromInt(long long v);
    // units / 10^scale, e.g. fromScaled(1999, 2) == 19.99.
    static Decimal fromScaled(long long units, int scale);
    // "123", "-0.5", "+.5", "  12.50 "; "1e3", "1,000", "" and "-" are refused.
    // The scale is the number of decimals written (at most 18; more are
    // rounded). Throws ValueError.
    static Decimal parse(std::string_view text);
    // Nearest decimal with `scale` digits, half away from zero; for reports
    // and imports that hand over a double. Never used to sum amounts.
    static Decimal fromDouble(double v, int scale);

    int scale() const { return scale_; }
    bool isZero() const { return mantissa_ == 0; }
    int sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }

    // Rounded half away from zero to `decimals` digits (may be fewer or more
    // than scale(), at most 18); 2.675 -> 2.68, -2.675 -> -2.68. A negative
    // count rounds to tens, hundreds ...: 1250 rounded(-2) == 1300, scale 0.
    Decimal rounded(int decimals) const;
    // The value as integer units of 10^-decimals, rounded; throws ValueError
    // when it does not fit in 64 bits.
    long long scaled(int decimals) const;
    // True when the value rounded to `decimals` fits N(width, decimals):
    // width counts digits, the point and the minus sign, as STR does (a zero
    // before the point may be left out: 0.50 fits N(3,2) as ".50").
    bool fitsIn(int width, int decimals) const;
    // Truncation toward zero to an integer (INT()).
    Decimal truncated() const;
    Decimal floor() const;
    Decimal ceiling() const;
    Decimal abs() const;

    double toDouble() const;
    // Plain text with exactly scale() decimals: "-12.50", "3", "0.05".
    std::string toString() const;
    // Text with exactly `decimals` decimals (0..18), rounded.
    std::string toString(int decimals) const;
    // The same value with trailing zero decimals removed (scale shrinks).
    Decimal normalized() const;
    // Raw parts, for storage layers that keep the mantissa themselves.
    __int128 mantissa() const { return mantissa_; }
    static Decimal fromParts(__int128 mantissa, int scale);

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Throws ValueError on division by zero.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Remainder with the sign of the divisor, as MOD() and % give it.
    friend Decimal mod(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }

    // Numeric comparison: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    __int128 mantissa_ = 0;
    int scale_ = 0;
};

// Stores a number in a field N(width, decimals): the value rounded half away
// from zero to `decimals`, or ValueError when it does not fit the width
// (never cut). Called by the table layer on every write of an N field.
Decimal fitToField(const Decimal& v, int width, int decimals);

// Calendar date as a day number (the Julian day number: 2000-01-01 is
// 2451545, so differences are days); 0 is the empty date, which sorts first
// and shows blank. Years 1 to 9999 of the Gregorian calendar; year(), month()
// and day() of the empty date are 0.
class Date {
  public:
    Date() = default;
    // Throws ValueError for an impossible date (2023-02-29, month 13).
    static Date fromYmd(int year, int month, int day);
    // Returns the empty date when the fields do not make a date.
    static Date tryYmd(int year, int month, int day);
    static Date fromDayNumber(int32_t days) {
        Date d;
        d.days_ = days;
        return d;
    }
    static Date today();

    bool isEmpty() const { return days_ == 0; }
    int32_t dayNumber() const { return days_; }
    int year() const;
    int month() const;
    int day() const;
    // 1 = Sunday .. 7 = Saturday (DOW()).
    int dayOfWeek() const;
    // The empty date stays empty; a result outside years 1..9999 throws
    // ValueError.
    Date addDays(long long n) const;
    // GOMONTH: the same day n months later, clipped to the month's last day.
    // Same rules as addDays.
    Date addMonths(int n) const;
    // "YYYYMMDD", or 8 blanks for the empty date (DTOS).
    std::string toDtos() const;
    // Parses "YYYYMMDD"; blanks give the empty date; throws otherwise.
    static Date fromDtos(std::string_view text);

    friend bool operator==(Date a, Date b) = default;
    friend auto operator<=>(Date a, Date b) = default;

  private:
    int32_t days_ = 0;
};

// Date and time to the second, stored as day number * 86400 + seconds of the
// day; the empty date-time (0) sorts first.
class DateTime {
  public:
    DateTime() = default;
    // seconds since midnight, 0..86399 (ValueError otherwise); an empty date
    // gives the empty date-time.
    DateTime(Date date, int seconds);
    static DateTime now();
    static DateTime fromSeconds(int64_t s) {
        DateTime t;
        t.seconds_ = s;
        return t;
    }

    bool isEmpty() const { return seconds_ == 0; }
    int64_t seconds() const { return seconds_; }
    Date date() const;
    int secondsOfDay() const;
    // "YYYYMMDDhhmmss" (TTOC(,1)), 14 blanks when empty.
    std::string toSortable() const;
    // Reads what toSortable writes; throws ValueError otherwise.
    static DateTime fromSortable(std::string_view text);
    // Later by n seconds; the empty date-time stays empty.
    DateTime addSeconds(long long n) const;

    friend bool operator==(DateTime a, DateTime b) = default;
    friend auto operator<=>(DateTime a, DateTime b) = default;

  private:
    int64_t seconds_ = 0;
};

// How DTOC/CTOD write and read dates (SET DATE).
enum class DateFormat {
    American,
    Ansi,
    British,
    French,
    German,
    Italian,
    Japan,
    Usa,
    Mdy,
    Dmy,
    Ymd
};

// The settings of a data session that change how values compare and show.
struct ValueSettings {
    bool exact = false;    // SET EXACT: off makes "ABC" = "AB" true (prefix)
    bool century = false;  // SET CENTURY: four-digit years in DTOC
    DateFormat dateFormat = DateFormat::American;
    int rolloverYear = 50;  // two-digit years below this are 20xx, else 19xx
};

// One value of any type. Character values keep their padding; comparisons
// of texts ignore trailing blanks.
class Value {
  public:
    Value() : type_(Type::Logical), data_(false) {}
    static Value character(std::string s) { return Value(Type::Character, std::move(s)); }
    static Value memo(std::string s) { return Value(Type::Memo, std::move(s)); }
    static Value numeric(Decimal d) { return Value(Type::Numeric, d); }
    static Value integer(long long i) { return Value(Type::Integer, static_cast<int64_t>(i)); }
    static Value date(Date d) { return Value(Type::Date, d); }
    static Value dateTime(DateTime t) { return Value(Type::DateTime, t); }
    static Value logical(bool b) { return Value(Type::Logical, b); }
    // The empty value of a type: "", 0, {}, .F.
    static Value empty(Type t);

    Type type() const { return type_; }
    bool isText() const { return type_ == Type::Character || type_ == Type::Memo; }
    bool isNumber() const { return type_ == Type::Numeric || type_ == Type::Integer; }

    // Typed access; each throws ValueError when the value holds another type
    // (asDecimal also accepts an Integer, asString a Memo).
    const std::string& asString() const;
    Decimal asDecimal() const;
    long long asInteger() const;
    Date asDate() const;
    DateTime asDateTime() const;
    bool asBool() const;
    // Moves the text out of a Character or Memo value (ValueError otherwise);
    // lets the evaluator build results in place.
    std::string takeString() &&;

    // EMPTY(): text of only blanks, tabs, carriage returns and line feeds,
    // zero, empty date or date-time, .F.
    bool isEmpty() const;

    // Same type and value; texts compared ignoring trailing blanks, exactly
    // otherwise (the == operator of the language). Numbers compare by value
    // (1.50 == 1.5) but Numeric and Integer are different types here.
    friend bool operator==(const Value& a, const Value& b);

  private:
    using Data = std::variant<bool, std::string, Decimal, int64_t, Date, DateTime>;
    Value(Type t, Data d) : type_(t), data_(std::move(d)) {}
    Type type_;
    Data data_;
};

// Text comparison ignoring trailing blanks. With exact off, `a = b` is also
// true when b (trimmed) is a prefix of a; an empty b matches everything.
bool textEquals(std::string_view a, std::string_view b, bool exact);
// <0, 0, >0 by bytes (UTF-8 sorts by code point), the shorter text read as
// padded with blanks, so trailing blanks never matter.
int textCompare(std::string_view a, std::string_view b);

// Compares two values of compatible types (text/text, number/number,
// date/date, date-time/date-time, logical/logical with .F. first); throws
// ValueError for any other pair. Texts ignore trailing blanks; `exact` as for
// textEquals only decides equality.
int compareValues(const Value& a, const Value& b);
bool valuesEqual(const Value& a, const Value& b, bool exact);

// Readable forms for test output and logs: "Numeric", "12.50", "2024-01-15", "{}",
// "\"ABC  \"" for texts, ".T.".
std::ostream& operator<<(std::ostream& os, Type t);
std::ostream& operator<<(std::ostream& os, const Decimal& d);
std::ostream& operator<<(std::ostream& os, Date d);
std::ostream& operator<<(std::ostream& os, DateTime t);
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace torq
