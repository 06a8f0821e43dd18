// Lock owners within one process: row and table locks, opens, waiting,
// names and slots, on a lock file and on a server. Owners must conflict here
// exactly as processes do.
#include "platform/db/lock_manager.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/tests/support/lock_spaces.h"

namespace torq::db {
namespace {

namespace fs = std::filesystem;
using torq::db::testing::LockSpace;
using torq::db::testing::LockSpaceKind;

constexpr LockWait kNoWait{0, 0};

// What holds on a lock file and on a server alike.
class LockManagerTest : public ::testing::TestWithParam<LockSpaceKind> {
  protected:
    TableKey key(std::string_view table) const { return TableKey(space_.database(), table); }

    // Two table names that share a lock slot, found by search.
    std::pair<std::string, std::string> collidingNames() const {
        const TableKey anchor = key("anchor");  // keeps the lock space open during the search
        std::unordered_map<std::uint32_t, std::string> seen;
        for (int i = 0;; ++i) {
            std::string name = "t" + std::to_string(i);
            auto [it, fresh] = seen.emplace(key(name).slot(), name);
            if (!fresh) return {it->second, name};
        }
    }

    // Two table names whose slots lie next to each other, the first one lower.
    std::pair<std::string, std::string> neighbouringNames() const {
        const TableKey anchor = key("anchor");
        std::unordered_map<std::uint32_t, std::string> seen;
        for (int i = 0;; ++i) {
            std::string name = "n" + std::to_string(i);
            const std::uint32_t slot = key(name).slot();
            if (auto below = seen.find(slot - 1); below != seen.end()) return {below->second, name};
            if (auto above = seen.find(slot + 1); above != seen.end()) return {name, above->second};
            seen.emplace(slot, name);
        }
    }

    LockSpace space_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Spaces, LockManagerTest,
                         ::testing::ValuesIn(torq::db::testing::lockSpaceKinds()),
                         torq::db::testing::lockSpaceName);

// What only a lock file has: a path and a file beside the database.
class LockFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-locks-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        dir_ = pattern;
        db_ = (dir_ / "company.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    TableKey key(std::string_view table) const { return TableKey(db_, table); }

    fs::path dir_;
    std::string db_;
};

TEST_P(LockManagerTest, TwoOwnersInOneProcessConflictOnARow) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    a.lockRecord(gl003, 5);

    EXPECT_FALSE(b.tryLockRecord(gl003, 5));
    try {
        b.lockRecord(gl003, 5);
        FAIL() << "second owner got a held row";
    } catch (const LockError& e) {
        EXPECT_EQ(err::kRecordInUse, e.number());
        EXPECT_EQ("gl003", e.table());
        EXPECT_EQ(5u, e.record());
        EXPECT_EQ(std::string("Record is in use by another user: gl003, record 5"), e.what());
    }
    EXPECT_TRUE(b.tryLockRecord(gl003, 6));
    EXPECT_TRUE(a.tryLockRecord(gl003, 5)) << "relocking an own row succeeds";

