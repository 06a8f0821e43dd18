// Tests of the value types: exact decimal arithmetic and rounding, field
// widths, dates with the empty date, and the text comparison rules.
#include <gtest/gtest.h>

#include <limits>

#include "platform/value/value.h"

namespace torq {
namespace {

// Pins down the exact arithmetic, the calendar and the comparison rules that the value types
// promise. dec() builds operands from text, so the decimal tests depend on Decimal::parse, which
// has its own two tests first. Decimal results are mostly compared through toString(), because ==
// ignores the number of decimals and would accept 1.5 for 1.50. Failures inside the types show as
// ValueError, while an empty date is an ordinary value that passes through arithmetic unchanged.
// The later tests cover Value, which wraps these types, and the text rules with exact comparison
// on and off.
Decimal dec(const char* s) {
    return Decimal::parse(s);
}

TEST(Decimal, ParseKeepsTheWrittenDecimals) {
    struct Case {
        const char* text;
        const char* shown;
        int scale;
    };
    // Leading zeros go and trailing ones stay, as they carry the scale: "-000120.000" becomes
    // "-120.000" with scale 3. The row with 20 digits before the point and 18 after it uses all 38
    // digits a Decimal can hold. A nineteenth decimal is rounded and not refused, so ...6785 ends
    // in ...679.
    const Case cases[] = {
        {"123", "123", 0},
        {"-0.5", "-0.5", 1},
        {"  12.50 ", "12.50", 2},
        {"+.5", "0.5", 1},
        {"7.", "7", 0},
        {"0.05", "0.05", 2},
        {"-000120.000", "-120.000", 3},
        {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678", 18},
        {"0.1234567890123456785", "0.123456789012345679", 18},
    };
    for (const Case& c : cases) {
        Decimal d = dec(c.text);
        EXPECT_EQ(c.shown, d.toString()) << c.text;
        EXPECT_EQ(c.scale, d.scale()) << c.text;
    }
}

TEST(Decimal, ParseRefusesWhatIsNotAPlainNumber) {
    // Parsing takes the whole text or throws, unlike val(), which reads 1 from "1e3" or "1,000".
    // The last entry has 39 digits, one more than fit.
    for (const char* text : {"", " ", "-", ".", "1e3", "1,000", "12a", "1.2.3", "--1", "$5",
                             "123456789012345678901234567890123456789"})
        EXPECT_THROW(dec(text), ValueError) << text;
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int decimals;
        const char* expected;
    };
    // Negative decimals round to the left of the point: 1250 to -2 gives 1300. Asking for more
    // decimals than there are appends zeros, as in "12.00". 2.675 and 1.005 have no exact binary
    // form and lie just below the half as doubles, so they would come out a cent lower there.
    // 999.995 carries through every digit to 1000.00.
    const Case cases[] = {
        {"2.675", 2, "2.68"},      {"-2.675", 2, "-2.68"}, {"2.665", 2, "2.67"},
        {"2.6749", 2, "2.67"},     {"0.5", 0, "1"},        {"-0.5", 0, "-1"},
        {"1.005", 2, "1.01"},      {"12", 2, "12.00"},     {"1250", -2, "1300"},
        {"-1249.99", -2, "-1200"}, {"0.004", 2, "0.00"},   {"999.995", 2, "1000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, dec(c.value).rounded(c.decimals).toString())
            << c.value << " to " << c.decimals;
}

TEST(Decimal, ArithmeticIsExact) {
    Decimal sum;
    // A sum of doubles would drift over a thousand additions of 0.10; this one must end at exactly
    // 100.00, with the two decimals taken over from the summands.
    for (int i = 0; i < 1000; ++i) sum += dec("0.10");
    EXPECT_EQ("100.00", sum.toString());

    EXPECT_EQ("0.3", (dec("0.1") + dec("0.2")).toString());
    EXPECT_EQ("1.10", (dec("1.105") - dec("0.005")).rounded(2).toString());
    // A product has the decimals of both factors together, two and two here.
    EXPECT_EQ("-0.0625", (dec("-0.25") * dec("0.25")).toString());
    // These quotients do not end, so they are rounded to twelve decimals, half away from zero: 2/3
    // ends in 7, and so does -2/3.
    EXPECT_EQ("3.333333333333", (dec("10") / dec("3")).toString());
    EXPECT_EQ("0.666666666667", (dec("2") / dec("3")).toString());
    EXPECT_EQ("-0.666666666667", (dec("-2") / dec("3")).toString());
    // Equality compares the numbers, not the way they are written.
    EXPECT_EQ(dec("1.5"), dec("1.50"));
    EXPECT_TRUE(dec("1.49") < dec("1.5"));
    EXPECT_TRUE(dec("-2") < dec("-1.999999999999999999"));
}

TEST(Decimal, ProductBeyondEighteenDecimalsIsRounded) {
    Decimal third = dec("1") / dec("3");  // 12 decimals
    Decimal p = third * third * third;    // would be 36 decimals
    EXPECT_EQ(18, p.scale());
    // The cube of 0.333333333333 lies just below 1/27, at 0.0370370370369..., and twelve decimals
    // round it up to this value.
    EXPECT_EQ("0.037037037037", p.rounded(12).toString());
}

// Two operands of many decimals whose mantissas multiply past 128 bits: the
// product is rounded from its exact value, never from an operand cut short.
TEST(Decimal, ProductPast128BitsIsRoundedFromItsExactValue) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // In the first row the mantissas are about 1.05e18 and 5.23e20, whose product of about 5.5e38
    // exceeds 128 bits. In the rows with 1.5, the last digit of the exact product is a 5 at the
    // nineteenth decimal, so it rounds to ...002, away from zero. In the last row the whole part
    // takes 21 of the 38 digits and leaves 17 for decimals.
    const Case cases[] = {
        // 1.05 with 18 decimals times a fee with 18: the cents survive.
        {"1.050000000000000000", "523.456789012345678901", "549.629628462962962846"},
        {"-1.050000000000000000", "523.456789012345678901", "-549.629628462962962846"},
        {"0.004999999999999999", "1234567.123456789012345678", "6172.835617283943827161"},
        // Half away from zero at the eighteenth decimal.
        {"1.500000000000000000", "123456789012345678.000000000000000001",
         "185185183518518517.000000000000000002"},
        {"-1.500000000000000000", "123456789012345678.000000000000000001",
         "-185185183518518517.000000000000000002"},
        // A whole part too large for 18 decimals keeps as many as fit.
        {"100000000000000000000", "1.000000000000000001", "100000000000000000100.00000000000000000"},
    };
    for (const Case& c : cases) {
        const Decimal p = dec(c.a) * dec(c.b);
        // Compared as numbers, so a difference in trailing zeros does not matter here.
        EXPECT_EQ(dec(c.expected), p) << c.a << " * " << c.b << " gave " << p.toString();
    }
    // The whole part alone would need 39 digits, so giving up decimals cannot help.
    EXPECT_THROW(dec("99999999999999999999999999999999999999") * dec("1.5"), ValueError);
}

TEST(Decimal, ModuloTakesTheSignOfTheDivisor) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // The quotient is rounded down, not toward zero: -7 by 3 gives -3, and -7 + 9 leaves 2. The
    // C++ operator % would give -1, so the two must not be exchanged.
    const Case cases[] = {{"7", "3", "1"},    {"-7", "3", "2"},    {"7", "-3", "-2"},
                          {"-7", "-3", "-1"}, {"5.5", "2", "1.5"}, {"6", "3", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, mod(dec(c.a), dec(c.b)).toString()) << c.a << " % " << c.b;
}

TEST(Decimal, DivisionByZeroThrows) {
    // A zero written with decimals is still a zero divisor.
    EXPECT_THROW(dec("1") / dec("0.00"), ValueError);
    EXPECT_THROW(mod(dec("1"), dec("0")), ValueError);
}

TEST(Decimal, OverflowThrowsInsteadOfWrapping) {
    // 38 nines, the largest Decimal there is, so adding 1 already leaves the range.
    Decimal big = dec("99999999999999999999999999999999999999");
    EXPECT_THROW(big + dec("1"), ValueError);
    EXPECT_THROW(big * dec("10"), ValueError);
    EXPECT_THROW(-big - dec("1"), ValueError);
    // Two more decimals would need 40 digits; the call throws and does not return the number with
    // fewer decimals than asked.
    EXPECT_THROW(big.rounded(2), ValueError);
    EXPECT_THROW(dec("1e0"), ValueError);
    // 22 digits would fit a Decimal, so scaled() has a narrower range than the arithmetic.
    EXPECT_THROW(dec("99999999999999999999").scaled(2), ValueError);
}

// Inputs whose intermediate result leaves the 128-bit range before the range
// check: the undefined-behaviour sanitizer reports any that wraps.
TEST(Decimal, OverflowBeyondTheIntegerRangeThrowsWithoutWrapping) {
    Decimal nines = dec("99999999999999999999999999999999999999");
    // This is 2 to the power 127, one above the largest signed 128-bit integer, so the digits
    // themselves must be read with an overflow check.
    EXPECT_THROW(dec("170141183460469231731687303715884105728"), ValueError);
    EXPECT_THROW(dec("-170141183460469231731687303715884105728"), ValueError);
    // The largest signed 128-bit integer is refused too: the limit is 38 digits, not what the
    // integer type can hold.
    EXPECT_THROW(dec("170141183460469231731687303715884105727"), ValueError);
    // The sum is near 2.0e38 and the signed 128-bit limit near 1.7e38, so checking the range after
    // a plain addition would come too late.
    EXPECT_THROW(nines + nines, ValueError);
    EXPECT_THROW(-nines + -nines, ValueError);
    EXPECT_THROW(nines - -nines, ValueError);
}

TEST(Decimal, ComparesAcrossScalesWithoutOverflow) {
    Decimal big = dec("99999999999999999999999999999999999999");
    // Bringing the large operand to 18 decimals would take 56 digits. The comparison must find its
    // answer without that, and it must not throw.
    EXPECT_TRUE(dec("0.000000000000000001") < big);
    EXPECT_TRUE(-big < dec("-0.000000000000000001"));
    EXPECT_TRUE(big > dec("1.5"));
}

TEST(Decimal, TruncationFloorAndCeiling) {
    struct Case {
        const char* v;
        const char* trunc;
        const char* floor;
        const char* ceil;
    };
    // Truncation goes toward zero and floor downward, so they part for negative numbers: -2.7
    // gives -2 and -3. Results have no decimals ("5.00" gives "5"), and a zero that comes from
    // -0.1 shows no minus.
    const Case cases[] = {{"2.7", "2", "2", "3"},
                          {"-2.7", "-2", "-3", "-2"},
                          {"5.00", "5", "5", "5"},
                          {"-0.1", "0", "-1", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.trunc, dec(c.v).truncated().toString()) << c.v;
        EXPECT_EQ(c.floor, dec(c.v).floor().toString()) << c.v;
        EXPECT_EQ(c.ceil, dec(c.v).ceiling().toString()) << c.v;
    }
}

TEST(Decimal, FromDoubleRoundsTheWrittenDecimal) {
    // The double nearest to 2.675 is slightly smaller than it. The result follows the short
    // decimal form, so it is 2.68 and not 2.67.
    EXPECT_EQ("2.68", Decimal::fromDouble(2.675, 2).toString());
    EXPECT_EQ("-2.68", Decimal::fromDouble(-2.675, 2).toString());
    EXPECT_EQ("0.10", Decimal::fromDouble(0.1, 2).toString());
    EXPECT_EQ("1234567.89", Decimal::fromDouble(1234567.891, 2).toString());
    EXPECT_EQ("0.00", Decimal::fromDouble(1e-30, 2).toString());
    EXPECT_EQ("120000", Decimal::fromDouble(1.2e5, 0).toString());
    // Infinity and numbers beyond the range of a Decimal throw, whereas one too small to show,
    // such as 1e-30, becomes zero.
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity(), 2), ValueError);
    EXPECT_THROW(Decimal::fromDouble(1e300, 2), ValueError);
}

TEST(Decimal, FieldWidthCountsDigitsPointAndSign) {
    struct Case {
        const char* value;
        int width;
        int decimals;
        bool fits;
    };
    // The number is rounded before it is measured: 99.994 stays 99.99 and fits five characters,
    // 99.995 becomes 100.00 and needs six. A zero before the point is not counted, so 0.5 fits
    // width 3 as ".50", the form str() falls back to; with a sign it needs 4.
    const Case cases[] = {
        {"99.99", 5, 2, true},
        {"100.00", 5, 2, false},
        {"-9.99", 5, 2, true},
        {"-10.00", 5, 2, false},
        {"99.994", 5, 2, true},
        {"99.995", 5, 2, false},
        {"0.5", 3, 2, true},
        {"-0.5", 4, 2, true},
        {"-0.5", 3, 2, false},
        {"9999999999.99", 13, 2, true},
        {"-9999999999.99", 13, 2, false},
        {"12345", 5, 0, true},
        {"-12345", 5, 0, false},
        {"0", 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fits, dec(c.value).fitsIn(c.width, c.decimals))
            << c.value << " in N(" << c.width << "," << c.decimals << ")";
}

TEST(Decimal, FitToFieldRoundsOrRefuses) {
    // The result takes on the field's decimals, by rounding or by added zeros. Too many whole
    // digits throw, since cutting them would store another number.
    EXPECT_EQ("12.35", fitToField(dec("12.345"), 8, 2).toString());
    EXPECT_EQ("12.00", fitToField(dec("12"), 8, 2).toString());
    EXPECT_THROW(fitToField(dec("123456.78"), 8, 2), ValueError);
    EXPECT_THROW(fitToField(dec("1"), 8, 19), ValueError);
}

TEST(Date, KnowsTheCalendar) {
    Date d = Date::fromYmd(2024, 2, 29);
    EXPECT_EQ(2024, d.year());
    EXPECT_EQ(2, d.month());
    EXPECT_EQ(29, d.day());
    // Days count from 1 for Sunday, so that 0 stays free for the empty date.
    EXPECT_EQ(5, d.dayOfWeek());  // a Thursday
    // Fixes the origin of the day count; the difference taken further down would still hold if
    // every day number were shifted.
    EXPECT_EQ(2451545, Date::fromYmd(2000, 1, 1).dayNumber());
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), d.addDays(1));
    EXPECT_EQ(Date::fromYmd(2023, 12, 31), Date::fromYmd(2024, 1, 1).addDays(-1));
    EXPECT_EQ(366, Date::fromYmd(2025, 1, 1).dayNumber() - Date::fromYmd(2024, 1, 1).dayNumber());
    // The first and last days of the supported range, years 1 to 9999.
    EXPECT_EQ(1, Date::fromYmd(1, 1, 1).year());
    EXPECT_EQ(31, Date::fromYmd(9999, 12, 31).day());
}

