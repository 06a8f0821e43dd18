// Units of work that owe another database file a share: the share lands
// with the unit; cut off between the two commits it is done at the next
// open of the company, once; a share whose file is busy is left pending and
// named; a leftover share whose file is gone refuses the open and changes
// nothing. The other file is another location's company database (as a
// shared vehicle stock is) or the system database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"
#include "support/mirror_work.h"

namespace torq::db::testing {
namespace {

namespace fs = std::filesystem;

// The other file of a case: the table the share goes to and its text field.
struct OtherFile {
    const char* target;
    const char* field;
};
const OtherFile kOtherFiles[] = {{"LOC2/gl003", "gl306"}, {"appusers", "cuserid"}};

struct CutOff : std::runtime_error {
    CutOff() : std::runtime_error("cut off between the commits") {}
};

class PendingWorkTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        declareMirrorWork(*catalogue_);
        Location(*installation_, "LOC2", true);
    }
    void TearDown() override {
        db::setBetweenUnitCommits({});
        BackendTest::TearDown();
    }
    bool onSqlite() const { return GetParam() == "sqlite"; }

    // The unit: a journal line here marked `mark`, and the share.
    void post(Session& session, const OtherFile& other, const std::string& mark) {
        Session::Transaction unit(session);
        session.use("gl003", "journal").append({{"gl306", text(mark)}, {"gl307", number("1.00")}});
        session.close("journal");
        session.addPending(mirrorWork(other.target, other.field, mark));
        unit.commit();
    }

    // How many rows of `table` hold `mark` in `field`, read by a new session
    // on a new open of the company.
    int count(const std::string& table, const std::string& field, const std::string& mark) {
        Location again(*installation_, "LOC1");
        Session s(again);
        Cursor& c = s.use(table, "counted");
        int n = 0;
        c.scan([&](Cursor& row) { n += row.text(field) == mark ? 1 : 0; });
        return n;
    }
    int here(const std::string& mark) { return count("gl003", "gl306", mark); }
    int there(const OtherFile& other, const std::string& mark) {
        return count(other.target, other.field, mark);
    }

    // The pending entries the company file holds, read past the engine.
    int leftInFile() {
        const fs::path file = dir_.path() / "LOC1" / "TEMPLATE" / "AUTO.db";
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM _torq_pending", -1, &s, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                n = sqlite3_column_int(s, 0);
            else
                n = 0;  // no table: nothing was ever left
            sqlite3_finalize(s);
        }
        sqlite3_close_v2(db);
        return n;
    }
};

TEST_P(PendingWorkTest, AUnitOverTwoFilesLandsInBothAndLeavesNoEntry) {
    for (const OtherFile& other : kOtherFiles) {
        SCOPED_TRACE(other.target);
        post(*session_, other, std::string("whole ") + other.target);
        EXPECT_EQ(1, here(std::string("whole ") + other.target));
        EXPECT_EQ(1, there(other, std::string("whole ") + other.target));
    }
    if (onSqlite()) {
        EXPECT_EQ(0, leftInFile());
    }
}

TEST_P(PendingWorkTest, AUnitCutOffBetweenTheCommitsIsCompletedOnceAtTheNextOpen) {
    for (const OtherFile& other : kOtherFiles) {
        SCOPED_TRACE(other.target);
        // Breaks and escapes in the values come back as they went in.
        const std::string mark = std::string("cut a=b\\n\nx ") + other.target;
        db::setBetweenUnitCommits([] { throw CutOff(); });
        Session writer(*location_);
        if (onSqlite()) {
            EXPECT_THROW(post(writer, other, mark), CutOff);
        } else {
            // One server transaction holds both: there is no between.
            post(writer, other, mark);
        }
        db::setBetweenUnitCommits({});
        if (onSqlite()) {
            // Until the company is opened again, the other file is as it was.
            Session s(*location_);
            Cursor& c = s.use(other.target, "before");
            int n = 0;
            c.scan([&](Cursor& row) { n += row.text(other.field) == mark ? 1 : 0; });
            EXPECT_EQ(0, n);
            EXPECT_EQ(1, leftInFile());
        }
        // Each count opens the company again: the share is done by the
        // first and never again.
        EXPECT_EQ(1, here(mark));
        EXPECT_EQ(1, there(other, mark));
        EXPECT_EQ(1, there(other, mark));
        if (onSqlite()) {
            EXPECT_EQ(0, leftInFile());
        }
    }
}

