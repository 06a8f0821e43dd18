// The core-layer metadata manager: rows made from the catalogue, captions,
// view parameters, finding rows, and its share of validation (confirming,
// detached rows, orphans, the parameter pass).
#include <gtest/gtest.h>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/metadata_fixture.h"

namespace torq::dictionary::testing {
namespace {

// A property name is a two-letter prefix followed by a column name, so KWCSCXPROMPT stands for the
// core table's cscxprompt column. The value arrives as a Var, and this helper takes its text.
QString text(MetaMgr& meta, const char* property, long long id) {
    return meta.MDXGetProp(Var(property), Var(id)).qtext();
}

// The same read for properties holding numbers. A property that has nothing in it, such as the
// width of a parameter without a matching field, comes out as 0.
long long number(MetaMgr& meta, const char* property, long long id) {
    return meta.MDXGetProp(Var(property), Var(id)).integer();
}

// The "P" rows of a view: parameter name and type letter.
QStringList parameterRows(const db::Location& location, const QString& view) {
    // The rows are read through a session of this function's own, so the tests see what stands in
    // the table and not what the manager under test says about it.
    db::Session s(location);
    QStringList out;
    s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
        // The view's name is compared without regard to case, the record type exactly.
        if (row.text("crectype") == "P" &&
            QString::fromStdString(row.text("ccursor")).compare(view, Qt::CaseInsensitive) == 0)
            out << QString::fromStdString(row.text("cfield") + " " + row.text("ctype"));
    });
    // Sorting frees the expected lists from the order in which the rows were added. The comparison
    // is by character code, so capitals come first: "VP_city C" sorts before "dfrom D".
    out.sort();
    return out;
}

// Gives the id of the "P" row with exactly this name, case included, or 0 when there is none. The
// view is not looked at, and with several rows of one name the last one scanned wins.
long long parameterId(const db::Location& location, const QString& name) {
    db::Session s(location);
    long long id = 0;
    s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
        if (row.text("crectype") == "P" && QString::fromStdString(row.text("cfield")) == name)
            id = row.integer("iid");
    });
    return id;
}

// Each test starts from a filled installation and a manager on it. Tests that change the
// installation follow a fixed order: drop `meta`, call f.restart() with the changes, then take a
// new manager from f.meta().
class CoreRows : public ::testing::Test {
  protected:
    void SetUp() override {
        f.fill();
        meta = f.meta();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `meta`
        // without checking it again.
        ASSERT_NE(nullptr, meta);
    }
    // Looks in the AUTO container only. Objects of QXSYS need f.catalogueId with that container's
    // name.
    long long id(const char* type, const char* name) { return f.catalogueId("AUTO", type, name); }
    // Members are destroyed in reverse order, so `meta` goes before the fixture whose installation
    // it works on. Swapping these two declarations would turn that round.
    MetadataFixture f;
    std::unique_ptr<MetaMgr> meta;
};

// The caption is built from the field's name and then feeds the other texts. "first_name" gives
// "First Name", which is split at its blank into the two report headings "First" and "Name", and
// is put after "Enter " for the message and the tooltip.
TEST_F(CoreRows, AFieldWithoutCaptionTakesItsNameWithCapitalWords) {
    const long long first = id("Field", "cu001.first_name");
    ASSERT_GT(first, 0);
    EXPECT_EQ("F", text(*meta, "KWCRECTYPE", first));
    EXPECT_EQ("AUTO", text(*meta, "KWCDBCNAME", first));
    EXPECT_EQ("", text(*meta, "KWMPATH", first));
    EXPECT_EQ("cu001", text(*meta, "KWCCURSOR", first));
    EXPECT_EQ("first_name", text(*meta, "KWCFIELD", first));
    // All three prompts take the same caption; the streamed name tells which one differed.
    for (const char* prompt : {"KWCSCXPROMPT", "KWCDLGPROMPT", "KWCLSTPROMPT"})
        EXPECT_EQ("First Name", text(*meta, prompt, first)) << prompt;
    EXPECT_EQ("First", text(*meta, "KWCFRXCOL1", first));
    EXPECT_EQ("Name", text(*meta, "KWCFRXCOL2", first));
    EXPECT_EQ("Enter First Name", text(*meta, "KWMMESSAGE", first));
    EXPECT_EQ("Enter First Name", text(*meta, "KWMTOOLTIP", first));
    EXPECT_EQ(20, number(*meta, "KWNSIZE", first));
}

