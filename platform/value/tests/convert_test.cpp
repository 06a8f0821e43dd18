// Tests of the text forms of values: STR widths and overflow, every
// picture code of TRANSFORM, report fields and form controls, DTOC/CTOD in each date format with
// and without century, VAL, the names of months and days, and the UTF-8 helpers.
#include <gtest/gtest.h>

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq {
namespace {

// Compares the text forms of values with literal expected strings, blanks included, since the
// width of a result is part of what callers get. dec() turns the literals into exact decimals, so
// 2.675 reaches the rounding as written and not as a nearby binary fraction. Table tests loop over
// rows and mostly add the input to the failure text, as the line of the check alone would not tell
// which row failed. No state passes between tests: each one that needs ValueSettings builds its
// own and sets another date format, century or rollover year there.
Decimal dec(const char* s) {
    return Decimal::parse(s);
}

TEST(Str, RightAlignsRoundsAndOverflowsToAsterisks) {
    struct Case {
        const char* value;
        int width;
        int decimals;
        const char* expected;
    };
    // The overflow rows follow the order in which room is given up. 0.5 with two decimals needs
    // four characters, so width 3 drops the zero and gives ".50". 12345.678 needs eight, so width
    // 7 keeps one decimal ("12345.7") and width 5 none ("12346"). -99999 needs six with its sign,
    // so width 5 gives asterisks.
    const Case cases[] = {
        {"123", 10, 0, "       123"},
        {"2.5", 10, 0, "         3"},
        {"-2.5", 10, 0, "        -3"},
        {"123.456", 8, 2, "  123.46"},
        {"-2.675", 6, 2, " -2.68"},
        {"0.5", 10, 2, "      0.50"},
        {"0.5", 3, 2, ".50"},
        {"-0.5", 4, 2, "-.50"},
        {"12345.678", 7, 2, "12345.7"},
        {"12345.678", 5, 2, "12346"},
        {"99999", 5, 0, "99999"},
        {"-99999", 5, 0, "*****"},
        {"1234567", 5, 0, "*****"},
        {"1", 0, 0, ""},
        {"7", 1, 0, "7"},
        {"0", 3, 0, "  0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, str(dec(c.value), c.width, c.decimals))
            << "STR(" << c.value << "," << c.width << "," << c.decimals << ")";
    // With both defaults in force, eight blanks and two digits make up the width of 10.
    EXPECT_EQ("        42", str(dec("42")));
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Reading stops at the first character that cannot continue a plain number, so "1,234" and
    // "1e3" both give 1 and "12 34" gives 12. A sign without digits counts as no number. The
    // results are compared as text, because a Decimal comparison would not notice "12.50" turning
    // into "12.5".
    const Case cases[] = {{"12.50", "12.50"}, {"  -3.5abc", "-3.5"}, {"abc", "0"},  {"1,234", "1"},
                          {"", "0"},          {"+7", "7"},           {".5", "0.5"}, {"-", "0"},
                          {"1e3", "1"},       {"  12 34", "12"}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, val(c.text).toString()) << c.text;
}

TEST(Transform, FillsNumberTemplates) {
    struct Case {
        const char* value;
        const char* picture;
        const char* expected;
    };
    // Fit is judged after rounding: 999999.994 still fills "999,999.99", while 999999.995 becomes
    // 1000000.00, has one digit too many and turns to asterisks with comma and point kept. A sign
    // needs room too. -123 under "999,999" puts it where the unused comma stood, but -999.5 under
    // "999.99" has no place left. In the same way 999 under "$$9" leaves none for the floating
    // sign. -0.001 rounds to zero and loses its minus.
    const Case cases[] = {
        {"1234.5", "9999999999.99", "      1234.50"},
        {"-1234.5", "9999999999.99", "     -1234.50"},
        {"1234.5", "999,999.99", "  1,234.50"},
        {"1234567.5", "9,999,999.99", "1,234,567.50"},
        {"12.5", "999,999.99", "     12.50"},
        {"-12.5", "999,999.99", "    -12.50"},
        {"-12.345", "999,999.99", "    -12.35"},
        {"-123", "999,999", "   -123"},
        {"0", "999,999.99", "      0.00"},
        {"999999.994", "999,999.99", "999,999.99"},
        {"999999.995", "999,999.99", "***,***.**"},
        {"1234567.5", "999,999.99", "***,***.**"},
        {"-999.5", "999.99", "***.**"},
        {"12.5", "99", "13"},
        {"123", "99", "**"},
        {"0.5", ".99", ".50"},
        {"0.5", "99.99", " 0.50"},
        {"2.675", "###.##", "  2.68"},
        {"12", "9999.9 %", "  12.0 %"},
        {"1234.5", "", "1234.5"},
        {"-0.001", "99.99", " 0.00"},
        {"12.5", "*****9.99", "****12.50"},
        {"1234.5", "$$$,$$9.99", " $1,234.50"},
        {"-12.5", "$$$,$$9.99", "   -$12.50"},
        {"999", "$$9", "***"},
    };
    ValueSettings s;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, transform(Value::numeric(dec(c.value)), c.picture, s))
            << c.value << " under \"" << c.picture << '"';
    // An integer value takes the same number templates as a numeric one, although it is a type of
    // its own.
    EXPECT_EQ("  42", transform(Value::integer(42), "9999", s));
}

TEST(Transform, AppliesNumberFunctionCodes) {
    struct Case {
        const char* value;
        const char* picture;
        const char* expected;
    };
    // "@Z" looks at the rounded number, so 0.004 under two decimals is blank as well, in the
    // template's full width; without a template, zero leaves one blank. "@L" fills the unused
    // positions with zeros, which has two effects: the comma in "00,042" now stands between digits
    // and is shown, and -42 under "9999" has no position left for its sign. Parentheses add two
    // characters and "$" one, for blank results too: "@Z$ 9999.99" gives eight blanks for seven
    // template characters.
    const Case cases[] = {
        {"0", "@Z 999.99", "      "},
        {"0.004", "@Z 999.99", "      "},
        {"5", "@Z 999.99", "  5.00"},
        {"0", "@Z", " "},
        {"12.5", "@B 9999.99", "12.50  "},
        {"-12.5", "@( 9999.99", "(  12.50)"},
        {"12.5", "@( 9999.99", "   12.50 "},
        {"-12.5", "@) 9999.99", "  (12.50)"},
        {"1234.5", "@$ 999999.99", "  $1234.50"},
        {"-12.5", "@$ 9999.99", " -$12.50"},
        {"-12.5", "@$) 9999.99", "  ($12.50)"},
        {"0", "@Z$ 9999.99", "        "},
        {"12.5", "@K 999.99", " 12.50"},
        {"5", "@C 999.99", "  5.00 CR"},
        {"-5", "@C 999.99", " -5.00"},
        {"-5", "@X 999.99", "  5.00 DB"},
        {"5", "@x 999.99", "  5.00"},
        {"42", "@L 99999", "00042"},
        {"42", "@L 99,999", "00,042"},
        {"-42", "@L 9999", "****"},
        {"12.5", "@T 9999.99", "12.50"},
    };
    ValueSettings s;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, transform(Value::numeric(dec(c.value)), c.picture, s))
            << c.value << " under \"" << c.picture << '"';
}

TEST(Transform, FillsTextTemplates) {
    struct Case {
        const char* value;
        const char* picture;
        const char* expected;
    };
    // The "R" rows and the others differ in what a literal costs. Under "XX-XX" the dash takes the
    // place of the "c" in "abcdef", giving "ab-de"; with "R" no character is lost to it. When the
    // text runs out, literals still stand and blanks fill the rest, as in "123  -    ". The rows
    // with two-byte letters make sure that a template position takes a character and not a byte.
    const Case cases[] = {
        {"abc", "@!", "ABC"},
        {"1234567890", "@R (999) 999-9999", "(123) 456-7890"},
        {"123456789", "@R 99999-9999", "12345-6789"},
        {"123", "@R 99999-9999", "123  -    "},
        {"abcdef", "XX-XX", "ab-de"},
        {"abc", "!XX", "Abc"},
        {"abcdef", "XXX", "abc"},
        {"ab", "XXXX", "ab  "},
        {"hello", "@!R XX.XX", "HE.LL"},
        {"\xC3\xA9t\xC3\xA9", "!X!", "\xC3\x89t\xC3\x89"},
        {"\xC3\xA9t\xC3\xA9", "@R X-X-X", "\xC3\xA9-t-\xC3\xA9"},
        {"as is", "", "as is"},
        {"  ab  ", "@T", "ab"},
    };
    ValueSettings s;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, transform(Value::character(c.value), c.picture, s))
            << '"' << c.value << "\" under \"" << c.picture << '"';
}

TEST(Transform, ShowsDatesAndLogicals) {
    ValueSettings s;
    Value d = Value::date(Date::fromYmd(2024, 1, 15));
    EXPECT_EQ("01/15/24", transform(d, "", s));
    EXPECT_EQ("01/15/24", transform(d, "@D", s));
    // "E" overrides the session's format, which here puts the month first.
    EXPECT_EQ("15/01/24", transform(d, "@E", s));
    // Eight blanks are the width of "01/15/24", so columns stay aligned when a date is empty.
    EXPECT_EQ("        ", transform(Value::date(Date()), "", s));
    EXPECT_EQ(".T.", transform(Value::logical(true), "", s));
    EXPECT_EQ("Y", transform(Value::logical(true), "Y", s));
    EXPECT_EQ("N", transform(Value::logical(false), "Y", s));
    EXPECT_EQ("T", transform(Value::logical(true), "L", s));
    EXPECT_EQ("F", transform(Value::logical(false), "L", s));
    // 49509 seconds are 13 hours (46800), 45 minutes (2700) and 9 seconds, shown on the 12-hour
    // clock.
    EXPECT_EQ("01/15/24 01:45:09 PM",
              transform(Value::dateTime(DateTime(Date::fromYmd(2024, 1, 15), 49509)), "", s));
}

TEST(Transform, DisplaysUnderAFormatAndInputMask) {
    struct Case {
        Value value;
        const char* format;
        const char* mask;
        const char* expected;
    };
    // Without "R" the mask's dashes replace characters: in "555-123-4567" they fall on dashes
    // already there, and the 12 characters are filled up to the mask's 17. The last row separates
    // this function from transform(): "T" trims in a picture, but a control's display keeps the
    // blanks of " ab ".
    const Case cases[] = {
        {Value::character("1234567890"), "KR", "(999) 999-9999", "(123) 456-7890"},
        {Value::character("123456789"), "KR", "99999-9999", "12345-6789"},
        {Value::character("555-123-4567"), "K", "999-999-9999X9999", "555-123-4567     "},
        {Value::numeric(dec("1234.5")), "K", "9999999999.99", "      1234.50"},
        {Value::numeric(dec("0")), "Z", "999.99", "      "},
        {Value::character("abc"), "!", "", "ABC"},
        {Value::numeric(dec("12.5")), "", "", "12.5"},
        {Value::numeric(dec("12.5")), "K", "", "12.5"},
        {Value::character(" ab "), "T", "XXXX", " ab "},
    };
    ValueSettings s;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, formatForDisplay(c.value, c.format, c.mask, s))
            << c.value << " format \"" << c.format << "\" mask \"" << c.mask << '"';
}

