// Whole-database copies: a copy holds the committed rows and checks out,
// and a copy that is not sound is refused by the check, whichever part of
// the check finds the fault.
#include "platform/db/backup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

namespace fs = std::filesystem;

class BackupCopyTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& accounts = session_->use("gl001");
        for (int i = 0; i < 300; ++i)
            addAccount(accounts, "01", std::to_string(100000 + i), "ACCOUNT " + std::to_string(i),
                       std::to_string(i));
        session_->close("gl001");
        database = location_->companyDatabase();
        copy = dir_.path() / (GetParam() == "sqlite" ? "copy.db" : "copy.sql");
        backupDatabase(*database, copy);
    }

    std::shared_ptr<Database> database;
    fs::path copy;
};

TEST_P(BackupCopyTest, ACopyHoldsTheCommittedRowsAndChecksOut) {
    EXPECT_EQ("", verifyBackup(*database, copy));
    if (GetParam() != "sqlite") return;  // the dump's rows are loaded by the check
    auto connection = backend::backendFor(DatabaseOptions{})->open(copy.string(), false);
    auto count = connection->prepare("SELECT count(*) FROM gl001");
    ASSERT_TRUE(count->step());
    EXPECT_EQ(300, count->columnInt(0));
}

TEST_P(BackupCopyTest, ACopyThatIsNotSoundIsRefused) {
    struct Fault {
        const char* what;
        std::function<void()> make;
    };
    std::vector<Fault> faults;
    if (GetParam() == "sqlite") {
        // Sound pages and trees, but each tag's entries stand under the
        // other's name: only a check of every row against its indexes finds it.
        faults.push_back(
            {"two tags' trees swapped", [&] {
                 auto c = backend::backendFor(DatabaseOptions{})->open(copy.string(), false);
                 auto roots = c->prepare(
                     "SELECT name, rootpage FROM sqlite_schema WHERE type = 'index' "
                     "AND tbl_name = 'gl001' AND sql IS NOT NULL ORDER BY name");
                 std::vector<std::pair<std::string, int64_t>> tags;
                 while (roots->step())
                     tags.emplace_back(std::string(roots->columnText(0)), roots->columnInt(1));
                 roots.reset();
                 ASSERT_GE(tags.size(), 2u);
                 c->exec("PRAGMA writable_schema=ON");
                 for (int i = 0; i < 2; ++i)
                     c->exec("UPDATE sqlite_schema SET rootpage = " +
                             std::to_string(tags[size_t(1 - i)].second) + " WHERE name = '" +
                             tags[size_t(i)].first + "'");
             }});
        // Every table sound, but the file's header counts free pages that
        // are not there: only the check of the whole file finds it.
        faults.push_back({"free page count", [&] {
                              std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
                              f.seekp(36);
                              const char count[4] = {0, 0, 0, 5};
                              f.write(count, 4);
                          }});
    } else {
        faults.push_back({"a statement that does not load",
                          [&] { std::ofstream(copy, std::ios::app) << "\nNOT A STATEMENT;\n"; }});
    }
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        fs::remove(copy);
        for (const char* end : {"-wal", "-shm"}) fs::remove(fs::path(copy.string() + end));
        backupDatabase(*database, copy);
        ASSERT_EQ("", verifyBackup(*database, copy));
        fault.make();
        const std::string failure = verifyBackup(*database, copy);
        EXPECT_NE("", failure);
        EXPECT_NE(
            std::string::npos,
            failure.find(GetParam() == "sqlite" ? "fails the integrity check" : "does not load"))
            << failure;
    }
}

TEST_P(BackupCopyTest, ACheckToldToStopEndsAndLeavesNothingOfItsOwn) {
    int asked = 0;
    const auto stopAtOnce = [&] { return ++asked > 0; };
    EXPECT_EQ(kCheckStopped, verifyBackup(*database, copy, stopAtOnce));
    EXPECT_GT(asked, 0);
    if (GetParam() == "sqlite") return;
    const std::string scratch = "torq_verify_" + std::to_string(getpid()) + "_%";
    EXPECT_EQ("0", firstValue(connectionHolding(*session_, "gl001"),
                              "SELECT count(*) FROM pg_catalog.pg_database WHERE datname LIKE '" +
                                  scratch + "'"));
    // Untold, the check of the same copy still passes.
    EXPECT_EQ("", verifyBackup(*database, copy));
}

// A searched tag's index on the server uses operators of an extension
// outside the company's schema; the copy still loads where it is missing.
TEST_P(BackupCopyTest, ACopyWithASearchedTagChecksOut) {
    TempDir dir;
    auto catalogue = std::make_shared<Catalogue>();
    const TagDecl byName{"T1B", "t100+t101"};
    catalogue->declare(DatabaseKind::Company,
                       {"t1",
                        {FieldDecl::character("t100", 5), FieldDecl::character("t101", 20)},
                        {{"T1A", "t101"}, byName.asSearched()}});
    Installation installation(dir.path(), catalogue,
                              torq::testing::databaseOptions(dir.path(), true, GetParam()));
    Location location(installation, "LOC1", true);
    {
        Session session(location);
        session.use("t1").append({{"t100", text("01")}, {"t101", text("BRAKE PAD")}});
    }
    const fs::path searched = dir.path() / (GetParam() == "sqlite" ? "t.db" : "t.sql");
    backupDatabase(*location.companyDatabase(), searched);
    EXPECT_EQ("", verifyBackup(*location.companyDatabase(), searched));
}

INSTANTIATE_TEST_SUITE_P(Backends, BackupCopyTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