// The heading split needs a blank in the caption: "City" has none, so the whole word goes to the
// first heading and the second stays empty.
TEST_F(CoreRows, ACaptionWithoutBlankFillsTheFirstHeadingOnlyAndTrailingBlanksGo) {
    const long long city = id("Field", "cu001.city");
    EXPECT_EQ("City", text(*meta, "KWCFRXCOL1", city));
    EXPECT_EQ("", text(*meta, "KWCFRXCOL2", city));
    const long long amount = id("Field", "cu001.amount");
    db::Session s(f.location());
    // The column itself is read here, without MDXGetProp in between, so the comparison is with the
    // text as stored.
    s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
        if (row.integer("iid") == amount) {
            EXPECT_EQ("Amount", row.text("cscxprompt"));
        }
    });
    EXPECT_EQ(10, number(*meta, "KWNSIZE", amount));
    EXPECT_EQ(2, number(*meta, "KWNDECIMALS", amount));
    EXPECT_EQ("N", text(*meta, "KWCTYPE", amount));
}

// With conventions on, the first letter is taken as a type letter and dropped: "cfirst_name"
// becomes "first_name" and then "First Name". With them off it stays part of the first word,
// giving "Cfirst Name". Capitals in the name are lowered first, so "CU_NAME" gives "Cu Name".
TEST(CoreCaptions, NamingConventionsDropTheTypeLetter) {
    const struct {
        const char* name;
        bool conventions;
        const char* caption;
    } cases[] = {{"first_name", false, "First Name"},
                 {"cfirst_name", true, "First Name"},
                 {"CU_NAME", false, "Cu Name"},
                 {"cfirst_name", false, "Cfirst Name"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.caption, tavkmgr::captionFromName(c.name, c.conventions)) << c.name;
}

// A tag's row records its position in the table's index, counted from 1: cu_no is 1, cuname is 2
// and cudeleted is 3. A relation's row has the parent table in the cursor column and the child in
// a column of its own, with one key expression for each side.
TEST_F(CoreRows, TagsAndRelationsComeFromTheCatalogue) {
    const long long unique = id("Index", "cu001.cu_no");
    EXPECT_EQ("I", text(*meta, "KWCRECTYPE", unique));
    EXPECT_EQ("cu_no", text(*meta, "KWCTAGNAME", unique));
    EXPECT_EQ(1, number(*meta, "KWNCDXORDER", unique));
    EXPECT_EQ("Candidate", text(*meta, "KWCTAGTYPE", unique));
    EXPECT_EQ(Var(true), meta->MDXGetProp(Var("KWLASCENDING"), Var(unique)));
    const long long filtered = id("Index", "cu001.cudeleted");
    EXPECT_EQ(3, number(*meta, "KWNCDXORDER", filtered));
    EXPECT_EQ("Regular", text(*meta, "KWCTAGTYPE", filtered));
    EXPECT_EQ("amount > 0", text(*meta, "KWMTAGFILTER", filtered));
    EXPECT_EQ("cu_no", text(*meta, "KWMTAGEXPR", filtered));
    db::Session s(f.location());
    long long join = 0;
    s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
        // The relation's row is recognised by its type letter "J", and its id is kept for the
        // property reads below.
        if (row.text("crectype") == "J") join = row.integer("iid");
    });
    ASSERT_GT(join, 0);
    EXPECT_EQ("cu001", text(*meta, "KWCCURSOR", join));
    EXPECT_EQ("ve001", text(*meta, "KWCCHILDTBL", join));
    EXPECT_EQ("cu_no", text(*meta, "KWMPARNTEXPR", join));
    EXPECT_EQ("cu_no", text(*meta, "KWMCHILDEXPR", join));
    // For tables and views KWCTYPE tells the two apart, "T" or "V"; for a field the same property
    // holds the data type, such as "N" for cu001.amount.
    EXPECT_EQ("V", text(*meta, "KWCTYPE", id("View", "lv_customers")));
    EXPECT_EQ("T", text(*meta, "KWCTYPE", id("Table", "cu001")));
    // The system container's objects are its own.
    const long long setting = f.catalogueId("QXSYS", "Field", "s1.h1");
    ASSERT_GT(setting, 0);
    EXPECT_EQ("QXSYS", text(*meta, "KWCDBCNAME", setting));
    EXPECT_EQ("Setting", text(*meta, "KWCSCXPROMPT", setting));
}