    a.unlockRecord(gl003, 5);
    EXPECT_FALSE(a.holdsRecord(gl003, 5));
    EXPECT_TRUE(b.tryLockRecord(gl003, 5));
    EXPECT_TRUE(b.holdsRecord(gl003, 5));
}

TEST_P(LockManagerTest, EndingAnOwnerReleasesEverythingItHeld) {
    LockOwner b(kNoWait);
    {
        LockOwner a(kNoWait);
        a.lockRecord(key("gl003"), 5);
        a.lockTable(key("gl001"));
        TableOpen open = a.openExclusive(key("gl004"));
        EXPECT_FALSE(b.tryLockRecord(key("gl003"), 5));
        EXPECT_FALSE(b.tryLockTable(key("gl001")));
        EXPECT_THROW(b.openShared(key("gl004")), LockError);
    }
    EXPECT_TRUE(b.tryLockRecord(key("gl003"), 5));
    EXPECT_TRUE(b.tryLockTable(key("gl001")));
    EXPECT_TRUE(b.openExclusive(key("gl004")).isOpen());
}

TEST_F(LockFileTest, EverySpellingOfATableAndItsDatabaseMeetsTheSameLock) {
    fs::create_symlink(dir_, dir_ / "link");
    const std::vector<std::pair<std::string, std::string>> spellings = {
        {db_, "GL003"},
        {db_, "  gl003 "},
        {db_, "Gl003"},
        {(dir_ / "." / "company.db").string(), "gl003"},
        {(dir_ / "link" / "company.db").string(), "gl003"},
    };
    LockOwner a(kNoWait);
    a.lockRecord(key("gl003"), 7);
    for (const auto& [path, table] : spellings) {
        LockOwner b(kNoWait);
        const TableKey other(path, table);
        EXPECT_FALSE(b.tryLockRecord(other, 7)) << path << " / " << table;
        EXPECT_TRUE(a.holdsRecord(other, 7)) << path << " / " << table;
    }
    EXPECT_EQ("GL003", TableKey(db_, " GL003 ").table());
}

TEST_F(LockFileTest, LockFileLivesBesideTheDatabaseFile) {
    const TableKey gl003 = key("gl003");
    EXPECT_EQ((fs::canonical(dir_) / "company.db.locks").string(), gl003.lockFilePath());
    EXPECT_TRUE(fs::exists(gl003.lockFilePath()));
    EXPECT_FALSE(fs::exists(db_)) << "locking never creates the database";
}

TEST_F(LockFileTest, KeysAreRefusedForEmptyNamesAndMissingFolders) {
    EXPECT_THROW(TableKey(db_, ""), std::invalid_argument);
    EXPECT_THROW(TableKey(db_, "  "), std::invalid_argument);
    EXPECT_THROW(TableKey("", "gl003"), std::invalid_argument);
    EXPECT_THROW(TableKey((dir_ / "missing" / "company.db").string(), "gl003"), std::system_error);
}

TEST_P(LockManagerTest, TableLockAndOtherOwnersRowLocksExcludeEachOther) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    a.lockRecord(gl003, 5);

    EXPECT_FALSE(b.tryLockTable(gl003));
    try {
        b.lockTable(gl003);
        FAIL() << "table lock granted over another owner's row";
    } catch (const LockError& e) {
        EXPECT_EQ(err::kFileInUseByAnother, e.number());
        EXPECT_EQ(0u, e.record());
        EXPECT_EQ(std::string("File is in use by another user: gl003"), e.what());
    }
    EXPECT_TRUE(b.tryLockTable(key("gl004"))) << "other tables are not affected";

    a.unlockRecord(gl003, 5);
    EXPECT_TRUE(b.tryLockTable(gl003));
    EXPECT_TRUE(b.holdsTable(gl003));
    EXPECT_TRUE(b.holdsRecord(gl003, 123456));
    for (std::uint64_t row : {std::uint64_t(1), std::uint64_t(5), kMaxLockableRecord})
        EXPECT_FALSE(a.tryLockRecord(gl003, row)) << row;
    EXPECT_FALSE(a.tryLockTable(gl003));

    b.unlockTable(gl003);
    EXPECT_TRUE(a.tryLockRecord(gl003, kMaxLockableRecord));
}

TEST_P(LockManagerTest, OwnRowLocksSurviveTheOwnersTableLockAndUnlock) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    a.lockRecord(gl003, 5);
    a.lockRecord(gl003, 9);
    a.lockTable(gl003);
    a.unlockTable(gl003);

    EXPECT_FALSE(a.holdsTable(gl003));
    EXPECT_TRUE(a.holdsRecord(gl003, 5));
    for (std::uint64_t row : {5, 9}) EXPECT_FALSE(b.tryLockRecord(gl003, row)) << row;
    for (std::uint64_t row : {1, 4, 6, 8, 10, 1000})
        EXPECT_TRUE(b.tryLockRecord(gl003, row)) << row;
}

TEST_P(LockManagerTest, RowUnlockedUnderTheOwnersTableLockStaysCoveredUntilTheTableIsUnlocked) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    a.lockTable(gl003);
    a.lockRecord(gl003, 5);
    a.unlockRecord(gl003, 5);
    EXPECT_FALSE(b.tryLockRecord(gl003, 5));

    a.unlockTable(gl003);
    EXPECT_TRUE(b.tryLockRecord(gl003, 5));
}

