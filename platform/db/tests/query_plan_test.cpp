// Every seek and ordered walk of a cursor reads through its tag's index:
// the SQLite plans of the statements a session prepared say so.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session_impl.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

class QueryPlanTest : public BackendTest {};

TEST_P(QueryPlanTest, SeeksAndOrderedWalksUseTheTagIndex) {
    Cursor& lines = session_->use("gl003");
    for (int i = 0; i < 50; ++i)
        lines.append(
            {{"gl300", text("01")}, {"gl308", text(std::to_string(i))}, {"gl307", number("1")}});
    for (const char* tag : {"GL003A", "GL003D", "GL003P", "GL003F"}) {
        for (bool descending : {false, true}) {
            lines.setOrder(tag, descending);
            lines.goTop();
            for (int i = 0; i < 40; ++i) lines.skip();
            lines.skip(-5);
            lines.goBottom();
            lines.skip(-30);
        }
    }
    lines.setOrder("GL003D");
    lines.seek("01   2");
    lines.setOrder("GL003D", true);
    lines.seek("01   2");
    session_->setExact(true);
    lines.seek("01   2");
    lines.setOrder("GL003P");
    lines.seek(Decimal::parse("1"));
    lines.seek(Decimal::parse("1.005"));

    int checked = 0;
    for (const auto& conn : session_->impl().connections) {
        for (const auto& [sql, stmt] : conn->statements) {
            if (sql.find("ORDER BY \"_tag_") == std::string::npos) continue;
            SCOPED_TRACE(sql);
            std::string plan;
            for (const std::string& line : conn->connection->queryPlan(sql)) plan += line + "\n";
            EXPECT_NE(std::string::npos, plan.find("USING INDEX")) << plan;
            EXPECT_EQ(std::string::npos, plan.find("TEMP B-TREE")) << plan;
            ++checked;
        }
    }
    EXPECT_LE(12, checked);
}

TEST_P(QueryPlanTest, ACountOfAKeysFirstFieldsEqualToATextSearchesTheIndex) {
    Cursor& gl = session_->use("gl001");
    for (int i = 0; i < 50; ++i) addAccount(gl, "C" + std::to_string(i), "1", "x");
    const struct {
        const char* condition;
        long long rows;
    } cases[] = {
        {"gl100 = \"C1\"", 11},           {"gl100 == \"C12\"", 1},
        {"gl100+gl101 = \"C1\"", 11},     {"gl100+gl101 == \"C12  1\"", 1},
        {"gl100+gl101 == \"C12  2\"", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.condition);
        EXPECT_EQ(k.rows, gl.count(Condition(k.condition)));
    }
    int checked = 0;
    for (const auto& conn : session_->impl().connections) {
        for (const auto& [sql, stmt] : conn->statements) {
            if (sql.find("SELECT count(*)") == std::string::npos) continue;
            SCOPED_TRACE(sql);
            std::string plan;
            for (const std::string& line : conn->connection->queryPlan(sql)) plan += line + "\n";
            EXPECT_NE(std::string::npos, plan.find("INDEX")) << plan;
            EXPECT_EQ(std::string::npos, plan.find("SCAN")) << plan;
            ++checked;
        }
    }
    EXPECT_LE(1, checked);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, QueryPlanTest, ::testing::Values("sqlite"));

// The database server plans from statistics that a freshly filled table
// lacks until it is analysed; without them a join over a large import is
// planned as over an empty table. A unit that adds many rows to a table
// has it analysed once it commits.
class ServerStatisticsTest : public BackendTest {};

TEST_P(ServerStatisticsTest, ATableThatGrewByManyRowsIsAnalysedAfterTheCommit) {
    if (GetParam() != "postgres") GTEST_SKIP() << "only the server keeps planner statistics";
    const auto estimatedRows = [&](const char* table) {
        auto& conn = session_->impl().connections.front()->connection;
        auto stmt = conn->prepare(std::string("SELECT reltuples FROM pg_class WHERE oid = '") +
                                  table + "'::regclass");
        EXPECT_TRUE(stmt->step());
        return stmt->columnDouble(0);
    };
    Cursor& lines = session_->use("gl003");
    {
        Session::Transaction unit(*session_);
        for (int i = 0; i < 20000; ++i)
            lines.append({{"gl300", text("01")}, {"gl308", text(std::to_string(i))}});
        // Not before the rows are there for others to see.
        EXPECT_LT(estimatedRows("gl003"), 1.0);
        unit.commit();
    }
    EXPECT_GE(estimatedRows("gl003"), 19000.0);

    // A small unit leaves the statistics to the server's own schedule.
    Cursor& accounts = session_->use("gl001");
    {
        Session::Transaction unit(*session_);
        for (int i = 0; i < 10; ++i) addAccount(accounts, "00001", std::to_string(i), "A");
        unit.commit();
    }
    EXPECT_LT(estimatedRows("gl001"), 1.0);

    // A table without statistics has its first at a thousand rows, so that
    // plans made while it was empty are made again.
    Cursor& items = session_->use("pa008");
    for (const auto& [rows, analysed] : {std::pair{999, false}, std::pair{1, true}}) {
        std::vector<std::vector<Value>> batch(rows, std::vector<Value>{text("01")});
        Session::Transaction unit(*session_);
        items.appendRows(batch);
        unit.commit();
        EXPECT_EQ(analysed, estimatedRows("pa008") >= 999.0) << rows;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerStatisticsTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