TEST_F(CoreRows, LookUpsOfMissingObjectsAnswerTheirDefaultAndKeepOrders) {
    tavkmgr& core = MetadataFixture::core(*meta);
    // The default comes back just as it was passed, even as text for a property that holds a
    // number. The same goes for an unknown field and an unknown table.
    EXPECT_EQ(Var("x"), core.GetFieldProp(Var("KWNSIZE"), Var("nosuch"), Var("cu001"), Var("x")));
    EXPECT_EQ(Var(7), core.GetFieldProp(Var("KWNSIZE"), Var("cu_no"), Var("nosuch"), Var(7)));
    // The field may carry its table's name in front; "cu001.cu_no" finds the same row as "cu_no"
    // would.
    EXPECT_EQ(Var(6), core.GetFieldProp(Var("KWNSIZE"), Var("cu001.cu_no"), Var("cu001"), Var(0)));
    // The field exists here, yet its KWMINFORMAT has nothing to offer, so the default is answered
    // as well.
    EXPECT_EQ(Var("d"),
              core.GetFieldProp(Var("KWMINFORMAT"), Var("cu_no"), Var("cu001"), Var("d")));
    EXPECT_EQ(Var(0), core.GetTagProp(Var("KWNCDXORDER"), Var("NOTAG"), Var("cu001"), Var(0)));
    EXPECT_EQ(Var(""), core.GetJoinProp(Var("KWCCHILDTBL"), Var("cu001"), Var("ve001"), Var("")));
    // A table of the other container is not the current one's.
    EXPECT_EQ(Var(0), core.GetFieldProp(Var("KWNSIZE"), Var("h1"), Var("s1"), Var(0)));
    // A table the look-up finds open keeps its order, or its lack of one.
    db::Cursor& open = meta->session().use("cu001", "cu001");
    EXPECT_EQ(Var(2), core.GetTagProp(Var("KWNCDXORDER"), Var("CUNAME"), Var("cu001"), Var(0)));
    EXPECT_EQ("", open.order());
    EXPECT_TRUE(meta->session().isOpen("cu001"));
    // Closed on purpose: while the table is open the next look-up would find it so and leave it
    // open, and the last check would say nothing.
    meta->session().close("cu001");
    // Opened by the look-up, it goes again.
    core.GetTagProp(Var("KWNCDXORDER"), Var("CUNAME"), Var("cu001"), Var(0));
    EXPECT_FALSE(meta->session().isOpen("cu001"));
}

