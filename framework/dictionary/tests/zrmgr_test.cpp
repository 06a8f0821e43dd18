// The report-writer dictionary managers: data items and joins made as the
// meta manager hands out row ids, the core layer's headings, size and type
// carried over by requests, validation's checks and re-attachment, and the
// orphan removal.
#include <gtest/gtest.h>

#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/tavkmgr.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/dictionary/zrmgr.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/zr_fixture.h"

namespace torq::dictionary::testing {
namespace {

// The tests compare the result of fixed-width fields such as alias1 with unpadded literals like
// "CU001", so they depend on the cursor giving the text without its trailing blanks.
QString text(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field));
}

// Every test gets its own fixture and meta manager. The helpers open a session of their own on the
// fixture's location instead of using the manager's, so what they return comes from the stored
// tables and not from a manager's state.
class ZrManagers : public ::testing::Test {
  protected:
    // The metadata has to be filled before the meta manager is asked for, because the ids and the
    // items and joins under test come from that fill. A failed ASSERT here keeps the test body
    // from running, so the tests use the pointers without checking them again.
    void SetUp() override {
        ASSERT_TRUE(fillMetadata(f.location(), &f.messages));
        meta = f.meta();
        ASSERT_NE(nullptr, meta);
        items = dynamic_cast<zrdimgr*>(meta->member("ozrdimgr"));
        joins = dynamic_cast<zrjnmgr*>(meta->member("ozrjnmgr"));
        ASSERT_NE(nullptr, items);
        ASSERT_NE(nullptr, joins);
    }
    // The id and a field of the data item of a report expression.
    long long itemId(const QString& rptexp) {
        db::Session s(f.location());
        db::Cursor& it = s.use(kDataItemTable);
        // Zero stands for "no such item". The comparison is exact, so the expression must be given
        // in the stored case, as in "CU001.CU_NAME".
        long long id = 0;
        it.scan([&](db::Cursor& row) {
            if (text(row, "rdi_rptexp") == rptexp) id = row.integer("iid");
        });
        return id;
    }
    QString itemText(const QString& rptexp, const char* field) {
        db::Session s(f.location());
        // Stays empty when no item has the expression, so a match with a non-empty text also
        // proves that the item exists.
        QString out;
        s.use(kDataItemTable).scan([&](db::Cursor& row) {
            if (text(row, "rdi_rptexp") == rptexp) out = text(row, field);
        });
        return out;
    }
    long long itemWidth(const QString& rptexp) {
        db::Session s(f.location());
        // Minus one marks a missing item, which keeps it apart from an item whose width is stored
        // as 0.
        long long out = -1;
        s.use(kDataItemTable).scan([&](db::Cursor& row) {
            if (text(row, "rdi_rptexp") == rptexp) out = row.integer("rdi_rptwid");
        });
        return out;
    }
    long long rows(const char* table) {
        db::Session s(f.location());
        return s.use(table).count();
    }
    // Changes the first join row only. That is enough because the fixture's metadata yields
    // exactly one join, which NewFieldsAndRelationsGetItemsAndJoins asserts.
    void setJoinCondition(const char* condition) {
        db::Session s(f.location());
        db::Cursor& j = s.use(kJoinTable);
        j.goTop();
        j.replace("join_cond", Value::memo(condition));
    }
    long long joinId() {
        db::Session s(f.location());
        db::Cursor& j = s.use(kJoinTable);
        j.goTop();
        return j.eof() ? 0 : j.integer("iid");
    }
    // Declared before meta so that it is destroyed after it: the meta manager works on this
    // fixture's location. The two raw pointers below are not deleted here and are valid only while
    // meta lives.
    ZrFixture f;
    std::unique_ptr<MetaMgr> meta;
    zrdimgr* items = nullptr;
    zrjnmgr* joins = nullptr;
};

