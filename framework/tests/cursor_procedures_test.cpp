// Tag tests, moves to the top, bottom and a record number, and the select
// saver, over a real data session.
#include <gtest/gtest.h>

#include "framework/cursor_procedures.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/core_fixture.h"

namespace torq::framework {
namespace {

// Each test gets its own session with two tables open and four customers stored, so records 1 to 4
// are Adams, Baker, Clark and Dunn when it starts.
class CursorProceduresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db::Session& s = fixture_.session();
        s.use("nt001");
        // Opened last so that cu001 is the selected cursor; calls that pass no alias, such as
        // GoTop(s), depend on that.
        s.use("cu001");
        fixture_.addCustomer("01", "Adams", "10");
        fixture_.addCustomer("01", "Baker", "-5");
        fixture_.addCustomer("02", "Clark", "7");
        fixture_.addCustomer("01", "Dunn", "0");
    }
    db::Cursor& customers() { return fixture_.session().cursor("cu001"); }
    testing::SessionFixture fixture_;
};

TEST_F(CursorProceduresTest, IsTagIgnoresCaseAndBlanks) {
    db::Session& s = fixture_.session();
    struct Case {
        const char* tag;
        const char* alias;
        bool expected;
    };
    // A tag must belong to the cursor asked about: CU001A is found through the empty alias,
    // meaning the selected cu001, but not on nt001. An alias that is not open gives false instead
    // of an error.
    const Case cases[] = {
        {"CU001A", "", true},      {"  cu001n  ", "", true},   {"cu001", "", false},
        {"CU001A", "cu001", true}, {"CU001A", "nt001", false}, {"CU001A", "notopen", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, IsTag(s, c.tag, c.alias)) << c.tag;
}

TEST_F(CursorProceduresTest, IsAddingIsFalseForUnbufferedCursorsEvenAfterAnAppend) {
    // Without buffering the blank row goes straight into the table, so no new row is pending.
    customers().appendBlank();
    EXPECT_FALSE(IsAdding(fixture_.session(), "cu001"));
    EXPECT_FALSE(IsAdding(fixture_.session(), ""));
    EXPECT_FALSE(IsAdding(fixture_.session(), "notopen"));
}

TEST_F(CursorProceduresTest, IsAddingIsTrueOnABufferedNewRowUntilItIsSaved) {
    for (const int mode : {2, 3, 4, 5}) {
        db::Cursor& c = customers();
        c.setBuffering(mode);
        c.goTop();
        EXPECT_FALSE(IsAdding(fixture_.session(), "cu001")) << mode;
        c.appendBlank();
        EXPECT_TRUE(IsAdding(fixture_.session(), "cu001")) << mode;
        EXPECT_TRUE(IsAdding(fixture_.session(), "  CU001 ")) << mode;
        c.goTop();  // another row: row buffering saves the new one
        EXPECT_FALSE(IsAdding(fixture_.session(), "cu001")) << mode;
        c.goBottom();
        // Back on the appended row. Modes 2 and 3 saved it when the pointer left, so the answer is
        // false; modes 4 and 5 still hold it until the commit.
        EXPECT_EQ(mode >= 4, IsAdding(fixture_.session(), "cu001")) << mode;
        c.commitBuffer(db::BufferedRows::All);
        EXPECT_FALSE(IsAdding(fixture_.session(), "cu001")) << mode;
        c.setBuffering(1);
    }
}

TEST_F(CursorProceduresTest, GoTopAndGoBottomHonourOrderAndFilter) {
    db::Session& s = fixture_.session();
    customers().setOrder("CU001N", true);  // descending by name: Dunn, Clark, Baker, Adams
    GoTop(s);
    EXPECT_EQ("Dunn", customers().text("cu101"));
    GoBottom(s);
    EXPECT_EQ("Adams", customers().text("cu101"));

    customers().setFilter("cu100 = '01' AND cu102 > 0");  // Adams only
    GoTop(s);
    EXPECT_EQ("Adams", customers().text("cu101"));
    GoBottom(s);
    EXPECT_EQ("Adams", customers().text("cu101"));

    customers().setFilter("cu102 > 100");  // no row passes
    GoBottom(s);
    EXPECT_TRUE(customers().eof());
}

TEST_F(CursorProceduresTest, GoRecnoOutsideTheTableGoesToTheFirstRow) {
    db::Session& s = fixture_.session();
    customers().setOrder("CU001N");
    struct Case {
        long long recno;
        long long expected;
    };
    // Record 2 is Baker; Adams (record 1) is first by name.
    const Case cases[] = {{2, 2}, {4, 4}, {0, 1}, {5, 1}, {-3, 1}};
    for (const Case& c : cases) {
        GoRecno(s, c.recno);
        EXPECT_EQ(c.expected, customers().recno()) << c.recno;
    }
    // In ascending order Adams is both record 1 and the first row. Reversing the order tells the
    // two apart: 99 lands on Dunn, record 4, so the fallback follows the order.
    customers().setOrder("CU001N", true);
    GoRecno(s, 99);
    EXPECT_EQ("Dunn", customers().text("cu101"));
}

TEST_F(CursorProceduresTest, MovesOnAnotherAliasLeaveTheSelectionAlone) {
    db::Session& s = fixture_.session();
    s.select("nt001");
    GoBottom(s, "cu001");
    EXPECT_EQ("nt001", s.selected().alias());
    EXPECT_EQ(4, customers().recno());
    GoRecno(s, 2, "CU001");
    EXPECT_EQ("nt001", s.selected().alias());
    EXPECT_EQ(2, customers().recno());
    // An alias that is not open raises here, unlike in IsTag and IsAdding, and must still leave
    // nt001 selected.
    EXPECT_THROW(GoTop(s, "notopen"), db::DbError);
    EXPECT_EQ("nt001", s.selected().alias());
}

TEST_F(CursorProceduresTest, SelectSaverSelectsTheRememberedAliasAgain) {
    db::Session& s = fixture_.session();
    s.select("nt001");
    {
        cselect saver(s);  // changes nothing until it goes
        EXPECT_EQ("nt001", s.selected().alias());
        s.select("cu001");
    }
    EXPECT_EQ("nt001", s.selected().alias());
    {
        cselect outer(s, "cu001");
        EXPECT_EQ("cu001", s.selected().alias());
        {
            // Remembers cu001, the selection at that moment. Savers go in reverse order of
            // creation, so inner brings back cu001 and then outer nt001.
            cselect inner(s, "nt001");
            EXPECT_EQ("cu001", inner.oldAlias().toStdString());
        }
        EXPECT_EQ("cu001", s.selected().alias());
    }
    EXPECT_EQ("nt001", s.selected().alias());
    // No destructor runs for an object whose constructor throws, so the failed construction itself
    // has to leave nt001 selected.
    EXPECT_THROW(cselect(s, "notopen"), db::DbError);
    EXPECT_EQ("nt001", s.selected().alias());
}

TEST_F(CursorProceduresTest, SelectSaverWhoseAliasWasClosedLeavesTheSelection) {
    db::Session& s = fixture_.session();
    s.select("nt001");
    {
        cselect saver(s, "cu001");
        s.close("nt001");
        // Selected explicitly, so the result does not rest on what closing nt001 did to the
        // selection. The saver then finds its remembered alias closed and must leave cu001 alone.
        s.select("cu001");
    }
    EXPECT_EQ("cu001", s.selected().alias());
}

}  // namespace
}  // namespace torq::framework