TEST_P(LockManagerTest, UnlockAllOfOneTableLeavesOtherTablesAndOpens) {
    const TableKey gl003 = key("gl003"), gl004 = key("gl004"), gl001 = key("gl001");
    LockOwner a(kNoWait), b(kNoWait);
    TableOpen open = a.openShared(gl003);
    a.lockRecord(gl003, 5);
    a.lockTable(gl003);
    a.lockRecord(gl004, 5);
    a.lockTable(gl001);

    a.unlockAll(gl003);
    EXPECT_TRUE(b.tryLockRecord(gl003, 5));
    EXPECT_TRUE(b.tryLockRecord(gl003, 6));
    EXPECT_FALSE(b.tryLockRecord(gl004, 5));
    EXPECT_FALSE(b.tryLockRecord(gl001, 1));

    a.unlockAll();
    EXPECT_TRUE(b.tryLockRecord(gl004, 5));
    EXPECT_TRUE(b.tryLockTable(gl001));
    EXPECT_THROW(b.openExclusive(gl003), LockError) << "unlocking does not end an open";
}

// Each case: what owner A has open, what is then asked, and by whom.
struct OpenCase {
    const char* what;
    bool heldExclusive;
    bool askSameOwner;
    bool askExclusive;
    bool granted;
};

TEST_P(LockManagerTest, OpensFollowTheExclusiveUseRules) {
    const OpenCase cases[] = {
        {"exclusive beside another owner's shared open", false, false, true, false},
        {"exclusive beside the owner's own shared open", false, true, true, false},
        {"shared beside another owner's shared open", false, false, false, true},
        {"shared again by the same owner", false, true, false, true},
        {"shared beside another owner's exclusive open", true, false, false, false},
        {"shared beside the owner's own exclusive open", true, true, false, false},
        {"exclusive beside another owner's exclusive open", true, false, true, false},
        {"exclusive twice by the same owner", true, true, true, false},
    };
    const TableKey gl003 = key("gl003");
    for (const OpenCase& c : cases) {
        LockOwner a(kNoWait), b(kNoWait);
        TableOpen held = c.heldExclusive ? a.openExclusive(gl003) : a.openShared(gl003);
        LockOwner& asker = c.askSameOwner ? a : b;
        try {
            TableOpen asked = c.askExclusive ? asker.openExclusive(gl003) : asker.openShared(gl003);
            EXPECT_TRUE(c.granted) << c.what;
            EXPECT_EQ(c.askExclusive, asked.exclusive()) << c.what;
        } catch (const LockError& e) {
            EXPECT_FALSE(c.granted) << c.what;
            EXPECT_EQ(err::kFileInUseByAnother, e.number()) << c.what;
            EXPECT_EQ("gl003", e.table()) << c.what;
        }
        held.close();
        EXPECT_TRUE(asker.openExclusive(gl003).isOpen()) << c.what << ", once closed";
    }
}

TEST_P(LockManagerTest, ExclusiveOpenWaitsForTheLastOfSeveralSharedOpens) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    TableOpen first = a.openShared(gl003);
    TableOpen second = a.openShared(gl003);
    first.close();
    EXPECT_THROW(b.openExclusive(gl003), LockError);
    TableOpen moved = std::move(second);
    EXPECT_FALSE(second.isOpen());
    EXPECT_THROW(b.openExclusive(gl003), LockError);
    moved = TableOpen();
    EXPECT_TRUE(b.openExclusive(gl003).isOpen());
}

TEST_P(LockManagerTest, AnOpenOutlivingItsOwnerIsHarmless) {
    const TableKey gl003 = key("gl003");
    auto a = std::make_unique<LockOwner>(kNoWait);
    TableOpen open = a->openExclusive(gl003);
    a.reset();
    LockOwner b(kNoWait);
    TableOpen taken = b.openExclusive(gl003);
    open.close();
    EXPECT_THROW(LockOwner(kNoWait).openShared(gl003), LockError)
        << "closing the stale handle must not release the new owner's open";
}

