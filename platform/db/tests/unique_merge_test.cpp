// A table whose tag becomes unique by a schema step merges the rows that
// share a key as it is upgraded, when its declaration asks for it: the
// first live row stays with the figures the later live rows add where it
// had none, the others go, and the table is renumbered with every key right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using F = FieldDecl;
class UniqueMergeTest : public ::testing::TestWithParam<std::string> {};

// `t1`: key k, figures a and b; T1A over k, unique from step 2 on; T1B over a.
std::shared_ptr<Catalogue> mergingCatalogue(int step) {
    auto c = std::make_shared<Catalogue>();
    TableDecl t1{"t1",
                 {F::character("k", 5), F::numeric("a", 5), F::character("b", 10)},
                 {{"T1A", "k", "", step >= 2}, {"T1B", "STR(a,5)"}}};
    t1.mergeTwinsOnUpgrade = true;
    c->declare(DatabaseKind::Company, t1);
    if (step >= 2) c->requireVersion(DatabaseKind::Company, 2);
    return c;
}

struct Row {
    std::string k;
    long long a;
    std::string b;
    bool deleted = false;
    friend bool operator==(const Row&, const Row&) = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.k << "/" << r.a << "/" << r.b << (r.deleted ? " deleted" : "");
}

TEST_P(UniqueMergeTest, RowsSharingTheNewUniqueKeyAreMergedIntoTheFirstLiveOne) {
    TempDir dir;
    {
        Installation first(dir.path(), mergingCatalogue(1),
                           torq::testing::databaseOptions(dir.path(), true, GetParam()));
        Location loc(first, "LOC1", true);
        Session s(loc);
        Cursor& t1 = s.use("t1");
        const std::vector<Row> rows = {
            {"A", 0, "x"},          // 1: kept, takes a from 3
            {"B", 5, ""},           // 2
            {"A", 7, "y"},          // 3: its b does not replace the kept one's
            {"A", 9, "z", true},    // 4: deleted, adds nothing
            {"C", 1, "old", true},  // 5: deleted, the live 6 is kept
            {"C", 2, ""},           // 6
            {"A", 8, "w"},          // 7: a is taken already
            {"D", 3, ""},           // 8
        };
        for (const Row& r : rows) {
            t1.append(
                {{"k", text(r.k)}, {"a", Value::numeric(Decimal::fromInt(r.a))}, {"b", text(r.b)}});
            if (r.deleted) t1.markDeleted();
        }
    }
    Installation again(dir.path(), mergingCatalogue(2),
                       torq::testing::databaseOptions(dir.path(), false, GetParam()));
    Location loc(again, "LOC1");
    EXPECT_EQ(2, loc.companyDatabase()->schemaVersion());
    Session s(loc);
    s.setDeleted(false);
    Cursor& t1 = s.use("t1");
    std::vector<Row> stored;
    std::vector<long long> recnos;
    for (t1.goTop(); !t1.eof(); t1.skip()) {
        stored.push_back({t1.text("k"), t1.integer("a"), t1.text("b"), t1.isDeleted()});
        recnos.push_back(t1.recno());
    }
    EXPECT_EQ((std::vector<Row>{{"A", 7, "x"}, {"B", 5, ""}, {"C", 2, ""}, {"D", 3, ""}}), stored);
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4}), recnos);
    EXPECT_EQ(4, t1.recordCount());
    // Both tags find the rows by their keys as they now stand.
    t1.setOrder("T1A");
    ASSERT_TRUE(t1.seek("C"));
    EXPECT_EQ(3, t1.recno());
    t1.setOrder("T1B");
    ASSERT_TRUE(t1.seek("    7"));
    EXPECT_EQ("A", t1.text("k"));
    // The key is unique from now on.
    try {
        t1.append({{"k", text("A")}});
        ADD_FAILURE() << "a second row of key A was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kUniquenessViolated, e.number());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, UniqueMergeTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
