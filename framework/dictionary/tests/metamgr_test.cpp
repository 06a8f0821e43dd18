// The meta manager: routing property calls to their owners,
// row reads and writes, change notices, creating and dropping properties,
// validation, showing and printing, status texts and conversions, and the
// application object's meta manager.
#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/security.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"

namespace torq::dictionary::testing {
namespace {

// The fixture of the property-call tests: a meta manager with two recording managers, oAlpha over
// mdxta (prefix TA) and otestmgrb over mdxtb (prefix TB), and one tagged field whose id the calls
// use. The managers log what they are called with to the state shared by TestManagers, and
// notices() picks the change notices out of it.
class Routing : public ::testing::Test {
  protected:
    void SetUp() override {
        meta = f.meta(true);
        id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
        // The first object tagged in a new installation gets id 1. The notice texts expected below
        // end in that literal 1, so the id is pinned here and not only checked to be positive.
        ASSERT_EQ(1, id);
        // Drops whatever the set-up itself logged, so that a test sees just the calls it makes.
        TestManagers::state().log.clear();
    }
    // The change notices in the order they were sent, each as receiver, method, kind of change,
    // named manager, property, value and id. Other logged calls, such as AddRow, are left out.
    QStringList notices() const {
        QStringList out;
        for (const QString& line : TestManagers::state().log)
            if (line.contains("MDXNotify")) out << line;
        return out;
    }
    DictionaryFixture f;
    // Declared after the fixture, so it is destroyed first, while the location it was opened on
    // still exists.
    std::unique_ptr<MetaMgr> meta;
    long long id = 0;
};

TEST_F(Routing, PropertyNamesIgnoreCaseAndReachTheirOwner) {
    EXPECT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var("Hello"), Var(id)));
    // The last spelling is padded on both sides: blanks around a name are dropped as well as its
    // case.
    for (const char* name : {"TACPROMPT", "tacprompt", "TaCpRoMpT", "  tacprompt  "})
        EXPECT_EQ(Var("Hello"), meta->MDXGetProp(Var(name), Var(id))) << name;
    EXPECT_EQ(Var("t1.f1"), meta->MDXGetProp(Var("tbcobjname"), Var(id)));
    // The answer is a one-letter type, whichever manager owns the property: C text, N number, M
    // memo, L logical.
    EXPECT_EQ(Var("C"), meta->GetDataType(Var("tacprompt")));
    EXPECT_EQ(Var("N"), meta->GetDataType(Var("TAIID")));
    EXPECT_EQ(Var("M"), meta->GetDataType(Var("TAMNOTE")));
    EXPECT_EQ(Var("L"), meta->GetDataType(Var("TALFLAG")));
    EXPECT_TRUE(f.messages.boxes.empty());
}

TEST(RoutingOwners, OfTwoOwnersOfOneNameTheEarlierManagerAnswers) {
    DictionaryFixture f;
    // "Delta" comes after "Alpha" and has the same prefix over mdxtb: both
    // tables have cobjname, so both list TACOBJNAME.
    f.addProduct("Delta", "testmgrd", "oDelta", "mdxtb", "mdxtb");
    // Made only after Delta was added, since the manager list under test has to include it.
    auto meta = f.meta(true);
    ASSERT_NE(nullptr, meta->member("oDelta"));
    const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Table"), Var("t1"));
    db::Cursor& props = meta->session().cursor("MdxProps");
    // One row from oAlpha and one from oDelta. The list does not merge equal names, so the look-up
    // has to choose between them.
    EXPECT_EQ(2, props.count(db::Condition("UPPER(cproperty) == 'TACOBJNAME'")));
    // The list keeps the order of insertion: Alpha's fields, Beta's, Delta's.
    props.clearOrder();
    props.goTop();
    EXPECT_EQ("TAIID", props.text("cproperty"));
    EXPECT_EQ("oAlpha", props.text("cobject"));
    props.goBottom();
    EXPECT_EQ("oDelta", props.text("cobject"));
    // FindProperty leaves the MdxProps cursor on the row it found. `props` is that same cursor, so
    // the next line reads the chosen owner from it.
    ASSERT_TRUE(meta->FindProperty(Var("tacobjname")));
    EXPECT_EQ("oAlpha", props.text("cobject"));
    EXPECT_TRUE(meta->MDXSetProp(Var("TACOBJNAME"), Var("alpha's"), Var(id)));
    // The set went to mdxta alone. The mdxtb row of the same id, which Delta's TACOBJNAME stands
    // for, still has the name given when the object was tagged.
    EXPECT_EQ("alpha's", f.extensionText("mdxta", id, "cobjname"));
    EXPECT_EQ("t1", f.extensionText("mdxtb", id, "cobjname"));
    // Delta's own property named like Alpha's is refused for both.
    EXPECT_FALSE(meta->MDXCreateProp(Var("TACPROMPT"), Var("oDelta"), Var("C")));
    EXPECT_EQ("Property name TACPROMPT already exists. It cannot be created.",
              f.messages.messages().last());
}

TEST_F(Routing, ANameIsCutToThirtyCharactersForTheLookUpOnly) {
    // 2 + 28 = 30 characters, exactly the length the look-up compares, so this name itself loses
    // nothing.
    const QString thirty = "TA" + QString(28, 'x');
    ASSERT_TRUE(meta->MDXCreateProp(Var(thirty), Var("oAlpha"), Var("C"), Var(5)));
    EXPECT_TRUE(meta->MDXSetProp(Var(thirty), Var("abc"), Var(id)));
    EXPECT_EQ(Var("abc"), meta->MDXGetProp(Var(thirty.toLower()), Var(id)));
    // The list finds the longer name by its first 30 characters; the owner,
    // called with the caller's name, has no field of that name.
    EXPECT_TRUE(meta->FindProperty(Var(thirty + "MORE")));
    f.messages.clear();
    // An empty text, not null: the look-up succeeded and it is the owner that failed. A name
    // unknown to the list gives null instead.
    EXPECT_EQ(Var(""), meta->MDXGetProp(Var(thirty + "MORE"), Var(id)));
    EXPECT_EQ(QStringList{"Property \"" + thirty + "MORE\" not found."}, f.messages.messages());
}

