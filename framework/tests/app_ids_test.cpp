// APPIDS: the next id of a named counter, the first draw creating the row,
// draws inside a unit of work, and eight running copies of the program
// (this test program again, started through /proc/self/exe) drawing at once.
#include "framework/app_ids.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "support/data_fixture.h"

extern char** environ;

namespace torq::framework {
namespace {

namespace fs = std::filesystem;
using testing::DataFixture;

constexpr const char* kChildRoot = "TORQ_APPIDS_CHILD_ROOT";
constexpr const char* kChildDraws = "TORQ_APPIDS_CHILD_DRAWS";
constexpr const char* kChildOut = "TORQ_APPIDS_CHILD_OUT";
constexpr const char* kChildKey = "TORQ_APPIDS_CHILD_KEY";

long long rowsOf(db::Session& session) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    db::Cursor& ids = session.use("appids", "count_ids");
    const long long n = ids.count();
    session.close("count_ids");
    return n;
}

QString stored(db::Session& session, const char* key) {
    db::Cursor& ids = session.use("appids", "read_ids");
    ids.setOrder("CKEY");
    const QString value = ids.seek(QString(key).leftJustified(kAppIdKeyWidth).toStdString())
                              ? QString::fromStdString(ids.text("cvalue"))
                              : QString();
    session.close("read_ids");
    return value;
}

class AppIdsTest : public ::testing::Test {
  protected:
    DataFixture fixture;
};

TEST_F(AppIdsTest, TheFirstDrawCreatesTheRowAndEachDrawRaisesItByOne) {
    db::Session& s = fixture.session();
    struct Case {
        const char* key;
        const char* id;
    } cases[] = {
        {"VE001.VE100", "000000000000001"},
        {"VE001.VE100", "000000000000002"},
        {"ve001.ve100", "000000000000003"},  // the key in any case
        {"  VE001.VE100 ", "000000000000004"},
        {"OTHER.KEY", "000000000000001"},  // counters are independent
        {"VE001.VE100", "000000000000005"},
    };
    for (const Case& c : cases) EXPECT_EQ(QString(c.id), nextAppId(s, c.key)) << c.key;
    EXPECT_EQ(2, rowsOf(s));
    EXPECT_EQ(QString("000000000000005"), stored(s, "VE001.VE100"));
}

TEST_F(AppIdsTest, TheNextIdIsTheStoredValuePlusOneInFifteenDigits) {
    db::Session& s = fixture.session();
    struct Case {
        const char* stored;
        const char* next;
    } cases[] = {
        {"000000000000041", "000000000000042"},
        {"000000000000099", "000000000000100"},
        {"000000000000000", "000000000000001"},
        {"999999999999998", "999999999999999"},
        {"", "000000000000001"},  // VAL of an empty text is 0
    };
    for (const Case& c : cases) {
        {
            auto seed = fixture.newSession();
            db::Cursor& ids = seed->use("appids");
            ids.setOrder("CKEY");
            if (ids.seek(QString("K").leftJustified(kAppIdKeyWidth).toStdString()))
                ids.replace("cvalue", c.stored);
            else
                ids.append(
                    {{"ckey", Value::character("K")}, {"cvalue", Value::character(c.stored)}});
        }
        EXPECT_EQ(QString(c.next), nextAppId(s, "K")) << c.stored;
        EXPECT_EQ(QString(c.next), stored(s, "K"));
    }
}

TEST_F(AppIdsTest, ADrawInsideAUnitOfWorkIsUndoneWithItAndTheSelectionStays) {
    db::Session& s = fixture.session();
    s.use("tp001");
    EXPECT_EQ(QString("000000000000001"), nextAppId(s, "VE001.VE100"));
    {
        db::Session::Transaction unit(s);
        EXPECT_EQ(QString("000000000000002"), nextAppId(s, "VE001.VE100"));
        EXPECT_EQ(QString("000000000000001"), nextAppId(s, "NEW.KEY"));
    }  // rolled back
    EXPECT_EQ(QString("000000000000002"), nextAppId(s, "VE001.VE100"));
    EXPECT_EQ(QString("000000000000001"), nextAppId(s, "NEW.KEY"));
    EXPECT_EQ("tp001", s.selected().alias());
    EXPECT_EQ(std::vector<std::string>{"tp001"}, s.aliases());
}

TEST_F(AppIdsTest, DrawsOfOneRunFollowOnAndAreUndoneWithTheirUnit) {
    db::Session& s = fixture.session();
    s.use("tp001");
    EXPECT_EQ(QString("000000000000001"), nextAppId(s, "VE001.VE100"));
    EXPECT_THROW(AppIdDraws(s, "VE001.VE100"), db::DbError);  // no unit of work
    {
        db::Session::Transaction unit(s);
        AppIdDraws draws(s, "ve001.ve100");
        EXPECT_EQ(QString("000000000000002"), draws.next());
        EXPECT_EQ(QString("000000000000003"), draws.next());
        // A single draw meanwhile takes the next one.
        EXPECT_EQ(QString("000000000000004"), nextAppId(s, "VE001.VE100"));
        EXPECT_EQ(QString("000000000000005"), draws.next());
        EXPECT_EQ("tp001", s.selected().alias());
    }  // rolled back
    {
        db::Session::Transaction unit(s);
        AppIdDraws draws(s, "FIRST.KEY");
        EXPECT_EQ(QString("000000000000001"), draws.next());
        EXPECT_EQ(QString("000000000000002"), draws.next());
        unit.commit();
    }
    EXPECT_EQ(QString("000000000000002"), nextAppId(s, "VE001.VE100"));
    EXPECT_EQ(QString("000000000000002"), stored(s, "FIRST.KEY"));
}

TEST_F(AppIdsTest, ADeletedRowStillHoldsTheLastIdHandedOut) {
    db::Session& s = fixture.session();
    nextAppId(s, "VE001.VE100");
    nextAppId(s, "VE001.VE100");
    {
        auto other = fixture.newSession();
        db::Cursor& ids = other->use("appids");
        ids.goTop();
        ids.markDeleted();
    }
    EXPECT_EQ(QString("000000000000003"), nextAppId(s, "VE001.VE100"));
    EXPECT_EQ(1, rowsOf(s));
}

// --- several running copies ----------------------------------------------------

// The helper's side: once the start file exists, draws the number of ids the
// environment says from the counter it names, and writes each on a line.
TEST(AppIdsChild, DISABLED_Draw) {
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the APPIDS tests";
    const int draws = std::atoi(std::getenv(kChildDraws));
    const db::Location location = DataFixture::reopen(root);
    db::Session session(location);
    const fs::path start = fs::path(root) / "start";
    while (!fs::exists(start)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::ofstream out(std::getenv(kChildOut));
    for (int i = 0; i < draws; ++i) {
        // A draw that found the database busy past its wait is tried again,
        // as a user answering the in-use question does.
        for (int attempt = 0;; ++attempt) {
            try {
                out << nextAppId(session, std::getenv(kChildKey)).toStdString() << "\n";
                break;
            } catch (const db::DbError& e) {
                const bool busy = e.number() == db::err::kRecordInUse ||
                                  e.number() == db::err::kFileInUseByAnother;
                if (!busy || attempt >= 50) throw;
                std::cerr << "draw " << i << " busy, trying again: " << e.what() << "\n";
            }
        }
    }
}

class AppIdsProcessTest : public AppIdsTest {
  protected:
    // Starts `copies` helpers drawing `draws` ids each from `key`, lets them
    // go at once, waits for them, and returns every id they were handed.
    std::vector<std::string> drawInProcesses(int copies, int draws, const std::string& key) {
        const fs::path root = fixture.root();
        const fs::path start = root / "start";
        fs::remove(start);
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        std::vector<pid_t> children;
        std::vector<fs::path> outputs;
        for (int c = 0; c < copies; ++c) {
            outputs.push_back(root / ("ids" + std::to_string(c)));
            std::vector<std::string> args = {exe, "--gtest_filter=AppIdsChild.DISABLED_Draw",
                                             "--gtest_also_run_disabled_tests"};
            std::vector<std::string> env;
            for (char** e = environ; *e; ++e) env.emplace_back(*e);
            env.push_back(entry(kChildRoot, root.string()));
            env.push_back(entry(kChildDraws, std::to_string(draws)));
            env.push_back(entry(kChildOut, outputs.back().string()));
            env.push_back(entry(kChildKey, key));
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, pointers(args).data(),
                                       pointers(env).data());
            posix_spawn_file_actions_destroy(&actions);
            EXPECT_EQ(0, rc);
            if (rc == 0) children.push_back(pid);
        }
        std::ofstream(start) << "go";
        for (pid_t pid : children) {
            int status = 0;
            EXPECT_EQ(pid, waitpid(pid, &status, 0));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "helper failed";
        }
        std::vector<std::string> ids;
        for (const fs::path& out : outputs) {
            std::ifstream in(out);
            for (std::string id; in >> id;) ids.push_back(id);
        }
        return ids;
    }

  private:
    static std::string entry(const char* name, const std::string& value) {
        std::string out(name);
        out.append("=").append(value);
        return out;
    }
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (auto& t : texts) out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    }
};