TEST_P(LockManagerTest, BoundedWaitGivesUpWithItsErrorNumber) {
    using Clock = std::chrono::steady_clock;
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(LockWait{200, 20});
    a.lockRecord(gl003, 5);
    a.lockTable(key("gl004"));

    const struct {
        const char* what;
        int number;
        std::function<void()> attempt;
    } cases[] = {
        {"row", err::kRecordInUse, [&] { b.lockRecord(gl003, 5); }},
        {"table", err::kFileInUseByAnother, [&] { b.lockTable(gl003); }},
        {"row under a table lock", err::kRecordInUse, [&] { b.lockRecord(key("gl004"), 1); }},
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
        EXPECT_GE(waited, std::chrono::milliseconds(200)) << c.what << ": gave up before its wait";
        EXPECT_LT(waited, std::chrono::seconds(5)) << c.what << ": wait is not bounded";
    }
}

TEST_P(LockManagerTest, RecordNumbersOutsideTheLockableRangeAreRefused) {
    const TableKey gl003 = key("gl003");
    LockOwner a(kNoWait), b(kNoWait);
    for (std::uint64_t bad : {std::uint64_t(0), kMaxLockableRecord + 1, ~std::uint64_t(0)}) {
        EXPECT_THROW(a.lockRecord(gl003, bad), std::out_of_range) << bad;
        EXPECT_THROW(a.unlockRecord(gl003, bad), std::out_of_range) << bad;
    }
    for (std::uint64_t edge : {std::uint64_t(1), kMaxLockableRecord}) {
        a.lockRecord(gl003, edge);
        EXPECT_FALSE(b.tryLockRecord(gl003, edge)) << edge;
    }
    EXPECT_TRUE(b.tryLockRecord(gl003, 2)) << "edge rows do not spill onto their neighbours";
    EXPECT_TRUE(b.tryLockRecord(gl003, kMaxLockableRecord - 1));

    const auto [lower, upper] = neighbouringNames();
    a.lockRecord(key(lower), kMaxLockableRecord);
    EXPECT_TRUE(b.tryLockTable(key(upper))) << "nor onto the next table";
    EXPECT_TRUE(b.openExclusive(key(upper)).isOpen());
}

TEST_P(LockManagerTest, HolderOfTellsTheOwnerFromOtherOwners) {
    const TableKey gl003 = key("gl003"), gl004 = key("gl004");
    LockOwner a(kNoWait), b(kNoWait);
    a.lockRecord(gl003, 5);
    a.lockTable(gl004);
    EXPECT_EQ(LockHolder::Self, a.holderOf(gl003, 5));
    EXPECT_EQ(LockHolder::OtherOwner, b.holderOf(gl003, 5));
    EXPECT_EQ(LockHolder::Nobody, b.holderOf(gl003, 6));
    EXPECT_EQ(LockHolder::Self, a.holderOf(gl004, 77));
    EXPECT_EQ(LockHolder::OtherOwner, b.holderOf(gl004, 77));
}

TEST_P(LockManagerTest, TablesSharingASlotNeverLetTwoOwnersHoldOneRow) {
    const auto [first, second] = collidingNames();
    ASSERT_EQ(key(first).slot(), key(second).slot());
    const TableKey x = key(first), y = key(second);
    LockOwner a(kNoWait), b(kNoWait);

    a.lockRecord(x, 5);
    a.lockRecord(y, 5);
    a.unlockRecord(x, 5);
    EXPECT_FALSE(a.holdsRecord(x, 5));
    EXPECT_FALSE(b.tryLockRecord(y, 5)) << "releasing one name must keep the other's row";
    a.unlockRecord(y, 5);
    EXPECT_TRUE(b.tryLockRecord(y, 5));
    b.unlockAll();

    a.lockTable(x);
    a.lockTable(y);
    a.unlockTable(x);
    EXPECT_FALSE(b.tryLockRecord(y, 9));
    a.lockRecord(x, 9);
    a.unlockAll(y);
    EXPECT_FALSE(b.tryLockRecord(x, 9));
    EXPECT_TRUE(b.tryLockRecord(y, 10));
    a.unlockAll();

    TableOpen shared = a.openShared(x);
    TableOpen exclusive = a.openExclusive(y);
    exclusive.close();
    EXPECT_THROW(b.openExclusive(x), LockError) << "the shared open of the other name stays";
    EXPECT_TRUE(b.openShared(x).isOpen());
}

