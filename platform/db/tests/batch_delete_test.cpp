// Marking a list of rows deleted at once, against every backend: which rows
// are marked over several statements' worth of numbers, what the marking
// cursor and other cursors then read, the locks it takes and respects, and
// the refusals that mark nothing.
#include "platform/db/batch_delete.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

class BatchDeleteTest : public BackendTest {
  protected:
    static constexpr int kRows = 1300;  // more numbers than one statement binds

    void SetUp() override {
        BackendTest::SetUp();
        Session::Transaction unit(*session_);
        Cursor& gl = session_->use("gl001");
        for (int i = 1; i <= kRows; ++i)
            addAccount(gl, i % 2 ? "01" : "02", std::to_string(10000 + i), "Account",
                       std::to_string(i));
        unit.commit();
        session_->close("gl001");
    }
    // The live rows' record numbers as another session reads them.
    static std::vector<long long> live(Session& session) {
        Cursor& c = session.use("gl001", "live_rows");
        std::vector<long long> out;
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.recno());
        session.close("live_rows");
        return out;
    }
    std::vector<long long> liveElsewhere() { return live(*newSession()); }
};

TEST_P(BatchDeleteTest, MarksTheListedLiveRowsAndEveryCursorSeesIt) {
    Cursor& gl = session_->use("gl001");
    gl.go(3);
    gl.markDeleted();
    // The rows of company 02 by a query's record numbers, with a row marked
    // already, numbers beyond the table, duplicates and nonsense thrown in.
    std::vector<long long> rows;
    {
        Cursor& q = Query(*session_)
                        .from("gl001", "a")
                        .where("a.gl100", CompareOp::Equal, text("02"))
                        .selectRecordNumber("rn")
                        .select("a.gl101", "gl101")
                        .into("found");
        for (q.goTop(); !q.eof(); q.skip()) rows.push_back(q.integer("rn"));
        session_->close("found");
    }
    ASSERT_EQ(size_t(kRows / 2), rows.size());
    EXPECT_EQ(2, rows.front());
    rows.insert(rows.end(), {3, 4, 4, kRows + 5, 0, -1});

    Cursor& walker = session_->use("gl001", "walker");
    walker.goTop();
    walker.skip();  // row 2, with a block of the following rows read ahead
    gl.go(kRows);
    EXPECT_EQ(kRows / 2, markDeletedRows(gl, rows));

    std::vector<long long> expected;
    for (long long r = 1; r <= kRows; r += 2)
        if (r != 3) expected.push_back(r);
    EXPECT_EQ(expected, liveElsewhere());
    EXPECT_EQ(expected, live(*session_));
    // The marking cursor stays on its row, now marked; the walker's block
    // ahead is read again.
    EXPECT_EQ(kRows, gl.recno());
    EXPECT_TRUE(gl.isDeleted());
    EXPECT_EQ(2, walker.recno());
    EXPECT_TRUE(walker.isDeleted());
    walker.skip();
    EXPECT_EQ(5, walker.recno());
    // The tags still find the live rows and only them.
    gl.setOrder("GL001A");
    EXPECT_FALSE(gl.seek("02   10002"));
    EXPECT_TRUE(gl.seek("01   10001"));
    EXPECT_EQ(0, markDeletedRows(gl, {2, 3, kRows + 1})) << "nothing left to mark";
}

TEST_P(BatchDeleteTest, AnotherUsersLockMarksNothing) {
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    theirs.go(100);
    ASSERT_TRUE(theirs.lock());
    Cursor& gl = session_->use("gl001");
    std::vector<long long> all;
    for (long long r = 1; r <= kRows; ++r) all.push_back(r);
    EXPECT_EQ(err::kRecordInUse, errorOf([&] { markDeletedRows(gl, all); }));
    {
        Session::Transaction unit(*session_);
        EXPECT_EQ(err::kRecordInUse, errorOf([&] { markDeletedRows(gl, all); }));
    }
    EXPECT_EQ(size_t(kRows), liveElsewhere().size());
    // Outside a unit the locks the batch took are given back, so the rows
    // stay lockable by others; the row they hold was never the batch's.
    EXPECT_EQ(2, markDeletedRows(gl, {1, 2}));
    Cursor& again = other->use("gl001", "again");
    again.go(5);
    EXPECT_TRUE(again.lock());
    again.unlock();
    theirs.unlock();
    EXPECT_EQ(kRows - 2, markDeletedRows(gl, all));  // rows 1 and 2 passed over
    EXPECT_TRUE(liveElsewhere().empty());
}