TEST(Transform, PictureTellsTheDecimalsOfItsTemplate) {
    struct Case {
        const char* picture;
        int decimals;
    };
    // "*" and "$" count as digit positions just as "9" does. The -1 for "@!" tells a picture
    // without any digit position from one that shows whole numbers, which gives 0.
    const Case cases[] = {{"@Z 999,999.99", 2}, {"99999", 0},   {"@!", -1},
                          {"*****9.99", 2},     {"$$$,$$9", 0}, {"9999.9 %", 1}};
    for (const Case& c : cases) EXPECT_EQ(c.decimals, Picture(c.picture).decimals()) << c.picture;
}

TEST(DateText, WritesEveryFormatWithAndWithoutCentury) {
    struct Case {
        DateFormat format;
        const char* shortForm;
        const char* longForm;
    };
    const Case cases[] = {
        {DateFormat::American, "01/05/24", "01/05/2024"},
        {DateFormat::Ansi, "24.01.05", "2024.01.05"},
        {DateFormat::British, "05/01/24", "05/01/2024"},
        {DateFormat::French, "05/01/24", "05/01/2024"},
        {DateFormat::German, "05.01.24", "05.01.2024"},
        {DateFormat::Italian, "05-01-24", "05-01-2024"},
        {DateFormat::Japan, "24/01/05", "2024/01/05"},
        {DateFormat::Usa, "01-05-24", "01-05-2024"},
        {DateFormat::Mdy, "01/05/24", "01/05/2024"},
        {DateFormat::Dmy, "05/01/24", "05/01/2024"},
        {DateFormat::Ymd, "24/01/05", "2024/01/05"},
    };
    // Day 5 and month 1 would both be valid the other way round, so a format with the wrong order
    // yields a wrong date here instead of an empty one.
    const Date d = Date::fromYmd(2024, 1, 5);
    // A year from the previous century, so that the two-digit form must go through the rollover
    // year to come back as 1975.
    const Date old = Date::fromYmd(1975, 11, 30);
    for (const Case& c : cases) {
        ValueSettings s;
        s.dateFormat = c.format;
        EXPECT_EQ(c.shortForm, dtoc(d, s));
        EXPECT_EQ("        ", dtoc(Date(), s));
        EXPECT_EQ(d, ctod(c.shortForm, s)) << c.shortForm;
        // Century is still off at this point: the digits written in the text decide how the year
        // is read, not the setting.
        EXPECT_EQ(d, ctod(c.longForm, s)) << c.longForm;
        EXPECT_EQ(old, ctod(dtoc(old, s), s)) << dtoc(old, s);
        // The settings are built anew for each row, so this switch does not reach the short forms
        // of the next one.
        s.century = true;
        EXPECT_EQ(c.longForm, dtoc(d, s));
        EXPECT_EQ("          ", dtoc(Date(), s));
        EXPECT_EQ(old, ctod(dtoc(old, s), s)) << dtoc(old, s);
    }
}