// Keys and failures of a server lock space that need no server.
TEST(ServerLockKeyTest, BadSchemasMalformedOptionsAndPasswordsAreRefused) {
    const char* bad[] = {
        "pgsql:",
        "pgsql:company",
        "pgsql::host=/tmp",
        "pgsql:Company:host=/tmp",
        "pgsql:a-b:host=/tmp",
        "pgsql:a b:host=/tmp",
        "pgsql:s1:host='/tmp",
        "pgsql:s1:nonsense=1",
        "pgsql:s1:host=/tmp password=letmein",
        "pgsql:s1:postgresql://someone:letmein@localhost/db",
    };
    for (const char* path : bad) {
        try {
            TableKey(path, "gl003");
            ADD_FAILURE() << path << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string::npos, std::string(e.what()).find("letmein")) << e.what();
        }
    }
}

TEST(ServerLockKeyTest, EveryOrderAndQuotingOfTheOptionsNamesOneSpace) {
    const TableKey plain("pgsql:s1:host=/tmp/pg dbname=company user=clerk", " GL003 ");
    const TableKey moved("pgsql:s1:user=clerk   dbname='company' host='/tmp/pg'", "gl003");
    EXPECT_TRUE(plain.onServer());
    EXPECT_EQ(plain.lockFilePath(), moved.lockFilePath());
    EXPECT_EQ(0u, plain.lockFilePath().rfind("pgsql:s1:", 0)) << plain.lockFilePath();
    EXPECT_EQ(plain.slot(), moved.slot());
    EXPECT_EQ("GL003", plain.table());
    EXPECT_NE(plain.slot(), TableKey("pgsql:s2:host=/tmp/pg dbname=company", "gl003").slot())
        << "the schema takes part in the slot";
    EXPECT_NE(plain.lockFilePath(),
              TableKey("pgsql:s1:host=/tmp/pg dbname=other", "gl003").lockFilePath());
}

// Every copy of the program must compute the same slots, on files and on
// servers alike, so their values are fixed.
TEST(ServerLockKeyTest, SlotsNeverChange) {
    torq::db::testing::TempDir dir;
    EXPECT_EQ(TableKey::slotOf("gl003"),
              TableKey((dir.path() / "company.db").string(), "gl003").slot());
    EXPECT_EQ(TableKey::slotOf("s1.gl003"), TableKey("pgsql:s1:host=/tmp", "GL003").slot());
    EXPECT_EQ(426069302u, TableKey::slotOf("gl003"));
    EXPECT_EQ(107092512u, TableKey::slotOf("s1.gl003"));
}

TEST(ServerLockKeyTest, UnreachableServerIsAccessDeniedNamingOnlyHostPortAndDatabase) {
    torq::db::testing::TempDir dir;
    const std::string host = (dir.path() / "none").string();
    const TableKey gl003("pgsql:s1:host=" + host + " port=5999 dbname=nowhere user=someone_else",
                         "gl003");
    LockOwner a(kNoWait);
    const struct {
        const char* what;
        std::function<void()> attempt;
    } cases[] = {
        {"row", [&] { a.lockRecord(gl003, 5); }},  {"try row", [&] { a.tryLockRecord(gl003, 5); }},
        {"table", [&] { a.lockTable(gl003); }},    {"open", [&] { a.openShared(gl003); }},
        {"holder", [&] { a.holderOf(gl003, 5); }},
    };
    for (const auto& c : cases) {
        try {
            c.attempt();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DbError& e) {
            const std::string message = e.what();
            EXPECT_EQ(err::kFileAccessDenied, e.number()) << c.what;
            EXPECT_NE(std::string::npos, message.find("dbname=nowhere")) << message;
            EXPECT_NE(std::string::npos, message.find("port=5999")) << message;
            EXPECT_EQ(std::string::npos, message.find("someone_else")) << message;
        }
    }
    EXPECT_FALSE(a.holdsRecord(gl003, 5));
    EXPECT_NO_THROW(a.unlockRecord(gl003, 5));
    EXPECT_NO_THROW(a.unlockAll());
}

