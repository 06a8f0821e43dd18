// The condition builder's rules: every operator of every type gives its
// condition text, sentence and case mark; In List and Between span two
// entries; zero values ask unless typed; quotes add nothing.
#include <gtest/gtest.h>

#include "framework/condition_builder.h"

namespace torq::framework {
namespace {

// One field per type of the dictionary.
QList<SearchField> oneFieldPerType() {
    // Fixes the table to t1 for all fields, which is why the expected conditions start their field
    // names with "t1.".
    auto f = [](const char* prompt, const char* name, const char* type, int size, int dec) {
        SearchField s;
        s.prompt = QString::fromLatin1(prompt);
        s.field = QString::fromLatin1(name);
        s.type = QString::fromLatin1(type);
        s.size = size;
        s.decimals = dec;
        s.table = QStringLiteral("t1");
        return s;
    };
    // The order must agree with the enum Field below, whose values serve as positions in this
    // list. The prompt opens the sentence and the field name goes into the condition: "Code" and
    // "fc" lead to "Code Is Equal To ab" and "t1.fc = ...".
    return {
        f("Code", "fc", "C", 10, 0), f("Notes", "fm", "M", 10, 0), f("Amount", "fn", "N", 8, 2),
        f("Price", "fy", "Y", 8, 4), f("Count", "fi", "I", 4, 0),  f("Birth Date", "fd", "D", 8, 0),
        f("Stamp", "ft", "T", 8, 0), f("Active", "fl", "L", 1, 0), f("Rate", "ff", "F", 6, 1)};
}

// Positions in oneFieldPerType, from kC = 0 to kF = 8. A field inserted in the list needs its
// enumerator at the same place, or the later cases would select the wrong field.
enum Field { kC, kM, kN, kY, kI, kD, kT, kL, kF };

Value text(const char* s) {
    return Value::character(s);
}
// Parsed from text, so that decimals such as 1.2345 arrive exactly as written and not by way of a
// binary fraction.
Value number(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

// One row of the big table: what the user chooses and enters, then the three texts expected from
// it. The rows fill it by position, so a new member in the middle would shift the meaning of each
// existing row.
struct Case {
    Field field;
    const char* op;
    bool no;
    bool ignoreCase;
    // The control whose leaving adds the condition. OperatorList means that choosing the operator
    // is enough, as with Is Blank, and no value is entered.
    ValueControl control;
    Value value;
    // The lower value of a Between; empty in the other rows. It stands after value here, though it
    // comes first in the condition.
    Value first;
    // Compared character by character, blanks included.
    const char* code;
    const char* sentence;
    const char* mark;
};

// GoogleTest finds this function by the type of its argument and uses it when it prints a case, so
// that a failure names the operator and the expected condition and not the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.op << " -> " << c.code;
}

class EveryOperator : public ::testing::TestWithParam<Case> {};

// Plays one row through a new builder as a user would: field, ticks, operator, then the values.
// The condition, sentence and mark are compared, and then the text that buildReturn makes from
// them.
TEST_P(EveryOperator, GivesItsTextSentenceAndMark) {
    const Case& c = GetParam();
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(c.field);
    builder.notTicked = c.no;
    builder.ignoreCase = c.ignoreCase;
    // The ticks have to be set before this call: an operator without a value, such as Is Blank,
    // adds its condition right here, and a NOT set later would come too late.
    LeaveOutcome outcome = builder.selectOperator(QString::fromLatin1(c.op));
    if (c.control != ValueControl::OperatorList) {
        // Leaving the first box of a Between must add nothing yet and only ask for the second.
        if (c.control == ValueControl::Value2) {
            EXPECT_EQ(LeaveOutcome::WaitForValue2,
                      builder.leave(ValueControl::Value1, c.first, true));
        }
        // The value counts as typed and no question is supplied. The first value is passed again,
        // so the condition can be built from both: value "b" and first "a" give
        // BETWEEN(UPPER(t1.fc), "A", "B").
        outcome = builder.leave(c.control, c.value, true, {}, c.first);
    }
    // For an operator without a value this is the outcome of selectOperator, otherwise that of the
    // last leave.
    EXPECT_EQ(LeaveOutcome::Added, outcome);
    ASSERT_EQ(1, builder.conditions().size());
    EXPECT_EQ(QString::fromLatin1(c.code), builder.conditions()[0].code);
    EXPECT_EQ(QString::fromLatin1(c.sentence), builder.conditions()[0].sentence);
    EXPECT_EQ(QString::fromLatin1(c.mark), builder.conditions()[0].mark);
    // The stored condition keeps its outer blanks while buildReturn drops them: "AB"$UPPER(t1.fm)
    // is stored with a blank at its end and returned without it.
    EXPECT_EQ(QString::fromLatin1(c.code).trimmed(), builder.buildReturn());
}

// The time is given in seconds since midnight: 13 * 3600 + 30 * 60 = 48600, which the conditions
// show as 01:30:00 PM.
const DateTime kStamp(Date::fromYmd(2024, 3, 5), 13 * 3600 + 30 * 60);
using V = ValueControl;

// Each row becomes a test of its own. Ignore Case raises only the condition, not the sentence:
// "ab" gives UPPER(t1.fc) = "AB" but "Code Is Equal To ab". A ticked Not puts NOT before the whole
// condition, yet inside the sentence, as in "Is Not Greater Than". The mark is Yes or No where
// letter case matters and N/A elsewhere, also for Is Blank on a text.
INSTANTIATE_TEST_SUITE_P(
    Types, EveryOperator,
    ::testing::Values(
        // Texts: capitals while Ignore Case is ticked.
        Case{kC,
             "Is Equal To",
             false,
             true,
             V::Value1,
             text("ab"),
             {},
             "UPPER(t1.fc) = \"AB\"",
             "Code Is Equal To ab",
             "Yes"},
        Case{kC,
             "Is Equal To",
             false,
             false,
             V::Value1,
             text("ab"),
             {},
             "t1.fc = \"ab\"",
             "Code Is Equal To ab",
             "No"},
        Case{kC,
             "Is Greater Than",
             true,
             true,
             V::Value1,
             text("m"),
             {},
             "NOT UPPER(t1.fc) > \"M\"",
             "Code Is Not Greater Than m",
             "Yes"},
        Case{kC,
             "Is Less Than",
             false,
             false,
             V::Value1,
             text("m"),
             {},
             "t1.fc < \"m\"",
             "Code Is Less Than m",
             "No"},
        Case{kC, "Is Between", false, true, V::Value2, text("b"), text("a"),
             "BETWEEN(UPPER(t1.fc), \"A\", \"B\")", "Code Is Between a And b", "Yes"},
        Case{kC,
             "Is In List",
             false,
             true,
             V::Value1,
             text("a"),
             {},
             "INLIST(UPPER(t1.fc),\"A\")",
             "Code Is In List a",
             "Yes"},
        Case{kC,
             "Is Blank",
             true,
             true,
             V::OperatorList,
             {},
             {},
             "NOT EMPTY(t1.fc)",
             "Code Is Not Blank",
             "N/A"},
        Case{kC,
             "Is Equal To",
             false,
             true,
             V::Value1,
             text("%_\\"),
             {},
             "UPPER(t1.fc) = \"%_\\\"",
             "Code Is Equal To %_\\",
             "Yes"},
        // Memos.
        Case{kM,
             "Begins With",
             false,
             true,
             V::Value1,
             text("ab"),
             {},
             "UPPER(t1.fm) = \"AB\"",
             "Notes Begins With ab",
             "Yes"},
        Case{kM,
             "Begins With",
             true,
             false,
             V::Value1,
             text("ab"),
             {},
             "NOT t1.fm = \"ab\"",
             "Notes  Does Not Begin With ab",
             "No"},
        Case{kM,
             "Contains",
             false,
             true,
             V::Value1,
             text("ab"),
             {},
             "\"AB\"$UPPER(t1.fm) ",
             "Notes Contains ab",
             "Yes"},
        Case{kM,
             "Contains",
             true,
             false,
             V::Value1,
             text("ab"),
             {},
             "NOT \"ab\"$t1.fm",
             "Notes  Does Not Contain ab",
             "No"},
        Case{kM,
             "Is Blank",
             false,
             true,
             V::OperatorList,
             {},
             {},
             "EMPTY(t1.fm)",
             "Notes Is Blank",
             "N/A"},
        // Numbers: never in capitals, mark N/A; fewest decimals shown.
        Case{kN,
             "Is Equal To",
             false,
             true,
             V::Value1,
             number("12.50"),
             {},
             "t1.fn = 12.5",
             "Amount Is Equal To 12.5",
             "N/A"},
        Case{kN,
             "Is Greater Than",
             false,
             false,
             V::Value1,
             number("-3"),
             {},
             "t1.fn > -3",
             "Amount Is Greater Than -3",
             "N/A"},
        Case{kN,
             "Is Less Than",
             true,
             false,
             V::Value1,
             number("7"),
             {},
             "NOT t1.fn < 7",
             "Amount Is Not Less Than 7",
             "N/A"},
        Case{kN, "Is Between", false, false, V::Value2, number("9"), number("1"),
             "BETWEEN(t1.fn, 1, 9)", "Amount Is Between 1 And 9", "N/A"},
        Case{kY,
             "Is Equal To",
             false,
             true,
             V::Value1,
             number("1.2345"),
             {},
             "t1.fy = 1.2345",
             "Price Is Equal To 1.2345",
             "N/A"},
        Case{kY,
             "Is In List",
             false,
             true,
             V::Value1,
             number("2"),
             {},
             "INLIST(t1.fy,2)",
             "Price Is In List 2",
             "N/A"},
        Case{kI,
             "Is Equal To",
             false,
             true,
             V::Value1,
             number("5"),
             {},
             "t1.fi = 5",
             "Count Is Equal To 5",
             "N/A"},
        Case{kI,
             "Is Blank",
             false,
             true,
             V::OperatorList,
             {},
             {},
             "EMPTY(t1.fi)",
             "Count Is Blank",
             "N/A"},
        Case{kF,
             "Is Less Than",
             false,
             true,
             V::Value1,
             number("0.5"),
             {},
             "t1.ff < 0.5",
             "Rate Is Less Than 0.5",
             "N/A"},
        // Dates and date-times.
        Case{kD,
             "Is Equal To",
             false,
             false,
             V::Value1,
             day(2024, 1, 15),
             {},
             "t1.fd = {01/15/24}",
             "Birth Date Is Equal To 01/15/24",
             "N/A"},
        Case{kD,
             "Is After",
             true,
             false,
             V::Value1,
             day(2024, 1, 15),
             {},
             "NOT t1.fd > {01/15/24}",
             "Birth Date Is Not After 01/15/24",
             "N/A"},
        Case{kD,
             "Is Before",
             false,
             false,
             V::Value1,
             day(2024, 1, 15),
             {},
             "t1.fd < {01/15/24}",
             "Birth Date Is Before 01/15/24",
             "N/A"},
        Case{kD, "Is Between", false, false, V::Value2, day(2024, 2, 1), day(2024, 1, 1),
             "BETWEEN(t1.fd, {01/01/24}, {02/01/24})",
             "Birth Date Is Between 01/01/24 And 02/01/24", "N/A"},
        Case{kD,
             "Is In List",
             false,
             false,
             V::Value1,
             day(2024, 1, 15),
             {},
             "INLIST(t1.fd,{01/15/24})",
             "Birth Date Is In List 01/15/24",
             "N/A"},
        Case{kD,
             "Is Blank",
             false,
             false,
             V::OperatorList,
             {},
             {},
             "EMPTY(t1.fd)",
             "Birth Date Is Blank",
             "N/A"},
        Case{kD,
             "Month Is",
             true,
             false,
             V::ValuesList,
             text("March"),
             {},
             "NOT CMONTH(t1.fd) = \"March\"",
             "Birth Date Month Is Not March",
             "N/A"},
        Case{kD,
             "Year Is",
             false,
             false,
             V::Value1,
             number("1990"),
             {},
             "YEAR(t1.fd) = 1990",
             "Birth Date Year Is 1990",
             "N/A"},
        Case{kD,
             "Day Is",
             false,
             false,
             V::ValuesList,
             text("Friday"),
             {},
             "CDOW(t1.fd) = \"Friday\"",
             "Birth Date Day Is Friday",
             "N/A"},
        Case{kT,
             "Is After",
             false,
             false,
             V::Value1,
             Value::dateTime(kStamp),
             {},
             "t1.ft > CTOT(\"03/05/24 01:30:00 PM\")",
             "Stamp Is After 03/05/24 01:30:00 PM",
             "N/A"},
        Case{kT,
             "Year Is",
             false,
             false,
             V::Value1,
             number("2024"),
             {},
             "YEAR(t1.ft) = 2024",
             "Stamp Year Is 2024",
             "N/A"},
        // Logicals: "Not" and "Ignore Case" never apply.
        Case{kL,
             "Is",
             true,
             true,
             V::ValuesList,
             text("True"),
             {},
             "t1.fl = .T.",
             "Active Is True",
             "N/A"},
        Case{kL,
             "Is",
             false,
             false,
             V::ValuesList,
             text("False"),
             {},
             "t1.fl = .F.",
             "Active Is False",
             "N/A"}));

TEST(ConditionBuilder, OperatorListsFollowTheType) {
    EXPECT_EQ(QStringList({"Is"}), ConditionBuilder::operatorsFor("L"));
    EXPECT_EQ(QStringList({"Begins With", "Contains", "Is Blank"}),
              ConditionBuilder::operatorsFor("M"));
    // The four of a number are those the rows for Amount go through: equal, greater, less and
    // between.
    EXPECT_EQ(4, ConditionBuilder::operatorsFor("N").size());
    EXPECT_EQ(6, ConditionBuilder::operatorsFor("I").size());
    // As many as the rows for Birth Date use, counting the three for month, year and day.
    EXPECT_EQ(9, ConditionBuilder::operatorsFor("T").size());
    // The list of days runs from Friday to Thursday, so a position in it is not the usual number
    // of a weekday.
    EXPECT_EQ(QStringLiteral("Friday"), ConditionBuilder::dayNames().first());
    EXPECT_EQ(QStringLiteral("Thursday"), ConditionBuilder::dayNames().last());
}

// The second value goes into the existing list, before its closing parenthesis, and into the
// sentence after a comma. The operator is not chosen again in between: after a list entry it stays
// on Is In List, so value can follow value.
TEST(ConditionBuilder, TwoInListValuesMakeOneConditionAndOneSentence) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kC);
    builder.selectOperator("Is In List");
    EXPECT_EQ(LeaveOutcome::Added, builder.leave(ValueControl::Value1, text("A")));
    EXPECT_EQ(LeaveOutcome::Extended, builder.leave(ValueControl::Value1, text("B")));
    ASSERT_EQ(1, builder.conditions().size());
    // The extra parentheses keep the commas inside the braces from being taken as further
    // arguments of the macro.
    EXPECT_EQ((BuiltCondition{"INLIST(UPPER(t1.fc),\"A\",\"B\")", "Code Is In List A, B", "Yes"}),
              builder.conditions()[0]);
}