TEST_F(CoreRows, ViewParametersGetTheirRowsOnceFromTheFieldsTheyName) {
    // The extra parentheses keep the macro from splitting the braced list at its commas. The same
    // form is used for other lists in these tests.
    EXPECT_EQ((QStringList{"VP_city C", "dfrom D"}), parameterRows(f.location(), "lv_customers"));
    // A parameter called VP_ plus a field's name takes that field's width and caption. VP_city
    // follows city: width 20, caption "City", and messages made from the caption.
    const long long city = parameterId(f.location(), "VP_city");
    EXPECT_EQ("lv_customers", text(*meta, "KWCCURSOR", city));
    EXPECT_EQ(20, number(*meta, "KWNSIZE", city));
    EXPECT_EQ("City", text(*meta, "KWCSCXPROMPT", city));
    EXPECT_EQ("Enter City", text(*meta, "KWMMESSAGE", city));
    EXPECT_EQ("Enter City", text(*meta, "KWMTOOLTIP", city));
    // No field of the view is called dfrom: its texts stay empty.
    const long long from = parameterId(f.location(), "dfrom");
    EXPECT_EQ("", text(*meta, "KWCSCXPROMPT", from));
    EXPECT_EQ(0, number(*meta, "KWNSIZE", from));
    // The framework row follows the core row's notice.
    EXPECT_EQ(f.rows(kCoreMetaTable), f.rows(kFrameworkMetaTable));
    // Neither a validation nor a direct AddViewParam may add a second row for a parameter that has
    // one; the unchanged count shows both recognise the existing rows.
    const long long before = f.rows(kCoreMetaTable);
    EXPECT_TRUE(meta->Validate());
    EXPECT_EQ(before, f.rows(kCoreMetaTable));
    tavkmgr& core = MetadataFixture::core(*meta);
    core.AddViewParam(Var("lv_customers"));
    EXPECT_EQ(before, f.rows(kCoreMetaTable));
    // With true as the fourth argument a match is answered by the row's id. View and parameter
    // names and the type letter are matched in any case, but the type has to agree: VP_city is
    // "C", so asking for "D" answers false.
    EXPECT_EQ(Var(city), core.IsMDXParam(Var("LV_CUSTOMERS"), Var("vp_city"), Var("c"), Var(true)));
    EXPECT_EQ(Var(false), core.IsMDXParam(Var("lv_customers"), Var("VP_city"), Var("D")));
}

TEST_F(CoreRows, AParameterAddedLaterGetsOneRow) {
    // The old manager has to go before the installation is restarted, because a manager keeps
    // tables open.
    meta.reset();
    f.restart({.addViewParameter = true});
    meta = f.meta();
    EXPECT_TRUE(meta->Validate());
    // The two earlier parameters keep their rows and the third joins them. Its width of 30 and its
    // caption come from cu_name, the field it names. A second validation must leave the count at
    // 3.
    EXPECT_EQ((QStringList{"VP_city C", "VP_cu_name C", "dfrom D"}),
              parameterRows(f.location(), "lv_customers"));
    const long long name = parameterId(f.location(), "VP_cu_name");
    EXPECT_EQ("Cu Name", text(*meta, "KWCSCXPROMPT", name));
    EXPECT_EQ(30, number(*meta, "KWNSIZE", name));
    EXPECT_TRUE(meta->Validate());
    EXPECT_EQ(3, parameterRows(f.location(), "lv_customers").size());
}

// Pairs are separated by semicolons, name and type by a comma, and the quotes round the type are
// dropped. A single pair needs no semicolon, and an empty list gives no pairs, not one empty pair.
TEST(CoreParams, TheParameterListSplitsIntoNamesAndTypes) {
    using Pairs = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ((Pairs{{"VP_city", "C"}, {"dfrom", "D"}}),
              tavkmgr::Params2Array("VP_city,'C';dfrom,'D'"));
    EXPECT_EQ((Pairs{{"one", "N"}}), tavkmgr::Params2Array("one,'N'"));
    EXPECT_TRUE(tavkmgr::Params2Array("").empty());
}

