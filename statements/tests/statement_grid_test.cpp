// The statement work grid: its page records made when missing, every cell
// of every live row cleared (rows marked deleted left alone), and one
// statement at a time: a second taker refused while the first holds it,
// also from another process, and the grid free again once that process is
// killed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "statements/statement_grid.h"
#include "statements/statement_tables.h"

namespace torq::statements {
namespace {

constexpr const char* kCompany = "00001";

std::shared_ptr<db::Catalogue> gridCatalogue() {
    auto c = std::make_shared<db::Catalogue>();
    declareTables(*c);
    return c;
}

Value number(long long v) {
    return Value::numeric(Decimal::fromInt(v));
}

class StatementGridTest : public ::testing::Test {
  protected:
    StatementGridTest()
        : root_(dir_.path().toStdString()),
          installation_(root_, gridCatalogue(), torq::testing::databaseOptions(root_, true)),
          location_(installation_, "LOC1", true),
          session_(location_) {}

    // Appends a row of `table` for `page` with the given cells.
    void addRow(const char* table, const char* company, int page,
                const std::map<std::string, long long>& cells, bool deleted = false) {
        db::Cursor& c = session_.use(table, "add");
        db::FieldValues values = {{"xx100", Value::character(company)}, {"xx100pg", number(page)}};
        for (const auto& [cell, v] : cells) values.emplace_back(cell, number(v));
        c.append(values);
        if (deleted) c.markDeleted();
        session_.close("add");
    }
    // The sum of a cell over the rows of a page, as another user reads it:
    // live rows when `deleted` is false, rows marked deleted otherwise.
    long long cell(const char* table, int page, const std::string& name, bool deleted = false) {
        db::Session reader(location_);
        reader.setDeleted(false);
        long long sum = 0;
        db::Cursor& c = reader.use(table);
        for (c.goTop(); !c.eof(); c.skip())
            if (c.integer("xx100pg") == page && c.isDeleted() == deleted)
                sum += c.decimal(name).scaled(0);
        return sum;
    }
    // The rows of a table not marked deleted.
    long long pages(const char* table) {
        db::Session reader(location_);
        reader.setDeleted(true);
        long long live = 0;
        db::Cursor& c = reader.use(table);
        for (c.goTop(); !c.eof(); c.skip()) ++live;
        return live;
    }

    QTemporaryDir dir_;
    std::filesystem::path root_;
    db::Installation installation_;
    db::Location location_;
    db::Session session_;
};

TEST(StatementGridLayout, TheFiveTablesHoldLinesOneHundredAndOneToOneNinetyNineInColumnsAToJ) {
    auto catalogue = gridCatalogue();
    const struct {
        const char* table;
        const char* first;
        const char* last;
        size_t fields;  // company, page and the cells
    } cases[] = {{"xx001a", "xx101a", "xx120j", 202},
                 {"xx001b", "xx121a", "xx140j", 202},
                 {"xx001c", "xx141a", "xx160j", 202},
                 {"xx001d", "xx161a", "xx180j", 202},
                 {"xx001e", "xx181a", "xx199j", 192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const db::TableDecl* table = catalogue->find(db::DatabaseKind::Company, c.table);
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(kStatementGridStep, table->since);
        EXPECT_EQ(c.fields, table->fields.size());
        EXPECT_EQ(c.first, table->fields[2].name);
        EXPECT_EQ(c.last, table->fields.back().name);
        EXPECT_EQ(15, table->fields.back().width);
        EXPECT_EQ(2, table->fields.back().decimals);
    }
}

TEST_F(StatementGridTest, ClearingMakesTheMissingPagesAndZeroesEveryCellOfEveryLiveRow) {
    // Page 2 of xx001a is there with figures, another company's page 1 too,
    // and a row marked deleted keeps what it holds.
    addRow("xx001a", kCompany, 2, {{"xx101a", 5}, {"xx120j", 7}});
    addRow("xx001a", "00002", 1, {{"xx110e", 3}});
    addRow("xx001a", kCompany, 3, {{"xx101a", 9}}, true);
    addRow("xx001e", kCompany, 4, {{"xx199j", 11}, {"xx181a", 2}});
    StatementGrid grid(session_);
    ASSERT_TRUE(grid.take());
    grid.clear(kCompany);
    grid.release();
    EXPECT_EQ(0, cell("xx001a", 2, "xx101a"));
    EXPECT_EQ(0, cell("xx001a", 2, "xx120j"));
    EXPECT_EQ(0, cell("xx001a", 1, "xx110e"));
    EXPECT_EQ(0, cell("xx001e", 4, "xx199j"));
    EXPECT_EQ(0, cell("xx001e", 4, "xx181a"));
    EXPECT_EQ(9, cell("xx001a", 3, "xx101a", true));
    // Pages 1 to 4 in each table: xx001a had 1 (another company's) and 2
    // (its 3 marked deleted), so 3 and 4 were added; xx001e had 4.
    EXPECT_EQ(4, pages("xx001a"));
    for (const char* table : {"xx001b", "xx001c", "xx001d", "xx001e"}) EXPECT_EQ(4, pages(table));
    // A second clearing adds no page.
    ASSERT_TRUE(grid.take());
    grid.clear(kCompany);
    grid.release();
    EXPECT_EQ(4, pages("xx001b"));
}

TEST_F(StatementGridTest, AGridHeldByOneStatementRefusesASecondUntilItIsGiven) {
    StatementGrid first(session_);
    ASSERT_TRUE(first.take());
    db::Session other(location_);
    StatementGrid second(other);
    EXPECT_FALSE(second.take());
    // The refused taker holds nothing: the first still clears.
    first.clear(kCompany);
    first.release();
    EXPECT_TRUE(second.take());
    EXPECT_FALSE(first.take());
}

TORQ_CHILD(StatementGridCopy) {
    static std::unique_ptr<StatementGrid> held;
    torq::testing::serveCompanyCommands(
        gridCatalogue, [](db::Session* session, const std::string& command, std::istringstream&) {
            if (command != "take") return false;
            held = std::make_unique<StatementGrid>(*session);
            torq::testing::reply(held->take() ? "taken" : "refused");
            return true;
        });
}

TEST_F(StatementGridTest, AStatementInAnotherProcessHoldsTheGridAndAKilledOneLetsItGo) {
    {
        torq::testing::ChildProcess other(torq::testing::ChildSteps{"StatementGridCopy"});
        ASSERT_EQ("ok", other.send("open " + root_.string()));
        ASSERT_EQ("taken", other.send("take"));
        StatementGrid mine(session_);
        EXPECT_FALSE(mine.take());
        other.killHard();
    }
    // The server lets a killed process's hold go once it sees the
    // connection end, which may take a moment.
    StatementGrid mine(session_);
    bool taken = mine.take();
    for (int i = 0; i < 100 && !taken; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        taken = mine.take();
    }
    EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace torq::statements