// Whether a value joins a list depends on the beginning of the condition, and that differs with
// Ignore Case: INLIST(UPPER(t1.fc) against INLIST(t1.fc. So "b" opens a second list.
TEST(ConditionBuilder, InListWithTheCaseChangedKeepsBothListsPaired) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kC);
    builder.selectOperator("Is In List");
    builder.leave(ValueControl::Value1, text("A"));
    builder.ignoreCase = false;
    EXPECT_EQ(LeaveOutcome::Added, builder.leave(ValueControl::Value1, text("b")));
    // With the tick back, "c" must find the first list again, though another has been added since.
    // Condition and sentence must grow in the same entry: "C" goes into the code and c into the
    // sentence of entry 0, while entry 1 keeps only b.
    builder.ignoreCase = true;
    EXPECT_EQ(LeaveOutcome::Extended, builder.leave(ValueControl::Value1, text("c")));
    ASSERT_EQ(2, builder.conditions().size());
    EXPECT_EQ((BuiltCondition{"INLIST(UPPER(t1.fc),\"A\",\"C\")", "Code Is In List A, c", "Yes"}),
              builder.conditions()[0]);
    EXPECT_EQ((BuiltCondition{"INLIST(t1.fc,\"b\")", "Code Is In List b", "No"}),
              builder.conditions()[1]);
}