TEST_F(CoreRows, FindIdResolvesAFormsAliasAndAnswersZeroOtherwise) {
    tavkmgr& core = MetadataFixture::core(*meta);
    const long long name = id("Field", "cu001.cu_name");
    db::Session form(f.location());
    // The form has cu001 open under the alias cust. The hook hands this session to the manager,
    // which is how "cust.cu_name" can lead to the row of cu001.cu_name.
    form.use("cu001", "cust");
    meta->hooks.activeSession = [&form] { return &form; };
    EXPECT_EQ(name, core.FindID(Var("Field"), Var("cust.cu_name")));
    // The type is read in any case, and blanks around the field's name are ignored. "cursor" with
    // a table's name gives the table's own id.
    EXPECT_EQ(name, core.FindID(Var("FIELD"), Var("CU001. CU_NAME ")));
    EXPECT_EQ(id("Table", "cu001"), core.FindID(Var("cursor"), Var("CU001")));
    // The ways to get 0: an unknown alias, no name at all, a dotted name where a table is asked
    // for, a field without its table, and an empty name.
    EXPECT_EQ(0, core.FindID(Var("Field"), Var("nowhere.cu_name")));
    EXPECT_EQ(0, core.FindID(Var("Field")));
    EXPECT_EQ(0, core.FindID(Var("Table"), Var("cu001.cu_name")));
    EXPECT_EQ(0, core.FindID(Var("Field"), Var("cu_name")));
    EXPECT_EQ(0, core.FindID(Var("Cursor"), Var("")));
    // The answer is the table's name in capitals, whether reached through a form's alias or cut
    // from a path with folder and extension.
    EXPECT_EQ("CU001", core.GetCursorName(Var(" cust ")));
    EXPECT_EQ("VE001", core.GetCursorName(Var("c:\\data\\ve001.dbf")));
    // The hook holds a reference to `form`, which ends with this test body, while `meta` lives on
    // in the fixture until later. Left set, the hook would point at a destroyed session.
    meta->hooks.activeSession = {};
}

TEST_F(CoreRows, QueryBuildersReadAFieldsRowThroughFindIdAndTheRowRead) {
    const long long found = MetadataFixture::core(*meta).FindID(Var("Field"), Var("cu001.cu_name"));
    ASSERT_GT(found, 0);
    RowArray row;
    ASSERT_TRUE(meta->MDXGetRowProp(&row, Var(found)));
    std::map<QString, Var> values;
    // Column 1 holds the property's name and column 2 its value. Going through a map makes the
    // checks independent of the order of the properties, and KW and QX properties arrive together
    // in one array.
    for (int r = 0; r < row.rows(); ++r) values[row.at(r, 1).qtext()] = row.at(r, 2);
    EXPECT_EQ(Var("Cu Name"), values["KWCDLGPROMPT"]);
    EXPECT_EQ(Var("C"), values["KWCTYPE"]);
    EXPECT_EQ(Var(30), values["KWNSIZE"]);
    EXPECT_EQ(Var(true), values["QXLSEARCH"]);
    EXPECT_EQ(Var(2), values["QXNORDER"]);
    EXPECT_EQ(Var(""), values["QXCSRCHFRMT"]);
}

TEST_F(CoreRows, AWidenedFieldGetsItsWidthAndKeepsItsPrompts) {
    const long long vehicle = id("Field", "ve001.ve_no");
    // Only one of the prompts is changed by hand. After the validation it must still read
    // "Vehicle", while the dialog prompt, never touched, keeps the generated "Ve No" and the width
    // alone moves to 10.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWCSCXPROMPT"), Var("Vehicle"), Var(vehicle)));
    meta.reset();
    f.restart({.widenVehicleNo = true});
    meta = f.meta();
    EXPECT_TRUE(meta->Validate());
    EXPECT_EQ(vehicle, id("Field", "ve001.ve_no"));
    EXPECT_EQ(10, number(*meta, "KWNSIZE", vehicle));
    EXPECT_EQ("Vehicle", text(*meta, "KWCSCXPROMPT", vehicle));
    EXPECT_EQ("Ve No", text(*meta, "KWCDLGPROMPT", vehicle));
}