// Every id from 1 to `count`, each once, each of 15 digits.
void expectConsecutive(const std::vector<std::string>& ids, long long count) {
    EXPECT_EQ(size_t(count), ids.size());
    std::set<long long> distinct;
    for (const std::string& id : ids) {
        EXPECT_EQ(15u, id.size()) << id;
        distinct.insert(std::stoll(id));
    }
    EXPECT_EQ(size_t(count), distinct.size());
    if (distinct.empty()) return;
    EXPECT_EQ(1, *distinct.begin());
    EXPECT_EQ(count, *distinct.rbegin());
}

TEST_F(AppIdsProcessTest, EightCopiesDrawingAHundredEachReceiveEightHundredConsecutiveIds) {
    expectConsecutive(drawInProcesses(8, 100, "VE001.VE100"), 800);
    EXPECT_EQ(QString("000000000000800"), stored(fixture.session(), "VE001.VE100"));
    EXPECT_EQ(1, rowsOf(fixture.session()));
}

TEST_F(AppIdsProcessTest, TwoCopiesDrawingTheFirstIdAtOnceCreateOneRow) {
    for (int round = 0; round < 5; ++round) {
        const std::string key = "FIRST." + std::to_string(round);
        expectConsecutive(drawInProcesses(2, 1, key), 2);
    }
    EXPECT_EQ(5, rowsOf(fixture.session()));
}

}  // namespace
}  // namespace torq::framework
