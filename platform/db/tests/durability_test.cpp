// A unit of work reported committed survives the process dying at once; a
// unit still open when it dies leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/db/backend.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using DurabilityTest = BackendTest;

TEST_P(DurabilityTest, CommittedUnitsSurviveAKilledProcessAndOpenOnesVanish) {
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
    Cursor& gl = session_->use("gl001");
    EXPECT_EQ(10, gl.recordCount());
    gl.go(1);
    EXPECT_EQ("Committed", gl.text("gl102"));
    addAccount(gl, "01", "99", "After");
    EXPECT_EQ(11, gl.recno());
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
