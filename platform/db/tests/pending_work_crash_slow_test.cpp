// A writer killed at random moments while it posts units over two database
// files (a journal line in the company database and a row in the other
// file: another location's company database, as a shared vehicle stock is,
// or the system database), many times over: after each kill the next open
// of the company needs nobody, and then every unit is in both files once or
// in neither, and every unit the writer reported is there. The writer is
// this test program again; killsToRun says how many kills a run makes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"
#include "support/mirror_work.h"

namespace torq::db::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootVariable = "TORQ_PENDING_CRASH_ROOT";
constexpr const char* kTargetVariable = "TORQ_PENDING_CRASH_TARGET";
constexpr const char* kFirstVariable = "TORQ_PENDING_CRASH_FIRST";

struct OtherFile {
    const char* target;
    const char* field;
};
const OtherFile kOtherFiles[] = {{"LOC2/gl003", "gl306"}, {"appusers", "cuserid"}};

std::shared_ptr<Catalogue> crashCatalogue() {
    auto catalogue = sampleCatalogue();
    declareMirrorWork(*catalogue);
    return catalogue;
}

std::string mark(int u) {
    return "unit " + std::to_string(u);
}

void report(const std::string& line) {
    const std::string out = line + "\n";
    if (write(torq::testing::kChildReplyFd, out.data(), out.size()) != ssize_t(out.size()))
        _exit(3);
}

// The writer: posts units from the first number on until it is killed,
// reporting "begin u" before each and "commit u" once its commit returned.
TEST(PendingCrashWriter, DISABLED_Write) {
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as the writer of the pending work crash test";
    const OtherFile other = kOtherFiles[std::atoi(std::getenv(kTargetVariable))];
    Installation installation(root, crashCatalogue(), torq::testing::databaseOptions(root, false));
    Location location(installation, "LOC1");
    Session session(location);
    report("ready");
    for (int u = std::atoi(std::getenv(kFirstVariable));; ++u) {
        report("begin " + std::to_string(u));
        Session::Transaction unit(session);
        session.use("gl003", "journal")
            .append({{"gl303", Value::numeric(Decimal::fromInt(u))}, {"gl306", text(mark(u))}});
        session.close("journal");
        session.addPending(mirrorWork(other.target, other.field, mark(u)));
        unit.commit();
        report("commit " + std::to_string(u));
    }
}

int pendingInFile(const fs::path& file) {
    sqlite3* db = nullptr;
    int n = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM _torq_pending", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return n;
}

// 200 kills on SQLite, where the two files commit apart (about 12 s a pair
// of files); 40 on a server, where one transaction holds both (about 10 s).
// TORQ_PENDING_KILLS sets the number for both.
int killsToRun(const std::string& backend) {
    const char* n = std::getenv("TORQ_PENDING_KILLS");
    if (n && std::atoi(n) > 0) return std::atoi(n);
    return backend == "sqlite" ? 200 : 40;
}

class PendingCrashTest : public ::testing::TestWithParam<std::tuple<std::string, int>> {
  protected:
    std::string backend() const { return std::get<0>(GetParam()); }
    const OtherFile& other() const { return kOtherFiles[std::get<1>(GetParam())]; }
    DatabaseOptions options(bool create) const {
        return torq::testing::databaseOptions(dir_.path(), create, backend());
    }
    TempDir dir_;
};

TEST_P(PendingCrashTest, EveryUnitIsInBothFilesOrInNeitherAfterEachKill) {
    {
        Installation installation(dir_.path(), crashCatalogue(), options(true));
        Location(installation, "LOC1", true);
        Location(installation, "LOC2", true);
    }
    const int kills = killsToRun(backend());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A server's first unit in a new process takes longer (its connections,
    // the tables compiled), so its kills spread wider.
    std::uniform_int_distribution<int> delayUs(0, backend() == "sqlite" ? 15000 : 150000);
    const fs::path company = dir_.path() / "LOC1" / "TEMPLATE" / "AUTO.db";

    int next = 1, leftPending = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        torq::testing::ChildProcess writer(
            "PendingCrashWriter.DISABLED_Write",
            {std::string(kRootVariable) + "=" + dir_.path().string(),
             std::string(kTargetVariable) + "=" + std::to_string(std::get<1>(GetParam())),
             std::string(kFirstVariable) + "=" + std::to_string(next)});
        const std::string first = writer.answer(std::chrono::seconds(30));
        ASSERT_EQ("ready", first);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        writer.killHard();
        int committed = next - 1, begun = next - 1;
        for (std::string line = writer.answer(std::chrono::milliseconds(0));
             line != "timeout" && line != "gone";
             line = writer.answer(std::chrono::milliseconds(0))) {
            std::istringstream words(line);
            std::string what;
            int u = 0;
            words >> what >> u;
            if (what == "begin") begun = u;
            if (what == "commit") committed = u;
        }
        if (backend() == "sqlite" && pendingInFile(company) > 0) ++leftPending;

        // The next open finishes what the kill cut off, by itself.
        Installation installation(dir_.path(), crashCatalogue(), options(false));
        std::optional<Location> location;
        ASSERT_NO_THROW(location.emplace(installation, "LOC1"));
        Session session(*location);
        std::map<std::string, int> here, there;
        session.use("gl003").scan([&](Cursor& c) { ++here[c.text("gl306")]; });
        session.use(other().target, "other").scan([&](Cursor& c) {
            ++there[c.text(other().field)];
        });
        if (backend() == "sqlite") {
            ASSERT_EQ(0, pendingInFile(company));
        }

        int last = next - 1;
        while (here.count(mark(last + 1))) ++last;
        ASSERT_EQ(size_t(last), here.size()) << "a unit is missing before the last one";
        ASSERT_LE(committed, last);
        ASSERT_LE(last, begun);
        ASSERT_EQ(here.size(), there.size());
        for (const auto& [unit, n] : here) {
            ASSERT_EQ(1, n) << unit;
            ASSERT_EQ(1, there.count(unit) ? there.at(unit) : 0) << unit << " in the other file";
        }
        next = last + 1;
    }
    std::printf("%d kills, %d units, %d kills left a share pending\n", kills, next - 1,
                leftPending);
    // The writer got on between the kills, and on SQLite some kills fell
    // between a unit's two commits: else the test tested little.
    EXPECT_LT(1, next);
    if (backend() == "sqlite") {
        EXPECT_LT(0, leftPending);
    }
}

std::string caseName(const ::testing::TestParamInfo<PendingCrashTest::ParamType>& info) {
    return std::get<0>(info.param) + (std::get<1>(info.param) == 0 ? "_location" : "_system");
}

INSTANTIATE_TEST_SUITE_P(Backends, PendingCrashTest,
                         ::testing::Combine(::testing::ValuesIn(torq::testing::backendsUnderTest()),
                                            ::testing::Values(0, 1)),
                         caseName);

}  // namespace
}  // namespace torq::db::testing