// The name fc is also the beginning of fcx. A comparison that stopped after those two letters
// would put "B" into the list of the wrong field.
TEST(ConditionBuilder, InListOfOneFieldIsNotJoinedByAFieldWithALongerName) {
    QList<SearchField> fields = oneFieldPerType();
    SearchField longer = fields[kC];
    longer.field = QStringLiteral("fcx");
    // Both fields show the same prompt, so their sentences begin alike and only the field name in
    // the condition tells them apart.
    longer.prompt = QStringLiteral("Code");
    fields << longer;
    ConditionBuilder builder(fields);
    // The added field is the last one, at position 9 of ten.
    builder.selectField(int(fields.size()) - 1);
    builder.selectOperator("Is In List");
    builder.leave(ValueControl::Value1, text("A"));
    // The shorter name comes second on purpose: only then is there a list for fcx that it could
    // wrongly join.
    builder.selectField(kC);
    builder.selectOperator("Is In List");
    EXPECT_EQ(LeaveOutcome::Added, builder.leave(ValueControl::Value1, text("B")));
    EXPECT_EQ(2, builder.conditions().size());
}

// The first value of a Between is not a condition by itself. It is only waited on, and leaving the
// second box without a real entry must not turn it into one.
TEST(ConditionBuilder, BetweenWithOnlyTheFirstValueAddsNothing) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kN);
    builder.selectOperator("Is Between");
    EXPECT_EQ(LeaveOutcome::WaitForValue2, builder.leave(ValueControl::Value1, number("3"), true));
    EXPECT_TRUE(builder.conditions().isEmpty());
    // An untyped zero with no question supplied counts as no entry, so the waiting 3 is dropped
    // too.
    EXPECT_EQ(LeaveOutcome::Nothing,
              builder.leave(ValueControl::Value2, number("0"), false, {}, number("3")));
    EXPECT_TRUE(builder.conditions().isEmpty());
}