TEST_F(ZrManagers, NewFieldsAndRelationsGetItemsAndJoins) {
    const long long name = itemId("CU001.CU_NAME");
    EXPECT_GT(name, 0);
    EXPECT_EQ("AUTO!cu001", itemText("CU001.CU_NAME", "rdi_file1"));
    EXPECT_EQ("QXSYS!s1", itemText("S1.H1", "rdi_file1"));
    EXPECT_EQ("Setting", itemText("S1.H1", "rdi_hdr2"));
    // Each item belongs to the field of its id.
    EXPECT_EQ("cu_name", meta->MDXGetProp(Var("KWCFIELD"), Var(name)).qtext().toLower());
    db::Session s(f.location());
    db::Cursor& j = s.use(kJoinTable);
    // An ASSERT, since the field reads below need a current row.
    ASSERT_EQ(1, j.count());
    j.goTop();
    // The condition starts with the VE001 side although that table is stored as alias2, so the
    // order of the aliases cannot be read off the condition.
    EXPECT_EQ("Ve001.Cu_no = Cu001.Cu_no", text(j, "join_cond"));
    EXPECT_EQ("CU001", text(j, "alias1"));
    EXPECT_EQ("VE001", text(j, "alias2"));
    // Joins store the table name in upper case, while the item above keeps "AUTO!cu001".
    EXPECT_EQ("AUTO!CU001", text(j, "alias1file"));
    EXPECT_EQ("Added via MDX", text(j, "join_notes"));
    EXPECT_GT(j.integer("iid"), 0);
    // The registry names both products with the aliases the orphan removal uses.
    EXPECT_EQ("Rpt_Ditem", items->cmdxalias);
    EXPECT_EQ("Rpt_Join", joins->cmdxalias);
    EXPECT_TRUE(meta->FindProperty(Var("ZRRDI_HDR1")));
}

TEST_F(ZrManagers, KnownIdsAndMissingRelationsWriteNoRequest) {
    const long long before = rows(kDataItemTable);
    items->AddRow(Var(itemId("CU001.CU_NAME")), Var("AUTO.DBC"), Var("cu001.cu_name"),
                  Var("Field"));
    EXPECT_EQ(before, rows(kDataItemTable));
    joins->AddRow(Var(joinId()), Var("AUTO.DBC"), Var("cu001, ve001"), Var("Relation"));
    // Here the id is not the stored join's and the pair is the other way round from the call
    // above; the count of 1 shows that this adds no join either.
    joins->AddRow(Var(9999), Var("AUTO.DBC"), Var("ve001, cu001"), Var("Relation"));
    EXPECT_EQ(1, rows(kJoinTable));
}

TEST_F(ZrManagers, JoinCheckIgnoresBlanksCaseAndOrder) {
    // The second case drops the blanks and changes the case, the third swaps the sides and adds a
    // further AND term, and the fourth has the same tables but Ve_no in place of Cu_no, which must
    // fail.
    const struct {
        const char* condition;
        bool right;
    } cases[] = {{"Ve001.Cu_no = Cu001.Cu_no", true},
                 {"ve001.cu_no=CU001.CU_NO", true},
                 {"Cu001.Cu_no = Ve001.Cu_no AND Cu001.City = 'X'", true},
                 {"Ve001.Ve_no = Cu001.Cu_no", false}};
    const long long id = joinId();
    for (const auto& c : cases) {
        // Written through a separate session, so the check has to read the stored condition afresh
        // on each pass.
        setJoinCondition(c.condition);
        EXPECT_EQ(c.right, joins->MDXCheckCritical(Var(id), Var("AUTO.DBC"), Var("cu001, ve001"),
                                                   Var("Relation")))
            << c.condition;
    }
    // The stored condition is still the failing one from the last case. The answer is true because
    // the object type is Field, which the joins manager does not check.
    EXPECT_TRUE(
        joins->MDXCheckCritical(Var(id), Var("AUTO.DBC"), Var("cu001.cu_no"), Var("Field")));
    // The join is found by its pair of tables even though its condition is wrong at this point.
    // The object type is matched by case: "RELATION" finds nothing and gives 0.
    EXPECT_EQ(id, joins->MDXIsDetached(Var("AUTO.DBC"), Var("ve001, cu001"), Var("Relation")));
    EXPECT_EQ(0, joins->MDXIsDetached(Var("AUTO.DBC"), Var("ve001, cu001"), Var("RELATION")));
}

