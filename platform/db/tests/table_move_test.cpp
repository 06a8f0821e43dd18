// Moving rows between twin tables in one go: which rows move, in what
// order and under what record numbers, the target's tags, and the refusals
// and rollback that leave both tables as they were.
#include "platform/db/table_move.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db {
namespace {

using testing::BackendTest;
using testing::number;
using testing::text;

class TableMoveTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& lines = session_->use("gl003");
        const struct {
            const char* company;
            const char* account;
            int sequence;
            const char* amount;
            bool deleted;
        } rows[] = {{"01", "2000", 2, "5.00", false},
                    {"02", "1000", 1, "7.00", false},
                    {"01", "1000", 1, "-3.00", false},
                    {"01", "2000", 1, "4.00", false},
                    {"01", "1500", 9, "1.00", true}};
        for (const auto& r : rows) {
            lines.append({{"gl300", text(r.company)},
                          {"gl301", text(r.account)},
                          {"gl302", number("1")},
                          {"gl303", number(std::to_string(r.sequence))},
                          {"gl307", number(r.amount)},
                          {"gl308", text("B" + std::to_string(r.sequence))}});
            if (r.deleted) lines.markDeleted();
        }
        session_->createTableLike("gl003old", lines);
        session_->close("gl003");
        Cursor& old = session_->use("gl003old");
        old.append({{"gl300", text("09")}, {"gl301", text("9999")}, {"gl307", number("1.00")}});
        session_->close("gl003old");
    }
    std::vector<std::string> accounts(Cursor& c) {
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("gl300") + "/" + c.text("gl301") + "/" +
                          std::to_string(c.integer("gl303")));
        return out;
    }
};

TEST_P(TableMoveTest, TheKeysLiveRowsMoveInTagOrderAfterTheTargetsLastRow) {
    Cursor& from = session_->use("gl003", "", OpenMode::Exclusive);
    Cursor& to = session_->use("gl003old", "", OpenMode::Exclusive);
    EXPECT_EQ(3, moveRows(from, to, text("01   ")));
    EXPECT_TRUE(to.eof());
    to.clearOrder();
    EXPECT_EQ((std::vector<std::string>{"09/9999/0", "01/1000/1", "01/2000/1", "01/2000/2"}),
              accounts(to));
    to.go(2);
    EXPECT_EQ(Decimal::parse("-3.00"), to.decimal("gl307"));
    // The target's tags hold the new rows, a filtered tag only those it takes.
    to.setOrder("GL003D");
    EXPECT_TRUE(to.seek("01   B2"));
    EXPECT_EQ(4, to.recno());
    to.setOrder("GL003F");
    EXPECT_EQ(3, to.count()) << "positive amounts only: 09, 01/2000 twice";
    // The source keeps its rows, the moved ones marked deleted.
    EXPECT_EQ(5, from.recordCount());
    from.clearOrder();
    EXPECT_EQ((std::vector<std::string>{"02/1000/1"}), accounts(from));
    session_->setDeleted(false);
    from.go(5);
    EXPECT_TRUE(from.isDeleted());
    EXPECT_EQ(0, moveRows(from, to, text("01")));
}

TEST_P(TableMoveTest, AMoveThatPacksTheSourceLeavesWhatMarkingAndAPackLeave) {
    Cursor& from = session_->use("gl003", "", OpenMode::Exclusive);
    Cursor& to = session_->use("gl003old", "", OpenMode::Exclusive);
    session_->setDeleted(false);
    // Nothing moves: nothing is packed, the marked row stays.
    EXPECT_EQ(0, moveRows(from, to, text("07"), true));
    EXPECT_EQ(5, from.recordCount());
    EXPECT_EQ(3, moveRows(from, to, text("01"), true));
    EXPECT_EQ((std::vector<std::string>{"09/9999/0", "01/1000/1", "01/2000/1", "01/2000/2"}),
              accounts(to));
    // The other company's row alone is left, under record number 1, and
    // the source takes rows again after it.
    from.clearOrder();
    EXPECT_EQ(1, from.recordCount());
    EXPECT_EQ((std::vector<std::string>{"02/1000/1"}), accounts(from));
    from.go(1);
    EXPECT_EQ(Decimal::parse("7.00"), from.decimal("gl307"));
    from.append({{"gl300", text("03")}, {"gl301", text("3000")}});
    EXPECT_EQ(2, from.recno());
    from.setOrder("GL003A");
    EXPECT_TRUE(from.seek("02   1000"));
    EXPECT_EQ(1, from.recno());
}

TEST_P(TableMoveTest, DroppingAKeysRowsLeavesWhatMarkingThemAndAPackLeave) {
    Cursor& lines = session_->use("gl003", "", OpenMode::Exclusive);
    session_->setDeleted(false);
    EXPECT_EQ(0, dropRows(lines, text("07")));
    EXPECT_EQ(5, lines.recordCount()) << "nothing dropped, nothing packed";
    EXPECT_EQ(3, dropRows(lines, text("01")));
    lines.clearOrder();
    EXPECT_EQ((std::vector<std::string>{"02/1000/1"}), accounts(lines));
    lines.setOrder("GL003A");
    ASSERT_TRUE(lines.seek("02   1000"));
    EXPECT_EQ(1, lines.recno());
    try {
        dropRows(session_->use("gl003old"), text("09"));
        ADD_FAILURE() << "a shared table was dropped from";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kExclusiveRequired, e.number());
    }
}