// A number box holds 0 before anybody types, so a 0 on leaving may mean either the value or
// nothing. Typing settles it; otherwise the question does, if lconfirmzero allows it.
TEST(ConditionBuilder, ZeroAsksUnlessTyped) {
    struct Row {
        bool typed;
        bool confirm;
        bool answer;
        bool asked;
        LeaveOutcome outcome;
    };
    // The first row is typed and goes in unasked. The next two are asked, and the answer decides.
    // In the last, lconfirmzero is off: nobody is asked and nothing is added, even though the
    // answer would have been yes.
    const Row rows[] = {{true, true, false, false, LeaveOutcome::Added},
                        {false, true, true, true, LeaveOutcome::Added},
                        {false, true, false, true, LeaveOutcome::Nothing},
                        {false, false, true, false, LeaveOutcome::Nothing}};
    for (const Row& row : rows) {
        ConditionBuilder builder(oneFieldPerType());
        builder.lconfirmzero = row.confirm;
        builder.selectField(kN);
        bool asked = false;
        // No operator is chosen, so the field's first one, Is Equal To, applies, and defaultValue
        // gives the zero that the untouched box holds.
        const LeaveOutcome outcome =
            builder.leave(ValueControl::Value1, builder.defaultValue(), row.typed, [&] {
                // Records that the question was put, so that asking and outcome are checked
                // separately.
                asked = true;
                return row.answer;
            });
        EXPECT_EQ(row.asked, asked) << row.typed << row.confirm << row.answer;
        EXPECT_EQ(row.outcome, outcome) << row.typed << row.confirm << row.answer;
    }
}

