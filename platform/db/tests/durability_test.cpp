// A unit of work reported committed survives the process dying at once; a
// unit still open when it dies leaves nothing behind. So too for units
// whose sync is deferred (Session::DeferredSync), which only a failing
// machine may undo.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <optional>

#include "platform/db/backend.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

class DurabilityTest : public BackendTest {
  protected:
    // Forks a child that commits ten accounts, opens a unit with ten more
    // and a change, and dies; `deferred`: with its sync deferred meanwhile.
    void commitThenDie(bool deferred);
};

void DurabilityTest::commitThenDie(bool deferred) {
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens everything anew and dies without closing anything.
        close(pipeEnds[0]);
        Installation installation(dir_.path(), catalogue_, options(false));
        Location location(installation, "LOC1");
        Session session(location);
        Cursor& gl = session.use("gl001");
        std::optional<Session::DeferredSync> deferring;
        if (deferred) deferring.emplace(session);
        session.begin();
        for (int i = 0; i < 10; ++i) addAccount(gl, "01", std::to_string(i), "Committed");
        session.commit();
        (void)!write(pipeEnds[1], "C", 1);
        session.begin();
        for (int i = 10; i < 20; ++i) addAccount(gl, "01", std::to_string(i), "Open");
        gl.go(1);
        gl.replace("gl102", "Changed in the open unit");
        (void)!write(pipeEnds[1], "O", 1);
        raise(SIGKILL);
    }
    close(pipeEnds[1]);
    char reported[3] = {};
    ssize_t n = 0, got;
    while (n < 2 && (got = read(pipeEnds[0], reported + n, 2 - n)) > 0) n += got;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_STREQ("CO", reported);
}

TEST_P(DurabilityTest, CommittedUnitsSurviveAKilledProcessAndOpenOnesVanish) {
    commitThenDie(false);
    Cursor& gl = session_->use("gl001");
    EXPECT_EQ(10, gl.recordCount());
    gl.go(1);
    EXPECT_EQ("Committed", gl.text("gl102"));
    addAccount(gl, "01", "99", "After");
    EXPECT_EQ(11, gl.recno());
}

TEST_P(DurabilityTest, UnitsWithTheirSyncDeferredSurviveAKilledProcessToo) {
    commitThenDie(true);
    Cursor& gl = session_->use("gl001");
    EXPECT_EQ(10, gl.recordCount());
    gl.go(1);
    EXPECT_EQ("Committed", gl.text("gl102"));
}

TEST_P(DurabilityTest, DeferringTheSyncIsRefusedInsideAUnitAndUnitsStayWholeUnderIt) {
    Cursor& gl = session_->use("gl001");
    session_->begin();
    EXPECT_EQ(err::kStorageError, errorOf([&] { Session::DeferredSync refused(*session_); }));
    session_->rollback();
    // On SQLite the log is forced at each commit again once the run ends.
    const bool sqlite = GetParam() == "sqlite";
    const auto synchronous = [&] {
        return firstValue(connectionHolding(*session_, "gl001"), "PRAGMA synchronous");
    };
    {
        Session::DeferredSync deferred(*session_);
        Session::DeferredSync nested(*session_);
        if (sqlite) {
            EXPECT_EQ("1", synchronous());
        }
        session_->begin();
        addAccount(gl, "01", "1", "Kept");
        session_->commit();
        session_->begin();
        addAccount(gl, "01", "2", "Dropped");
        session_->rollback();
        nested.end();
        if (sqlite) {
            EXPECT_EQ("1", synchronous());  // the outer run goes on
        }
        deferred.end();
        deferred.end();  // once is enough
        if (sqlite) {
            EXPECT_EQ("2", synchronous());
        }
    }
    session_->begin();
    addAccount(gl, "01", "3", "After");
    session_->commit();
    Session other(*location_);
    EXPECT_EQ(2, other.use("gl001").recordCount());
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