TEST(DateText, ReadsLenientlyButNeverGuesses) {
    struct Case {
        DateFormat format;
        const char* text;
        int y, m, d;  // 0: the empty date
    };
    // Separators may differ from the format's own, but the order of the parts may not: "13/01/24"
    // under American is empty and is not turned into 13 January. With the default rollover year,
    // 49 reads as 2049 and 50 as 1950. A fourth part, a missing part or trailing text makes the
    // whole date empty.
    const Case cases[] = {
        {DateFormat::American, "1-5-2024", 2024, 1, 5},
        {DateFormat::American, "01.05.24", 2024, 1, 5},
        {DateFormat::American, " 01/05/24 ", 2024, 1, 5},
        {DateFormat::American, "01/01/49", 2049, 1, 1},
        {DateFormat::American, "01/01/50", 1950, 1, 1},
        {DateFormat::British, "31/12/99", 1999, 12, 31},
        {DateFormat::British, "29-02-2024", 2024, 2, 29},
        {DateFormat::French, "31-12-2024", 2024, 12, 31},
        {DateFormat::Ansi, "2024.01.05", 2024, 1, 5},
        {DateFormat::American, "01/05/24x", 0, 0, 0},
        {DateFormat::American, "13/01/24", 0, 0, 0},
        {DateFormat::American, "02/30/24", 0, 0, 0},
        {DateFormat::American, "", 0, 0, 0},
        {DateFormat::American, "  /  /  ", 0, 0, 0},
        {DateFormat::American, "1/5", 0, 0, 0},
        {DateFormat::American, "01/05/24/1", 0, 0, 0},
        {DateFormat::American, "01/05/123456", 0, 0, 0},
        {DateFormat::British, "05/31/24", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ValueSettings s;
        s.dateFormat = c.format;
        // Year 0 must take the other branch, since fromYmd() throws for it.
        Date expected = c.y ? Date::fromYmd(c.y, c.m, c.d) : Date();
        EXPECT_EQ(expected, ctod(c.text, s)) << '"' << c.text << '"';
    }
    ValueSettings s;
    // With the rollover at 30, years from 30 up belong to the 1900s and lower ones to the 2000s,
    // so 35 gives 1935 and 29 gives 2029.
    s.rolloverYear = 30;
    EXPECT_EQ(Date::fromYmd(1935, 1, 1), ctod("01/01/35", s));
    EXPECT_EQ(Date::fromYmd(2029, 1, 1), ctod("01/01/29", s));
}

TEST(DateText, NamesMonthsAndDaysAndTimes) {
    EXPECT_EQ("January", cmonth(Date::fromYmd(2024, 1, 5)));
    EXPECT_EQ("December", cmonth(Date::fromYmd(2024, 12, 5)));
    EXPECT_EQ("Friday", cdow(Date::fromYmd(2024, 1, 5)));
    EXPECT_EQ("Sunday", cdow(Date::fromYmd(2024, 1, 7)));
    EXPECT_EQ("", cmonth(Date()));
    EXPECT_EQ("", cdow(Date()));
    ValueSettings s;
    Date d = Date::fromYmd(2024, 1, 5);
    // Hour 0 and hour 12 both show as 12, and the last second of the day is 86399.
    EXPECT_EQ("01/05/24 12:00:00 AM", ttoc(DateTime(d, 0), s));
    EXPECT_EQ("01/05/24 12:00:00 PM", ttoc(DateTime(d, 12 * 3600), s));
    EXPECT_EQ("01/05/24 11:59:59 PM", ttoc(DateTime(d, 86399), s));
    // Eight for the date, one blank and eleven for the time.
    EXPECT_EQ(std::string(20, ' '), ttoc(DateTime(), s));
}

TEST(Utf8, CountsAndSlicesCharacters) {
    const std::string e = "\xC3\xA9";  // é
    // Eight characters in eleven bytes, so that a count or cut by bytes gives another result.
    const std::string s = e + "t" + e + " caf" + e;
    EXPECT_EQ(8u, utf8::charCount(s));
    EXPECT_EQ(e + "t", utf8::leftChars(s, 2));
    EXPECT_EQ("af" + e, utf8::rightChars(s, 3));
    // The start counts from 0: positions 2, 3 and 4 are "é", the blank and "c". The find functions
    // count from 1.
    EXPECT_EQ(e + " c", utf8::midChars(s, 2, 3));
    EXPECT_EQ(s, utf8::leftChars(s, 100));
    EXPECT_EQ("", utf8::midChars(s, 100, 2));
    EXPECT_EQ(2u, utf8::charCount("\xFF\xFE"));  // stray bytes count one each
    // The literal is split because "a" is a hexadecimal digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(2u, utf8::charCount("\xC3"
                                  "a"));  // a cut sequence too
    EXPECT_EQ(1u, utf8::charCount("\xF0\x9F\x9A\x97"));
}