TEST_F(CoreRows, CheckCriticalConfirmsAConnectionWithoutWriteAndRefusesAnotherContainer) {
    tavkmgr& core = MetadataFixture::core(*meta);
    // The id is drawn here and belongs to no catalogue object, so the row exists only because
    // AddRow makes it.
    const long long connection = meta->NewID();
    ASSERT_TRUE(core.AddRow(Var(connection), Var("AUTO.DBC"), Var("remote"), Var("Connection")));
    EXPECT_EQ("O", text(*meta, "KWCRECTYPE", connection));
    EXPECT_EQ("remote", text(*meta, "KWCCURSOR", connection));
    const Var stamp = meta->MDXGetProp(Var("KWTLASTMOD"), Var(connection));
    // AddRow left a time stamp in KWTLASTMOD, which is emptied here. If the check below wrote the
    // row it would be stamped again, so a stamp that is still empty proves that nothing was
    // written.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWTLASTMOD"), Var(DateTime()), Var(connection)));
    EXPECT_TRUE(
        core.MDXCheckCritical(Var(connection), Var("AUTO.DBC"), Var("remote"), Var("Connection")));
    EXPECT_EQ(Var(DateTime()), meta->MDXGetProp(Var("KWTLASTMOD"), Var(connection)));
    EXPECT_NE(Var(DateTime()), stamp);
    const long long field = id("Field", "cu001.cu_no");
    // An id is confirmed only together with its container and its name. Another container is
    // refused, then another field's name; a difference in case alone is accepted.
    EXPECT_FALSE(
        core.MDXCheckCritical(Var(field), Var("QXSYS.DBC"), Var("cu001.cu_no"), Var("Field")));
    EXPECT_FALSE(
        core.MDXCheckCritical(Var(field), Var("AUTO.DBC"), Var("cu001.city"), Var("Field")));
    EXPECT_TRUE(
        core.MDXCheckCritical(Var(field), Var("AUTO.DBC"), Var("CU001.CU_NO"), Var("Field")));
    // An existing id is left alone; another type does nothing; both answer true.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWCSCXPROMPT"), Var("Kept"), Var(field)));
    EXPECT_TRUE(core.AddRow(Var(field), Var("AUTO.DBC"), Var("cu001.cu_no"), Var("Field")));
    EXPECT_EQ("Kept", text(*meta, "KWCSCXPROMPT", field));
    const long long rows = f.rows(kCoreMetaTable);
    EXPECT_TRUE(core.AddRow(Var(meta->NewID()), Var("AUTO.DBC"), Var("x"), Var("Widget")));
    EXPECT_EQ(rows, f.rows(kCoreMetaTable));
}

TEST_F(CoreRows, AnObjectThatLostItsIdGetsANewOneCarryingItsProperties) {
    const long long old = id("Field", "cu001.cu_name");
    // One property is set in each of the two tables, core and framework, so that the test notices
    // if only one of the rows is carried over to the new id.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWCSCXPROMPT"), Var("Customer Name"), Var(old)));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCSECURITY"), Var("CUSTNAME"), Var(old)));
    {
        // The object loses its id in the catalogue while its old rows stay. The block ends this
        // session before the validation starts.
        db::Session s(f.location());
        s.use(kCatalogueTable).scan([&](db::Cursor& row) {
            if (row.integer("mdxid") == old) row.replace("mdxid", Value::integer(0));
        });
    }
    EXPECT_TRUE(meta->Validate());
    const long long fresh = id("Field", "cu001.cu_name");
    ASSERT_GT(fresh, old);
    EXPECT_EQ("Customer Name", text(*meta, "KWCSCXPROMPT", fresh));
    EXPECT_EQ("CUSTNAME", text(*meta, "QXCSECURITY", fresh));
    EXPECT_EQ("cu_name", text(*meta, "KWCFIELD", fresh));
    // SetRow answers false when no row has the id, so the old row must be gone once its values
    // have moved.
    EXPECT_FALSE(MetadataFixture::core(*meta).SetRow(Var(old)));
    EXPECT_EQ(f.rows(kCoreMetaTable), f.rows(kFrameworkMetaTable));
}

