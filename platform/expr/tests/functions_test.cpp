// Tests of every function of the whitelist as the language calls it: text,
// conversion, date, logical and numeric functions, over literals and over
// the fields of a row.
#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "platform/expr/tests/support/test_row.h"

namespace torq::expr {
namespace {

using test_support::Case;
using test_support::chr;
using test_support::day;
using test_support::eval;
using test_support::expectAll;
using test_support::no;
using test_support::num;
using test_support::standardRow;
using test_support::TestRow;
using test_support::yes;

// Each test passes tables of calls and expected results to expectAll; where no row is given,
// fields such as cu103 and qty still resolve. The tables put ordinary calls beside the edges of
// the arguments: zero, negative and too large counts, empty text and empty dates. Most functions
// answer these with an empty, blank or zero result and not with an error. This two-byte letter is
// built into several cases to show that lengths and positions count characters, not bytes.
const std::string kE = "\xC3\xA9";  // é

// Case changes leave the padding of a field alone, so cu103 stays 20 characters long. TRIM does
// the same as RTRIM and cuts only on the right.
TEST(ExprFunctions, ChangeCaseAndTrim) {
    expectAll({
        {"UPPER('abc Def')", chr("ABC DEF")},
        {"upper(cu103)", chr("SMITH MOTORS        ")},
        {"Lower('ABC')", chr("abc")},
        {"UPPER(notes)", chr("MEMO TEXT")},
        {"ALLTRIM('  a b  ')", chr("a b")},
        {"LTRIM('  a  ')", chr("a  ")},
        {"RTRIM('  a  ')", chr("  a")},
        {"TRIM('  a  ')", chr("  a")},
        {"TRIM(cu103) + '!'", chr("Smith Motors!")},
        {"ALLTRIM('')", chr("")},
    });
    // The expression is put together in a temporary string that lives until the expectAll call
    // ends. The pointer from c_str() is good only that long, so such a text has to be built inside
    // the call.
    expectAll({{("UPPER('" + kE + "t" + kE + "')").c_str(), chr("\xC3\x89T\xC3\x89")}});
}

// Positions start at 1, and a fraction is dropped, so a start of 2.9 means 2. A count beyond the
// end gives what there is, while a negative count, a start of 0 or a start past the end gives
// empty text.
TEST(ExprFunctions, CutTextByCharacters) {
    expectAll({
        {"LEFT('abcdef', 3)", chr("abc")},
        {"LEFT('abc', 10)", chr("abc")},
        {"LEFT('abc', -1)", chr("")},
        {"RIGHT('abcdef', 2)", chr("ef")},
        {"RIGHT('abc', 0)", chr("")},
        {"SUBSTR('abcdef', 2, 3)", chr("bcd")},
        {"SUBSTR('abcdef', 4)", chr("def")},
        {"SUBSTR('abc', 5)", chr("")},
        {"SUBSTR('abc', 0)", chr("")},
        {"SUBSTR('abc', 2, -1)", chr("")},
        {"SUBSTR('abcdef', 2.9, 2)", chr("bc")},
        {"LEN('abc')", num("3")},
        {"LEN(cu103)", num("20")},
        {"LEN('')", num("0")},
        {"LEN(notes)", num("9")},
    });
    // Counting bytes would give 4 for the LEN case, and the cuts would split a letter in two.
    expectAll({
        {("SUBSTR('" + kE + "t" + kE + "', 2, 2)").c_str(), chr("t" + kE)},
        {("LEN('" + kE + kE + "')").c_str(), num("2")},
        {("RIGHT('ab" + kE + "', 1)").c_str(), chr(kE)},
    });
}

// A value that isn't text is converted first, in the session's format for a date. When the blanks
// don't divide evenly, PADC puts the extra one on the right: 5 - 2 = 3 gives one before and two
// after. Text that is too long loses its right end, even with PADL.
TEST(ExprFunctions, PadAnyValueToAWidth) {
    expectAll({
        {"PADL('ab', 5)", chr("   ab")},
        {"PADR('ab', 5)", chr("ab   ")},
        {"PADC('ab', 5)", chr(" ab  ")},
        {"PADL('ab', 5, '*')", chr("***ab")},
        {"PADR('abcdef', 3)", chr("abc")},
        {"PADL('abcdef', 3)", chr("abc")},
        {"PADL(qty, 4, '0')", chr("0003")},
        {"PADL(12.50, 7)", chr("  12.50")},
        {"PADR(cu160, 10)", chr("03/15/24  ")},
        {"PADR(paid, 4)", chr(".T. ")},
        {"PADR('x', 0)", chr("")},
        {"PADR('x', -3)", chr("")},
    });
}

TEST(ExprFunctions, SearchAndReplace) {
    // AT, RAT and OCCURS count matches that overlap, so 'aa' is found in 'aaaa' at 1, 2 and 3.
    // STRTRAN goes on after the text it replaced, so 'aaa' becomes 'ba'. RAT counts matches from
    // the right but gives the position from the left. STRTRAN's fourth argument is the first match
    // to replace and its fifth is how many. Empty search text matches nothing, and STUFF past the
    // end appends.
    expectAll({
        {"AT('b', 'abcabc')", num("2")},
        {"AT('b', 'abcabc', 2)", num("5")},
        {"AT('b', 'abcabc', 3)", num("0")},
        {"AT('', 'abc')", num("0")},
        {"AT('x', 'abc')", num("0")},
        {"AT('aa', 'aaaa', 3)", num("3")},
        {"RAT('b', 'abcabc')", num("5")},
        {"RAT('b', 'abcabc', 2)", num("2")},
        {"OCCURS('b', 'abcabc')", num("2")},
        {"OCCURS('aa', 'aaaa')", num("3")},
        {"OCCURS('', 'abc')", num("0")},
        {"STRTRAN('a-b-c', '-')", chr("abc")},
        {"STRTRAN('a-b-c', '-', '+')", chr("a+b+c")},
        {"STRTRAN('a-b-c-d', '-', '+', 2)", chr("a-b+c+d")},
        {"STRTRAN('a-b-c-d', '-', '+', 1, 1)", chr("a+b-c-d")},
        {"STRTRAN('aaa', 'aa', 'b')", chr("ba")},
        {"STRTRAN('abc', '', 'x')", chr("abc")},
        {"STUFF('abcdef', 2, 3, 'XY')", chr("aXYef")},
        {"STUFF('abc', 2, 0, '--')", chr("a--bc")},
        {"STUFF('abc', 10, 1, 'Z')", chr("abcZ")},
    });
    expectAll({{("AT('t', '" + kE + kE + "t')").c_str(), num("3")}});
}

// Needles that match in part where they start, again and again: a search
// that resumes from what it already matched must still find each one.
TEST(ExprFunctions, SearchesNeedlesThatNearlyMatchEverywhere) {
    // In 'abaabab' the needle 'abab' matches three characters at 1 and fails on the next, yet the
    // real match starts at 4, inside what was already read. The text 'abababa' holds 'aba' three
    // times with overlaps, at 1, 3 and 5, but STRTRAN replaces only those at 1 and 5 and leaves
    // the b between them.
    expectAll({
        {"AT('aab', 'aaab')", num("2")},
        {"AT('abab', 'abaabab')", num("4")},
        {"AT('aba', 'abababa', 3)", num("5")},
        {"RAT('baa', 'baaa')", num("1")},
        {"RAT('aba', 'abababa', 2)", num("3")},
        {"RAT('aab', 'aaab', 2)", num("0")},
        {"OCCURS('aba', 'abababa')", num("3")},
        {"OCCURS(SPACE(3) + 'x', SPACE(9) + 'x' + SPACE(3) + 'x')", num("2")},
        {"STRTRAN('abababa', 'aba', 'x')", chr("xbx")},
        {"STRTRAN('aaab', 'aab', '-')", chr("a-")},
        {"'aab' $ 'aaab'", yes()},
        {"(SPACE(3) + 'x') $ SPACE(9)", no()},
    });
}

// CHR and ASC work with character codes and not with stored bytes: code 233 becomes a letter of
// two bytes, and ASC gives 233 back, not the value of the first byte. Counts of zero or less give
// empty text.
TEST(ExprFunctions, BuildTextAndCodes) {
    expectAll({
        {"SPACE(3)", chr("   ")},
        {"SPACE(0)", chr("")},
        {"SPACE(-2)", chr("")},
        {"REPLICATE('ab', 3)", chr("ababab")},
        {"REPLICATE('ab', 0)", chr("")},
        {"CHR(65)", chr("A")},
        {"CHR(13) + CHR(10)", chr("\r\n")},
        {"CHR(233)", chr(kE)},
        {"ASC('A')", num("65")},
        {"ASC('')", num("0")},
        {("ASC('" + kE + "')").c_str(), num("233")},
    });
}

// STR pads on the left to a width of 10 unless told otherwise, and a number that doesn't fit fills
// the width with stars, so no digits are lost unnoticed. Halves round away from zero: -2.675 gives
// -2.68, where binary floating point would hold a value slightly nearer zero and give -2.67. VAL
// skips leading blanks, stops at the first character that can't belong to a number, and gives 0 if
// it found none.
TEST(ExprFunctions, ConvertNumbersAndText) {
    expectAll({
        {"STR(123)", chr("       123")},
        {"STR(amount, 10, 2)", chr("   1234.50")},
        {"STR(-2.675, 6, 2)", chr(" -2.68")},
        {"STR(1234567, 5)", chr("*****")},
        {"STR(qty, 3)", chr("  3")},
        {"VAL('12.50')", num("12.50")},
        {"VAL('  -3x')", num("-3")},
        {"VAL('abc')", num("0")},
        {"VAL(STR(amount, 10, 2)) = amount", yes()},
        {"TRANSFORM(amount, '999,999.99')", chr("  1,234.50")},
        {"TRANSFORM(amount, '@Z 9999.99')", chr("1234.50")},
        {"TRANSFORM(0, '@Z 9999.99')", chr("       ")},
        {"TRANSFORM('1234567890', '@R (999) 999-9999')", chr("(123) 456-7890")},
        {"TRANSFORM(cu100, '@!')", chr("00001")},
        {"TRANSFORM(amount)", chr("1234.50")},
        {"TRANSFORM(cu160)", chr("03/15/24")},
        {"TRANSFORM(paid)", chr(".T.")},
    });
}

TEST(ExprFunctions, ConvertDates) {
    TestRow row = standardRow();
    // Empty dates pass through: DTOS and DTOC give 8 blanks, YEAR and DOW give 0, and GOMONTH
    // gives an empty date. CTOD turns the impossible 30 February into an empty date, whereas a
    // literal with that date is an error. GOMONTH keeps to the end of a shorter month, so 31
    // January plus one month is 29 February 2024. DOW counts from Sunday as 1, which makes Friday
    // 6.
    expectAll(
        {
            {"DTOS(cu160)", chr("20240315")},
            {"DTOS({})", chr("        ")},
            {"DTOS(stamp)", chr("20240315")},
            {"DTOC(cu160)", chr("03/15/24")},
            {"DTOC(cu160, 1)", chr("20240315")},
            {"DTOC({})", chr("        ")},
            {"CTOD('03/15/24')", day(2024, 3, 15)},
            {"CTOD('02/30/24')", Value::date(Date())},
            {"CTOD('')", Value::date(Date())},
            {"DATE(2024, 2, 29)", day(2024, 2, 29)},
            {"DATE() = DATE()", yes()},
            {"YEAR(cu160)", num("2024")},
            {"MONTH(cu160)", num("3")},
            {"DAY(cu160)", num("15")},
            {"YEAR({})", num("0")},
            {"MONTH(stamp)", num("3")},
            {"CMONTH(cu160)", chr("March")},
            {"CDOW(cu160)", chr("Friday")},
            {"CDOW({})", chr("")},
            {"DOW(cu160)", num("6")},
            {"DOW({})", num("0")},
            {"GOMONTH({^2024-01-31}, 1)", day(2024, 2, 29)},
            {"GOMONTH(cu160, -3)", day(2023, 12, 15)},
            {"GOMONTH({}, 3)", Value::date(Date())},
        },
        row);
    // The settings change only after the first table, whose expected texts rely on month first and
    // two-digit years. With the century on, DTOC writes four digits, but CTOD still reads two.
    row.settings_.dateFormat = DateFormat::German;
    row.settings_.century = true;
    expectAll(
        {
            {"DTOC(cu160)", chr("15.03.2024")},
            {"CTOD('15.03.2024') = cu160", yes()},
            {"CTOD('15.03.24') = cu160", yes()},
        },
        row);
}

// BETWEEN includes both ends. 'LZ' lies between 'A' and 'L' because text comparison here stops at
// the length of the right operand, so 'LZ' counts as equal to 'L'; 'M' is greater at its first
// character. IIF accepts Character and Memo as its two branches.
TEST(ExprFunctions, DecideAndTest) {
    expectAll({
        {"IIF(paid, 'yes', 'no')", chr("yes")},
        {"IIF(!paid, 'yes', 'no')", chr("no")},
        {"IIF(paid, cu100, notes)", chr("00001")},
        {"EMPTY('   ')", yes()},
        {"EMPTY(cu100)", no()},
        {"EMPTY(0.00)", yes()},
        {"EMPTY({})", yes()},
        {"EMPTY(.F.)", yes()},
        {"EMPTY({/:})", yes()},
        {"EMPTY(stamp)", no()},
        {"BETWEEN(5, 1, 10)", yes()},
        {"BETWEEN(10, 1, 10)", yes()},
        {"BETWEEN(11, 1, 10)", no()},
        {"BETWEEN(qty, 3, 3.0)", yes()},
        {"BETWEEN(cu160, {^2024-01-01}, {^2024-12-31})", yes()},
        {"BETWEEN('M', 'A', 'L')", no()},
        {"BETWEEN('LZ', 'A', 'L')", yes()},
        {"INLIST(qty, 1, 2, 3)", yes()},
        {"INLIST(qty, 1, 2)", no()},
        {"INLIST(cu100, '00002', '00001')", yes()},
        {"INLIST(cu160, {}, {^2024-03-15})", yes()},
    });
}

// Integer and Numeric arguments may be mixed. The text picked comes back with its own trailing
// blank, although blanks don't count in comparing, and the empty date is the least of the dates.
TEST(ExprFunctions, PickTheLeastAndGreatest) {
    expectAll({
        {"MIN(3, 1, 2)", num("1")},
        {"MAX(3, 1, 2)", num("3")},
        {"MAX(qty, 2)", num("3")},
        {"MIN(qty, qty)", Value::integer(3)},
        {"MAX(qty, 2.5)", num("3")},
        {"MIN('b', 'a ', 'c')", chr("a ")},
        {"MAX(cu160, {^2023-01-01})", day(2024, 3, 15)},
        {"MIN({}, cu160)", Value::date(Date())},
        {"MAX(.F., .T.)", yes()},
    });
}

TEST(ExprFunctions, RoundAndCutNumbers) {
    expectAll({
        {"ROUND(2.675, 2)", num("2.68")},
        {"ROUND(-2.675, 2)", num("-2.68")},
        {"ROUND(1250, -2)", num("1300")},
        {"ROUND(2.5, 0)", num("3")},
        {"ROUND(1.2, 3)", num("1.200")},
        {"ROUND(amount / 3, 2)", num("411.50")},
        {"ROUND(10 / 3, 2) * 3", num("9.99")},
        {"INT(7.9)", num("7")},
        {"INT(-7.9)", num("-7")},
        {"ABS(-3.5)", num("3.5")},
        {"ABS(qty)", num("3")},
        {"MOD(7, 3)", num("1")},
        {"MOD(-7, 3)", num("2")},
        {"MOD(7, -3)", num("-2")},
        {"MOD(5.5, 2)", num("1.5")},
        {"SIGN(-4)", num("-1")},
        {"SIGN(0)", num("0")},
        {"SIGN(0.01)", num("1")},
        {"CEILING(2.1)", num("3")},
        {"CEILING(-2.1)", num("-2")},
        {"FLOOR(2.9)", num("2")},
        {"FLOOR(-2.1)", num("-3")},
    });
}

TEST(ExprFunctions, CallsAreCaseInsensitiveAndWhitelisted) {
    expectAll({{"uPpEr('a')", chr("A")}, {"Str(1, 2)", chr(" 1")}});
    // Each name must be refused as unknown, whatever its arguments. TTOD gets a real field, so the
    // field can't be what causes the error.
    for (const char* refused :
         {"EVALUATE('1')", "EXECSCRIPT('x')", "FILE('a')", "MACRO(1)", "SYS(1)", "TTOD(stamp)"}) {
        try {
            eval(refused, standardRow());
            ADD_FAILURE() << refused;
        } catch (const ExprError& e) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix and leaves the name and column after it open.
            EXPECT_EQ(0, std::string(e.what()).rfind("Unknown function", 0)) << e.what();
        }
    }
}

}  // namespace
}  // namespace torq::expr