// Texts stand between double quotes in a condition and have no escape there, so a quote within the
// value would end the text early and leave the rest as condition.
TEST(ConditionBuilder, AQuoteInATextAddsNothing) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kC);
    EXPECT_EQ(LeaveOutcome::QuoteRefused, builder.leave(ValueControl::Value1, text("a\"b")));
    builder.selectOperator("Is Between");
    builder.leave(ValueControl::Value1, text("a\""));
    // The second value has no quote, but the first one handed along does. Both are checked before
    // anything is added.
    EXPECT_EQ(LeaveOutcome::QuoteRefused,
              builder.leave(ValueControl::Value2, text("b"), false, {}, text("a\"")));
    EXPECT_TRUE(builder.conditions().isEmpty());
}

// Year Is makes a date field take a number of four digits. Choosing another operator afterwards
// must bring back a date, and an empty one, or the year left in the box would be compared with a
// date.
TEST(ConditionBuilder, YearThenAfterGivesADateBoxAgain) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kD);
    builder.selectOperator("Year Is");
    EXPECT_EQ(QStringLiteral("9999"), builder.inputMask());
    EXPECT_TRUE(builder.defaultValue().isNumber());
    builder.selectOperator("Is After");
    EXPECT_EQ(Type::Date, builder.defaultValue().type());
    EXPECT_TRUE(builder.defaultValue().asDate().isEmpty());
    builder.leave(ValueControl::Value1, day(2020, 6, 1));
    // The date entered after the switch is written as a date again: June 1, 2020 becomes
    // {06/01/20}.
    EXPECT_EQ(QStringLiteral("t1.fd > {06/01/20}"), builder.buildReturn());
}