TEST_F(ZrManagers, ItemCheckComparesTypeDecimalsAndNulls) {
    const long long name = itemId("CU001.CU_NAME"), notes = itemId("CU001.NOTES");
    const auto check = [&](long long id, const char* object) {
        return items->MDXCheckCritical(Var(id), Var("AUTO.DBC"), Var(object), Var("Field"));
    };
    EXPECT_TRUE(check(name, "cu001.cu_name"));
    EXPECT_FALSE(check(name, "cu001.city"));  // another field's expression
    {
        // The inner block closes the session before the checks run, so they see the finished
        // writes.
        db::Session s(f.location());
        s.use(kDataItemTable).scan([&](db::Cursor& row) {
            if (row.integer("iid") == name) row.replace("rdi_fldtyp", Value::character("N"));
            if (row.integer("iid") == notes) row.replace("rdi_nullok", true);
        });
    }
    EXPECT_FALSE(check(name, "cu001.cu_name"));
    EXPECT_TRUE(check(notes, "cu001.notes"));  // memo with memo, whatever the null flag
    // Looking up by expression still finds the item whose type was just spoilt, so a row can fail
    // the check and yet be found for re-attachment.
    EXPECT_EQ(name, items->MDXIsDetached(Var("AUTO.DBC"), Var("cu001.cu_name"), Var("Field")));
}

TEST_F(ZrManagers, CoreRowChangeReachesTheItemInOneBatch) {
    const long long id = itemId("CU001.CU_NAME");
    // Starts as one row of three empty cells; MDXGetRowProp fills it with the core manager's
    // properties, and the loop below finds them by name because their order is not promised.
    RowArray row(1, 3);
    ASSERT_TRUE(meta->MDXGetRowProp(&row, Var(id), Var(true), Var("otavkmgr")));
    for (int r = 0; r < row.rows(); ++r) {
        const QString p = row.at(r, 1).qtext();
        if (p == "KWCFRXCOL1") row.set(r, 2, Var("Customer"));
        if (p == "KWCFRXCOL2") row.set(r, 2, Var("Name"));
        if (p == "KWNSIZE") row.set(r, 2, Var(40));
    }
    // The write names the core manager alone. The item's headings and width change because the
    // report-writer manager is notified of it: size 40 becomes width 40.
    ASSERT_TRUE(meta->MDXSetRowProp(&row, Var(id), Var("otavkmgr")));
    EXPECT_EQ("Customer", itemText("CU001.CU_NAME", "rdi_hdr1"));
    EXPECT_EQ("Name", itemText("CU001.CU_NAME", "rdi_hdr2"));
    EXPECT_EQ(40, itemWidth("CU001.CU_NAME"));
    // The request cursor must be gone once the batch has been applied, or requests could linger
    // into the next one.
    EXPECT_FALSE(meta->session().isOpen("ZRDDEDIT"));
}

TEST_F(ZrManagers, DeferredNoticesGatherInTheRequestCursor) {
    const long long id = itemId("CU001.AMOUNT");
    // The cursor must exist before the notices, which pass true to leave their requests in it
    // until CallZRDDEdit.
    ASSERT_TRUE(items->CreateZRDDEditCursor());
    EXPECT_TRUE(items->MDXSetOnNotify("KWCFRXCOL1", Var("Amount"), Var(id), true));
    EXPECT_TRUE(items->MDXSetOnNotify("KWCFRXCOL2", Var("Due"), Var(id), true));
    EXPECT_TRUE(items->MDXSetOnNotify("KWNSIZE", Var(10), Var(id), true));
    // A property with no counterpart in the data item is refused and leaves no row, hence three
    // requests after four notices.
    EXPECT_FALSE(items->MDXSetOnNotify("KWCSCXPROMPT", Var("x"), Var(id), true));
    db::Cursor& requests = meta->session().cursor("ZRDDEDIT");
    ASSERT_EQ(3, requests.recordCount());
    requests.go(3);
    // Row 3 is the size notice. The number 10 is kept as text, 12 characters wide with four
    // decimals, and its property has become the item's alias and field.
    EXPECT_EQ("     10.0000", text(requests, "cvalue"));
    EXPECT_EQ("Rpt_Ditem.RDI_RPTWID", text(requests, "cfproperty"));
    EXPECT_TRUE(items->CallZRDDEdit());
    EXPECT_EQ("Due", itemText("CU001.AMOUNT", "rdi_hdr2"));
    EXPECT_EQ(12, itemWidth("CU001.AMOUNT"));  // the picture keeps it at 12
}