TEST(Date, RefusesImpossibleDates) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    const int bad[][3] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31},
                          {0, 1, 1},     {10000, 1, 1}, {1900, 2, 29}};
    for (const auto& b : bad) {
        EXPECT_THROW(Date::fromYmd(b[0], b[1], b[2]), ValueError) << b[0] << "-" << b[1];
        // tryYmd() reports the same dates by returning the empty date, for callers to whom a bad
        // date is no error.
        EXPECT_TRUE(Date::tryYmd(b[0], b[1], b[2]).isEmpty());
    }
    EXPECT_FALSE(Date::tryYmd(2000, 2, 29).isEmpty());
    // Day arithmetic is held to the same range and throws when it leaves it.
    EXPECT_THROW(Date::fromYmd(9999, 12, 31).addDays(1), ValueError);
}

TEST(Date, AddMonthsClipsToTheMonthEnd) {
    struct Case {
        int y, m, d, n;
        int ey, em, ed;
    };
    // When the target month is shorter, the day becomes its last one: 31 January plus one month is
    // 29 February in 2024 and 28 February in 2023. Adding and then subtracting a month therefore
    // need not return the starting day. 15 January 2024 minus 13 months crosses two year ends and
    // gives December 2022.
    const Case cases[] = {{2024, 1, 31, 1, 2024, 2, 29},    {2023, 1, 31, 1, 2023, 2, 28},
                          {2024, 3, 31, -1, 2024, 2, 29},   {2024, 11, 15, 3, 2025, 2, 15},
                          {2024, 1, 15, -13, 2022, 12, 15}, {2024, 5, 31, 12, 2025, 5, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(Date::fromYmd(c.ey, c.em, c.ed), Date::fromYmd(c.y, c.m, c.d).addMonths(c.n))
            << c.y << "-" << c.m << "-" << c.d << " + " << c.n;
}

TEST(Date, EmptyDateSortsFirstAndStaysEmpty) {
    Date empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty < Date::fromYmd(1, 1, 1));
    EXPECT_EQ(0, empty.year());
    EXPECT_EQ(0, empty.dayOfWeek());
    // Arithmetic on the empty date neither throws nor makes up a date.
    EXPECT_TRUE(empty.addDays(5).isEmpty());
    EXPECT_TRUE(empty.addMonths(5).isEmpty());
    EXPECT_EQ("        ", empty.toDtos());
    EXPECT_TRUE(Date::fromDtos("        ").isEmpty());
    EXPECT_TRUE(Date::fromDtos("").isEmpty());
    EXPECT_TRUE(Value::date(empty).isEmpty());
}

TEST(Date, DtosRoundTrips) {
    EXPECT_EQ("20240105", Date::fromYmd(2024, 1, 5).toDtos());
    // The year is filled to four digits, which keeps the texts in date order when they are sorted.
    EXPECT_EQ("00010101", Date::fromYmd(1, 1, 1).toDtos());
    EXPECT_EQ(Date::fromYmd(2024, 1, 5), Date::fromDtos("20240105"));
    // Text that is all blank is the empty date, but a blank among digits is an error, as is a text
    // of the right shape naming no real day, such as 30 February.
    for (const char* bad : {"2024010", "20240230", "2024-1-5", "abcdefgh", " 2024010"})
        EXPECT_THROW(Date::fromDtos(bad), ValueError) << bad;
}

TEST(DateTime, SplitsIntoDateAndTime) {
    DateTime t(Date::fromYmd(2024, 7, 1), 13 * 3600 + 45 * 60 + 9);
    EXPECT_EQ(Date::fromYmd(2024, 7, 1), t.date());
    EXPECT_EQ(49509, t.secondsOfDay());
    EXPECT_EQ("20240701134509", t.toSortable());
    EXPECT_EQ(t, DateTime::fromSortable("20240701134509"));
    // 13:45:09 plus eleven hours is 24:45:09, so the date moves on by one.
    EXPECT_EQ(Date::fromYmd(2024, 7, 2), t.addSeconds(11 * 3600).date());
    // An empty date makes the whole value empty, whatever seconds come with it.
    EXPECT_TRUE(DateTime(Date(), 100).isEmpty());
    EXPECT_EQ(std::string(14, ' '), DateTime().toSortable());
    // Seconds run from 0 to 86399, so a full day is already out of range.
    EXPECT_THROW(DateTime(Date::fromYmd(2024, 7, 1), 86400), ValueError);
    // An hour of 24, a text one digit short, and a time after a blank date. The constructor
    // accepts an empty date with seconds, but the text form does not.
    for (const char* bad : {"20240701246000", "2024070113450", "        134509"})
        EXPECT_THROW(DateTime::fromSortable(bad), ValueError) << bad;
}

TEST(Value, EveryTypeHasAnEmptyValue) {
    for (Type t : {Type::Character, Type::Numeric, Type::Date, Type::DateTime, Type::Logical,
                   Type::Memo, Type::Integer}) {
        Value v = Value::empty(t);
        EXPECT_EQ(t, v.type());
        EXPECT_TRUE(v.isEmpty()) << typeName(t);
    }
    // Tabs and line ends count as empty here, although comparisons pass over trailing blanks
    // alone.
    EXPECT_TRUE(Value::character(" \t\r\n ").isEmpty());
    EXPECT_FALSE(Value::character("  x").isEmpty());
    EXPECT_FALSE(Value::numeric(dec("0.01")).isEmpty());
    EXPECT_FALSE(Value::logical(true).isEmpty());
}

TEST(Value, TypedAccessRefusesOtherTypes) {
    EXPECT_THROW(Value::numeric(dec("1")).asString(), ValueError);
    EXPECT_THROW(Value::character("1").asDecimal(), ValueError);
    // Access goes one way: an integer can be read as a decimal, but a numeric is refused as an
    // integer even when it is whole.
    EXPECT_THROW(Value::numeric(dec("1")).asInteger(), ValueError);
    EXPECT_THROW(Value::logical(true).asDate(), ValueError);
    EXPECT_EQ(dec("42"), Value::integer(42).asDecimal());
    EXPECT_EQ("memo", Value::memo("memo").asString());
}

TEST(Value, EqualityIgnoresTrailingBlanksOnly) {
    EXPECT_EQ(Value::character("AB"), Value::character("AB   "));
    EXPECT_NE(Value::character("AB"), Value::character(" AB"));
    EXPECT_NE(Value::character("ABC"), Value::character("AB"));
    EXPECT_EQ(Value::numeric(dec("1.50")), Value::numeric(dec("1.5")));
    // Operator == also requires the same type, so equal numbers of two types differ, and so do two
    // empty values. compareValues() is the function that looks across types.
    EXPECT_NE(Value::integer(1), Value::numeric(dec("1")));
    EXPECT_NE(Value::date(Date()), Value::dateTime(DateTime()));
}

TEST(Text, EqualityWithExactOnAndOff) {
    struct Case {
        const char* a;
        const char* b;
        bool exactOff;
        bool exactOn;
    };
    // With exact off, the right text need only be the beginning of the left one, so the order of
    // the operands matters: "ABC" = "AB" holds and "AB" = "ABC" does not, and an empty right side
    // matches every text. With exact on, only trailing blanks may differ.
    const Case cases[] = {
        {"ABC", "AB", true, false},   {"AB", "ABC", false, false},  {"AB   ", "AB", true, true},
        {"AB", "AB   ", true, true},  {"ABC", "", true, false},     {"", "", true, true},
        {"   ", "", true, true},      {"ABC", "abc", false, false}, {" AB", "AB", false, false},
        {"AB C", "AB ", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.exactOff, textEquals(c.a, c.b, false)) << '"' << c.a << "\" = \"" << c.b << '"';
        EXPECT_EQ(c.exactOn, textEquals(c.a, c.b, true)) << '"' << c.a << "\" = \"" << c.b << '"';
    }
}

TEST(Text, OrderingReadsTheShorterAsPaddedWithBlanks) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The missing end of the shorter text counts as blanks, so "AB" followed by a tab sorts before
    // "AB", a tab being lower than a blank. The order is that of unsigned bytes, not of an
    // alphabet: "a" comes after "B" and "é" after "z".
    const Case cases[] = {
        {"AB", "AB   ", 0}, {"AB", "ABC", -1}, {"ABC", "AB", 1}, {"AB\t", "AB", -1},
        {"", "   ", 0},     {"B", "AZZZ", 1},  {"a", "B", 1},    {"\xC3\xA9", "z", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, textCompare(c.a, c.b)) << '"' << c.a << "\" vs \"" << c.b << '"';
        // Swapping the operands must reverse the sign, as a sort needs. The result is exactly -1,
        // 0 or 1.
        EXPECT_EQ(-c.expected, textCompare(c.b, c.a)) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(Value, CompareValuesOrdersCompatibleTypes) {
    EXPECT_EQ(-1, compareValues(Value::integer(2), Value::numeric(dec("2.5"))));
    // Character and memo compare as text, with trailing blanks ignored.
    EXPECT_EQ(0, compareValues(Value::character("X "), Value::memo("X")));
    EXPECT_EQ(-1, compareValues(Value::date(Date()), Value::date(Date::fromYmd(1990, 1, 1))));
    EXPECT_EQ(-1, compareValues(Value::logical(false), Value::logical(true)));
    // Nothing is converted for a comparison: text against a number throws, and so does a date
    // against a date with time, even when both are empty.
    EXPECT_THROW(compareValues(Value::character("1"), Value::integer(1)), ValueError);
    EXPECT_THROW(compareValues(Value::date(Date()), Value::dateTime(DateTime())), ValueError);
    EXPECT_TRUE(valuesEqual(Value::character("ABC"), Value::character("AB"), false));
    EXPECT_FALSE(valuesEqual(Value::character("ABC"), Value::character("AB"), true));
}

TEST(Value, TakeStringMovesTheText) {
    // Long enough to exceed the buffer that common std::string implementations keep inside the
    // object, so the text lives on the heap.
    Value v = Value::character("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The call needs an rvalue, and v must not be read for its text afterwards.
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", std::move(v).takeString());
    EXPECT_THROW(Value::integer(1).takeString(), ValueError);
}

}  // namespace
}  // namespace torq