// Once a condition is added, the operator returns to the first of the type and Ignore Case is
// ticked again, so choices made for one condition do not carry over to the next. Whoever wants
// them again has to set them again.
TEST(ConditionBuilder, AnAddedConditionStartsTheFieldAfresh) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kC);
    builder.selectOperator("Is Less Than");
    builder.ignoreCase = false;
    builder.leave(ValueControl::Value1, text("x"));
    EXPECT_EQ(QStringLiteral("Is Equal To"), builder.currentOperator());
    EXPECT_TRUE(builder.ignoreCase);
}

// Conditions are joined with AND in the order they were added. Removing one moves the later ones
// up, so remove(0) twice takes out both; with none left the text is empty and has no stray AND.
TEST(ConditionBuilder, RemovingTheOnlyConditionLeavesEmptyText) {
    ConditionBuilder builder(oneFieldPerType());
    builder.selectField(kI);
    // No operator was chosen here or for the logical field below; each uses the first of its type,
    // Is Equal To and Is.
    builder.leave(ValueControl::Value1, number("4"));
    builder.selectField(kL);
    builder.leave(ValueControl::ValuesList, text("True"));
    EXPECT_EQ(QStringLiteral("t1.fi = 4 AND t1.fl = .T."), builder.buildReturn());
    builder.remove(0);
    EXPECT_EQ(QStringLiteral("t1.fl = .T."), builder.buildReturn());
    builder.remove(0);
    EXPECT_TRUE(builder.conditions().isEmpty());
    EXPECT_EQ(QString(), builder.buildReturn());
}

// Size is the full width, decimal point included: for Amount, 8 with 2 decimals leaves 8 - 2 - 1 =
// 5 nines before the point. A text gets one X for each character.
TEST(ConditionBuilder, MasksFollowSizeAndDecimals) {
    ConditionBuilder builder(oneFieldPerType());
    struct Row {
        Field field;
        const char* mask;
    };
    // Price has size 8 but a much wider mask with separators, so its mask does not come from its
    // size. Whole numbers and dates have none.
    const Row rows[] = {{kC, "XXXXXXXXXX"},
                        {kN, "99999.99"},
                        {kI, ""},
                        {kY, "99,999,999,999,999,999.9999"},
                        {kD, ""}};
    for (const Row& row : rows) {
        // One builder serves all rows, so a mask left over from the field before would show up, as
        // in the empty mask of Count after that of Amount.
        builder.selectField(row.field);
        EXPECT_EQ(QString::fromLatin1(row.mask), builder.inputMask()) << row.field;
    }
}

// A field with the prompt "Last Name" is preselected wherever it stands, here at position 1.
// Without one the first field is taken, and with no fields at all the position is -1, which
// callers must not use as an index.
TEST(ConditionBuilder, LastNameIsChosenFirstWhenOffered) {
    QList<SearchField> fields = oneFieldPerType();
    fields[kM].prompt = QStringLiteral("Last Name");
    EXPECT_EQ(int(kM), ConditionBuilder(fields).currentField());
    EXPECT_EQ(0, ConditionBuilder(oneFieldPerType()).currentField());
    EXPECT_EQ(-1, ConditionBuilder({}).currentField());
}

}  // namespace
}  // namespace torq::framework