TEST(Utf8, PadsAndCutsByCharacters) {
    const std::string e = "\xC3\xA9";
    EXPECT_EQ("  ab", utf8::padLeft("ab", 4));
    EXPECT_EQ("ab  ", utf8::padRight("ab", 4));
    // An odd number of blanks puts the extra one on the right.
    EXPECT_EQ(" ab  ", utf8::padCenter("ab", 5));
    EXPECT_EQ("**ab", utf8::padLeft("ab", 4, "*"));
    // Of a longer fill text, the first character alone is used.
    EXPECT_EQ(e + e + "ab", utf8::padLeft("ab", 4, e + "x"));
    EXPECT_EQ(e + "a ", utf8::padRight(e + "a", 3));
    // Padding on the left still cuts at the right end: the result is "abc", not "def".
    EXPECT_EQ("abc", utf8::padLeft("abcdef", 3));
    EXPECT_EQ("abc", utf8::padRight("abcdef", 3));
    EXPECT_EQ("", utf8::padRight("abc", 0));
    // An empty fill falls back to blanks.
    EXPECT_EQ("ab  ", utf8::padRight("ab", 4, ""));
}

TEST(Utf8, FindsOccurrencesByCharacterPosition) {
    const std::string e = "\xC3\xA9";
    // Positions are counted in characters from 1, which leaves 0 for "not found".
    EXPECT_EQ(3u, utf8::find(e + e + "ab", "a"));
    // Occurrences may overlap: "aa" stands in "aaaa" at 1, 2 and 3, so the second is at 2 and the
    // count further down is 3.
    EXPECT_EQ(2u, utf8::find("aaaa", "aa", 2));
    // An empty search text is found nowhere, although it could be said to match at every position.
    EXPECT_EQ(0u, utf8::find("abc", ""));
    EXPECT_EQ(0u, utf8::find("abc", "b", 2));
    EXPECT_EQ(4u, utf8::findLast("abcabc", "a"));
    EXPECT_EQ(1u, utf8::findLast("abcabc", "a", 2));
    EXPECT_EQ(2u, utf8::findLast("aaa", "aa"));
    EXPECT_EQ(3u, utf8::occurrences("aaaa", "aa"));
    EXPECT_EQ(0u, utf8::occurrences("abc", ""));
}

