// Locks between running copies of the program: each test drives helper
// processes (this test program again, running only LockChild) through a
// line protocol on two pipes, and checks what the operating system or the
// server grants.
#include "platform/db/lock_manager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/tests/support/lock_spaces.h"
#include "platform/testing/child_process.h"

namespace torq::db {
namespace {

std::string describe(const LockError& e) {
    return "busy " + std::to_string(e.number());
}

// The helper's side: one owner on one table, driven line by line.
//   key <table> <database>     choose the table; the database is the rest of the line
//   wait <ms>                  set the owner's wait
//   lock <r> | unlock <r> | locktable | unlocktable | shared | exclusive | close
//   hold <r> <ms>              lock, answer, keep it <ms>, unlock
//   holder <r>                 answer who holds the row
//   count <file> <r> <n>       n times: lock r, add 1 to the number in file, unlock
// Every command answers one line: "ok", "busy <error number>" or "error <text>".
void serve() {
    using torq::testing::reply;
    LockOwner owner(LockWait{0, 0});
    std::optional<TableKey> key;
    std::vector<TableOpen> opens;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        try {
            if (command == "key") {
                std::string table, database;
                words >> table >> std::ws;
                std::getline(words, database);
                key.emplace(database, table);
                reply("ok");
            } else if (command == "wait") {
                int ms = 0;
                words >> ms;
                owner.setWait(LockWait{ms, 10});
                reply("ok");
            } else if (command == "lock") {
                std::uint64_t r = 0;
                words >> r;
                owner.lockRecord(*key, r);
                reply("ok");
            } else if (command == "unlock") {
                std::uint64_t r = 0;
                words >> r;
                owner.unlockRecord(*key, r);
                reply("ok");
            } else if (command == "locktable") {
                owner.lockTable(*key);
                reply("ok");
            } else if (command == "unlocktable") {
                owner.unlockTable(*key);
                reply("ok");
            } else if (command == "shared" || command == "exclusive") {
                opens.push_back(command == "shared" ? owner.openShared(*key)
                                                    : owner.openExclusive(*key));
                reply("ok");
            } else if (command == "close") {
                opens.clear();
                reply("ok");
            } else if (command == "hold") {
                std::uint64_t r = 0;
                int ms = 0;
                words >> r >> ms;
                owner.lockRecord(*key, r);
                reply("ok");
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                owner.unlockRecord(*key, r);
            } else if (command == "holder") {
                std::uint64_t r = 0;
                words >> r;
                const LockHolder h = owner.holderOf(*key, r);
                reply(h == LockHolder::Nobody       ? "nobody"
                      : h == LockHolder::Self       ? "self"
                      : h == LockHolder::OtherOwner ? "other owner"
                                                    : "other process");
            } else if (command == "count") {
                std::string file;
                std::uint64_t r = 0;
                int times = 0;
                words >> file >> r >> times;
                int refused = 0;
                for (int i = 0; i < times; ++i) {
                    // A refusal is what the user's "try again" answers.
                    while (!owner.tryLockRecord(*key, r)) ++refused;
                    long value = 0;
                    std::ifstream(file) >> value;
                    std::ofstream(file, std::ios::trunc) << value + 1;
                    owner.unlockRecord(*key, r);
                }
                reply("ok " + std::to_string(refused));
            } else {
                reply("error unknown command " + command);
            }
        } catch (const LockError& e) {
            reply(describe(e));
        } catch (const std::exception& e) {
            reply(std::string("error ") + e.what());
        }
    });
}

TORQ_CHILD(LockChild) {
    serve();
}

// The test's side: one helper process.
class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"LockChild"}) {}
};

using torq::db::testing::LockSpace;
using torq::db::testing::LockSpaceKind;

class LockProcessTest : public ::testing::TestWithParam<LockSpaceKind> {
  protected:
    // A helper whose owner works on `table` of this test's database.
    std::unique_ptr<Child> child(const std::string& table) {
        auto c = std::make_unique<Child>();
        EXPECT_EQ("ok", c->send("key " + table + " " + space_.database()));
        return c;
    }

    TableKey key(std::string_view table) const { return TableKey(space_.database(), table); }

    LockSpace space_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Spaces, LockProcessTest,
                         ::testing::ValuesIn(torq::db::testing::lockSpaceKinds()),
                         torq::db::testing::lockSpaceName);

constexpr LockWait kNoWait{0, 0};