TEST_P(TableMoveTest, TakingEveryLiveRowLeavesAnEmptyTableNumberedFromOneAgain) {
    Cursor& from = session_->use("gl003", "", OpenMode::Exclusive);
    Cursor& to = session_->use("gl003old", "", OpenMode::Exclusive);
    session_->setDeleted(false);
    EXPECT_EQ(1, dropRows(from, text("02")));
    // The rows of 01 are every live row left; a marked one goes with them.
    from.append({{"gl300", text("04")}, {"gl301", text("4000")}});
    from.markDeleted();
    EXPECT_EQ(3, moveRows(from, to, text("01"), true));
    EXPECT_EQ(0, from.recordCount());
    EXPECT_EQ((std::vector<std::string>{"09/9999/0", "01/1000/1", "01/2000/1", "01/2000/2"}),
              accounts(to));
    EXPECT_EQ(1, dropRows(to, text("09")));
    to.append({{"gl300", text("04")}, {"gl301", text("4000")}});
    to.markDeleted();
    EXPECT_EQ(3, dropRows(to, text("01")));
    EXPECT_EQ(0, to.recordCount());
    for (Cursor* emptied : {&from, &to}) {
        emptied->append({{"gl300", text("03")}, {"gl301", text("3000")}});
        EXPECT_EQ(1, emptied->recno()) << emptied->alias();
        emptied->setOrder("GL003A");
        EXPECT_TRUE(emptied->seek("03   3000")) << emptied->alias();
        EXPECT_EQ(1, emptied->count()) << emptied->alias();
    }
}

TEST_P(TableMoveTest, AKeyTheSourceDoesNotHoldAlikeIsComputedForTheMovedRows) {
    // Twins under other names: the first tags alike, the second over
    // another field, the third the target's alone.
    using F = FieldDecl;
    const auto twin = [&](const std::string& table, const std::string& p,
                          std::vector<TagDecl> tags) {
        Cursor& work = session_->createCursor(
            "w" + p, TableDecl{table,
                               {F::character(p + "0", 5), F::character(p + "1", 8),
                                F::character(p + "2", 6)},
                               std::move(tags)});
        session_->createTableLike(table, work);
        session_->close("w" + p);
    };
    twin("mvfrom", "s", {{"MA", "s0+s1"}, {"MX", "s2"}});
    twin("mvto", "t", {{"MA", "t0+t1"}, {"MX", "t1"}, {"MY", "t2+t1"}});
    Cursor& from = session_->use("mvfrom", "", OpenMode::Exclusive);
    Cursor& to = session_->use("mvto", "", OpenMode::Exclusive);
    to.append({{"t0", text("09")}, {"t1", text("9999")}, {"t2", text("Z9")}});
    for (const char* account : {"2000", "1000"})
        from.append({{"s0", text("01")},
                     {"s1", text(account)},
                     {"s2", text("B" + std::string(account))}});
    EXPECT_EQ(2, moveRows(from, to, text("01")));
    const struct {
        const char* tag;
        const char* key;
        long long recno;
    } seeks[] = {{"MA", "01   2000", 3},
                 {"MX", "1000", 2},
                 {"MY", "B2000 2000", 3},
                 {"MY", "Z9    9999", 1}};
    for (const auto& s : seeks) {
        SCOPED_TRACE(std::string(s.tag) + " " + s.key);
        to.setOrder(s.tag);
        ASSERT_TRUE(to.seek(s.key));
        EXPECT_EQ(s.recno, to.recno());
    }
    to.setOrder("MX");
    EXPECT_EQ(3, to.count());
}

TEST_P(TableMoveTest, RefusalsAndARolledBackUnitLeaveBothTablesAsTheyWere) {
    {
        Cursor& from = session_->use("gl003");
        Cursor& to = session_->use("gl003old", "", OpenMode::Exclusive);
        try {
            moveRows(from, to, text("01"));
            ADD_FAILURE() << "a shared source moved";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kExclusiveRequired, e.number());
        }
        session_->close("gl003");
        session_->close("gl003old");
    }
    Cursor& from = session_->use("gl003", "", OpenMode::Exclusive);
    Cursor& to = session_->use("gl003old", "", OpenMode::Exclusive);
    session_->begin();
    EXPECT_EQ(3, moveRows(from, to, text("01")));
    session_->rollback();
    EXPECT_EQ(1, to.recordCount());
    from.clearOrder();
    EXPECT_EQ(4u, accounts(from).size());
}

INSTANTIATE_TEST_SUITE_P(Backends, TableMoveTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db