TEST_F(CoreRows, ADroppedTablesRowsGoInPassTwoAndArePackedInPassThree) {
    const long long vehicles = id("Table", "ve001");
    const long long before = f.rows(kCoreMetaTable, true);
    meta.reset();
    f.restart({.dropVehicles = true, .retypeDateFrom = true});
    meta = f.meta();
    // Read before the validation: afterwards the name dfrom belongs to the new "C" row, and its id
    // would be found in place of the old one.
    const long long dateFrom = parameterId(f.location(), "dfrom");
    // With 10 as second argument the obsolete rows are marked as deleted but still take up space;
    // with 100, further down, they are packed away. Counting with `true` includes the marked rows.
    ASSERT_TRUE(meta->Validate(Var(), Var(10)));
    tavkmgr& core = MetadataFixture::core(*meta);
    EXPECT_FALSE(core.SetRow(Var(vehicles)));
    EXPECT_FALSE(core.SetRow(Var(dateFrom)));
    // ve001, its two fields, two tags and the relation; the retyped parameter.
    const long long gone = 7;
    // With B rows before, there are B + 1 in the file, since the new parameter row is added and
    // nothing is packed yet. Without the marked ones B - 7 + 1 remain, and after packing both
    // counts agree on that.
    EXPECT_EQ(before, f.rows(kCoreMetaTable, true) - 1);  // the new dfrom "C" row
    EXPECT_EQ(before - gone + 1, f.rows(kCoreMetaTable));
    ASSERT_TRUE(meta->Validate(Var(), Var(100)));
    EXPECT_EQ(before - gone + 1, f.rows(kCoreMetaTable, true));
    EXPECT_EQ(f.rows(kCoreMetaTable, true), f.rows(kFrameworkMetaTable, true));
    EXPECT_EQ((QStringList{"VP_city C", "dfrom C"}), parameterRows(f.location(), "lv_customers"));
}

TEST_F(CoreRows, RowsOfAnotherContainerOrFolderAreOrphans) {
    tavkmgr& core = MetadataFixture::core(*meta);
    const long long other = meta->NewID();
    // The container's name is stored without its extension, so "OTHER.DBC" becomes "OTHER", which
    // is not the current container.
    ASSERT_TRUE(core.AddRow(Var(other), Var("OTHER.DBC"), Var("remote"), Var("Connection")));
    EXPECT_EQ("OTHER", text(*meta, "KWCDBCNAME", other));
    const long long elsewhere = id("Field", "cu001.city");
    // The field is still in the catalogue; a path to a different folder is enough to make its row
    // an orphan.
    ASSERT_TRUE(meta->MDXSetProp(Var("KWMPATH"), Var("..\\elsewhere\\"), Var(elsewhere)));
    const long long kept = id("Field", "cu001.cu_no");
    core.MDXRemoveOrphan();
    EXPECT_FALSE(core.SetRow(Var(other)));
    EXPECT_FALSE(core.SetRow(Var(elsewhere)));
    EXPECT_TRUE(core.SetRow(Var(kept)));
    EXPECT_TRUE(core.SetRow(Var(parameterId(f.location(), "VP_city"))));
}

TEST_F(CoreRows, AnOrphanAnotherCopyHoldsStaysForTheNextRun) {
    const long long vehicles = id("Table", "ve001");
    const long long number = id("Field", "ve001.ve_no");
    meta.reset();
    f.restart({.dropVehicles = true});
    meta = f.meta();
    db::Session other(f.location());
    db::Cursor& held = other.use(kCoreMetaTable);
    // The seek looks for the id in the current order, so the order on iID has to be set first.
    held.setOrder("iID");
    ASSERT_TRUE(held.seek(Value::integer(vehicles)));
    ASSERT_TRUE(held.lock());
    tavkmgr& core = MetadataFixture::core(*meta);
    core.MDXRemoveOrphan();
    // The locked row is passed over without stopping the run: the field's row, which nobody holds,
    // is removed in the same call. Once the lock is released, a second run takes the rest.
    EXPECT_TRUE(core.SetRow(Var(vehicles)));
    EXPECT_FALSE(core.SetRow(Var(number)));
    held.unlock();
    core.MDXRemoveOrphan();
    EXPECT_FALSE(core.SetRow(Var(vehicles)));
}

