// Format codes of report fields.
#include <gtest/gtest.h>

#include "platform/report/picture.h"

namespace torq::report {
namespace {

// Takes the number as text, so a case such as 12.345 reaches Decimal with the digits written and
// no double literal in between; the tie-rounding rows below depend on that.
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

// The expected strings include their blanks, so each row checks width as well as digits.
// 999,999.99 is ten characters: 1234.5 gives "1,234.50", eight characters, with two blanks before
// it. 999999.995 rounds to 1000000.00, which needs more than ten, so the whole field turns to
// asterisks rather than losing a digit.
TEST(Picture, FormatsNumbersThroughTemplates) {
    struct Case {
        const char* code;
        const char* value;
        const char* expected;
    } cases[] = {
        {"999,999.99", "1234.5", "  1,234.50"},
        {"999,999.99", "12.345", "     12.35"},  // half away from zero
        {"999,999.99", "-12.345", "    -12.35"},
        {"999,999.99", "0.5", "      0.50"},
        {"999,999.99", "0", "      0.00"},
        {"999,999.99", "999999.994", "999,999.99"},
        {"999,999.99", "999999.995", "**********"},  // whole part no longer fits
        {"999.99", "-999.99", "******"},             // no room for the sign
        {"@Z 999.99", "0", "      "},
        {"@Z 999.99", "0.001", "      "},  // zero once rounded
        {"@( 9,999.99", "-12.5", "  (12.50)"},
        {"@( 9,999.99", "12.5", "   12.50 "},
        {"@B 9,999.99", "12.5", "12.50"},
        {"@L 99999", "42", "00042"},
        {"*****9.99", "12.5", "****12.50"},
        {"$$$,$$9.99", "1234.5", " $1,234.50"},
        {"@C 999.99", "5", "  5.00 CR"},
        {"@X 999.99", "-5", "  5.00 DB"},
        {"9999", "12.6", "  13"},
        {"", "12.50", "12.50"},
    };
    // The empty settings argument leaves the defaults in force; the code alone decides the result.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Picture(c.code).format(num(c.value), {})) << c.code << " " << c.value;
}

// With @R the template's other characters are inserted between those of the value. Without it they
// take the place of a character: in XXX-XX the dash covers the D of ABCDE, E follows, and the
// sixth position stays blank.
TEST(Picture, FormatsTextsDatesAndLogicals) {
    ValueSettings settings;
    struct Case {
        const char* code;
        Value value;
        const char* expected;
    } cases[] = {
        {"@!", Value::character("Maple Ridge"), "MAPLE RIDGE"},
        {"@R (999) 999-9999", Value::character("9055551234"), "(905) 555-1234"},
        {"XXX-XX", Value::character("ABCDE"), "ABC-E "},
        {"!XX", Value::character("abc"), "Abc"},
        {"", Value::date(Date::fromYmd(2024, 3, 9)), "03/09/24"},
        {"@E", Value::date(Date::fromYmd(2024, 3, 9)), "09/03/24"},
        {"", Value::date(Date()), "        "},
        {"Y", Value::logical(true), "Y"},
        {"L", Value::logical(false), "F"},
        {"", Value::logical(true), ".T."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Picture(c.code).format(c.value, settings)) << c.code;
    // Changed only after the loop, because the date rows above expect the default two-digit year
    // and month-first order.
    settings.century = true;
    settings.dateFormat = DateFormat::German;
    EXPECT_EQ("09.03.2024", Picture("").format(Value::date(Date::fromYmd(2024, 3, 9)), settings));
}

// Minus one means the code has no numeric template at all, which callers must tell apart from 0, a
// template of whole numbers.
TEST(Picture, TellsTheDecimalsOfItsTemplate) {
    EXPECT_EQ(2, Picture("@Z 999,999.99").decimals());
    EXPECT_EQ(0, Picture("99999").decimals());
    EXPECT_EQ(-1, Picture("@!").decimals());
}

}  // namespace
}  // namespace torq::report