// A crash after the other file committed its share and before the entry
// was cleared leaves both the entry and the key that says it is done.
TEST_P(PendingWorkTest, AnEntryFoundAgainAfterItsShareLandedIsNotDoneTwice) {
    if (!onSqlite()) GTEST_SKIP() << "a server unit keeps no entries";
    const OtherFile other = kOtherFiles[0];
    db::setBetweenUnitCommits([] { throw CutOff(); });
    EXPECT_THROW(post(*session_, other, "twice"), CutOff);
    db::setBetweenUnitCommits({});
    // What the crash would have left: the entry copied aside before the
    // open finishes it, then put back with its key in the other file.
    const fs::path company = location_->companyDatabase()->path();
    const fs::path stock = dir_.path() / "LOC2" / "TEMPLATE" / "AUTO.db";
    auto run = [](const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        const std::string why = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(SQLITE_OK, rc) << why;
    };
    run(company, "CREATE TABLE kept AS SELECT * FROM _torq_pending");
    EXPECT_EQ(1, there(other, "twice"));
    run(company, "INSERT INTO _torq_pending SELECT * FROM kept");
    run(company, "ATTACH '" + stock.string() +
                     "' AS stock; INSERT INTO stock._torq_applied SELECT key FROM kept");
    EXPECT_EQ(1, leftInFile());
    EXPECT_EQ(1, there(other, "twice"));
    EXPECT_EQ(0, leftInFile());
    EXPECT_EQ(1, here("twice"));
}

TEST_P(PendingWorkTest, AShareWhoseFileIsBusyIsLeftPendingNamedAndDoneAtTheNextOpen) {
    const OtherFile other = kOtherFiles[0];
    // Another user's unit holds the other file's writer past the wait.
    Location stock(*installation_, "LOC2");
    Session holder(stock);
    holder.begin();
    holder.use("gl003").append({{"gl306", text("holder")}});
    if (onSqlite()) {
        try {
            post(*session_, other, "busy");
            ADD_FAILURE() << "the share was done while its file was held";
        } catch (const PendingLeft& e) {
            EXPECT_EQ(err::kFileInUseByAnother, e.number());
            const std::string file = (dir_.path() / "LOC2" / "TEMPLATE" / "AUTO.db").string();
            EXPECT_EQ(file, e.file());
            EXPECT_NE(std::string::npos, std::string(e.what()).find(file)) << e.what();
        }
        // The unit itself has landed.
        Session s(*location_);
        Cursor& c = s.use("gl003", "landed");
        int n = 0;
        c.scan([&](Cursor& row) { n += row.text("gl306") == "busy" ? 1 : 0; });
        EXPECT_EQ(1, n);
    } else {
        // On the server the unit waits for the other user's and then lands
        // whole; here the other user gives up first.
        holder.rollback();
        post(*session_, other, "busy");
    }
    if (holder.inTransaction()) holder.commit();
    EXPECT_EQ(1, here("busy"));
    EXPECT_EQ(1, there(other, "busy"));
}

TEST_P(PendingWorkTest, ALeftoverShareWhoseFileIsGoneRefusesTheOpenAndChangesNothing) {
    if (!onSqlite()) GTEST_SKIP() << "a server unit keeps no entries";
    const OtherFile other = kOtherFiles[0];
    db::setBetweenUnitCommits([] { throw CutOff(); });
    EXPECT_THROW(post(*session_, other, "gone"), CutOff);
    db::setBetweenUnitCommits({});
    session_.reset();
    location_.reset();
    const fs::path folder = dir_.path() / "LOC2";
    const fs::path aside = dir_.path() / "LOC2-away";
    installation_.emplace(dir_.path(), catalogue_, options(false));
    fs::rename(folder, aside);
    const fs::path company = dir_.path() / "LOC1" / "TEMPLATE" / "AUTO.db";
    try {
        Location refused(*installation_, "LOC1");
        ADD_FAILURE() << "the company opened with its share undone";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileAccessDenied, e.number());
        const std::string message = e.what();
        EXPECT_NE(std::string::npos, message.find(company.string())) << message;
        EXPECT_NE(std::string::npos, message.find((folder / "TEMPLATE" / "AUTO.db").string()))
            << message;
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(1, leftInFile());
    // The file back in its place, the next open completes the unit.
    fs::rename(aside, folder);
    installation_.emplace(dir_.path(), catalogue_, options(false));
    location_.emplace(*installation_, "LOC1");
    EXPECT_EQ(1, there(other, "gone"));
    EXPECT_EQ(0, leftInFile());
}

TEST_P(PendingWorkTest, AShareForAFileThatIsMissingOrAKindNobodyDoesFailsTheUnit) {
    const struct {
        PendingWork work;
        int error;
    } cases[] = {
        {mirrorWork("NOWHERE/gl003", "gl306", "x"), err::kFileNotFound},
        {PendingWork{"test.unknown", "LOC2/gl003", {}}, err::kFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work.target + " " + c.work.kind);
        EXPECT_EQ(c.error, errorOf([&] {
                      Session::Transaction unit(*session_);
                      session_->use("gl003", "journal").append({{"gl306", text("refused")}});
                      session_->close("journal");
                      session_->addPending(c.work);
                      unit.commit();
                  }));
        EXPECT_EQ(0, here("refused"));
    }
    EXPECT_EQ(err::kStorageError,
              errorOf([&] { session_->addPending(mirrorWork("LOC2/gl003", "gl306", "outside")); }));
}

INSTANTIATE_TEST_SUITE_P(Backends, PendingWorkTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