// Tries an exclusive open, which never waits, until it is granted or `limit`
// has passed; one attempt for a zero limit.
bool openExclusiveWithin(LockOwner& owner, const TableKey& key, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        try {
            return owner.openExclusive(key).isOpen();
        } catch (const LockError&) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

TEST_P(LockProcessTest, RowLockedInOneProcessIsRefusedInAnotherUntilItExits) {
    auto other = child("gl003");
    ASSERT_EQ("ok", other->send("lock 5"));
    LockOwner mine(kNoWait);
    EXPECT_FALSE(mine.tryLockRecord(key("gl003"), 5));
    EXPECT_EQ(LockHolder::OtherProcess, mine.holderOf(key("gl003"), 5));
    EXPECT_TRUE(mine.tryLockRecord(key("gl003"), 6));
    EXPECT_EQ("busy 109", other->send("lock 6"));
    EXPECT_EQ("other process", other->send("holder 6"));

    ASSERT_TRUE(other->finish());
    EXPECT_TRUE(mine.tryLockRecord(key("gl003"), 5));
}

TEST_P(LockProcessTest, LocksAndOpensOfAKilledProcessAreReleased) {
    auto rows = child("gl003");
    auto table = child("gl001");
    auto open = child("gl004");
    ASSERT_EQ("ok", rows->send("lock 5"));
    ASSERT_EQ("ok", table->send("locktable"));
    ASSERT_EQ("ok", open->send("exclusive"));
    LockOwner mine(kNoWait);
    ASSERT_FALSE(mine.tryLockRecord(key("gl003"), 5));
    ASSERT_FALSE(mine.tryLockRecord(key("gl001"), 1));
    ASSERT_THROW(mine.openShared(key("gl004")), LockError);

    rows->killHard();
    table->killHard();
    open->killHard();
    // A lock file's locks go with the process; a server drops them as soon
    // as it sees the connection close.
    const auto limit = space_.releaseAfterCrash();
    mine.setWait(LockWait{int(limit.count()), 10});
    EXPECT_TRUE(mine.tryLockRecord(key("gl003"), 5));
    EXPECT_TRUE(mine.tryLockTable(key("gl001")));
    EXPECT_TRUE(openExclusiveWithin(mine, key("gl004"), limit));
}

TEST_P(LockProcessTest, TableLockAndRowLocksExcludeEachOtherAcrossProcesses) {
    auto other = child("gl003");
    LockOwner mine(kNoWait);
    ASSERT_EQ("ok", other->send("locktable"));
    EXPECT_FALSE(mine.tryLockRecord(key("gl003"), 42));
    EXPECT_FALSE(mine.tryLockTable(key("gl003")));
    EXPECT_TRUE(mine.tryLockRecord(key("gl004"), 42));

    ASSERT_EQ("ok", other->send("unlocktable"));
    ASSERT_TRUE(mine.tryLockRecord(key("gl003"), 42));
    EXPECT_EQ("busy 108", other->send("locktable"));
    EXPECT_EQ("ok", other->send("lock 43"));
}

TEST_P(LockProcessTest, ExclusiveOpenAndSharedOpensExcludeEachOtherAcrossProcesses) {
    auto other = child("gl003");
    LockOwner mine(kNoWait);
    ASSERT_EQ("ok", other->send("shared"));
    try {
        mine.openExclusive(key("GL003"));
        FAIL() << "exclusive open granted beside another process's open";
    } catch (const LockError& e) {
        EXPECT_EQ(err::kFileInUseByAnother, e.number());
        EXPECT_EQ("GL003", e.table());
    }
    EXPECT_TRUE(mine.openShared(key("gl003")).isOpen());

    ASSERT_EQ("ok", other->send("close"));
    TableOpen exclusive = mine.openExclusive(key("gl003"));
    EXPECT_EQ("busy 108", other->send("shared"));
    EXPECT_EQ("busy 108", other->send("exclusive"));

    exclusive.close();
    EXPECT_EQ("ok", other->send("shared"));
}

TEST_P(LockProcessTest, BoundedWaitAcrossProcessesGivesUpWithinItsTime) {
    using Clock = std::chrono::steady_clock;
    auto rowHolder = child("gl003");
    auto tableHolder = child("gl004");
    ASSERT_EQ("ok", rowHolder->send("lock 5"));
    ASSERT_EQ("ok", tableHolder->send("locktable"));
    LockOwner mine(LockWait{300, 10});

    const struct {
        const char* what;
        int number;
        std::function<void()> attempt;
    } cases[] = {
        {"row", err::kRecordInUse, [&] { mine.lockRecord(key("gl003"), 5); }},
        {"table", err::kFileInUseByAnother, [&] { mine.lockTable(key("gl004")); }},
    };
    for (const auto& c : cases) {
        const auto start = Clock::now();
        try {
            c.attempt();
            ADD_FAILURE() << c.what << ": granted while held";
        } catch (const LockError& e) {
            EXPECT_EQ(c.number, e.number()) << c.what;
        }
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(300)) << c.what;
        EXPECT_LT(waited, std::chrono::seconds(5)) << c.what;
    }
}

TEST_P(LockProcessTest, WaitingOwnerGetsARowReleasedDuringItsWait) {
    auto other = child("gl003");
    ASSERT_EQ("ok", other->send("hold 5 300"));
    LockOwner mine(kNoWait);
    ASSERT_FALSE(mine.tryLockRecord(key("gl003"), 5));
    mine.setWait(LockWait{10000, 10});
    EXPECT_NO_THROW(mine.lockRecord(key("gl003"), 5));
}

TEST_P(LockProcessTest, TenProcessesCountingUnderOneRowLockLoseNoIncrement) {
    constexpr int kProcesses = 10, kTimes = 1000;
    const std::string counter = (space_.folder() / "counter").string();
    std::ofstream(counter) << 0;
    std::vector<std::unique_ptr<Child>> children;
    for (int i = 0; i < kProcesses; ++i) {
        children.push_back(child("bc001"));
        ASSERT_EQ("ok", children.back()->send("wait 50"));
    }
    for (auto& c : children) c->post("count " + counter + " 1 " + std::to_string(kTimes));
    for (auto& c : children) EXPECT_EQ(0u, c->answer(std::chrono::seconds(120)).rfind("ok", 0));

    long total = -1;
    std::ifstream(counter) >> total;
    EXPECT_EQ(long(kProcesses) * kTimes, total);
}

}  // namespace
}  // namespace torq::db
