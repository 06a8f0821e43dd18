// The framework metadata manager: descriptions and defaults of new rows,
// rows of view parameters, inheritance, field positions, look-ups, and the
// filling of a new installation.
#include <gtest/gtest.h>

#include <QObject>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/metadata_fixture.h"

namespace torq::dictionary::testing {
namespace {

// Each test gets its own filled installation, so changes to rows in one cannot reach another. The
// fixture is declared before meta and therefore outlives it.
class FrameworkRows : public ::testing::Test {
  protected:
    void SetUp() override {
        f.fill();
        meta = f.meta();
        ASSERT_NE(nullptr, meta);
    }
    long long id(const char* type, const char* name) { return f.catalogueId("AUTO", type, name); }
    Var prop(const char* property, long long row) {
        return meta->MDXGetProp(Var(property), Var(row));
    }
    MetadataFixture f;
    std::unique_ptr<MetaMgr> meta;
};

// The part before the dot is dropped, underscores become spaces, each word is capitalised and the
// type is added: cu001.cu_name gives Cu Name Field. A name that already ends in the type does not
// repeat it. A relation joins its two tables with "into". Databases and connections get an empty
// description.
TEST(FrameworkDescriptions, ObjectNamesBecomeDescriptions) {
    const struct {
        const char* object;
        const char* type;
        const char* description;
    } cases[] = {{"cu001.cu_name", "Field", "Cu Name Field"},
                 {"t.notes_field", "FIELD", "Notes Field"},
                 {"t.amount", "Field", "Amount Field"},
                 {"cu001.cu_no", "Index", "Cu No Index"},
                 {"cu001", "Table", "Cu001 Table"},
                 {"lv_customers", "View", "Lv Customers View"},
                 {"cu001, ve001", "Relation", "Cu001 into Ve001 Relation"},
                 {"a___b", "Table", "A  B Table"},
                 {"auto", "Database", ""},
                 {"remote", "Connection", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.description, qxmgr::describe(c.object, c.type)) << c.object;
}

// These values come from the fill alone, as nothing is set before they are read. A changed default
// shows up here first.
TEST_F(FrameworkRows, NewRowsTakeTheirDefaults) {
    const long long name = id("Field", "cu001.cu_name");
    EXPECT_EQ(Var("Cu Name Field"), prop("QXCDESCRIPT", name));
    // The order is the field's position, one before first_name, which GetFieldNumber puts at 3.
    EXPECT_EQ(Var(2), prop("QXNORDER", name));
    EXPECT_EQ(Var(true), prop("QXLSEARCH", name));
    EXPECT_EQ(Var(true), prop("QXLEMPTY", name));
    EXPECT_EQ(Var(false), prop("QXLREADONLY", name));
    EXPECT_EQ(Var(1), prop("QXNINITTYPE", name));
    EXPECT_EQ(Var("TXTMDX"), prop("QXCOBJTYPE", name));
    EXPECT_EQ(Var("libs/mdxobjs"), prop("QXMOBJINFO", name));
    EXPECT_EQ(Var(""), prop("QXMVALID", name));
    EXPECT_EQ(Var(""), prop("QXCUSER", name));
    const long long notes = id("Field", "cu001.notes");
    // The notes field gets none of the three search flags, whereas cu_name above is searchable by
    // default.
    for (const char* flag : {"QXLSEARCH", "QXLFILTER", "QXLQUICKFIND"})
        EXPECT_EQ(Var(false), prop(flag, notes)) << flag;
    EXPECT_EQ(Var("Notes Field"), prop("QXCDESCRIPT", notes));
    EXPECT_EQ(Var(true), prop("QXLDISPLAY", id("Index", "cu001.cuname")));
    // This flag is what keeps the tag on deleted records out of the order chooser tested below.
    EXPECT_EQ(Var(false), prop("QXLDISPLAY", id("Index", "cu001.cudeleted")));
    const long long table = id("Table", "cu001");
    EXPECT_EQ(Var("cTableCursor"), prop("QXCOBJTYPE", table));
    EXPECT_EQ(Var(3), prop("QXNBUFFER", table));
    EXPECT_EQ(Var(false), prop("QXLAUDIT", table));
    EXPECT_EQ(Var("cDynamicViewCursor"), prop("QXCOBJTYPE", id("View", "lv_customers")));
    // A view's class depends on its name as well as its type: rv_report gets the report cursor and
    // lv_customers the ordinary one.
    EXPECT_EQ(Var("cReportDynamicViewCursor"), prop("QXCOBJTYPE", id("View", "rv_report")));
    EXPECT_EQ(Var("Lv Customers View"), prop("QXCDESCRIPT", id("View", "lv_customers")));
    const long long database = f.catalogueId("AUTO", "Database", "auto");
    EXPECT_EQ(Var(""), prop("QXCDESCRIPT", database));
    EXPECT_EQ(Var(false), prop("QXLFREE", database));
}

TEST_F(FrameworkRows, RelationsTakeTheirTagsAndAnExistingRowIsLeftAlone) {
    long long join = 0;
    {
        db::Session s(f.location());
        // The relation's row is found by its record type instead of its name. The session is
        // closed by the enclosing block before the manager reads the row. Should the scan match
        // nothing, join stays 0 and the expectations below fail.
        s.use(kCoreMetaTable).scan([&](db::Cursor& row) {
            if (row.text("crectype") == "J") join = row.integer("iid");
        });
    }
    EXPECT_EQ(Var("cu_no"), prop("QXCPARENTTAG", join));
    EXPECT_EQ(Var("vecu"), prop("QXCCHILDTAG", join));
    EXPECT_EQ(Var("Cu001 into Ve001 Relation"), prop("QXCDESCRIPT", join));
    const long long name = id("Field", "cu001.cu_name");
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCDESCRIPT"), Var("Customer"), Var(name)));
    // The row exists and its description was edited, so a second AddRow for the same id must leave
    // it as it is. Otherwise repeated calls would undo what users had entered.
    MetadataFixture::framework(*meta).AddRow(Var(name), Var("AUTO.DBC"), Var("cu001.cu_name"),
                                             Var("Field"));
    EXPECT_EQ(Var("Customer"), prop("QXCDESCRIPT", name));
}

// The same notice is sent for three record types, each with an id not used before, so an existing
// row cannot hide an insertion. Only P may add one, which is why the total grows by exactly one.
TEST_F(FrameworkRows, OnlyAParameterRowNoticeMakesARow) {
    qxmgr& framework = MetadataFixture::framework(*meta);
    const long long rows = f.rows(kFrameworkMetaTable);
    for (const char* rectype : {"F", "C", "P"}) {
        const long long fresh = meta->NewID();
        // Each row of the array holds a manager, a property and its new value: first the row id,
        // then the record type. The notice carries a pointer to this local array, which lives
        // until the call has returned.
        RowArray array(2, 3);
        array.set(0, 0, Var("otavkmgr"));
        array.set(0, 1, Var("KWIID"));
        array.set(0, 2, Var(fresh));
        array.set(1, 0, Var("otavkmgr"));
        array.set(1, 1, Var("KWCRECTYPE"));
        array.set(1, 2, Var(rectype));
        framework.MDXNotify(Var("MdxSetRowProp"), Var("OTAVKMGR"), Change(&array), Var(""),
                            Var(fresh));
    }
    EXPECT_EQ(rows + 1, f.rows(kFrameworkMetaTable));
}

// The control's own id is replaced by that of the field named in QXMINHERIT, but only once. Since
// the chain stops after one step, two fields that name each other cannot loop.
TEST_F(FrameworkRows, InheritanceGoesOneLevel) {
    qxmgr& framework = MetadataFixture::framework(*meta);
    const long long first = id("Field", "cu001.first_name");
    const long long name = id("Field", "cu001.cu_name");
    QObject control;
    control.setProperty("iMDXId", first);
    EXPECT_EQ(first, framework.GetObjectMDXID(&control));
    ASSERT_TRUE(meta->MDXSetProp(Var("QXMINHERIT"), Var("cu001.cu_name"), Var(first)));
    EXPECT_EQ(name, framework.GetObjectMDXID(&control));
    // The inherited field's own inheritance is not followed.
    ASSERT_TRUE(meta->MDXSetProp(Var("QXMINHERIT"), Var("cu001.city"), Var(name)));
    EXPECT_EQ(name, framework.GetObjectMDXID(&control));
    // The marker for no inheritance is recognised in either case. An empty name, or one that
    // matches no field, also leaves the control with its own id and not with 0.
    for (const char* none : {"[ None ]", "[ NONE ]", "", "cu001.nosuch"}) {
        ASSERT_TRUE(meta->MDXSetProp(Var("QXMINHERIT"), Var(none), Var(first)));
        EXPECT_EQ(first, framework.GetObjectMDXID(&control)) << none;
    }
    // Without an iMDXId the id comes from the field the control is bound to. A source that cannot
    // be resolved and a control with no source both give 0.
    QObject bound;
    bound.setProperty("ControlSource", "cu001.city");
    EXPECT_EQ(id("Field", "cu001.city"), framework.GetObjectMDXID(&bound));
    QObject other;
    other.setProperty("cControlSource", "cu001.nosuch");
    EXPECT_EQ(0, framework.GetObjectMDXID(&other));
    QObject plain;
    EXPECT_EQ(0, framework.GetObjectMDXID(&plain));
}

TEST_F(FrameworkRows, FieldNumbersCursorNamesAndLookUps) {
    qxmgr& framework = MetadataFixture::framework(*meta);
    EXPECT_EQ(3, framework.GetFieldNumber(Var("cu001.first_name")));
    // An unknown field and an unknown table both give -1, while the numbering of found fields
    // starts at 1. Views are counted in the same way.
    EXPECT_EQ(-1, framework.GetFieldNumber(Var("cu001.nosuch")));
    EXPECT_EQ(-1, framework.GetFieldNumber(Var("nosuch.cu_no")));
    EXPECT_EQ(3, framework.GetFieldNumber(Var("lv_customers.city")));
    // Counting the fields must not leave the table open in the manager's session.
    EXPECT_FALSE(meta->session().isOpen("cu001"));
    EXPECT_EQ("v_parts", qxmgr::SetCursorName("rv_parts"));
    EXPECT_EQ("V_customer", qxmgr::SetCursorName("LV_customer"));
    EXPECT_EQ("parts", qxmgr::SetCursorName("parts"));
    const long long city = id("Field", "cu001.city");
    ASSERT_TRUE(meta->MDXSetProp(Var("QXCLUTABLE"), Var("ci001"), Var(city)));
    QObject combo;
    combo.setProperty("BaseClass", "ComboBox");
    // The cursor property exists but is empty, so the look-up has to come from the table stored on
    // the row.
    combo.setProperty("cLookupCursor", "");
    // Either flag alone is enough for the combo box, and with both off there is no look-up.
    EXPECT_TRUE(framework.HasLookup(Var(city), &combo, Var(true), Var(false)));
    EXPECT_TRUE(framework.HasLookup(Var(city), &combo, Var(false), Var(true)));
    EXPECT_FALSE(framework.HasLookup(Var(city), &combo, Var(false), Var(false)));
    // Leaving out the last argument is not the same as passing false: with false the answer was
    // true, and without the argument it is false.
    EXPECT_FALSE(framework.HasLookup(Var(city), &combo, Var(true)));
    QObject label;
    label.setProperty("BaseClass", "Label");
    // The label has a cursor and its row has a table, and still it has no look-up, so the base
    // class decides before either.
    label.setProperty("cLookupCursor", "ci001");
    EXPECT_FALSE(framework.HasLookup(Var(city), &label, Var(true), Var(false)));
    // This text box lacks the cursor property altogether, unlike the combo box, where it was
    // present and empty.
    QObject noCursor;
    noCursor.setProperty("BaseClass", "TextBox");
    EXPECT_FALSE(framework.HasLookup(Var(city), &noCursor, Var(true), Var(false)));
}

TEST_F(FrameworkRows, OrphansGoWithTheirCoreRow) {
    qxmgr& framework = MetadataFixture::framework(*meta);
    const long long name = id("Field", "cu001.cu_name");
    ASSERT_TRUE(MetadataFixture::core(*meta).MDXDeleteRow(Var(name)));
    // The count is taken after the core row is deleted, so the drop of one belongs to
    // MDXRemoveOrphan alone.
    const long long rows = f.rows(kFrameworkMetaTable);
    framework.MDXRemoveOrphan();
    EXPECT_EQ(rows - 1, f.rows(kFrameworkMetaTable));
    // SetRow reports whether the framework still has a row for the id. The second call shows that
    // a row whose core row remains was kept.
    EXPECT_FALSE(framework.SetRow(Var(name)));
    EXPECT_TRUE(framework.SetRow(Var(id("Field", "cu001.city"))));
}

// The core rows give the index tags of cu001, and each is matched by id to its framework row. A
// tag is offered if it has a description and its display flag is on, which leaves out cudeleted.
TEST_F(FrameworkRows, TheOrderChooserOffersDescribedTagsOnly) {
    db::Session s(f.location());
    db::Cursor& core = s.use(kCoreMetaTable);
    db::Cursor& framework = s.use(kFrameworkMetaTable);
    // The seek by id below relies on this order.
    framework.setOrder("iID");
    QStringList offered;
    core.scan([&](db::Cursor& row) {
        // Returning from the callback passes on to the next row and does not end the scan.
        if (row.text("crectype") != "I" || row.text("ccursor") != "cu001") return;
        if (framework.seek(Value::integer(row.integer("iid"))) &&
            !framework.text("cdescript").empty() && framework.logical("ldisplay"))
            offered << QString::fromStdString(row.text("ctagname"));
    });
    EXPECT_EQ((QStringList{"cu_no", "cuname"}), offered);
}

// The test runs the fill itself, because it needs the status texts of the first run and then a
// second run to compare with.
TEST(MetadataFill, ANewInstallationHasARowPerObjectAndTheNextStartAddsNone) {
    MetadataFixture f;
    QStringList status;
    ASSERT_TRUE(fillMetadata(f.location(), &f.messages, [&](const QString& t) { status << t; }));
    EXPECT_TRUE(status.contains("Checking critical information for AUTO.DBC\rItem 1 Of 23..."))
        << status.join("|").toStdString();
    EXPECT_TRUE(status.contains("Checking critical information for QXSYS.DBC\rItem 1 Of 3..."));
    // The last status is empty, which clears the progress text once the work is done.
    EXPECT_EQ("", status.last());
    const long long objects = f.rows(kCatalogueTable);
    long long tagged = 0;
    {
        db::Session s(f.location());
        tagged = s.use(kCatalogueTable).count(db::Condition("mdxid > 0"));
    }
    EXPECT_EQ(objects, tagged);
    // Two view parameters have rows of their own.
    EXPECT_EQ(objects + 2, f.rows(kCoreMetaTable));
    EXPECT_EQ(objects + 2, f.rows(kFrameworkMetaTable));
    auto meta = f.meta();
    // Drawing one id marks where the counter stands. After the second fill the next id must be
    // exactly one higher, which shows that the restart used up none.
    const long long last = meta->NewID();
    // The manager is released before the restart, and a new one is created after the second fill.
    meta.reset();
    f.restart({});
    ASSERT_TRUE(fillMetadata(f.location(), &f.messages));
    EXPECT_EQ(objects + 2, f.rows(kCoreMetaTable, true));
    EXPECT_EQ(objects + 2, f.rows(kFrameworkMetaTable, true));
    meta = f.meta();
    EXPECT_EQ(last + 1, meta->NewID());
    EXPECT_TRUE(f.messages.boxes.empty());
}

TEST(MetadataFill, TheProductsAreAddedOnce) {
    MetadataFixture f;
    // The fixture has already registered the products, so there is nothing left to add and the
    // count is 0.
    EXPECT_EQ(0, addMetadataProducts(f.location()));
    auto meta = f.meta();
    ASSERT_NE(nullptr, meta);
    EXPECT_NE(nullptr, dynamic_cast<tavkmgr*>(meta->member("otavkmgr")));
    EXPECT_NE(nullptr, dynamic_cast<qxmgr*>(meta->member("oQXMgr")));
    // The core manager comes first in the member list, ahead of the framework manager.
    EXPECT_EQ("otavkmgr", meta->members().front()->Name());
}

}  // namespace
}  // namespace torq::dictionary::testing
