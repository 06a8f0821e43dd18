// The extension manager base: names, typed reads with their
// empty values, "=" expressions, the type rule of writes, row-array writes
// that leave the row as it was, and row deletion.
#include <gtest/gtest.h>

#include "framework/dictionary/testing/dictionary_fixture.h"
#include "platform/db/cursor.h"

namespace torq::dictionary::testing {
namespace {

class Manager : public ::testing::Test {
  protected:
    // Debug mode is on so that refusals show up as boxes. Asking for the key of t1.f1 gives the
    // field an id and a row in mdxta, which the tests read and write. The boxes are cleared last,
    // so each test counts only its own. A failed assertion here keeps the test body from running
    // with a null alpha.
    void SetUp() override {
        meta = f.meta(true);
        id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
        alpha = meta->member("oAlpha");
        ASSERT_NE(nullptr, alpha);
        f.messages.clear();
    }
    // Declared before meta, so it is destroyed after it: the manager's location and message
    // service outlive the manager.
    DictionaryFixture f;
    std::unique_ptr<MetaMgr> meta;
    // Borrowed from meta, which owns it.
    basemgr* alpha = nullptr;
    long long id = 0;
};

// Only the first separator splits, so "a.b,c" gives "a" and "b,c". Parts are trimmed and lowered.
// A name without a separator is its own parent, and a value that is not text gives two empty
// names.
TEST_F(Manager, NamesSplitAtTheFirstPointOrComma) {
    const struct {
        Var name;
        const char* parent;
        const char* object;
    } cases[] = {
        {Var("cu001.cu100"), "cu001", "cu100"},    {Var(" CU001 . CU100 "), "cu001", "cu100"},
        {Var("Parent, Child"), "parent", "child"}, {Var("a.b,c"), "a", "b,c"},
        {Var("CU001"), "cu001", "cu001"},          {Var(5), "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.parent, alpha->GetParentName(c.name)) << c.name;
        EXPECT_EQ(c.object, alpha->GetObjectName(c.name)) << c.name;
    }
}

// GetDataName drops as many characters as the prefix has, without comparing them, so "ZZCPROMPT"
// loses its "ZZ" just as "TACPROMPT" loses its "TA".
TEST_F(Manager, ThePrefixIsCutByItsLength) {
    EXPECT_EQ("CPROMPT", alpha->GetDataName(Var("TACPROMPT")));
    EXPECT_EQ("CPROMPT", alpha->GetDataName(Var("ZZCPROMPT")));  // any two characters
    EXPECT_EQ("TACPROMPT", alpha->GetPropertyName(Var("cprompt")));
    // With an empty prefix the cut has length zero and the name comes back whole.
    alpha->cprefix.clear();
    EXPECT_EQ("TACPROMPT", alpha->GetDataName(Var("TACPROMPT")));
    alpha->cprefix = "TA";
    EXPECT_EQ("", alpha->GetDataName(Var(3)));
    EXPECT_EQ("", alpha->GetPropertyName(Var(3)));
    EXPECT_EQ((QStringList{"The property name must be a character expression.",
                           "The data item name must be a character expression."}),
              f.messages.messages());
    // messages() cuts at the carriage return, so the second line, with the class and method that
    // reported, is checked on the box itself.
    EXPECT_EQ("The property name must be a character expression.\rProgram: testmgra.GetDataName",
              f.messages.boxes[0].text);
    EXPECT_EQ("Alpha", f.messages.boxes[0].title);
}

// A caller always gets a value of the field's own type, so a missing row needs no special handling
// of types. Integer and numeric fields both read as a numeric zero, and memo and character fields
// as empty text.
TEST_F(Manager, AnIdWithoutARowReadsTheEmptyValueOfTheType) {
    const struct {
        const char* property;
        Var value;
    } cases[] = {{"TALFLAG", Var(false)},
                 {"TANSIZE", Var(Value::numeric(Decimal()))},
                 {"TAIID", Var(Value::numeric(Decimal()))},
                 {"TADDATE", Var(Date())},
                 {"TATSTAMP", Var(DateTime())},
                 {"TAMNOTE", Var("")},
                 {"TACPROMPT", Var("")}};
    for (const auto& c : cases) {
        f.messages.clear();
        EXPECT_EQ(c.value, alpha->MDXGetProp(Var(c.property), Var(999))) << c.property;
        EXPECT_EQ(QStringList{"Not a valid row id!"}, f.messages.messages());
    }
    f.messages.clear();
    // Here no field type can be settled or the id is unusable, so the result is empty text. The id
    // "1" is refused because it is text; it is not converted. Each call reports its own message.
    EXPECT_EQ(Var(""), alpha->MDXGetProp(Var("TANOFIELD"), Var(id)));
    EXPECT_EQ(Var(""), alpha->MDXGetProp(Var(5), Var(id)));
    EXPECT_EQ(Var(""), alpha->MDXGetProp(Var("TACPROMPT"), Var("1")));
    EXPECT_EQ((QStringList{"Property \"TANOFIELD\" not found.",
                           "The property name must be a character expression.",
                           "The row id must be a numeric expression."}),
              f.messages.messages());
    // "U" stands for a field the table lacks as well as for a name that is not text.
    EXPECT_EQ("U", alpha->GetDataType(Var("TANOFIELD")));
    EXPECT_EQ("U", alpha->GetDataType(Var(1)));
}

TEST_F(Manager, StoredExpressionsAreEvaluatedOrGivenAsTheyAre) {
    // Blanks around the "=" text do not stop it from being evaluated: the result is the number 3.
    // With the third argument true, the read gives the trimmed expression itself.
    ASSERT_TRUE(alpha->MDXSetProp(Var("TAMNOTE"), Var("   = 1 + 2   "), Var(id)));
    EXPECT_EQ(Var(Value::numeric(Decimal::fromInt(3))), alpha->MDXGetProp(Var("TAMNOTE"), Var(id)));
    EXPECT_EQ(Var("= 1 + 2"), alpha->MDXGetProp(Var("TAMNOTE"), Var(id), Var(true)));
    ASSERT_TRUE(alpha->MDXSetProp(Var("TACPROMPT"), Var("  plain text  "), Var(id)));
    EXPECT_EQ(Var("plain text"), alpha->MDXGetProp(Var("TACPROMPT"), Var(id)));
    // Over the active form's session: its fields can be named.
    auto form = f.newSession();
    // The alias is what the stored expression names, as customer.f1; the appended row is the
    // current one when it is evaluated.
    db::Cursor& t1 = form->use("t1", "customer");
    t1.append({{"f1", Value::character("ACME")}});
    // The hook hands out a plain pointer and form keeps ownership, so the hook must be cleared
    // before form goes away.
    meta->hooks.activeSession = [&] { return form.get(); };
    ASSERT_TRUE(alpha->MDXSetProp(Var("TAMNOTE"), Var("=TRIM(customer.f1) + '!'"), Var(id)));
    EXPECT_EQ(Var("ACME!"), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    // Without a form, a field is an error: empty text, a message, no raise.
    meta->hooks.activeSession = nullptr;
    // Two failures of different kinds follow, a field with no session to look it up in and an
    // incomplete expression. Each gives empty text and one box.
    f.messages.clear();
    EXPECT_EQ(Var(""), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    ASSERT_TRUE(alpha->MDXSetProp(Var("TAMNOTE"), Var("=1 +"), Var(id)));
    EXPECT_EQ(Var(""), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    ASSERT_EQ(2, f.messages.boxes.size());
    EXPECT_TRUE(f.messages.boxes[0].text.startsWith(
        "The expression of property TAMNOTE cannot be evaluated: "));
    EXPECT_TRUE(f.messages.boxes[0].text.endsWith("\rProgram: testmgra.MDXGetProp"));
    // Debug mode decides only whether the failure is shown: the result is still empty text, and
    // the count stays at two boxes.
    meta->ldebugmode = false;
    EXPECT_EQ(Var(""), meta->MDXGetProp(Var("TAMNOTE"), Var(id)));
    EXPECT_EQ(2, f.messages.boxes.size());
}

TEST_F(Manager, WritesKeepToTheTypeOfTheirField) {
    EXPECT_TRUE(alpha->MDXSetProp(Var("TAMNOTE"), Var("text into a memo"), Var(id)));
    EXPECT_EQ(Var("text into a memo"), alpha->MDXGetProp(Var("TAMNOTE"), Var(id)));
    // A number is not turned into text for a character field. The check reads the table through a
    // separate session, past the manager.
    EXPECT_FALSE(alpha->MDXSetProp(Var("TACPROMPT"), Var(5), Var(id)));
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
    EXPECT_TRUE(alpha->MDXSetProp(Var("TADDATE"), Var(Date::fromYmd(2024, 2, 29)), Var(id)));
    EXPECT_TRUE(alpha->MDXSetProp(Var("TALFLAG"), Var(true), Var(id)));
    // Property names are matched without regard to case.
    EXPECT_EQ(Var(true), alpha->MDXGetProp(Var("talflag"), Var(id)));
    // Too wide for the field: refused, nothing written.
    f.messages.clear();
    // Both values have the right type but miss the width by one: 123456 needs six places where
    // nsize has five, and 31 characters do not fit the 30 of cprompt.
    EXPECT_FALSE(alpha->MDXSetProp(Var("TANSIZE"), Var(123456), Var(id)));
    EXPECT_FALSE(alpha->MDXSetProp(Var("TACPROMPT"), Var(std::string(31, 'x')), Var(id)));
    EXPECT_EQ(2, f.messages.boxes.size());
    EXPECT_FALSE(alpha->MDXSetProp(Var("TACPROMPT"), Var("x"), Var(999)));
    EXPECT_EQ("Not a valid row id!", f.messages.messages().last());
}

// Builds rows of member, property and value. The value under test sits in the middle, between two
// good rows, so a test can see both whether the row before it was written and whether the row
// after it was reached.
RowArray threeRows(const Var& second) {
    RowArray a(3, 3);
    const char* names[] = {"TACPROMPT", "TANSIZE", "TAMNOTE"};
    const Var values[] = {Var("first"), second, Var("third")};
    for (int r = 0; r < 3; ++r) {
        a.set(r, 0, Var("oAlpha"));
        a.set(r, 1, Var(names[r]));
        a.set(r, 2, values[r]);
    }
    return a;
}

TEST_F(Manager, ARowWriteWithAWrongTypedRowLeavesTheRowAsItWas) {
    // With debug mode off nobody is asked, so one wrong row refuses the whole array and no box
    // appears.
    meta->ldebugmode = false;
    RowArray bad = threeRows(Var("not a number"));
    EXPECT_FALSE(meta->MDXSetRowProp(&bad, Var(id)));
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
    EXPECT_EQ("", f.extensionText("mdxta", id, "mnote"));
    EXPECT_TRUE(f.messages.boxes.empty());
    // A field the table lacks counts as wrong.
    RowArray missing = threeRows(Var(1));
    // The value 1 would suit nsize, so the unknown property name is the only cause of the refusal.
    missing.set(1, 1, Var("TANOSUCH"));
    EXPECT_FALSE(meta->MDXSetRowProp(&missing, Var(id)));
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
    // A value too wide for its field: the engine refuses the one write.
    RowArray wide = threeRows(Var(999999));
    EXPECT_FALSE(meta->MDXSetRowProp(&wide, Var(id)));
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
}

TEST_F(Manager, InDebugModeOkSkipsTheWrongRowAndCancelStops) {
    RowArray bad = threeRows(Var("not a number"));
    // The single scripted answer is used up by the box for the second row. Cancel also discards
    // the first row, although it was valid.
    f.messages.answers = {framework::mb::kAnswerCancel};
    EXPECT_FALSE(meta->MDXSetRowProp(&bad, Var(id)));
    ASSERT_EQ(1, f.messages.boxes.size());
    EXPECT_EQ(
        "The data type of the property TANSIZE does not match the new value.\rProgram: "
        "testmgra.MDXSetRowProp",
        f.messages.boxes[0].text);
    EXPECT_EQ(framework::mb::kOkCancel + framework::mb::kQuestion, f.messages.boxes[0].type);
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
    // OK drops only the wrong row: the first and third are written, and nsize keeps its zero.
    f.messages.answers = {framework::mb::kAnswerOk};
    EXPECT_TRUE(meta->MDXSetRowProp(&bad, Var(id)));
    EXPECT_EQ("first", f.extensionText("mdxta", id, "cprompt"));
    EXPECT_EQ("third", f.extensionText("mdxta", id, "mnote"));
    EXPECT_EQ(Var(Value::numeric(Decimal())), meta->MDXGetProp(Var("TANSIZE"), Var(id)));
}

// A row locked by another session and an id without a row give the same message, so the text alone
// does not tell them apart.
TEST_F(Manager, RowsAreDeletedUnderTheirLock) {
    auto other = f.newSession();
    db::Cursor& t = other->use("mdxta");
    // The cursor has to stand on the row first, as lock() takes no id.
    t.locate(db::Condition([&](const db::Cursor& r) { return r.integer("iid") == id; }));
    ASSERT_TRUE(t.lock());
    EXPECT_FALSE(alpha->MDXDeleteRow(Var(id)));
    EXPECT_FALSE(alpha->MDXDeleteRow(Var(999)));
    EXPECT_FALSE(alpha->MDXDeleteRow(Var("1")));
    EXPECT_EQ((QStringList{"Not a valid row id!", "Not a valid row id!",
                           "The row id must be a numeric expression."}),
              f.messages.messages());
    t.unlock();
    // Once the other session lets go, the same call succeeds. The fixture made just this one row,
    // so the table is then empty.
    EXPECT_TRUE(alpha->MDXDeleteRow(Var(id)));
    EXPECT_EQ(0, f.extensionRows("mdxta"));
}

TEST_F(Manager, ThePropertyListNeedsAnOpenCursor) {
    EXPECT_FALSE(alpha->MDXGetPropList(Var("")));
    EXPECT_FALSE(alpha->MDXGetPropList(Var("nosuchcursor")));
    EXPECT_FALSE(alpha->MDXGetPropList(Var(3)));
    EXPECT_EQ(QStringList(3, "Invalid Property Cursor Name."), f.messages.messages());
    EXPECT_TRUE(alpha->SetRow(Var(id)));
    // A failed SetRow leaves the cursor at the end of the table rather than on the row found
    // before, so a later read cannot pick up the old row.
    EXPECT_FALSE(alpha->SetRow(Var(id + 100)));
    EXPECT_TRUE(alpha->table()->eof());
}

}  // namespace
}  // namespace torq::dictionary::testing