TEST(Utf8, ChangesCaseWithoutChangingWidth) {
    // "ß" stays as it is in upper case, since writing it as "SS" would make the text longer.
    std::string s =
        "stra\xC3\x9F"
        "e \xC3\xA9t\xC3\xA9";  // straße été
    utf8::toUpper(s);
    EXPECT_EQ(
        "STRA\xC3\x9F"
        "E \xC3\x89T\xC3\x89",
        s);
    utf8::toLower(s);
    EXPECT_EQ(
        "stra\xC3\x9F"
        "e \xC3\xA9t\xC3\xA9",
        s);
    // A byte that is not valid UTF-8 passes through unchanged, and the letters around it are still
    // converted.
    std::string bad =
        "a\xFF"
        "b";
    utf8::toUpper(bad);
    EXPECT_EQ(
        "A\xFF"
        "B",
        bad);
    EXPECT_EQ(0xE9u, utf8::firstCodePoint("\xC3\xA9"));
    EXPECT_EQ(0u, utf8::firstCodePoint(""));
}

TEST(Utf8, TheNextPrefixIsTheLeastTextAboveEveryTextBeginningWithIt) {
    // The step goes by code point: U+007F to U+0080 grows from one byte to two, and U+D7FF skips
    // the surrogates to U+E000. There is no next text after the highest code point, for an empty
    // prefix, or for one that is not valid UTF-8.
    const struct {
        std::string text;
        std::optional<std::string> next;
    } cases[] = {
        {"AB", "AC"},
        {"A ", "A!"},
        {"A\x7f", "A\u0080"},
        {"A\u00ff", "A\u0100"},
        {"\ud7ff", "\ue000"},
        {"\U0010ffff", std::nullopt},
        {"A\x80", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.next, utf8::nextPrefix(c.text));
        if (c.next) {
            // Even the prefix followed by the highest code point sorts below the bound, so a range
            // from the text up to but excluding the bound holds it.
            EXPECT_LT(c.text + "\U0010ffff", *c.next);
            EXPECT_LT(c.text, *c.next);
        }
    }
}

TEST(Utf8, ComparesNamesInAsciiCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // "[" and "{" differ by the same single bit as "A" and "a", so a comparison that merely
    // ignored this bit would take them as equal. A trailing blank counts here, unlike in the
    // equality of values.
    const Case cases[] = {
        {"GL001A", "gl001a", true},
        {"_PAGENO", "_pageno", true},
        {"gl001", "gl001 ", false},
        {"gl001", "gl002", false},
        {"", "", true},
        {"[", "{", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é are different names
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, utf8::equalsNoCase(c.a, c.b)) << c.a << " ~ " << c.b;
    EXPECT_EQ("template_\xC3\x89", utf8::lowerAscii("TEMPLATE_\xC3\x89"));
}

}  // namespace
}  // namespace torq