// What only a server has: spellings of its options, schemas, and connections
// that can be lost.
class ServerLockTest : public ::testing::TestWithParam<LockSpaceKind> {
  protected:
    // A key on this test's server in a schema of its own.
    static TableKey key(const std::string& schema, std::string_view table) {
        return TableKey("pgsql:" + schema + ":" + torq::db::testing::testServerOptions(), table);
    }
    std::string schema_ = "locktest_" + std::to_string(::getpid());
};

INSTANTIATE_TEST_SUITE_P(Spaces, ServerLockTest,
                         ::testing::ValuesIn(torq::db::testing::serverLockSpaceKinds()),
                         torq::db::testing::lockSpaceName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerLockTest);

// The test server's options in other spellings: reversed, and quoted with blanks.
std::vector<std::string> otherSpellings(const std::string& options) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(options.c_str(), &error);
    EXPECT_NE(nullptr, parsed) << (error ? error : "");
    std::vector<std::pair<std::string, std::string>> given;
    for (PQconninfoOption* o = parsed; o && o->keyword; ++o)
        if (o->val && *o->val) given.emplace_back(o->keyword, o->val);
    PQconninfoFree(parsed);
    std::string reversed, quoted;
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        reversed += it->first + "=" + it->second + " ";
    for (const auto& [keyword, value] : given) quoted += "  " + keyword + " = '" + value + "'";
    return {reversed, quoted};
}

TEST_P(ServerLockTest, EverySpellingOfTheOptionsAndTableMeetsTheSameLock) {
    const TableKey gl003 = key(schema_, "gl003");
    LockOwner a(kNoWait);
    a.lockRecord(gl003, 7);
    for (const std::string& options : otherSpellings(torq::db::testing::testServerOptions())) {
        const TableKey other("pgsql:" + schema_ + ":" + options, " GL003");
        LockOwner b(kNoWait);
        EXPECT_EQ(gl003.lockFilePath(), other.lockFilePath()) << options;
        EXPECT_FALSE(b.tryLockRecord(other, 7)) << options;
        EXPECT_TRUE(a.holdsRecord(other, 7)) << options;
        EXPECT_TRUE(a.tryLockRecord(other, 7)) << options << ": the owner's own row";
    }
}

TEST_P(ServerLockTest, EqualTableNamesInTwoSchemasDoNotMeet) {
    LockOwner a(kNoWait), b(kNoWait);
    a.lockRecord(key(schema_ + "_a", "gl003"), 5);
    a.lockTable(key(schema_ + "_a", "gl001"));
    TableOpen open = a.openExclusive(key(schema_ + "_a", "gl004"));

    EXPECT_TRUE(b.tryLockRecord(key(schema_ + "_b", "gl003"), 5));
    EXPECT_TRUE(b.tryLockTable(key(schema_ + "_b", "gl001")));
    EXPECT_TRUE(b.openExclusive(key(schema_ + "_b", "gl004")).isOpen());
    EXPECT_FALSE(b.tryLockRecord(key(schema_ + "_a", "gl003"), 5));
}

