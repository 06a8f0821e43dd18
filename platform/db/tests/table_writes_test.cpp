// The program's count of writes per table (writeCount): every kind of
// stored change moves it, through any session; reads and other tables'
// writes do not; the end of a unit of work moves it again.
#include "platform/db/table_writes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

class TableWritesTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& gl = session_->use("gl001");
        addAccount(gl, "01", "1000", "Cash");
        addAccount(gl, "01", "2000", "Bank");
        session_->close("gl001");
    }
    std::uint64_t writes(const char* table = "gl001") const {
        return writeCount(*location_->resolve(table).database, table);
    }
};

TEST_P(TableWritesTest, EveryKindOfStoredChangeMovesTheCount) {
    struct Case {
        const char* what;
        OpenMode mode;
        std::function<void(Cursor&)> write;
    };
    const std::vector<Case> cases = {
        {"replace", OpenMode::Shared, [](Cursor& c) { c.replace("gl102", "Till"); }},
        {"append", OpenMode::Shared, [](Cursor& c) { addAccount(c, "01", "3000", "Payables"); }},
        {"appendRows", OpenMode::Shared,
         [](Cursor& c) {
             c.appendRows({{text("01"), text("4000"), text("Sales"), text("Income"), number("0"),
                            Value::logical(false)}});
         }},
        {"replaceInRows", OpenMode::Shared,
         [](Cursor& c) {
             c.replaceInRows({1, 2}, {{"gl103", text("Asset")}});
         }},
        {"markDeleted", OpenMode::Shared, [](Cursor& c) { c.markDeleted(); }},
        {"recall", OpenMode::Shared, [](Cursor& c) { c.recall(); }},
        {"pack", OpenMode::Exclusive, [](Cursor& c) { c.pack(); }},
        {"zap", OpenMode::Exclusive, [](Cursor& c) { c.zap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor& gl = session_->use("gl001", "gl", c.mode);
        gl.goTop();
        const std::uint64_t before = writes();
        c.write(gl);
        EXPECT_LT(before, writes());
        session_->close("gl");
    }
}

TEST_P(TableWritesTest, ReadsAndOtherTablesLeaveItWhereItWas) {
    const std::uint64_t before = writes();
    Cursor& gl = session_->use("gl001");
    gl.setOrder("GL001A");
    EXPECT_TRUE(gl.seek(text("01   1000")));
    EXPECT_EQ(2, gl.recordCount());
    gl.scan([](Cursor&) {});
    Cursor& cu = session_->use("cu001");
    cu.append({{"cu100", text("01")}, {"cu101", text("C1")}});
    EXPECT_EQ(before, writes());
    EXPECT_LT(0u, writes("cu001"));
}

TEST_P(TableWritesTest, AnotherSessionsWritesMoveTheSameCount) {
    const std::uint64_t before = writes();
    auto other = newSession();
    Cursor& gl = other->use("gl001");
    gl.goTop();
    gl.replace("gl102", "Petty cash");
    EXPECT_LT(before, writes());
}

// A reader on another connection who read between the write and the commit
// read the row as it was: the commit must move the count again, and so must
// a rollback for the writer's own reads of what it undid.
TEST_P(TableWritesTest, TheEndOfAUnitOfWorkMovesItAgain) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        Cursor& gl = session_->use("gl001");
        gl.goTop();
        std::uint64_t written = 0;
        {
            Session::Transaction unit(*session_);
            gl.replace("gl102", commit ? "Committed" : "Rolled back");
            written = writes();
            if (commit) unit.commit();
        }
        EXPECT_LT(written, writes());
        session_->close("gl001");
    }
}

TEST_P(TableWritesTest, AFieldAddedOrDroppedMovesIt) {
    std::uint64_t before = writes("cu001");
    session_->addField("cu001", FieldDecl::character("cextra", 4));
    EXPECT_LT(before, writes("cu001"));
    before = writes("cu001");
    session_->dropField("cu001", "cextra");
    EXPECT_LT(before, writes("cu001"));
}

INSTANTIATE_TEST_SUITE_P(Backends, TableWritesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