TEST_P(BatchDeleteTest, InAUnitTheRowsStayLockedAndARollbackTakesTheMarksBack) {
    Cursor& gl = session_->use("gl001");
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    {
        Session::Transaction unit(*session_);
        EXPECT_EQ(3, markDeletedRows(gl, {10, 11, 12}));
        theirs.go(11);
        EXPECT_FALSE(theirs.lock()) << "held until the unit ends";
        theirs.go(13);
        EXPECT_TRUE(theirs.lock());
        theirs.unlock();
    }  // rolled back
    EXPECT_EQ(size_t(kRows), liveElsewhere().size());
    gl.go(11);
    EXPECT_FALSE(gl.isDeleted());
    theirs.go(11);
    EXPECT_TRUE(theirs.lock());
    theirs.unlock();
    {
        Session::Transaction unit(*session_);
        std::vector<long long> many;
        for (long long r = 100; r < 400; ++r) many.push_back(r);
        EXPECT_EQ(300, markDeletedRows(gl, many));
        theirs.go(kRows);
        EXPECT_FALSE(theirs.lock()) << "many rows: the unit holds the table";
        unit.commit();
    }
    EXPECT_TRUE(theirs.lock());
    EXPECT_EQ(size_t(kRows - 300), liveElsewhere().size());
}

TEST_P(BatchDeleteTest, ReadOnlyAndBufferedCursorsAreRefused) {
    Cursor& reader = session_->use("gl001", "reader", OpenMode::ReadOnly);
    EXPECT_EQ(err::kReadOnly, errorOf([&] { markDeletedRows(reader, {1}); }));
    Cursor& buffered = session_->use("gl001", "buffered");
    buffered.setBuffering(buffering::kTableOptimistic);
    EXPECT_EQ(err::kPendingChanges, errorOf([&] { markDeletedRows(buffered, {1}); }));
    EXPECT_EQ(size_t(kRows), liveElsewhere().size());
}

// A removal (a blank company, then deleted) in the same statements leaves
// what the two writes leave: the same rows marked, the company blank in
// them and their keys moved with it, a row marked already untouched, and
// with deleted rows shown a seek of the blank company finds them in order.
TEST_P(BatchDeleteTest, ARemovalLeavesWhatTheChangeAndThenTheMarkLeave) {
    std::vector<long long> rows;
    for (long long r = 1; r <= kRows; r += 3) rows.push_back(r);
    rows.push_back(kRows + 5);
    const auto state = [&] {
        Cursor& c = session_->use("gl001", "state");
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(std::to_string(c.recno()) + (c.isDeleted() ? "*" : " ") +
                          c.padded("gl100") + c.text("gl101"));
        c.setOrder("GL001A");
        for (bool found = c.seek("     "); !c.eof() && c.text("gl100").empty(); c.skip())
            out.push_back("key " + std::to_string(c.recno()) + (found ? "" : "?"));
        session_->close("state");
        return out;
    };
    Cursor& gl = session_->use("gl001");
    gl.go(4);
    gl.markDeleted();
    const FieldValues blank{{"gl100", text("")}};
    session_->begin();
    gl.replaceInRows(rows, blank);
    markDeletedRows(gl, rows);
    const auto expected = state();
    session_->rollback();
    session_->begin();
    EXPECT_EQ(static_cast<long long>(rows.size()) - 2, removeRows(gl, rows, blank));
    EXPECT_EQ(expected, state());
    session_->rollback();
    EXPECT_EQ(static_cast<size_t>(kRows - 1), liveElsewhere().size());
    // Outside a unit of work it makes one of its own.
    EXPECT_EQ(static_cast<long long>(rows.size()) - 2, removeRows(gl, rows, blank));
    EXPECT_EQ(expected, state());
}

// The moved keys and the record numbers reach the table whole whatever a
// key's text holds: quotes, backslashes, braces, commas, spaces and the word
// NULL, which a list of values sent as one text could read otherwise.
TEST_P(BatchDeleteTest, ARemovalKeepsEveryCharacterOfTheMovedKeys) {
    const std::vector<std::string> codes{"A\"1",  "B\\2", "{C,3}",  "NULL",
                                         " E 5", "F'6",   "G\"\\\"7", "{}"};
    Cursor& gl = session_->use("gl001");
    std::vector<long long> rows;
    {
        Session::Transaction unit(*session_);
        for (const std::string& code : codes) {
            addAccount(gl, "03", code, "Odd");
            rows.push_back(gl.recno());
        }
        unit.commit();
    }
    EXPECT_EQ(static_cast<long long>(codes.size()),
              removeRows(gl, rows, {{"gl100", text("")}}));
    session_->setDeleted(false);
    Cursor& c = session_->use("gl001", "odd");
    c.setOrder("GL001A");
    for (size_t i = 0; i < codes.size(); ++i) {
        std::string account = codes[i];
        account.resize(8, ' ');
        ASSERT_TRUE(c.seek("     " + account)) << codes[i];
        EXPECT_EQ(rows[i], c.recno()) << codes[i];
        EXPECT_TRUE(c.isDeleted()) << codes[i];
        EXPECT_EQ(account, c.padded("gl101"));
        EXPECT_EQ("", c.text("gl100"));
    }
    EXPECT_EQ(static_cast<size_t>(kRows), liveElsewhere().size());
}

INSTANTIATE_TEST_SUITE_P(Backends, BatchDeleteTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
