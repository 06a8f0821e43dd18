// Tests of the expression language itself: literals, fields, operators and
// their precedence, text and date rules, lazy evaluation, the tree other
// layers walk, and the errors with their columns.
#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "platform/expr/tests/support/test_row.h"

namespace torq::expr {
namespace {

using test_support::Case;
using test_support::chr;
using test_support::day;
using test_support::eval;
using test_support::evalConstant;
using test_support::expectAll;
using test_support::no;
using test_support::num;
using test_support::standardRow;
using test_support::TestRow;
using test_support::yes;

// Most tests here hand a table of expression texts and expected values to expectAll, which
// evaluates them against the row it is given. The others call eval or evalConstant directly, or
// split the work into parse, bind and evaluate to look at one stage alone. Parsing yields a tree,
// binding ties it to a row and settles the result type, and evaluating reads the row's current
// values and settings. A test that changes a field or a setting does so on its own copy of the
// standard row, so the tests don't depend on their order.
TEST(ExprOperators, FollowTheirPrecedence) {
    // The cases are chosen so that a wrong grouping gives another value. -2^2 is -(2^2) = -4,
    // since power binds tighter than the sign before it, while 2^-2 still takes a signed exponent.
    // 2^3^2 groups from the right as 2^9 = 512, but 10-4-3 groups from the left as 3. NOT sits
    // between comparison and AND: NOT .F. AND .F. is (NOT .F.) AND .F., which is false, where NOT
    // over the whole would give true.
    expectAll(
        {
            {"2+3*4", num("14")},
            {"(2+3)*4", num("20")},
            {"10-4-3", num("3")},
            {"-2^2", num("-4")},
            {"2^3^2", num("512")},
            {"2^-2", num("0.25")},
            {"-3*-2", num("6")},
            {"7%3*2", num("2")},
            {"12/4/3", num("1")},
            {"2*3^2", num("18")},
            {"1+2=3", yes()},
            {"1+2>2*1", yes()},
            {"NOT .F. AND .F.", no()},
            {".T. OR .F. AND .F.", yes()},
            {"!.T. OR .T.", yes()},
            {".NOT. 1 = 2", yes()},
            {"NOT 1 = 2 AND 2 = 2", yes()},
            {"1 = 1 .and. 2 # 3 .or. .f.", yes()},
            {"(.T. OR .F.) AND .F.", no()},
        },
        standardRow());
}

// Binary floating point would fail the first case, because 0.1 + 0.2 isn't exactly 0.3 there. The
// remainder takes the sign of the divisor: -7 % 3 is -7 + 9 = 2, and 7 % -3 is 7 - 9 = -2.
TEST(ExprOperators, NumbersAreExactDecimals) {
    expectAll(
        {
            {"0.1 + 0.2 = 0.3", yes()},
            {"1.10 + 2.205", num("3.305")},
            {"19.99 * 3", num("59.97")},
            {"10 / 4", num("2.5")},
            {"-7 % 3", num("2")},
            {"7 % -3", num("-2")},
            {"amount * 2", num("2469.00")},
            {"qty + 0.5", num("3.5")},
            {"qty * qty", num("9")},
            {"1.5 ^ 2", num("2.25")},
            {"4 ^ 0.5", num("2")},
        },
        standardRow());
}

// Plus leaves trailing blanks where they are; minus moves those of the left operand to the end of
// the result, so 'AB  ' - 'CD' gives ABCD and two blanks. The total length is the same either way.
// With $ the left text is sought in the right one, and an empty left text counts as not found.
TEST(ExprOperators, TextJoinsKeepOrMovePadding) {
    expectAll(
        {
            {"'AB  ' + 'CD'", chr("AB  CD")},
            {"'AB  ' - 'CD'", chr("ABCD  ")},
            {"'AB' - 'CD  '", chr("ABCD  ")},
            {"cu100 + cu103", chr("00001Smith Motors        ")},
            {"cu100 + notes", chr("00001memo text")},
            {"'a' + 'b' + 'c' + 'd' + 'e' + 'f' + 'g' + 'h' + 'i' + 'j'", chr("abcdefghij")},
            {"'B' $ 'ABC'", yes()},
            {"'ABC' $ 'AB'", no()},
            {"'' $ 'ABC'", no()},
            {"'Motors' $ cu103", yes()},
        },
        standardRow());
}

// With EXACT off, = compares only as far as the right operand reaches, so 'ABC' = 'AB' holds but
// 'AB' = 'ABC' doesn't, and an empty right side matches 'ABC'. The ordering operators follow the
// same rule: 'ABC' counts as equal to 'AB', so <= is true and > is false. With EXACT on, the whole
// texts count apart from trailing blanks. == gives the same answer under both settings.
TEST(ExprOperators, TextEqualityFollowsExact) {
    struct Row {
        const char* text;
        bool exactOff;
        bool exactOn;
    };
    // Swapping the operands matters with EXACT off. cu103 = 'Smith' is true because the field
    // starts with the shorter text on the right, while 'Smith' = cu103 is false. INLIST uses the
    // same equality as =, so its answer also changes with the setting.
    const Row rows[] = {
        {"'ABC' = 'AB'", true, false},
        {"'AB' = 'ABC'", false, false},
        {"'AB  ' = 'AB'", true, true},
        {"'ABC' = ''", true, false},
        {"'ABC' == 'AB'", false, false},
        {"'AB ' == 'AB'", true, true},
        {"'AB' == 'AB '", true, true},
        {"'ABC' <> 'AB'", false, true},
        {"'ABC' != 'AB'", false, true},
        {"'ABC' # 'AB'", false, true},
        {"'ABC' <= 'AB'", true, false},
        {"'ABC' >= 'AB'", true, true},
        {"'ABC' > 'AB'", false, true},
        {"'ABC' < 'AB'", false, false},
        {"'AB' < 'ABC'", true, true},
        {"'Smith' = cu103", false, false},
        {"cu103 = 'Smith'", true, false},
        {"cu103 == 'Smith Motors'", true, true},
        {"INLIST(cu103, 'X', 'Smith')", true, false},
        {"notes == 'memo text  '", true, true},
        {"notes = 'memo'", true, false},
    };
    TestRow row = standardRow();
    for (bool exact : {false, true}) {
        // The setting is changed on the row before the table runs, because eval takes it from
        // there; both passes share the row and differ in nothing else.
        row.settings_.exact = exact;
        for (const Row& r : rows)
            EXPECT_EQ(exact ? r.exactOn : r.exactOff, eval(r.text, row).asBool())
                << r.text << (exact ? " with EXACT on" : " with EXACT off");
    }
}

// Integer and Numeric compare by value, and trailing zeros don't count, so 3.00 equals 3. The
// empty date sorts before 0001-01-01, and false sorts before true. Date and DateTime are missing
// on purpose from the pairs: comparing them is an error, as the error table below shows.
TEST(ExprOperators, ComparesEveryComparableType) {
    expectAll(
        {
            {"qty = 3", yes()},
            {"qty < amount", yes()},
            {"3.00 = 3", yes()},
            {"cu160 > {^2024-03-14}", yes()},
            {"{} < {^0001-01-01}", yes()},
            {"stamp >= {^2024-03-15 13:45:09}", yes()},
            {".F. < .T.", yes()},
            {"paid = .Y.", yes()},
            {".N. == .F.", yes()},
        },
        standardRow());
}

// A number added to a date counts days, but added to a date and time it counts seconds. From 15
// March, 30 days reach 14 April, and 74 days lie back to 1 January (31 + 29 + 14). A fraction of a
// day is dropped, so 1.9 adds one day, and an empty date stays empty. The stamp is at 13:45:09,
// which is 49509 seconds after midnight, so taking away 49510 just crosses into 14 March.
TEST(ExprOperators, DateArithmeticCountsDays) {
    expectAll(
        {
            {"cu160 + 30", day(2024, 4, 14)},
            {"30 + cu160", day(2024, 4, 14)},
            {"cu160 - 15", day(2024, 2, 29)},
            {"cu160 - {^2024-01-01}", num("74")},
            {"{^2024-01-01} - cu160", num("-74")},
            {"cu160 + 1.9", day(2024, 3, 16)},
            {"EMPTY({} + 5)", yes()},
            {"stamp + 60 - stamp", num("60")},
            {"DTOS(stamp - 49510)", chr("20240314")},
        },
        standardRow());
}

// Text may stand in either kind of quote or in square brackets, and the other delimiters are plain
// characters inside it. A caret in braces means year, month, day; without it the session's date
// order applies. Empty braces give an empty Date, while {/:} gives an empty DateTime, which is a
// different type.
TEST(ExprLiterals, ReadEveryType) {
    // The time part is seconds since midnight, here 46800 + 2700 = 49500. The literals with and
    // without seconds must both give this value, so seconds left out count as zero.
    Value stamp = Value::dateTime(DateTime(Date::fromYmd(2024, 1, 15), 13 * 3600 + 45 * 60));
    expectAll(
        {
            {"\"double\"", chr("double")},
            {"'single \" inside'", chr("single \" inside")},
            {"[square ' \" ]", chr("square ' \" ")},
            {"''", chr("")},
            {"12.50", num("12.50")},
            {".5", num("0.5")},
            {"007", num("7")},
            {".T.", yes()},
            {".f.", no()},
            {".Y.", yes()},
            {".n.", no()},
            {"{^2024-01-15}", day(2024, 1, 15)},
            {"{^2024/01/15}", day(2024, 1, 15)},
            {"{^2024-01-15 13:45}", stamp},
            {"{^2024-01-15 13:45:00}", stamp},
            {"{}", Value::date(Date())},
            {"{ }", Value::date(Date())},
            {"{/:}", Value::dateTime(DateTime())},
            {"{01/15/24}", day(2024, 1, 15)},
            {"{01/15/1975}", day(1975, 1, 15)},
        },
        standardRow());
    // The number of decimals belongs to the value: 12.50 keeps scale 2, where 12.5 would have 1.
    // Text made from a number shows those zeros, as PADL(12.50, 7) does in the function tests.
    EXPECT_EQ(2, eval("12.50", standardRow()).asDecimal().scale());
}

// Day-first texts such as 15/01/24 would be invalid under the standard row's month-first order, as
// there is no month 15. The caret form reads the same under the German setting, which makes it the
// form to use where the session may vary.
TEST(ExprLiterals, DatesInBracesFollowTheSessionFormat) {
    ValueSettings british;
    british.dateFormat = DateFormat::British;
    EXPECT_EQ(day(2024, 1, 15), evalConstant("{15/01/24}", british));
    ValueSettings german;
    german.dateFormat = DateFormat::German;
    EXPECT_EQ(day(2024, 1, 15), evalConstant("{15.01.2024}", german));
    EXPECT_EQ(day(2024, 1, 15), evalConstant("{^2024-01-15}", german));
}

// Names are matched without regard to case, and a dot and an arrow mean the same after an alias. A
// bare name also finds its field, as qty does for pt.qty.
TEST(ExprFields, ResolveByNameAliasAndArrow) {
    expectAll(
        {
            {"cu100", chr("00001")},
            {"CU100", chr("00001")},
            {"cu.cu100", chr("00001")},
            {"CU->cu100", chr("00001")},
            {"pt.qty", Value::integer(3)},
            {"qty", Value::integer(3)},
            {"notes", Value::memo("memo text")},
            {"cu.cu100 = cu->cu100", yes()},
        },
        standardRow());
}

TEST(ExprFields, EvaluateAgainForEveryRow) {
    TestRow row = standardRow();
    // The expression is bound once and evaluated twice. The second evaluation must see the values
    // set in between, so nothing read from the row may be kept inside the bound expression.
    BoundExpression key = Expression::parse("cu100+UPPER(cu103)+DTOS(cu160)").bind(row);
    EXPECT_EQ(Type::Character, key.resultType());
    EXPECT_EQ("00001SMITH MOTORS        20240315", key.evaluate().asString());
    row.set(0, chr("00002"));
    // The literal is split because a hex escape takes as many hex digits as follow it, and the c
    // of cole would be read as one. The name has 10 characters and 10 blanks, so it still fills 20
    // characters although the accented letter takes two bytes.
    row.set(1, chr("\xC3\xA9"
                   "cole Ford          "));
    row.set(2, Value::date(Date()));
    // The blanks at the end are 10 from the padded name and 8 from DTOS of the empty date. An
    // empty date thus keeps its width, and the whole key stays 5 + 20 + 8 = 33 characters long.
    EXPECT_EQ(
        "00002\xC3\x89"
        "COLE FORD" +
            std::string(10 + 8, ' '),
        key.evaluate().asString());
}

TEST(ExprFields, BoundConditionTestsLogicals) {
    TestRow row = standardRow();
    BoundExpression cond = Expression::parse("amount > 1000 AND paid").bind(row);
    EXPECT_EQ(Type::Logical, cond.resultType());
    EXPECT_TRUE(cond.test());
    row.set(3, num("999.99"));
    EXPECT_FALSE(cond.test());
    // A condition has to be Logical; a number isn't taken as true or false. The expectation spans
    // parse, bind and test together, so it doesn't pin which of them refuses.
    EXPECT_THROW(Expression::parse("amount").bind(row).test(), ExprError);
}

TEST(ExprFields, ConstantsNeedNoRow) {
    EXPECT_EQ(num("2"), evalConstant("1+1"));
    EXPECT_EQ(chr("AB"), evalConstant("UPPER('ab')"));
    // Without a row there is nothing to look a field up in, so the name fails with the language's
    // own error type.
    EXPECT_THROW(evalConstant("cu100 + 'x'"), ExprError);
}

// 1/0 raises an error when it is evaluated, so these cases pass only if the unneeded part isn't
// run. INLIST stops at its first match in the same way.
TEST(ExprEvaluation, SkipsWhatIsNotNeeded) {
    expectAll(
        {
            {"IIF(.T., 1, 1/0)", num("1")},
            {"IIF(.F., 1/0, 2)", num("2")},
            {".F. AND 1/0 = 1", no()},
            {".T. OR 1/0 = 1", yes()},
            {"INLIST(1, 1, 1/0)", yes()},
            {"IIF(paid, qty, 2.5)", num("3")},
        },
        standardRow());
    // The branch taken is an Integer field and the other a Numeric literal. The result is Numeric
    // whichever branch runs, so the type announced at binding holds for the value too.
    EXPECT_EQ(Type::Numeric, eval("IIF(paid, qty, 2.5)", standardRow()).type());
}

TEST(ExprTree, IsPlainDataWithNormalisedNames) {
    // This parses without a row, so the made-up names x.y and z do no harm: fields are looked up
    // only at binding. The text mixes spellings and letter case to show what the tree evens out: #
    // and != both become <>, field names and aliases end up in lower case, and function names in
    // upper case.
    Expression e = Expression::parse("cu->cu100 # 'A' .and. !Upper(x.y) != z");
    const Node& root = e.root();
    EXPECT_EQ(NodeKind::Binary, root.kind);
    EXPECT_EQ("AND", root.op);
    // A binary node carries the column of its operator, counted from 1 and not from where its left
    // operand starts. Here .and. begins at the 17th character.
    EXPECT_EQ(17, root.column);
    const Node& left = *root.args[0];
    EXPECT_EQ("<>", left.op);
    EXPECT_EQ(NodeKind::Field, left.args[0]->kind);
    EXPECT_EQ("cu", left.args[0]->alias);
    EXPECT_EQ("cu100", left.args[0]->name);
    EXPECT_EQ(1, left.args[0]->column);
    EXPECT_EQ(NodeKind::Literal, left.args[1]->kind);
    EXPECT_EQ(chr("A"), left.args[1]->literal);
    // NOT has the whole comparison as its operand, since it binds looser than <>; the call to
    // UPPER sits one level further down.
    const Node& right = *root.args[1];
    EXPECT_EQ(NodeKind::Unary, right.kind);
    EXPECT_EQ("NOT", right.op);
    const Node& ne = *right.args[0];
    EXPECT_EQ("<>", ne.op);
    EXPECT_EQ(NodeKind::Call, ne.args[0]->kind);
    EXPECT_EQ("UPPER", ne.args[0]->name);
    EXPECT_EQ("x", ne.args[0]->args[0]->alias);
    EXPECT_EQ("z", ne.args[1]->name);
    // The text stays as it was typed, with none of the changes made for the tree.
    EXPECT_EQ("cu->cu100 # 'A' .and. !Upper(x.y) != z", e.text());
}

TEST(ExprErrors, NameTheProblemAndTheColumn) {
    struct Err {
        const char* text;
        const char* message;
        int column;
    };
    // The table mixes errors from parsing, binding and evaluating, which share one form with the
    // column at the end. Operator errors point at the operator, argument errors at the function
    // name, and a text that ends too early points one past its last character, so the empty text
    // gives column 1. Columns count characters, not bytes: in the case with the accented letter, &
    // is the 5th character but the 6th byte. A literal of 38 digits is accepted, so adding 1 to it
    // overflows at the operator, while 39 digits are refused as a literal.
    const Err errors[] = {
        {"FOO(1)", "Unknown function FOO at column 1", 1},
        {"cu100 + foo(1)", "Unknown function FOO at column 9", 9},
        {"cu160 + paid", "Operator + cannot join Date and Logical at column 7", 7},
        {"cu100 + 1", "Operator + cannot join Character and Numeric at column 7", 7},
        {"cu100 * 'x'", "Operator * cannot join Character and Character at column 7", 7},
        {"cu100 = 1", "Operator = cannot compare Character and Numeric at column 7", 7},
        {"cu160 = stamp", "Operator = cannot compare Date and DateTime at column 7", 7},
        {"1 AND paid", "Operator AND needs Logical operands, not Numeric at column 3", 3},
        {"NOT cu100", "Operator NOT needs a Logical operand, not Character at column 1", 1},
        {"-cu160", "Operator - needs a Numeric operand, not Date at column 1", 1},
        {"nofield", "Unknown field nofield at column 1", 1},
        {"1 + xx.cu100", "Unknown field xx.cu100 at column 5", 5},
        {"'abc", "Unterminated string at column 1", 1},
        {"UPPER([abc)", "Unterminated string at column 7", 7},
        {"{^2024-01-15", "Unterminated date at column 1", 1},
        {"{^2024-02-30}", "Invalid date {^2024-02-30} at column 1", 1},
        {"{31/31/24}", "Invalid date {31/31/24} at column 1", 1},
        {"1 +", "Unexpected end of expression at column 4", 4},
        {"", "Unexpected end of expression at column 1", 1},
        {"(1", "Unexpected end of expression at column 3", 3},
        {"1)", "Unexpected ')' at column 2", 2},
        {"1 2", "Unexpected '2' at column 3", 3},
        {"cu. + 1", "Unexpected '+' at column 5", 5},
        {"a & b", "Unexpected character '&' at column 3", 3},
        {"'é' & b", "Unexpected character '&' at column 5", 5},
        {"SUBSTR('a')", "Function SUBSTR takes 2 or 3 arguments, not 1 at column 1", 1},
        {"UPPER()", "Function UPPER takes 1 argument, not 0 at column 1", 1},
        {"STRTRAN('a')", "Function STRTRAN takes 2 to 5 arguments, not 1 at column 1", 1},
        {"INLIST(1)", "Function INLIST takes at least 2 arguments, not 1 at column 1", 1},
        {"DATE(2024)", "Function DATE takes 0 or 3 arguments, not 1 at column 1", 1},
        {"UPPER(1)", "Function UPPER expects Character for argument 1, not Numeric at column 1", 1},
        {"GOMONTH(stamp, 1)",
         "Function GOMONTH expects Date for argument 1, not DateTime at column 1", 1},
        {"IIF(paid, 1, 'a')", "IIF branches differ: Numeric and Character at column 1", 1},
        {"MAX(1, cu160)", "Function MAX cannot compare Numeric and Date at column 1", 1},
        {"BETWEEN(cu160, 1, 2)", "Function BETWEEN cannot compare Date and Numeric at column 1", 1},
        {"1 / 0", "Division by zero at column 3", 3},
        {"MOD(5, 0)", "Division by zero at column 1", 1},
        {"5 % (qty - 3)", "Division by zero at column 3", 3},
        {"CHR(300)", "CHR needs a code from 0 to 255 at column 1", 1},
        {"DATE(2023, 2, 29)", "Invalid date 2023-2-29 at column 1", 1},
        {"99999999999999999999999999999999999999 + 1", "Numeric overflow at column 40", 40},
        {"123456789012345678901234567890123456789", "Number too large at column 1", 1},
        {"{^9999-12-31} + 1", "Date out of range at column 15", 15},
        {"SPACE(100000000)", "Result too long at column 1", 1},
        {"(-1) ^ 0.5", "Fractional power of a negative number at column 6", 6},
    };
    TestRow row = standardRow();
    for (const Err& e : errors) {
        try {
            eval(e.text, row);
            // This is reached only if eval returned. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << e.text << " gave no error";
        } catch (const ExprError& err) {
            // One side is turned into a std::string so that the contents are compared; two plain
            // char pointers would be compared by address.
            EXPECT_EQ(e.message, std::string(err.what())) << e.text;
            EXPECT_EQ(e.column, err.column()) << e.text;
        }
    }
}

TEST(ExprErrors, NestingIsCapped) {
    // Five levels past the cap are enough to be refused, and taking the number from kMaxDepth
    // keeps the test valid if the cap moves.
    const int n = kMaxDepth + 5;
    const std::string deep[] = {
        std::string(n, '(') + "1" + std::string(n, ')'),
        std::string(n, '-') + "1",
        std::string(n, '!') + ".T.",
        "1" +
            [&] {
                std::string s;
                // A long chain of + has no brackets, yet it groups from the left and so makes the
                // tree one level deeper with each operator. It has to meet the cap as well, or
                // code that walks the tree by recursion could run out of stack.
                for (int i = 0; i < n; ++i) s += "+1";
                return s;
            }(),
        [&] {
            std::string s;
            // The closing brackets added below match these in number, so depth is the only thing
            // wrong with the text. The chain of ^ in the next entry nests to the right instead.
            for (int i = 0; i < n; ++i) s += "UPPER(";
            return s + "'a'" + std::string(n, ')');
        }(),
        [&] {
            std::string s = "2";
            for (int i = 0; i < n; ++i) s += "^2";
            return s;
        }(),
    };
    for (const std::string& text : deep) {
        try {
            Expression::parse(text);
            ADD_FAILURE() << "no error for " << text.substr(0, 20);
        } catch (const ExprError& e) {
            // Only this part of the message is sought, because the column after it differs between
            // the inputs.
            EXPECT_NE(std::string::npos, std::string(e.what()).find("Expression too deeply nested"))
                << e.what();
        }
    }
    // The cap mustn't refuse moderate nesting. Half of it is used, so the test doesn't fix how
    // many levels one bracket costs.
    EXPECT_EQ(num("1"), evalConstant(std::string(kMaxDepth / 2, '(') + "1" +
                                     std::string(kMaxDepth / 2, ')')));
}

}  // namespace
}  // namespace torq::expr