TEST(ZrValueText, LogicalsAndNumbersBecomeTexts) {
    EXPECT_EQ("T", zrmgr::valueText(Var(true)));
    EXPECT_EQ("F", zrmgr::valueText(Var(false)));
    // Five blanks and seven characters make the width of 12; a minus sign takes the place of a
    // digit and does not widen the text.
    EXPECT_EQ("     10.0000", zrmgr::valueText(Var(10)));
    EXPECT_EQ("     -2.5000", zrmgr::valueText(Var(Decimal::parse("-2.5"))));
    EXPECT_EQ("text ", zrmgr::valueText(Var("text ")));
}

TEST_F(ZrManagers, RowWritesTakeTextsOnly) {
    const long long id = itemId("CU001.CITY");
    RowArray row(1, 3);
    row.set(0, 0, Var("ozrdimgr"));
    row.set(0, 1, Var("ZRRDI_DESC"));
    // Writes back the value just read, so nothing differs.
    row.set(0, 2, Var(itemText("CU001.CITY", "rdi_desc")));
    EXPECT_FALSE(items->MDXSetRowProp(&row, Var(id)));  // unchanged: no request
    row.set(0, 2, Var("Town"));
    EXPECT_TRUE(items->MDXSetRowProp(&row, Var(id)));
    EXPECT_EQ("Town", itemText("CU001.CITY", "rdi_desc"));
    const int n = row.addRow();
    row.set(n, 0, Var("ozrdimgr"));
    row.set(n, 1, Var("ZRRDI_RPTWID"));
    // A number in any row makes the whole call fail: the valid text "City" in row 0 is not written
    // either, and the description stays "Town".
    row.set(n, 2, Var(50));
    row.set(0, 2, Var("City"));
    EXPECT_FALSE(items->MDXSetRowProp(&row, Var(id)));
    EXPECT_EQ("Town", itemText("CU001.CITY", "rdi_desc"));
}

TEST_F(ZrManagers, OrphanRemovalSparesOtherContainers) {
    {
        db::Session s(f.location());
        db::Cursor& it = s.use(kDataItemTable);
        // Neither id belongs to a metadata object, so the two rows differ in what matters here
        // only by container: AUTO for the first, QXSYS for the second.
        it.append({{"rdi_name", Value::character("Gone")},
                   {"iid", Value::integer(99998)},
                   {"rdi_file1", Value::memo("AUTO!cu001")}});
        it.append({{"rdi_name", Value::character("Other")},
                   {"iid", Value::integer(99997)},
                   {"rdi_file1", Value::memo("QXSYS!s1")}});
    }
    const long long before = rows(kDataItemTable);
    items->MDXRemoveOrphan();
    EXPECT_EQ(before - 1, rows(kDataItemTable));
    db::Session s(f.location());
    // Counted by name, because the total alone would not show which of the two rows went.
    long long gone = 0, other = 0;
    s.use(kDataItemTable).scan([&](db::Cursor& row) {
        if (text(row, "rdi_name") == "Gone") ++gone;
        if (text(row, "rdi_name") == "Other") ++other;
    });
    EXPECT_EQ(0, gone);
    EXPECT_EQ(1, other);
    // The one join still has its relation, so the removal must leave it.
    joins->MDXRemoveOrphan();
    EXPECT_EQ(1, rows(kJoinTable));
}

}  // namespace
}  // namespace torq::dictionary::testing
