// A tag whose keys are searched for a text inside them: on the server it
// gains a second index, made by a schema step for a stored database and
// again by a pack, and a search read through that index finds the same
// rows in the same order as one that reads every key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/session_impl.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using F = FieldDecl;
class SearchIndexTest : public ::testing::TestWithParam<std::string> {};

// `t1` with the key company + name; from step 2 that tag is searched.
std::shared_ptr<Catalogue> searchedCatalogue(int step) {
    auto c = std::make_shared<Catalogue>();
    const TagDecl byName{"T1B", "t100+t101"};
    c->declare(DatabaseKind::Company, {"t1",
                                       {F::character("t100", 5), F::character("t101", 20)},
                                       {{"T1A", "t101"}, step >= 2 ? byName.asSearched() : byName}});
    if (step >= 2) c->requireVersion(DatabaseKind::Company, 2);
    return c;
}

backend::Connection& companyConnection(Session& s) { return connectionHolding(s, "t1"); }

long long serverCount(backend::Connection& c, const std::string& sql) {
    return std::stoll(firstValue(c, sql));
}

// The server's search indexes of t1, and whether the server could make one
// (its trigram extension is there; a user who may not add it goes without).
long long searchIndexes(backend::Connection& c) {
    return serverCount(c,
                       "SELECT count(*) FROM pg_catalog.pg_indexes WHERE schemaname = "
                       "current_schema() AND tablename = 't1' AND indexdef LIKE '%USING gin%'");
}
bool serverCanSearch(backend::Connection& c) {
    return serverCount(c,
                       "SELECT count(*) FROM pg_catalog.pg_extension WHERE extname = "
                       "'pg_trgm'") > 0;
}

void addRow(Cursor& t1, const std::string& company, const std::string& name) {
    t1.append({{"t100", text(company)}, {"t101", text(name)}});
}

TEST_P(SearchIndexTest, AStoredDatabaseGainsTheIndexByItsStepAndKeepsItThroughAPack) {
    const bool server = GetParam() == "postgres";
    TempDir dir;
    {
        Installation first(dir.path(), searchedCatalogue(1),
                           torq::testing::databaseOptions(dir.path(), true, GetParam()));
        Location loc(first, "LOC1", true);
        Session s(loc);
        Cursor& t1 = s.use("t1");
        addRow(t1, "01", "Brake pad");
        addRow(t1, "01", "Gasket");
        if (server) {
            EXPECT_EQ(0, searchIndexes(companyConnection(s)));
        }
    }
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        Installation again(dir.path(), searchedCatalogue(2),
                           torq::testing::databaseOptions(dir.path(), false, GetParam()));
        Location loc(again, "LOC1");
        EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
        Session s(loc);
        Cursor& t1 = s.use("t1", "", OpenMode::Exclusive);
        t1.setOrder("T1B");
        EXPECT_EQ(std::optional<std::vector<long long>>(std::vector<long long>{1}),
                  t1.keysHolding("01   ", "PAD", 0, 10));
        std::optional<long long> expected;
        if (server) {
            backend::Connection& c = companyConnection(s);
            expected = serverCanSearch(c) ? 1 : 0;
            EXPECT_EQ(*expected, searchIndexes(c));
        }
        if (open == 2) {
            t1.go(2);
            t1.markDeleted();
            t1.pack();
            EXPECT_EQ(1, t1.recordCount());
            if (server) {
                EXPECT_EQ(*expected, searchIndexes(companyConnection(s)));
            }
            EXPECT_EQ(std::optional<std::vector<long long>>(std::vector<long long>{1}),
                      t1.keysHolding("01   ", "brake", 0, 10));
        }
    }
}

