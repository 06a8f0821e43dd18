// A pack against every backend: a table holding no row marked deleted is
// left as it is (the same table, not one written anew), one holding some
// is written anew without them; each table's index of its deleted rows is
// made with the table, kept by the pack and added to an older file.
#include <gtest/gtest.h>

#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using PackTest = BackendTest;

bool onServer() {
    return ::testing::TestWithParam<std::string>::GetParam() != "sqlite";
}

// What tells one table of a name from another written anew under it: its
// first page in the file, or its object number on a server.
std::string tableIdentity(backend::Connection& c, const std::string& table) {
    return firstValue(c, onServer() ? "SELECT '" + table + "'::regclass::oid"
                                    : "SELECT rootpage FROM sqlite_master WHERE type = 'table' "
                                      "AND name = '" + table + "'");
}

long long deletedIndexes(backend::Connection& c, const std::string& table) {
    const std::string index = table + "___deleted";
    return std::stoll(firstValue(
        c, onServer() ? "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                        "AND indexname = '" + index + "'"
                      : "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" +
                            index + "'"));
}

std::vector<std::string> accounts(Cursor& gl) {
    std::vector<std::string> out;
    for (gl.goTop(); !gl.eof(); gl.skip())
        out.push_back(gl.text("gl101") + "@" + std::to_string(gl.recno()));
    return out;
}

TEST_P(PackTest, ATableWithoutDeletedRowsIsLeftAsItIsAndOneWithSomeIsWrittenAnew) {
    Cursor& gl = session_->use("gl001", "", OpenMode::Exclusive);
    for (const char* account : {"3000", "1000", "2000"}) addAccount(gl, "01", account, "x");
    backend::Connection& c = connectionHolding(*session_, "gl001");
    EXPECT_EQ(1, deletedIndexes(c, "gl001"));
    const std::string first = tableIdentity(c, "gl001");
    if (!onServer()) {
        std::string plan;
        for (const std::string& line :
             c.queryPlan("SELECT 1 FROM gl001 WHERE _deleted <> 0 LIMIT 1"))
            plan += line + "\n";
        EXPECT_NE(std::string::npos, plan.find("USING INDEX gl001___deleted")) << plan;
    }

    // A row deleted and recalled: nothing is marked deleted any more.
    gl.go(2);
    gl.markDeleted();
    gl.recall();
    gl.pack();
    EXPECT_EQ(first, tableIdentity(c, "gl001"));
    EXPECT_EQ((std::vector<std::string>{"3000@1", "1000@2", "2000@3"}), accounts(gl));
    gl.setOrder("GL001A");
    EXPECT_TRUE(gl.seek("01   2000"));
    EXPECT_EQ(3, gl.recno());

    gl.setOrder("");
    gl.go(1);
    gl.markDeleted();
    gl.pack();
    EXPECT_NE(first, tableIdentity(c, "gl001"));
    EXPECT_EQ((std::vector<std::string>{"1000@1", "2000@2"}), accounts(gl));
    EXPECT_EQ(1, deletedIndexes(c, "gl001"));
    gl.setOrder("GL001A");
    EXPECT_TRUE(gl.seek("01   2000"));
    EXPECT_EQ(2, gl.recno());

    // The index follows the marks made after the pack.
    gl.markDeleted();
    const std::string packed = tableIdentity(c, "gl001");
    gl.pack();
    EXPECT_NE(packed, tableIdentity(c, "gl001"));
    EXPECT_EQ((std::vector<std::string>{"1000@1"}), accounts(gl));
}

// A file of the third storage format has no index of its tables' deleted
// rows: opening it makes one for every table, and the pack finds the marks
// through it.
TEST_P(PackTest, ThirdStorageFormatGetsAnIndexOfEachTablesDeletedRows) {
    Cursor& gl = session_->use("gl001");
    for (const char* account : {"3000", "1000"}) addAccount(gl, "01", account, "x");
    gl.go(1);
    gl.markDeleted();
    session_.reset();
    location_.reset();
    installation_.reset();
    const std::filesystem::path place = std::filesystem::path("LOC1") / "TEMPLATE" / "AUTO.db";
    const std::string file = onServer() ? place.generic_string() : (dir_.path() / place).string();
    {
        auto c = backend::backendFor(options(false))->open(file, false);
        c->exec("UPDATE _torq_meta SET value = '3' WHERE name = 'format'");
        for (const char* table : {"gl001", "gl003", "cu001"}) {
            c->exec(std::string("DROP INDEX ") + table + "___deleted");
            EXPECT_EQ(0, deletedIndexes(*c, table));
        }
    }
    Installation again(dir_.path(), catalogue_, options(false));
    Location loc(again, "LOC1");
    Session s(loc);
    Cursor& upgraded = s.use("gl001", "", OpenMode::Exclusive);
    {
        auto c = backend::backendFor(options(false))->open(file, false);
        for (const char* table : {"gl001", "gl003", "cu001"}) EXPECT_EQ(1, deletedIndexes(*c, table));
    }
    upgraded.pack();
    EXPECT_EQ((std::vector<std::string>{"1000@1"}), accounts(upgraded));
}

INSTANTIATE_TEST_SUITE_P(Backends, PackTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