// The id must be a number that was handed out: 0, the next free id, a text "1" and an omitted id
// are all refused alike. A bad name is reported trimmed, and a name that is not text is reported
// as empty, which leaves the message starting with a blank.
TEST_F(Routing, AnInvalidIdOrNameGivesNull) {
    const struct {
        Var name, id;
        const char* message;
    } cases[] = {
        {Var("TACPROMPT"), Var(0), "Not a valid Row Id!"},
        {Var("TACPROMPT"), Var(id + 1), "Not a valid Row Id!"},
        {Var("TACPROMPT"), Var("1"), "Not a valid Row Id!"},
        {Var("TACPROMPT"), Var(), "Not a valid Row Id!"},
        {Var("NOSUCH"), Var(id), "NOSUCH is not a valid property name."},
        {Var(" nosuch "), Var(id), "nosuch is not a valid property name."},
        {Var(7), Var(id), " is not a valid property name."},
    };
    for (const auto& c : cases) {
        f.messages.clear();
        const Var got = meta->MDXGetProp(c.name, c.id);
        EXPECT_TRUE(got.isNull()) << c.message << " " << got;
        EXPECT_EQ(QStringList{c.message}, f.messages.messages());
        // The title is the meta manager's own because the call never reached an owner. Errors
        // found by an owner carry that manager's title.
        EXPECT_EQ("MDx Manager", f.messages.boxes.at(0).title);
    }
    f.messages.clear();
    // Two calls with an unknown name follow, but just one message is expected from the pair:
    // asking for a type is silent where setting a value is not.
    EXPECT_TRUE(meta->GetDataType(Var("NOSUCH")).isNull());
    EXPECT_FALSE(meta->MDXSetProp(Var("NOSUCH"), Var("x"), Var(id)));
    EXPECT_EQ(QStringList{"NOSUCH is not a valid property name."}, f.messages.messages());
}

// Each value is near its property's type but not of it: a number for a logical, a date text for a
// date, a date for a date with time. Null fits no type either. The owner makes this check before
// writing, so neither the row changes nor do the other managers hear of it.
TEST_F(Routing, AWrongTypedSetWritesNothingAndSendsNoNotice) {
    const struct {
        const char* property;
        Var value;
    } cases[] = {{"TACPROMPT", Var(5)},
                 {"TANSIZE", Var("5")},
                 {"TALFLAG", Var(1)},
                 {"TADDATE", Var("2024-01-15")},
                 {"TATSTAMP", Var(Date::today())},
                 {"TAMNOTE", Var(true)},
                 {"TANSIZE", Var::null()}};
    for (const auto& c : cases) {
        f.messages.clear();
        EXPECT_FALSE(meta->MDXSetProp(Var(c.property), c.value, Var(id))) << c.property;
        // messages() gives the text without its "Program:" line; the box below has the whole text,
        // with the method that refused the value.
        EXPECT_EQ(QStringList{"The data type of the property does not match the new value."},
                  f.messages.messages());
        EXPECT_EQ(
            "The data type of the property does not match the new value.\rProgram: "
            "testmgra.MDXSetProp",
            f.messages.boxes.at(0).text);
        // The owner's title, not "MDx Manager": the name was routed first and the type checked by
        // the owner.
        EXPECT_EQ("Alpha", f.messages.boxes.at(0).title);
    }
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ("", f.extensionText("mdxta", id, "cprompt"));
}

TEST_F(Routing, AGoodSetNotifiesEveryManagerButTheOwner) {
    EXPECT_TRUE(meta->MDXSetProp(Var("tacprompt"), Var("Prompt"), Var(id)));
    // The notice names the owner in capitals but passes the property as the caller spelled it,
    // here in small letters.
    EXPECT_EQ(QStringList{"otestmgrb MDXNotify MdxSetProp OALPHA tacprompt Prompt 1"}, notices());
    TestManagers::state().log.clear();
    EXPECT_TRUE(meta->MDXSetProp(Var("TBCDESC"), Var("Desc"), Var(id)));
    EXPECT_EQ(QStringList{"oAlpha MDXNotify MdxSetProp OTESTMGRB TBCDESC Desc 1"}, notices());
    // Numbers of either kind go to a numeric field; text to a memo.
    EXPECT_TRUE(meta->MDXSetProp(Var("TANSIZE"), Var(Value::integer(12)), Var(id)));
    EXPECT_TRUE(meta->MDXSetProp(Var("TAMNOTE"), Var("a note"), Var(id)));
    // The value set was an integer, yet it comes back as a numeric: the field's type decides what
    // a read gives, not the type of the value written.
    EXPECT_EQ(Var(Value::numeric(Decimal::fromInt(12))), meta->MDXGetProp(Var("TANSIZE"), Var(id)));
}

