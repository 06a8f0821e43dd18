// A table declared with room for updates: on the server its pages keep that
// share free (set by a schema step for a stored database, kept by a pack),
// so that a change of a field no tag reads is written beside its row; the
// declaration records the room on every backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/schema.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using F = FieldDecl;
class RoomForUpdatesTest : public ::testing::TestWithParam<std::string> {};

// `t1` keyed by its company and name, with a stamp no tag reads; `t2` the
// same without room. From step 2 `t1` keeps half of each page free.
std::shared_ptr<Catalogue> roomCatalogue(int step) {
    auto c = std::make_shared<Catalogue>();
    for (const char* name : {"t1", "t2"}) {
        TableDecl t{name,
                    {F::character("t100", 5), F::character("t101", 20), F::character("t102", 6)},
                    {{"T" + std::string(name + 1) + "A", "t100+t101"}}};
        if (step >= 2 && std::string(name) == "t1") t.roomForUpdates = 50;
        c->declare(DatabaseKind::Company, std::move(t));
    }
    if (step >= 2) c->requireVersion(DatabaseKind::Company, 2);
    return c;
}

backend::Connection& companyConnection(Session& s) { return connectionHolding(s, "t1"); }

// The storage options the server holds for a table ("" when none).
std::string options(backend::Connection& c, const std::string& table) {
    return firstValue(c, "SELECT coalesce(array_to_string(reloptions, ','), '') FROM "
                         "pg_catalog.pg_class WHERE oid = '" + table + "'::regclass");
}

int recordedRoom(backend::Connection& c, const std::string& table) {
    TableDecl recorded;
    EXPECT_TRUE(schema::recordedTable(c, table, recorded));
    return recorded.roomForUpdates;
}

void addRows(Cursor& t, int count) {
    for (int i = 1; i <= count; ++i)
        t.append({{"t100", text("01")}, {"t101", text("NAME " + std::to_string(i))}});
}

TEST(RoomForUpdates, TheDeclarationRecordsItsRoomAndRefusesMoreThanNinetyPercent) {
    TableDecl t{"t1", {F::character("t100", 5)}, {{"T1A", "t100"}}};
    EXPECT_EQ(0, schema::deserialize(schema::serialize(t)).roomForUpdates);
    t.roomForUpdates = 30;
    EXPECT_EQ(t, schema::deserialize(schema::serialize(t)));
    TableDecl none = t;
    none.roomForUpdates = 0;
    EXPECT_FALSE(t == none);
    for (int room : {0, 90}) {
        t.roomForUpdates = room;
        EXPECT_NO_THROW(validateDeclaration(t)) << room;
    }
    for (int room : {-1, 91}) {
        t.roomForUpdates = room;
        EXPECT_THROW(validateDeclaration(t), DbError) << room;
    }
}

TEST_P(RoomForUpdatesTest, AStoredDatabaseGainsTheRoomByItsStepAndKeepsItThroughAPack) {
    const bool server = GetParam() == "postgres";
    TempDir dir;
    {
        Installation first(dir.path(), roomCatalogue(1),
                           torq::testing::databaseOptions(dir.path(), true, GetParam()));
        Location loc(first, "LOC1", true);
        Session s(loc);
        addRows(s.use("t1"), 3);
        if (server) {
            EXPECT_EQ("", options(companyConnection(s), "t1"));
        }
        EXPECT_EQ(0, recordedRoom(companyConnection(s), "t1"));
    }
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        Installation again(dir.path(), roomCatalogue(2),
                           torq::testing::databaseOptions(dir.path(), false, GetParam()));
        Location loc(again, "LOC1");
        EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
        Session s(loc);
        Cursor& t1 = s.use("t1", "", OpenMode::Exclusive);
        EXPECT_EQ(3, t1.recordCount());
        backend::Connection& c = companyConnection(s);
        EXPECT_EQ(50, recordedRoom(c, "t1"));
        EXPECT_EQ(0, recordedRoom(c, "t2"));
        if (server) {
            EXPECT_EQ("fillfactor=50", options(c, "t1"));
            EXPECT_EQ("", options(c, "t2"));
        }
        if (open == 2) {
            t1.go(2);
            t1.markDeleted();
            t1.pack();
            EXPECT_EQ(2, t1.recordCount());
            if (server) {
                EXPECT_EQ("fillfactor=50", options(companyConnection(s), "t1"));
            }
            t1.setOrder("T1A");
            t1.goTop();
            EXPECT_EQ("NAME 1", utf8::trimmed(t1.value("t101").asString()));
        }
    }
}

// On the server the stamp of nearly every row of a table goes beside its row
// where the table has room (no new index entries: the stamp makes each row a
// little longer, so the last row of a page may not fit), and mostly not
// where it has none; the stamped values read back on both backends.
TEST_P(RoomForUpdatesTest, AStampOfAFieldNoTagReadsGoesBesideItsRow) {
    TempDir dir;
    Installation installation(dir.path(), roomCatalogue(2),
                              torq::testing::databaseOptions(dir.path(), true, GetParam()));
    Location loc(installation, "LOC1", true);
    Session session(loc);
    constexpr int kRows = 400;
    for (const char* name : {"t1", "t2"}) {
        SCOPED_TRACE(name);
        Cursor& t = session.use(name);
        addRows(t, kRows);
        std::vector<long long> rows;
        for (long long r = 1; r <= kRows; ++r) rows.push_back(r);
        Session::Transaction unit(session);
        t.replaceInRows(rows, {{"t102", text("010001")}});
        if (GetParam() == "postgres") {
            const long long inPlace = std::stoll(firstValue(
                companyConnection(session),
                "SELECT n_tup_hot_upd FROM pg_catalog.pg_stat_xact_user_tables WHERE relid = '" +
                    std::string(name) + "'::regclass"));
            if (std::string(name) == "t1")
                EXPECT_GE(inPlace, kRows * 9 / 10);
            else
                EXPECT_LT(inPlace, kRows / 2);
        }
        unit.commit();
        EXPECT_EQ(kRows, t.count("t102 = '010001'"));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RoomForUpdatesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