TEST_F(CoreRows, DetachedNeedsEveryTagPropertyOrBothRelationKeys) {
    tavkmgr& core = MetadataFixture::core(*meta);
    const long long tag = id("Index", "cu001.cuname");
    EXPECT_EQ(tag, core.MDXIsDetached(Var("AUTO.DBC"), Var("cu001.cuname"), Var("Index")));
    // The member keeps the last answer, including the 0 of a search that found nothing.
    EXPECT_EQ(tag, core.ndetachedid);
    // Each case changes one property of the tag, and each change alone must be enough to lose the
    // match.
    const struct {
        const char* property;
        Var changed;
    } tagCases[] = {{"KWNCDXORDER", Var(5)},
                    {"KWMTAGFILTER", Var("amount > 1")},
                    {"KWMTAGEXPR", Var("cu_name")},
                    {"KWCTAGTYPE", Var("Candidate")},
                    {"KWLASCENDING", Var(false)}};
    for (const auto& c : tagCases) {
        const Var kept = meta->MDXGetProp(Var(c.property), Var(tag), Var(true));
        ASSERT_TRUE(meta->MDXSetProp(Var(c.property), c.changed, Var(tag))) << c.property;
        EXPECT_EQ(0, core.MDXIsDetached(Var("AUTO.DBC"), Var("cu001.cuname"), Var("Index")))
            << c.property;
        EXPECT_EQ(0, core.ndetachedid);
        // The kept value goes back before the next case, so that only one property differs at any
        // time.
        ASSERT_TRUE(meta->MDXSetProp(Var(c.property), kept, Var(tag)));
        EXPECT_EQ(tag, core.MDXIsDetached(Var("AUTO.DBC"), Var("cu001.cuname"), Var("Index")));
    }
    long long join = 0;
    {
        db::Session s(f.location());
        s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
            if (row.text("crectype") == "J") join = row.integer("iid");
        });
    }
    // A relation is named by its parent and child, "cu001, ve001", and found by comparing its two
    // key expressions.
    EXPECT_EQ(join, core.MDXIsDetached(Var("AUTO"), Var("cu001, ve001"), Var("Relation")));
    for (const char* key : {"KWMPARNTEXPR", "KWMCHILDEXPR"}) {
        ASSERT_TRUE(meta->MDXSetProp(Var(key), Var("UPPER(cu_no)"), Var(join)));
        EXPECT_EQ(0, core.MDXIsDetached(Var("AUTO"), Var("cu001, ve001"), Var("Relation"))) << key;
        // The key was "cu_no" and is put back in capitals. The match after the loop shows that
        // keys are compared without regard to case.
        ASSERT_TRUE(meta->MDXSetProp(Var(key), Var("CU_NO"), Var(join)));
    }
    EXPECT_EQ(join, core.MDXIsDetached(Var("AUTO"), Var("cu001, ve001"), Var("Relation")));
    // A database only under the name "DATABASE"; another container finds nothing.
    const long long database = f.catalogueId("AUTO", "Database", "auto");
    EXPECT_EQ(0, core.MDXIsDetached(Var("AUTO"), Var("auto"), Var("Database")));
    EXPECT_EQ(database, core.MDXIsDetached(Var("AUTO"), Var("database"), Var("Database")));
    EXPECT_EQ(0, core.MDXIsDetached(Var("QXSYS"), Var("cu001.cuname"), Var("Index")));
}

}  // namespace
}  // namespace torq::dictionary::testing