TEST_F(Routing, RowWritesNotifyAllButTheNamedManagerAndUnchangedValuesNotifyNoOne) {
    RowArray row(1, 3);
    ASSERT_TRUE(meta->MDXGetRowProp(&row, Var(id)));
    // Alpha's nine fields take rows 0 to 8 and Beta's five take rows 9 to 13. Each row is owner,
    // property, value, and later code relies on these positions.
    ASSERT_EQ(9 + 5, row.rows());  // every field of both tables, in order
    EXPECT_EQ(Var("oAlpha"), row.at(0, 0));
    EXPECT_EQ(Var("TAIID"), row.at(0, 1));
    EXPECT_EQ(Var("otestmgrb"), row.at(9, 0));
    // A stored text is compared exactly: read back trimmed, it differs from
    // the padded field and counts as a change.
    RowArray same(1, 3);
    auto add = [&](const char* property, Var value) {
        // A new array already has one blank row. The first call fills it and the later ones
        // append; appending at once would leave an empty row at the top.
        const int r = same.isBlank() ? 0 : same.addRow();
        same.set(r, 0, Var("oAlpha"));
        same.set(r, 1, Var(property));
        same.set(r, 2, value);
    };
    // Thirty blanks are what an empty cprompt holds, so this is no change. An empty text would not
    // be equal to it.
    add("TACPROMPT", Var(std::string(30, ' ')));
    add("TANSIZE", Var(0));
    add("TALFLAG", Var(false));
    add("TAMNOTE", Var(""));
    // 5 + 123 = 128 characters, the full width of cobjname.
    add("TACOBJNAME", Var(std::string("t1.f1") + std::string(123, ' ')));
    add("TBCDESC", Var("ignored: another manager's row"));
    // False means here that nothing was changed, not that the call failed: each value equals the
    // stored one, and the TBCDESC row does not count because it stands under oAlpha.
    EXPECT_FALSE(meta->MDXSetRowProp(&same, Var(id)));
    EXPECT_TRUE(notices().isEmpty());
    // Row 4 is TACOBJNAME. The same name without its padding now differs from the field, so the
    // row is written and a notice goes out.
    same.set(4, 2, Var("t1.f1"));
    // Naming oAlpha limits the write to its rows and also keeps the notice from it, so otestmgrb
    // alone is told.
    EXPECT_TRUE(meta->MDXSetRowProp(&same, Var(id), Var("oAlpha")));
    EXPECT_EQ(QStringList{"otestmgrb MDXNotify MdxSetRowProp OALPHA array  1"}, notices());
    TestManagers::state().log.clear();
    // Row 3 is Alpha's fourth field and row 12 = 9 + 3 is Beta's fourth.
    row.set(3, 2, Var("New prompt"));  // TACPROMPT
    row.set(12, 2, Var("New desc"));   // TBCDESC
    EXPECT_TRUE(meta->MDXSetRowProp(&row, Var(id)));
    // With no manager named there is no one to leave out, so the managers that own the changed
    // rows get the notice too, with an empty name in it.
    EXPECT_EQ((QStringList{"oAlpha MDXNotify MdxSetRowProp  array  1",
                           "otestmgrb MDXNotify MdxSetRowProp  array  1"}),
              notices());
    EXPECT_EQ("New desc", f.extensionText("mdxtb", id, "cdesc"));
    // A notice of a row write without an array goes nowhere.
    TestManagers::state().log.clear();
    meta->MDXNotify(Var("MDXSETROWPROP"), Var(""), Change(Var("TACPROMPT")), Var(""), Var(id));
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(Routing, RowReadsAndWritesCheckTheirArrayAndId) {
    f.messages.clear();
    // Of the calls up to the end of this block, the four that fail add one message each, in this
    // order; the successful read between them adds none.
    EXPECT_FALSE(meta->MDXGetRowProp(nullptr, Var(id)));
    RowArray narrow(1, 2);
    // Two columns are too few for a write, which needs the values in the third. A read accepts the
    // same array because it can widen it.
    EXPECT_FALSE(meta->MDXSetRowProp(&narrow, Var(id)));
    EXPECT_TRUE(meta->MDXGetRowProp(&narrow, Var(id), Var(false), Var("oAlpha")));
    EXPECT_EQ(3, narrow.columns());  // widened, its rows kept
    EXPECT_EQ(9, narrow.rows());
    RowArray row;
    EXPECT_FALSE(meta->MDXGetRowProp(&row, Var(id + 5)));
    EXPECT_FALSE(meta->MDXSetRowProp(&row, Var(0)));
    EXPECT_EQ((QStringList{"Invalid array Type!", "Invalid array Type or Size!",
                           "Not a valid Row Id!", "Not a valid Row Id!"}),
              f.messages.messages());
    // An id no manager holds: true, and the array gets no rows.
    const long long lonely = meta->NewID();
    RowArray none;
    EXPECT_TRUE(meta->MDXGetRowProp(&none, Var(lonely)));
    EXPECT_TRUE(none.isBlank());
    // Deleting a row: every manager's, the tag stays.
    EXPECT_TRUE(meta->MDXDeleteRow(Var(id)));
    EXPECT_EQ(0, f.extensionRows("mdxta"));
    // The catalogue is asked for the bare field name "f1", while look-ups through the meta manager
    // use "t1.f1".
    EXPECT_EQ(id, f.catalogueId("AUTO", "Field", "f1"));
    EXPECT_FALSE(meta->MDXDeleteRow(Var("1")));
}

// Each case passes the checks of the cases before it and fails at the next, so the messages show
// the order of the checks: number of arguments, name, manager, then whether the property exists.
// Names must be unique across managers, which is why TBCDESC is refused for oAlpha although Beta
// owns it.
TEST_F(Routing, CreateAndDropCheckTheirArgumentsInOrder) {
    const struct {
        std::vector<Var> args;
        const char* message;
    } cases[] = {
        {{Var("TANEW")}, "Too few arguments!"},
        {{Var(""), Var("oAlpha")}, "Not a valid property name."},
        {{Var(3), Var("oAlpha")}, "Not a valid property name."},
        {{Var("TANEW"), Var("oNobody")}, "Not a valid Database Extension Manager."},
        {{Var("TANEW"), Var(true)}, "Not a valid Database Extension Manager."},
        {{Var("TBCDESC"), Var("oAlpha")},
         "Property name TBCDESC already exists. It cannot be created."},
        {{Var("tacprompt"), Var("oAlpha")},
         "Property name tacprompt already exists. It cannot be created."},
    };
    for (const auto& c : cases) {
        f.messages.clear();
        std::vector<Var> a = c.args;
        // The padding is empty Vars, which stand for arguments not passed. That is how a case with
        // one argument comes to be reported as having too few.
        a.resize(5);
        EXPECT_FALSE(meta->MDXCreateProp(a[0], a[1], a[2], a[3], a[4])) << c.message;
        EXPECT_EQ(QStringList{c.message}, f.messages.messages());
    }
    const struct {
        std::vector<Var> args;
        const char* message;
    } drops[] = {
        {{Var("TANEW")}, "Too few arguments!"},
        {{Var(" "), Var("oAlpha")}, "Not a valid property name."},
        {{Var("TANEW"), Var("oNobody")}, "Not a valid Database Extension Manager."},
        {{Var("TANEW"), Var("oAlpha")}, "Property name TANEW does not exist. Cannot delete."},
        {{Var("TACPROMPT"), Var("oAlpha")}, "Unable to delete property: TACPROMPT"},
    };
    for (const auto& c : drops) {
        f.messages.clear();
        std::vector<Var> a = c.args;
        a.resize(2);
        EXPECT_FALSE(meta->MDXDeleteProp(a[0], a[1])) << c.message;
        EXPECT_EQ(QStringList{c.message}, f.messages.messages());
    }
    // A type the tables have no column for, and a name the engine refuses.
    f.messages.clear();
    EXPECT_FALSE(meta->MDXCreateProp(Var("TAPICTURE"), Var("oAlpha"), Var("G")));
    // The column's name is the property's without its two-letter prefix, so this one would be
    // called "9bad" and start with a digit.
    EXPECT_FALSE(meta->MDXCreateProp(Var("TA9BAD"), Var("oAlpha"), Var("C")));
    EXPECT_FALSE(meta->MDXCreateProp(Var("TAA\"B"), Var("oAlpha"), Var("C")));
    EXPECT_EQ((QStringList{"Unable to add property: TAPICTURE", "Unable to add property: TA9BAD",
                           "Unable to add property: TAA\"B"}),
              f.messages.messages());
    EXPECT_TRUE(meta->MDXGetProp(Var("TACPROMPT"), Var(id)).isText());  // the table is back
}

// Follows created properties through their whole life: the column is added, listed, filled and
// dropped, then found again by a second meta manager and after a schema upgrade.
TEST_F(Routing, CreatedPropertiesChangeTheColumnsAndTheListAndSurviveReopenAndUpgrade) {
    const struct {
        const char* name;
        // Type, width and decimals as passed; what is left out takes a default. No type at all
        // gives a memo, C alone a width of 10, and Y a numeric of 20 with 4 decimals.
        std::vector<Var> args;
        Type type;
        int width, decimals;
        // What GetDataType answers, which is coarser than the column's type: integer and Y
        // properties are both reported as N.
        const char* letter;
    } cases[] = {
        {"TAMEMO", {}, Type::Memo, 10, 0, "M"},
        {"TALOGIC", {Var("L")}, Type::Logical, 1, 0, "L"},
        {"TACHAR", {Var("C")}, Type::Character, 10, 0, "C"},
        {"TACWIDE", {Var("C"), Var(40)}, Type::Character, 40, 0, "C"},
        {"TANUM", {Var("N"), Var(8), Var(2)}, Type::Numeric, 8, 2, "N"},
        {"TAINT", {Var("I")}, Type::Integer, 4, 0, "N"},
        {"TADAY", {Var("D")}, Type::Date, 8, 0, "D"},
        {"TAWHEN", {Var("T")}, Type::DateTime, 8, 0, "T"},
        {"TAMONEY", {Var("Y")}, Type::Numeric, 20, 4, "N"},
    };
    for (const auto& c : cases) {
        std::vector<Var> a = c.args;
        a.resize(3);
        ASSERT_TRUE(meta->MDXCreateProp(Var(c.name), Var("oAlpha"), a[0], a[1], a[2])) << c.name;
        EXPECT_EQ(Var(c.letter), meta->GetDataType(Var(c.name))) << c.name;
        const db::TableDecl& t = meta->member("oAlpha")->table()->structure();
        // A new column goes to the end of the table, so the last field is the one just created.
        const db::FieldDecl& field = t.fields.back();
        // Just the manager's prefix is cut off: TACWIDE becomes "cwide" and TACHAR becomes "char".
        EXPECT_EQ(QString(c.name).mid(2).toLower().toStdString(), field.name);
        EXPECT_EQ(c.type, field.type) << c.name;
        EXPECT_EQ(c.width, field.width) << c.name;
        EXPECT_EQ(c.decimals, field.decimals) << c.name;
    }
    // The list has the new rows at its end, in order.
    RowArray row;
    meta->MDXGetRowProp(&row, Var(id), Var(false), Var("oAlpha"));
    EXPECT_EQ(Var("TAMONEY"), row.at(row.rows() - 1, 1));
    EXPECT_TRUE(meta->MDXSetProp(Var("TACWIDE"), Var("kept"), Var(id)));
    // Dropping ignores case like the look-up does. Both the list row and the column must go, and
    // the next two lines check one each.
    EXPECT_TRUE(meta->MDXDeleteProp(Var("tachar"), Var("oAlpha")));
    EXPECT_FALSE(meta->FindProperty(Var("TACHAR")));
    // -1 is the index of a field the table does not have.
    EXPECT_EQ(-1, meta->member("oAlpha")->table()->fieldIndex("char"));
    // Ends the first manager before the installation is opened again, so the values read below
    // come from what was stored.
    meta.reset();

    // The next start: the columns are there and listed again.
    {
        db::Location again = reopenLocation(f.root());
        auto next = MetaMgr::create(again);
        ASSERT_NE(nullptr, next);
        EXPECT_EQ(Var("kept"), next->MDXGetProp(Var("TACWIDE"), Var(id)));
        EXPECT_FALSE(next->FindProperty(Var("TACHAR")));
    }
    // An upgrade of the installation (step 4 declares mdxta.cextra) keeps them;
    // the report writer's tables are the newest step.
    db::Location upgraded = reopenLocation(f.root(), true);
    // The upgrade ran through to the newest step and did not stop at the one that adds cextra.
    EXPECT_EQ(kReportWriterStep, upgraded.installation().installationDatabase()->schemaVersion());
    auto next = MetaMgr::create(upgraded);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(Var("kept"), next->MDXGetProp(Var("TACWIDE"), Var(id)));
    EXPECT_TRUE(next->FindProperty(Var("TACEXTRA")));
    EXPECT_TRUE(next->FindProperty(Var("TAMONEY")));
    // A declared field is never dropped.
    EXPECT_FALSE(next->MDXDeleteProp(Var("TACEXTRA"), Var("oAlpha")));
    EXPECT_TRUE(next->FindProperty(Var("TACEXTRA")));
}

// The options are read as decimal digits: units for pass 1, tens for pass 2, hundreds for pass 3.
// Only a digit of exactly 1 counts, so 121 gives passes 1 and 3, and 2 gives none. Higher digits
// are ignored, as in 1000. Omitted options and 0 both mean all three passes.
TEST(ValidationPasses, TheOptionDigitsChooseThePasses) {
    const struct {
        Var options;
        // Whether the caller gave options at all; it is false just for the omitted value.
        bool passed;
        std::vector<int> passes;
    } cases[] = {
        {Var(), false, {1, 2, 3}},   {Var(0), true, {1, 2, 3}}, {Var(1), true, {1}},
        {Var(10), true, {2}},        {Var(100), true, {3}},     {Var(101), true, {1, 3}},
        {Var(111), true, {1, 2, 3}}, {Var(11), true, {1, 2}},   {Var(2), true, {}},
        {Var(1000), true, {}},       {Var(121), true, {1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, MetaMgr::validationPasses(c.options, c.passed)) << c.options;
}

// The fixture of the validation tests. Nothing is tagged at set-up, so the first validation that
// runs pass 1 meets a catalogue without ids.
class Validation : public ::testing::Test {
  protected:
    void SetUp() override { meta = f.meta(true); }
    // Which passes ran, as the managers saw them.
    std::string ran() const {
        // Builds a text such as "13v" from the shared log: a digit for each pass that left its
        // mark and "v" for the managers' own validation. It tells which passes ran, not their
        // order, and the log must be cleared before each run.
        std::string out;
        const QStringList& log = TestManagers::state().log;
        auto any = [&](const char* what) {
            for (const QString& l : log)
                if (l.contains(what)) return true;
            return false;
        };
        // Either call proves pass 1.
        if (any("MDXCheckCritical") || any("MDXIsDetached")) out += "1";
        if (any("MDXRemoveOrphan")) out += "2";
        if (any("MDXPackMeta")) out += "3";
        // The blanks on both sides make this match a logged call of Validate itself, such as
        // "oAlpha Validate 1".
        if (any(" Validate ")) out += "v";
        return out;
    }
    DictionaryFixture f;
    std::unique_ptr<MetaMgr> meta;
};

TEST_F(Validation, EachOptionRunsItsPassesAndThenEveryManagersOwnValidation) {
    const struct {
        Var options;
        const char* passes;
        // The options as each manager's own Validate received them, passed on unchanged; "-"
        // stands for none.
        const char* validated;
    } cases[] = {{Var(), "123v", "-"},     {Var(0), "123v", "0"},   {Var(1), "1v", "1"},
                 {Var(10), "2v", "10"},    {Var(100), "3v", "100"}, {Var(101), "13v", "101"},
                 {Var(111), "123v", "111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        TestManagers::state().log.clear();
        EXPECT_TRUE(meta->Validate(Var(), c.options));
        EXPECT_EQ(c.passes, ran());
        EXPECT_TRUE(TestManagers::state().log.contains(QString("oAlpha Validate ") + c.validated));
        EXPECT_TRUE(
            TestManagers::state().log.contains(QString("otestmgrb Validate ") + c.validated));
    }
    // Pass 1 tagged every object of the company container.
    EXPECT_EQ(13, f.lastId());  // the 14 AUTO rows but the second relation
    // The managers' tables stay open; what validation opened is closed.
    EXPECT_TRUE(meta->member("oAlpha")->lclosetables);
    for (const std::string& a : meta->session().aliases())
        EXPECT_EQ(std::string::npos, a.find("mdxdbc")) << a;
}

TEST_F(Validation, ANamedManagerAndBadOptionsAreChecked) {
    EXPECT_FALSE(meta->Validate(Var("oNobody"), Var(1)));
    EXPECT_FALSE(meta->Validate(Var("oAlpha"), Var("1")));
    EXPECT_EQ((QStringList{"Not a valid Database Extension Manager.",
                           "Invalid data type for parameter tnOptions."}),
              f.messages.messages());
    TestManagers::state().log.clear();
    EXPECT_TRUE(meta->Validate(Var("otestmgrb"), Var(10)));
    // The pass comes first and the manager's own validation after it, and the manager not named is
    // not called at all.
    EXPECT_EQ((QStringList{"otestmgrb MDXRemoveOrphan", "otestmgrb Validate 10"}),
              TestManagers::state().log);
    TestManagers::state().log.clear();
    EXPECT_TRUE(meta->Validate(Var(""), Var(10)));  // empty text: every manager
    // Two managers with two calls each: the orphan pass and their own validation.
    EXPECT_EQ(4, TestManagers::state().log.size());
}

TEST_F(Validation, ADetachedRowIsReattachedUnderANewId) {
    const long long old = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
    ASSERT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var("Old prompt"), Var(old)));
    ASSERT_TRUE(meta->MDXSetProp(Var("TBCDESC"), Var("Old desc"), Var(old)));
    ASSERT_TRUE(meta->MDXSetProp(Var("TAMNOTE"), Var("=1+2"), Var(old)));
    // The catalogue loses the tag (the table was rebuilt, say).
    {
        db::Session s(f.location());
        // Sets every catalogue row's id to 0 while the managers' rows stay, which leaves those
        // rows detached. The session ends with this block, before the validation starts.
        s.use(kCatalogueTable).scan([](db::Cursor& r) { r.replace("mdxid", Value::integer(0)); });
    }
    EXPECT_TRUE(meta->Validate(Var(), Var(1)));
    const long long fresh = f.catalogueId("AUTO", "Field", "f1");
    // The counter only moves on, so the object gets a higher id and not its old one back.
    EXPECT_GT(fresh, old);
    EXPECT_EQ("Old prompt", f.extensionText("mdxta", fresh, "cprompt"));
    EXPECT_EQ("=1+2", f.extensionText("mdxta", fresh, "mnote"));  // as stored, not evaluated
    EXPECT_EQ("Old desc", f.extensionText("mdxtb", fresh, "cdesc"));
    EXPECT_EQ("t1.f1", f.extensionText("mdxta", fresh, "cobjname"));
    EXPECT_EQ("", f.extensionText("mdxta", old, "cobjname"));  // the old row is gone
    // Both managers took their rows over: equal counts show that neither kept an extra detached
    // row or missed a new one.
    EXPECT_EQ(f.extensionRows("mdxta"), f.extensionRows("mdxtb"));
}

// A manager can refuse an object's stored id at the critical check. The object is then tagged
// anew, and the new id needs a row in every manager, even though just oAlpha was validated.
TEST_F(Validation, AManagerRefusingTheCriticalCheckGetsTheObjectANewId) {
    const long long old = meta->DBGetDBCKey(Var("AUTO"), Var("Table"), Var("t2"));
    // The ids the recording managers refuse.
    TestManagers::state().critical = {old};
    TestManagers::state().log.clear();
    meta->lshowstatus = true;
    QStringList shown;
    meta->hooks.waitWindow = [&](const QString& text) { shown << text; };
    EXPECT_TRUE(meta->Validate(Var("oAlpha"), Var(1)));
    const long long fresh = f.catalogueId("AUTO", "Table", "t2");
    EXPECT_NE(old, fresh);
    EXPECT_GT(fresh, 0);
    EXPECT_EQ("t2", f.extensionText("mdxta", fresh, "cobjname"));
    // otestmgrb was not the manager validated, yet it is told to add a row for the new id.
    EXPECT_TRUE(
        TestManagers::state().log.contains(QString("otestmgrb AddRow %1 t2 Table").arg(fresh)));
    EXPECT_TRUE(shown.contains("Checking critical information for AUTO.DBC\rItem 1 Of 14..."));
    // "1 Of 1" because the count covers the managers being validated, here the named one, and not
    // all members.
    EXPECT_TRUE(shown.contains("Performing Custom Extension Validation. Extension 1 Of 1..."));
    // The last status is an empty text, sent once the work is done.
    EXPECT_EQ("", shown.last());
}

TEST(ArrayHelpers, TheIdRowGoesAndNewRowsFillTheMasterFromItsBlankRow) {
    DictionaryFixture f;
    auto meta = f.meta();
    const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Table"), Var("t1"));
    RowArray row;
    ASSERT_TRUE(meta->MDXGetRowProp(&row, Var(id), Var(true), Var("oAlpha")));
    ASSERT_EQ(9, row.rows());
    // The id row is removed only if its value is the id passed, so a wrong id leaves the array as
    // it was.
    meta->RemoveIDRow(&row, Var(id + 1));  // another id: stays
    EXPECT_EQ(9, row.rows());
    meta->RemoveIDRow(&row, Var(id));
    EXPECT_EQ(8, row.rows());
    // TAIID stood at row 0, and the following rows moved up by one.
    EXPECT_EQ(Var("TACOBJNAME"), row.at(0, 1));
    RowArray master;
    meta->Add2MasterArray(&row, &master);
    EXPECT_EQ(8, master.rows());  // the blank row was filled first
    // The master is no longer blank, so this time all eight rows are appended: 8 + 8 = 16.
    meta->Add2MasterArray(&row, &master);
    EXPECT_EQ(16, master.rows());
    RowArray wide(1, 4);
    wide.set(0, 0, Var("x"));
    meta->Add2MasterArray(&wide, &master);
    EXPECT_EQ(16, master.rows());  // more columns than the master: nothing
}

// CloseTables closes the aliases that are in the second list and not in the first. With no second
// list it closes nothing.
TEST(ArrayHelpers, CloseTablesClosesWhatOpenedSince) {
    DictionaryFixture f;
    auto meta = f.meta();
    QStringList before;
    for (const std::string& a : meta->session().aliases()) before << QString::fromStdString(a);
    meta->session().use("t1", "later_t1");
    meta->session().use("t2", "LATER_T2");
    QStringList now;
    for (const std::string& a : meta->session().aliases()) now << QString::fromStdString(a);
    meta->CloseTables(&before, nullptr);
    EXPECT_TRUE(meta->session().isOpen("later_t1"));
    // The alias was opened in capitals and is listed here in small letters; it still counts as
    // open before and is left alone. later_t1 is in the second list only and is closed.
    before << "later_t2";
    meta->CloseTables(&before, &now);
    EXPECT_FALSE(meta->session().isOpen("later_t1"));
    EXPECT_TRUE(meta->session().isOpen("later_t2"));
    EXPECT_TRUE(meta->session().isOpen("mdxta"));
}

TEST(Showing, TheViewerListsEveryPropertyOnceWithItsStoredValue) {
    DictionaryFixture f;
    auto meta = f.meta(true);
    const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f2"));
    meta->MDXSetProp(Var("TAMNOTE"), Var("=2*3"), Var(id));
    // The field has no decimals, so 3.75 is stored as 4, and that is what the viewer shows.
    meta->MDXSetProp(Var("TANSIZE"), Var(Value::numeric(Decimal::parse("3.75"))), Var(id));
    struct Seen {
        long long id;
        std::optional<QString> caption;
        std::vector<std::vector<std::string>> rows;
    };
    std::vector<Seen> seen;
    // The rows are copied inside the hook because the cursor it shows is gone once Show returns.
    meta->hooks.showForm = [&](MetaMgr& m, long long rowId, const std::optional<QString>& caption) {
        Seen s{rowId, caption, {}};
        m.session().selected().scan([&](db::Cursor& c) {
            s.rows.push_back({c.text("cproperty"), c.text("mvalue"), c.text("cdatatype")});
        });
        seen.push_back(s);
    };
    EXPECT_TRUE(meta->Show(Var(id)));
    EXPECT_TRUE(meta->Show(Var(id), Var("oAlpha"), Var("Alpha only")));
    EXPECT_FALSE(meta->Show(Var(id), Var("oNobody")));
    EXPECT_FALSE(meta->Show(Var(id + 1)));
    // Four calls but two forms: a bad manager or id is reported before the hook is reached.
    ASSERT_EQ(2u, seen.size());
    EXPECT_FALSE(seen[0].caption.has_value());
    EXPECT_EQ("Alpha only", seen[1].caption.value_or(""));
    // Nine properties of oAlpha and five of otestmgrb; the call naming oAlpha gets its nine alone.
    ASSERT_EQ(14u, seen[0].rows.size());
    EXPECT_EQ(9u, seen[1].rows.size());
    EXPECT_EQ((std::vector<std::string>{"TAIID", "         1", "N"}), seen[0].rows[0]);
    EXPECT_EQ((std::vector<std::string>{"TANSIZE", "         4", "N"}), seen[0].rows[4]);
    // The expression as stored, not its result 6.
    EXPECT_EQ((std::vector<std::string>{"TAMNOTE", "=2*3", "M"}), seen[0].rows[5]);
    EXPECT_EQ((std::vector<std::string>{"TALFLAG", ".F.", "L"}), seen[0].rows[6]);
    EXPECT_EQ((std::vector<std::string>{"TBCDESC", "", "C"}), seen[0].rows[12]);
    EXPECT_EQ((QStringList{"Not a valid Database Extension Manager.", "Not a valid Row Id!"}),
              f.messages.messages());
    // The cursors went again.
    for (const std::string& a : meta->session().aliases())
        EXPECT_EQ(std::string::npos, a.find("mdxshow")) << a;
    // Printing hands the same cursor to the print hook.
    int printed = 0;
    // Adds up the rows of both print calls: 14 for all managers, then 5 for otestmgrb.
    meta->hooks.printForm = [&](MetaMgr& m) { printed += m.session().selected().count(); };
    EXPECT_TRUE(meta->Print(Var(id)));
    EXPECT_TRUE(meta->Print(Var(id), Var("otestmgrb")));
    EXPECT_EQ(14 + 5, printed);
    // Without a manager, the info is a cursor's name; with one, true.
    EXPECT_TRUE(meta->GetPrintOrShowInfo(Var(id), Var("oAlpha")).isTrue());
    // False counts as no manager given. The cursor named in the answer is still open after the
    // call, unlike those of Show.
    const Var name = meta->GetPrintOrShowInfo(Var(id), Var(false));
    ASSERT_TRUE(name.isText());
    EXPECT_TRUE(meta->session().isOpen(name.text()));
}

TEST(Showing, ThePropertyListIsBrowsedByOwnerOrByName) {
    DictionaryFixture f;
    auto meta = f.meta(true);
    QString title;
    QStringList columns;
    QList<QStringList> rows;
    meta->hooks.browse = [&](const QString& t, const QStringList& c, const QList<QStringList>& r) {
        title = t;
        columns = c;
        rows = r;
    };
    // With true the rows come by owner and a second column holds the owner's title. The manager's
    // name is matched without regard to case.
    meta->ShowProps(Var(true), Var("OTESTMGRB"));
    EXPECT_EQ("Database Extension Properties", title);
    EXPECT_EQ((QStringList{"Property", "Extension"}), columns);
    ASSERT_EQ(5, rows.size());
    EXPECT_EQ((QStringList{"TBIID", "Beta"}), rows[0]);
    meta->ShowProps();
    EXPECT_EQ(QStringList{"Property"}, columns);
    ASSERT_EQ(14, rows.size());
    EXPECT_EQ(QStringList{"TACOBJNAME"}, rows[0]);  // by property name
    // Emptied so that the rows of the previous call cannot pass for an answer; the hook is not
    // expected to run.
    rows.clear();
    meta->ShowProps(Var(false), Var("oNobody"));
    EXPECT_TRUE(rows.isEmpty());  // no rows: no window
}

// The message is trimmed, and one that is omitted or not text becomes "Please Wait". The number
// and total are added next, and the dots last, unless the text ends in a period or already
// contains "...". So "Done." stays as it is, while a period in the middle, as in "Tables.
// Extension", does not stop the dots.
TEST(Texts, ShowStatusTexts) {
    const struct {
        Var message, number, total;
        const char* text;
    } cases[] = {
        {Var(), Var(), Var(), "Please Wait..."},
        {Var(5), Var(), Var(), "Please Wait..."},
        {Var("  Working  "), Var(), Var(), "Working..."},
        {Var("Done."), Var(), Var(), "Done."},
        {Var("Loading... now"), Var(), Var(), "Loading... now"},
        {Var("Item"), Var(2), Var(), "Item 2..."},
        {Var("Packing Extension Tables. Extension"), Var(2), Var(3),
         "Packing Extension Tables. Extension 2 Of 3..."},
        {Var("Loading..."), Var(1), Var(9), "Loading... 1 Of 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, MetaMgr::statusText(c.message, c.number, c.total)) << c.text;
    DictionaryFixture f;
    auto meta = f.meta();
    QStringList shown;
    meta->hooks.waitWindow = [&](const QString& t) { shown << t; };
    meta->ShowStatus(Var("Packing Extension Tables. Extension"), Var(2), Var(3));
    EXPECT_EQ(QStringList{"Packing Extension Tables. Extension 2 Of 3..."}, shown);
}

// Numbers become ten characters, right-aligned and without decimals, halves rounded away from
// zero: 3.75 gives 4 and -2.5 gives -3. The way back is lenient: a number is read as far as it
// goes ("12.50xy" gives 12.50, "x" gives 0), an unreadable date becomes an empty one, and of the
// logical texts ".T." is true but ".t." is not.
TEST(Texts, ConvertToCharAndBack) {
    DictionaryFixture f;
    auto meta = f.meta();
    const struct {
        Var value;
        const char* text;
    } cases[] = {
        {Var("  abc "), "  abc "},
        {Var(Value::numeric(Decimal::parse("3.75"))), "         4"},
        {Var(Value::numeric(Decimal::parse("-2.5"))), "        -3"},
        {Var(Value::integer(12)), "        12"},
        {Var(true), ".T."},
        {Var(false), ".F."},
        {Var(Date::fromYmd(2024, 1, 15)), "01/15/24"},
        {Var(DateTime(Date::fromYmd(2024, 1, 15), 13 * 3600 + 45 * 60)), "01/15/24 01:45:00 PM"},
        {Var::null(), ""},
        {Var(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, meta->ConvertToChar(c.value)) << c.value;
    const ValueSettings settings;
    const struct {
        const char* text;
        const char* type;
        Var value;
    } back[] = {
        {"abc", "C", Var("abc")},
        {"  12.50xy", "N", Var(Value::numeric(Decimal::parse("12.50")))},
        {"x", "N", Var(Value::numeric(Decimal::parse("0")))},
        {"3", "Y", Var(Value::numeric(Decimal::fromInt(3)))},
        {".T.", "L", Var(true)},
        {".t.", "L", Var(false)},
        {"01/15/24", "D", Var(Date::fromYmd(2024, 1, 15))},
        {"garbage", "D", Var(Date())},
        {"01/15/24 01:45:00 PM", "T", Var(DateTime(Date::fromYmd(2024, 1, 15), 13 * 3600 + 2700))},
        {"01/15/24 12:05:00 AM", "T", Var(DateTime(Date::fromYmd(2024, 1, 15), 300))},
        {"no", "T", Var(DateTime())},
        {"x", "G", Var("")},
    };
    for (const auto& c : back)
        EXPECT_EQ(c.value, convertToDataType(c.text, c.type, settings)) << c.text << " " << c.type;
    // A memo's result is told from a character one by its type, so the type is checked here.
    EXPECT_EQ(Type::Memo, convertToDataType("m", "M", settings).value().type());
}

// --- the application object's meta manager --------------------------------------------

class PlainApplication : public framework::capplication {
  public:
    explicit PlainApplication(const framework::ApplicationEnvironment& env) : capplication(env) {}

  protected:
    // Together with the overrides below, this lets init and cleanup run without a security object,
    // a window or an event loop.
    std::unique_ptr<framework::csecurity> createSecurity() override { return nullptr; }
    void openForm(const QString&) override {}
    void runEventLoop() override {}
    void endEventLoop() override {}
    bool releaseforms() override { return true; }
    bool activeFormIsModal() const override { return false; }
};

TEST(Application, TheMetaManagerComesFirstAndGoesAtCleanup) {
    DictionaryFixture f;
    // Starts as true so that the check after init fails if the callback never ran, and not only if
    // it ran too late.
    bool childrenBefore = true;
    // Called with the new meta manager while the application is still starting. The environment
    // object is null at that moment, which shows that the meta manager is made before it.
    installMetaManagerFactory([&](MetaMgr& meta, framework::capplication& app) {
        childrenBefore = app.oEnvironment() != nullptr;
        EXPECT_FALSE(meta.ldebugmode);
        EXPECT_EQ("", meta.cregistrypath);
    });
    framework::ApplicationEnvironment env;
    env.location = &f.location();
    env.messages = &f.messages;
    PlainApplication app(env);
    ASSERT_TRUE(app.init());
    EXPECT_FALSE(childrenBefore);
    MetaMgr* meta = metaManagerOf(&app);
    ASSERT_NE(nullptr, meta);
    // A QPointer turns null when its object is deleted. It proves that cleanup destroyed the meta
    // manager and did not merely clear oMetaMgr.
    QPointer<QObject> watch(meta);
    EXPECT_NE(nullptr, meta->member("oAlpha"));
    EXPECT_TRUE(app.cleanup());
    EXPECT_EQ(nullptr, app.oMetaMgr);
    EXPECT_TRUE(watch.isNull());
    // The factory outlives the application, and its callback refers to a local of this test, so it
    // has to be removed before the test ends.
    removeMetaManagerFactory();
}

TEST(Application, AFailedCreationLeavesNoMetaManager) {
    DictionaryFixture f({true, true, false});  // no system record
    installMetaManagerFactory();
    framework::ApplicationEnvironment env;
    env.location = &f.location();
    env.messages = &f.messages;
    PlainApplication app(env);
    // Init succeeds all the same: an application can run without a meta manager, so its users must
    // expect oMetaMgr to be null.
    ASSERT_TRUE(app.init());
    EXPECT_EQ(nullptr, app.oMetaMgr);
    EXPECT_TRUE(f.messages.boxes.empty());  // no debug mode: no message
    // Without a location there is none either.
    PlainApplication bare({});
    // The factory is still installed here, so the missing location alone accounts for the null.
    ASSERT_TRUE(bare.init());
    EXPECT_EQ(nullptr, bare.oMetaMgr);
    removeMetaManagerFactory();
}

}  // namespace
}  // namespace torq::dictionary::testing