// Inside a unit of work the owner gives back what it lets go of at the
// unit's end, in one call; until then other owners meet it as held, and the
// owner takes it again without asking the server.
TEST_P(ServerLockTest, ReleasesDeferredToTheEndGoBackInOneCall) {
    const TableKey gl003 = key(schema_, "gl003"), gl008 = key(schema_, "gl008");
    LockOwner a(kNoWait), b(kNoWait);
    const auto lockCalls = [] { return torq::db::backend::roundTrips().locks; };
    a.deferReleases();
    a.lockRecord(gl003, 5);
    a.lockRecord(gl003, 6);
    a.openShared(gl008).close();
    a.unlockRecord(gl003, 5);
    a.unlockRecord(gl003, 6);
    EXPECT_FALSE(a.holdsRecord(gl003, 5));
    EXPECT_FALSE(b.tryLockRecord(gl003, 5)) << "held on the server until the end";
    EXPECT_THROW(b.openExclusive(gl008), LockError);

    const auto before = lockCalls();
    TableOpen again = a.openShared(gl008);
    a.lockRecord(gl003, 5);
    EXPECT_EQ(before, lockCalls()) << "taken back without a call";
    EXPECT_TRUE(a.holdsRecord(gl003, 5));
    again.close();
    a.unlockRecord(gl003, 5);

    a.sendReleases();
    EXPECT_EQ(before + 1, lockCalls());
    EXPECT_TRUE(b.tryLockRecord(gl003, 5));
    EXPECT_TRUE(b.tryLockRecord(gl003, 6));
    EXPECT_TRUE(b.openExclusive(gl008).isOpen());
    b.unlockAll();

    // Keys asked for again while their release waits are held twice on the
    // server; giving everything back still leaves nothing held.
    a.deferReleases();
    a.lockRecord(gl003, 9);
    a.unlockRecord(gl003, 9);
    EXPECT_FALSE(b.tryLockRecord(gl003, 9));
    EXPECT_TRUE(a.tryLockRecords(gl003, {9, 10}).empty());
    a.unlockAll();
    a.sendReleases();
    EXPECT_TRUE(b.tryLockTable(gl003)) << "a holds nothing in the table";
    EXPECT_TRUE(b.tryLockRecord(gl003, 9));
    EXPECT_TRUE(b.tryLockRecord(gl003, 10));
}

// Ends, from another connection, the server process holding a row's key.
void dropHolderOf(const TableKey& key, std::uint32_t record) {
    PGconn* admin = PQconnectdb(torq::db::testing::testServerOptions().c_str());
    ASSERT_EQ(CONNECTION_OK, PQstatus(admin)) << PQerrorMessage(admin);
    const auto query = [&](const char* sql, std::vector<std::string> values) {
        std::vector<const char*> params;
        for (const std::string& v : values) params.push_back(v.c_str());
        PGresult* r = PQexecParams(admin, sql, int(params.size()), nullptr, params.data(), nullptr,
                                   nullptr, 0);
        EXPECT_EQ(PGRES_TUPLES_OK, PQresultStatus(r)) << PQerrorMessage(admin);
        std::string answer = PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return answer;
    };
    const std::string pid = query(
        "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND classid = $1::oid"
        " AND objid = $2::oid AND objsubid = 2",
        {std::to_string(key.slot() << 1), std::to_string(record)});
    ASSERT_FALSE(pid.empty()) << "no one holds the row";
    EXPECT_EQ("t", query("SELECT pg_terminate_backend($1::int4, 10000)", {pid}));
    PQfinish(admin);
}

TEST_P(ServerLockTest, LostConnectionRefusesLocksUntilTheOwnerLetsGoAndThenConnectsAgain) {
    const TableKey gl003 = key(schema_, "gl003"), gl004 = key(schema_, "gl004");
    LockOwner a(kNoWait), b(LockWait{10000, 10});
    a.lockRecord(gl003, 5);
    TableOpen open = a.openShared(gl004);
    dropHolderOf(gl003, 5);

    EXPECT_NO_THROW(b.lockRecord(gl003, 5)) << "the server released the lost owner's row";
    b.unlockAll();
    const struct {
        const char* what;
        std::function<void()> attempt;
    } cases[] = {
        {"row", [&] { a.tryLockRecord(gl003, 6); }},
        {"table", [&] { a.tryLockTable(gl004); }},
        {"open", [&] { a.openShared(gl004); }},
        {"holder", [&] { a.holderOf(gl003, 6); }},
    };
    for (const auto& c : cases) {
        try {
            c.attempt();
            ADD_FAILURE() << c.what << ": granted on a lost connection";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kFileAccessDenied, e.number()) << c.what << ": " << e.what();
        }
    }

    EXPECT_NO_THROW(a.unlockRecord(gl003, 5));
    EXPECT_NO_THROW(open.close());
    EXPECT_TRUE(a.tryLockRecord(gl003, 6)) << "connected again once nothing was held";
    b.setWait(kNoWait);
    EXPECT_FALSE(b.tryLockRecord(gl003, 6));
}

}  // namespace
}  // namespace torq::db