TEST_P(SearchIndexTest, ASearchReadThroughTheIndexFindsTheRowsOfAWalkOverEveryKey) {
    TempDir dir;
    Installation installation(dir.path(), searchedCatalogue(2),
                              torq::testing::databaseOptions(dir.path(), true, GetParam()));
    Location loc(installation, "LOC1", true);
    Session session(loc);
    Cursor& t1 = session.use("t1");
    {
        Session::Transaction unit(session);
        // Enough rows of the company that the server would rather read the
        // search index than the company's range of the key index.
        for (int i = 1; i <= 3000; ++i) addRow(t1, "01", "Filler " + std::to_string(i));
        const char* const names[] = {"Kit 50% off",     // 3001
                                     "Kit 50 percent",  // 3002
                                     "rod a_b",         // 3003
                                     "rod axb",         // 3004
                                     "\u00C9crou M8",   // 3005
                                     "\u017Fx lever",   // 3006: its capital is an ASCII S
                                     "Brake pad",       // 3007
                                     "brake PAD",       // 3008
                                     "Brake pad"};      // 3009: an equal key, later record
        for (const char* name : names) addRow(t1, "01", name);
        addRow(t1, "02", "Brake pad");  // 3010
        unit.commit();
    }
    const bool server = GetParam() == "postgres";
    // The scans of t1's search index the server has counted (none without one).
    const auto indexScans = [&]() -> std::optional<long long> {
        backend::Connection& c = companyConnection(session);
        if (searchIndexes(c) == 0 ||
            serverCount(c, "SELECT current_setting('server_version_num')::int") < 150000)
            return std::nullopt;
        serverCount(c, "SELECT count(*) FROM (SELECT pg_stat_force_next_flush()) f");
        return serverCount(c,
                           "SELECT coalesce(sum(idx_scan), 0) FROM pg_catalog.pg_stat_user_indexes "
                           "WHERE schemaname = current_schema() AND relname = 't1' AND "
                           "indexrelname LIKE '%\\_\\_in'");
    };
    std::optional<long long> scansBefore;
    if (server) {
        backend::Connection& c = companyConnection(session);
        // The search index the one way left to the keys but a walk of the
        // table, which is made dear: every search below reads through it.
        c.exec("DROP INDEX t1__t1b");
        c.exec("ANALYZE t1");
        c.exec("SET enable_seqscan = off");
        scansBefore = indexScans();
    }
    using Rows = std::vector<long long>;
    const struct {
        const char* prefix;
        const char* text;
        Rows expected;
    } cases[] = {
        {"01   ", "50%", {3001}},  // a percent sign is no wildcard
        {"01   ", "A_B", {3003}},  // nor an underscore
        // Case aside; in key order (capitals first), equal keys in record order.
        {"01   ", "brake pad", {3007, 3009, 3008}},
        {"", "brake pad", {3007, 3009, 3008, 3010}},
        {"01   ", "\u00E9crou", {3005}},  // beside letters beyond ASCII
        {"01   ", "ECROU", {}},           // an E is not an accented one
        {"01   ", "SX LEV", {3006}},      // a letter whose capital is ASCII
        {"01   ", "filler 2999", {2999}},
        {"02   ", "FILLER", {}},  // another company's keys
        {"01   ", "nothing like it", {}},
    };
    t1.setOrder("T1B");
    long long searches = 0;
    for (const auto& c : cases) {
        ++searches;
        SCOPED_TRACE(std::string(c.prefix) + "/" + c.text);
        EXPECT_EQ(std::optional<Rows>(c.expected), t1.keysHolding(c.prefix, c.text, 0, 10));
    }
    // A window after a row goes on from it.
    EXPECT_EQ(std::optional<Rows>(Rows{3008}), t1.keysHolding("01   ", "PAD", 3009, 10));
    EXPECT_EQ(std::optional<Rows>(Rows{3007, 3009}), t1.keysHolding("01   ", "PAD", 0, 2));
    searches += 2;
    if (scansBefore) {
        const std::optional<long long> after = indexScans();
        ASSERT_TRUE(after.has_value());
        EXPECT_LE(*scansBefore + searches, *after) << "a search did not read the search index";
    }
    if (server) companyConnection(session).exec("RESET enable_seqscan");
}

INSTANTIATE_TEST_SUITE_P(Backends, SearchIndexTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
