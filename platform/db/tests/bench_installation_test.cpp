// The benchmarks' installation leaves nothing behind: when it goes, its
// folder goes, and on the server every schema it made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/cursor.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/server_schemas.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace {

namespace fs = std::filesystem;
using torq::testing::BenchInstallation;

// The schemas the installation at `root` has on the test server; none
// on SQLite.
std::vector<std::string> schemasOf(const fs::path& root) {
    if (torq::testing::testBackend() != "postgres") return {};
    std::string error;
    auto schemas = torq::testing::serverSchemas(
        std::getenv("TORQ_TEST_PG"),
        torq::testing::databaseOptions(root, false).server.installation, &error);
    EXPECT_EQ("", error);
    return schemas;
}

TEST(BenchInstallationTest, LeavesNeitherItsFolderNorItsSchemas) {
    fs::path root;
    {
        BenchInstallation bench("torq-bench-support", torq::testing::testBackend(),
                                torq::db::testing::sampleCatalogue());
        root = bench.root();
        // A second location: its company database is one more schema.
        torq::db::Location other(bench.installation, "LOC2", true);
        torq::db::Session session(other);
        session.use("gl001").append({{"gl101", torq::db::testing::text("1000")}});
        EXPECT_TRUE(fs::is_directory(root));
        if (torq::testing::testBackend() == "postgres") {
            EXPECT_LE(3u, schemasOf(root).size());
        }
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(schemasOf(root).empty());
}

}  // namespace
