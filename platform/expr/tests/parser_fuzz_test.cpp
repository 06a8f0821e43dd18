// Seeded random and mutated expressions built from the language's tokens:
// parsing, binding and evaluating them must either succeed, with a value of
// the type the binder announced, or fail with an ExprError — never crash,
// hang, recurse without bound or let another exception out.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/expr/tests/support/test_row.h"

namespace torq::expr {
namespace {

// Four generators supply the inputs: loose tokens, damaged copies of valid expressions,
// well-shaped expressions with random types, and very deep nesting. The test at the end mixes them
// by index and takes each text through parse, bind and evaluate, counting how many get past the
// first and the last stage. All draws come from one generator with a fixed seed, so a failing
// input comes up again when the same build is rerun. For the same reason, adding a token or a draw
// changes the inputs that follow it.
const std::vector<std::string> kTokens = {
    // fields
    "cu100",
    "cu103",
    "cu160",
    "cu.cu100",
    "cu->cu103",
    "qty",
    "pt.qty",
    "amount",
    "paid",
    "notes",
    "stamp",
    "nofield",
    "xx.yy",
    // functions, known and not
    "UPPER(",
    "LOWER(",
    "ALLTRIM(",
    "LTRIM(",
    "RTRIM(",
    "TRIM(",
    "LEFT(",
    "RIGHT(",
    "SUBSTR(",
    "PADL(",
    "PADR(",
    "PADC(",
    "LEN(",
    "AT(",
    "RAT(",
    "OCCURS(",
    "STRTRAN(",
    "STUFF(",
    "SPACE(",
    "REPLICATE(",
    "CHR(",
    "ASC(",
    "STR(",
    "VAL(",
    "TRANSFORM(",
    "DTOS(",
    "DTOC(",
    "CTOD(",
    "DATE(",
    "YEAR(",
    "MONTH(",
    "DAY(",
    "CMONTH(",
    "CDOW(",
    "DOW(",
    "GOMONTH(",
    "IIF(",
    "EMPTY(",
    "BETWEEN(",
    "INLIST(",
    "MIN(",
    "MAX(",
    "ROUND(",
    "INT(",
    "ABS(",
    "MOD(",
    "SIGN(",
    "CEILING(",
    "FLOOR(",
    "FOO(",
    "EVAL(",
    // literals
    "'abc'",
    "\"x y\"",
    "[z]",
    "''",
    "12.50",
    ".5",
    "0",
    "3",
    "-1",
    "255",
    "256",
    "99999999999999999999999999999999999999",
    "0.000000000000000001",
    ".T.",
    ".F.",
    ".Y.",
    "{^2024-01-15}",
    "{}",
    "{01/15/24}",
    "{^2024-01-15 10:00:00}",
    "{/:}",
    "{^9999-12-31}",
    "'@R 999-999'",
    "'@Z 999.99'",
    "'9,999.99'",
    // operators and punctuation
    "+",
    "-",
    "*",
    "/",
    "%",
    "^",
    "=",
    "==",
    "<>",
    "!=",
    "#",
    "<",
    ">",
    "<=",
    ">=",
    "$",
    "!",
    "NOT",
    "AND",
    "OR",
    ".AND.",
    ".OR.",
    ".NOT.",
    "(",
    ")",
    ",",
    "->",
    ".",
    // fragments that must be refused cleanly
    "'",
    "\"",
    "[",
    "{",
    "}",
    "{^",
    "&",
    "?",
    "\xC3",
    "\xC3\xA9",
    "\xFF",
    "\\",
    ";",
    "@",
};

// Inputs made from these stay close to valid, so many of them get further than loose tokens would.
// They use the fields of the standard row, since an unknown name would stop them at binding.
const std::vector<std::string> kSeeds = {
    "cu100+UPPER(cu103)+DTOS(cu160)",
    "IIF(paid, STR(amount, 10, 2), SPACE(10))",
    "amount * qty - ROUND(amount / 3, 2) >= 100 .AND. !EMPTY(cu160)",
    "INLIST(cu100, '00001', '00002') OR 'Smith' $ cu103",
    "TRANSFORM(amount, '@Z 999,999.99') + PADL(qty, 5, '0')",
    "GOMONTH(cu160, 3) - cu160 > 60 AND BETWEEN(DAY(cu160), 1, 15)",
    "SUBSTR(cu103, AT(' ', cu103) + 1, 5) == 'Motor'",
    "MAX(amount, 2 ^ 10, -qty) % 7",
};

std::string randomInput(std::mt19937& rng) {
    std::uniform_int_distribution<size_t> token(0, kTokens.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> gap(0, 3);
    std::string s;
    for (int n = length(rng); n > 0; --n) {
        // Function tokens bring their opening bracket along, so argument lists are begun often,
        // while commas and closing brackets turn up only by chance.
        s += kTokens[token(rng)];
        // Only about one gap in four gets a blank. Neighbours without one can run together into
        // something else, as 3 and .5 become 3.5, which tests how the text is split.
        if (gap(rng) == 0) s += ' ';
    }
    return s;
}

std::string mutatedInput(std::mt19937& rng) {
    std::string s = kSeeds[std::uniform_int_distribution<size_t>(0, kSeeds.size() - 1)(rng)];
    std::uniform_int_distribution<int> kind(0, 4);
    for (int m = std::uniform_int_distribution<int>(1, 4)(rng); m > 0; --m) {
        // An earlier edit may have erased everything. Without this, size() - 1 would wrap round to
        // a huge number and the position drawn would lie outside the text.
        if (s.empty()) s = "x";
        // The range is set up anew in each round because the edits change the length.
        std::uniform_int_distribution<size_t> at(0, s.size() - 1);
        size_t p = at(rng);
        switch (kind(rng)) {
            case 0:
                // The count may reach past the end; erase then stops at the end of the text.
                s.erase(p, std::uniform_int_distribution<size_t>(1, 6)(rng));
                break;
            case 1:
                s.insert(
                    p, kTokens[std::uniform_int_distribution<size_t>(0, kTokens.size() - 1)(rng)]);
                break;
            case 2:
                // substr makes a copy of up to 8 bytes before the insert, so the text may safely
                // be put into itself.
                s.insert(p, s.substr(at(rng), 8));
                break;
            case 3:
                std::swap(s[p], s[at(rng)]);
                break;
            default:
                // Single bytes are replaced, with no regard for UTF-8, so broken sequences arise
                // too. Zero is left out of the range.
                s[p] = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
        }
    }
    return s;
}

// A well-formed expression of random shape: it parses, and binds whenever
// the types it picked happen to fit.
std::string grammarInput(std::mt19937& rng, int depth = 0) {
    // The numbers given to pick below are the sizes of these three tables: 16, 17 and 30. They
    // have to change together, since a larger number reads past the end and a smaller one leaves
    // entries unused.
    static const char* const kLeaves[] = {
        "cu100", "cu103", "cu160", "qty", "amount", "paid", "notes",         "stamp",
        "'ab '", "12.5",  "3",     "0",   ".T.",    "{}",   "{^2024-02-29}", "'@Z 99.99'"};
    static const char* const kBinary[] = {"+", "-", "*",  "/",  "%", "^",   "=",  "==", "<>",
                                          "<", ">", "<=", ">=", "$", "AND", "OR", "#"};
    static const char* const kCalls[] = {
        "UPPER", "LEFT",      "SUBSTR", "PADL",  "LEN",  "AT",    "STRTRAN", "STR",
        "VAL",   "TRANSFORM", "DTOS",   "DTOC",  "CTOD", "YEAR",  "GOMONTH", "IIF",
        "EMPTY", "BETWEEN",   "INLIST", "MIN",   "MAX",  "ROUND", "INT",     "MOD",
        "SPACE", "REPLICATE", "CHR",    "STUFF", "CDOW", "DATE"};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Past depth 6 only leaves are chosen, which ends the recursion. Above that, one draw in five
    // is a leaf, and calls can branch into four arguments.
    int choice = depth > 6 ? 0 : pick(5);
    switch (choice) {
        case 0:
            return kLeaves[pick(16)];
        case 1:
            return (pick(2) ? "-" : "!") + grammarInput(rng, depth + 1);
        case 2:
            return grammarInput(rng, depth + 1) + " " + kBinary[pick(17)] + " " +
                   grammarInput(rng, depth + 1);
        case 3:
            return "(" + grammarInput(rng, depth + 1) + ")";
        default: {
            std::string s = std::string(kCalls[pick(30)]) + "(";
            // The draw is from 0 to 3 and the loop runs down through 0, so a call gets 1 to 4
            // arguments. The last round has n at 0 and adds no comma. The number isn't matched to
            // the function, so wrong argument counts are tried as well.
            for (int n = pick(4); n >= 0; --n)
                s += grammarInput(rng, depth + 1) + (n > 0 ? ", " : "");
            return s + ")";
        }
    }
}

std::string deepInput(std::mt19937& rng) {
    static const char* const kOpeners[] = {"(", "-", "!", "UPPER(", "2^", "NOT "};
    std::string open = kOpeners[std::uniform_int_distribution<int>(0, 5)(rng)];
    std::string s;
    // The depth runs from just under the cap to three times it, so both sides of the limit are
    // met. The brackets are left open, while the sign, NOT and power chains are complete with the
    // final 1.
    for (int n = std::uniform_int_distribution<int>(kMaxDepth - 5, kMaxDepth * 3)(rng); n > 0; --n)
        s += open;
    return s + "1";
}

TEST(ExprFuzz, RandomAndMutatedInputsFailOnlyWithExprError) {
    std::mt19937 rng(20240315);
    test_support::TestRow row = test_support::standardRow();
    int parsed = 0, evaluated = 0;
    const int kInputs = 200'000;
    for (int i = 0; i < kInputs; ++i) {
        // The deep case is asked first and takes every 500th index, 400 inputs in total; the rest
        // are shared about equally among the other three.
        std::string text = i % 500 == 0 ? deepInput(rng)
                           : i % 3 == 0 ? randomInput(rng)
                           : i % 3 == 1 ? mutatedInput(rng)
                                        : grammarInput(rng);
        try {
            // The row's settings are needed as early as parsing, because dates in braces are read
            // in the session's format.
            Expression e = Expression::parse(text, row.settings());
            // Each counter goes up only after its stage has returned, so an error on the way
            // leaves it unchanged.
            ++parsed;
            BoundExpression b = e.bind(row);
            Value v = b.evaluate();
            ++evaluated;
            // The type announced at binding must be the type of the value, since callers can ask
            // for it before evaluating. A failed ASSERT ends the test at once and prints the
            // input.
            ASSERT_EQ(b.resultType(), v.type()) << text;
        } catch (const ExprError& err) {
            ASSERT_GE(err.column(), 1) << text;
            ASSERT_NE(std::string(err.what()).find(" at column "), std::string::npos) << text;
        } catch (const std::exception& other) {
            // The handler for ExprError stands before this one and takes those errors, so what
            // arrives here is another standard exception, such as std::out_of_range.
            FAIL() << "unexpected exception \"" << other.what() << "\" for: " << text;
        }
    }
    // The generator must reach every stage, or the test proves little.
    EXPECT_GT(parsed, kInputs / 10);
    // With 200,000 inputs this asks for more than 10,000 evaluated to the end, and the line before
    // it for more than 20,000 parsed.
    EXPECT_GT(evaluated, kInputs / 20);
}

}  // namespace
}  // namespace torq::expr
