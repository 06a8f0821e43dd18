// marlock against a row held by another running copy of the program: each
// test starts this test program again as a helper that locks a row through
// the table engine and releases it when told, over two pipes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/error_handler.h"
#include "framework/marlock.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_manager.h"
#include "platform/testing/child_process.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::ErrorFixture;
using testing::RecordingHandler;
using testing::ScriptedBoxes;

constexpr const char* kRootVariable = "TORQ_MARLOCK_ROOT";
constexpr const char* kRowVariable = "TORQ_MARLOCK_ROW";
const QString kInUse = QStringLiteral(
    "A record you are attempting to access is in use by another user or process. Try again?");

// The helper's side: lock the row, answer "locked"; on "release" unlock and
// answer "released"; end when the pipe closes.
TEST(MarlockHelper, DISABLED_HoldsARowUntilTold) {
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as a helper of the marlock tests";
    const db::Location location = ErrorFixture::reopen(root);
    db::Session session(location);
    db::Cursor& gl003 = session.use("gl003");
    gl003.go(std::atoll(std::getenv(kRowVariable)));
    using torq::testing::reply;
    reply(gl003.lock() ? "locked" : "busy");
    torq::testing::serveCommands([&](const std::string& command, std::istringstream&) {
        if (command == "release") {
            gl003.unlock();
            reply("released");
        }
    });
}

// Another running copy holding row `row` of gl003 until release().
class RowHolder {
  public:
    RowHolder(const std::filesystem::path& root, int row)
        : child_("MarlockHelper.DISABLED_*",
                 {std::string(kRootVariable).append("=").append(root.string()),
                  std::string(kRowVariable).append("=").append(std::to_string(row))}) {
        const std::string first = child_.answer();
        if (first != "locked") throw std::runtime_error("helper could not lock: " + first);
    }

    void release() { ASSERT_EQ("released", child_.send("release")); }

  private:
    torq::testing::ChildProcess child_;
};

class MarlockTest : public ::testing::Test {
  protected:
    ErrorHandler::Setup setup() { return {&boxes, &fixture.location(), nullptr, nullptr}; }

    ErrorFixture fixture;
    ScriptedBoxes boxes;
};

TEST_F(MarlockTest, HeldRowIsAskedAboutAndLockedOnceTheOtherUserLetsGo) {
    RowHolder other(fixture.root(), 1);
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    gl003.go(1);
    boxes.expect(kInUse, mb::kAnswerYes, [&other] { other.release(); });

    marlock(*work);

    EXPECT_TRUE(gl003.isLocked());
    EXPECT_EQ(mb::kYesNo + mb::kQuestion, boxes.shown.at(0).type);
    const auto rows = fixture.logRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QStringLiteral("109"), rows[0]["nerror"]);
    EXPECT_EQ(QStringLiteral("marlock"), rows[0]["cmethod"]);
    EXPECT_EQ(QStringLiteral("gl003"), rows[0]["cparam"]);
    EXPECT_EQ(QStringLiteral("marlock_test.cpp"), rows[0]["mprogram"]);
    EXPECT_TRUE(handler.quits.empty());
}

TEST_F(MarlockTest, NoAbandonsTheOperationItsWritesRollBackAndTheProgramGoesOn) {
    RowHolder other(fixture.root(), 1);
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    boxes.expect(kInUse, mb::kAnswerNo);

    bool reachedTheWrite = false;
    const bool finished = guardedCall(
        "gl_frm.cmdpost.click",
        [&] {
            // A unit begun by hand: only the edge's roll-back can undo it.
            work->begin();
            gl003.go(2);
            gl003.replace("gl302", 77);
            gl003.go(1);
            marlock(gl003);
            reachedTheWrite = true;
            gl003.replace("gl302", 88);
            work->commit();
        },
        work.get());

    EXPECT_FALSE(finished);
    EXPECT_FALSE(reachedTheWrite);
    EXPECT_FALSE(work->inTransaction());
    EXPECT_EQ(QStringLiteral("2.00"), fixture.amountOf(2));
    EXPECT_EQ(QStringLiteral("1.00"), fixture.amountOf(1));
    EXPECT_TRUE(handler.quits.empty());
    EXPECT_EQ(&handler, goErrorHandler());
    EXPECT_EQ(1u, fixture.logRows().size());

    // Once the other user lets go, the same lock needs no question.
    other.release();
    gl003.go(1);
    marlock(gl003);
    EXPECT_TRUE(gl003.isLocked());
    EXPECT_EQ(1u, boxes.shown.size());
}

TEST_F(MarlockTest, WithoutAHandlerAHeldRowThrowsAfterTheBoundedWait) {
    RowHolder other(fixture.root(), 3);
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    gl003.go(3);
    try {
        marlock(gl003);
        ADD_FAILURE() << "a held row was locked";
    } catch (const db::LockError& e) {
        EXPECT_EQ(db::err::kRecordInUse, e.number());
    }
    EXPECT_FALSE(gl003.isLocked());
}

TEST_F(MarlockTest, AFreeRowIsLockedAtOnceAndEndOfFileHasNoRowToLock) {
    RecordingHandler handler(setup());
    auto work = fixture.newSession();
    db::Cursor& gl003 = work->use("gl003");
    gl003.go(2);
    marlock(gl003);
    EXPECT_TRUE(gl003.isLocked());

    gl003.goBottom();
    gl003.skip();
    ASSERT_TRUE(gl003.eof());
    try {
        marlock(gl003);
        ADD_FAILURE() << "a lock at end of file";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kEndOfFile, e.number());
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(fixture.logRows().empty());
}

}  // namespace
}  // namespace torq::framework
