// Counter rows: draws inside and outside a unit of work, the first row, a
// deleted row, and draws by several running copies of the program at once
// (this test program again, running only CounterChild, started through
// /proc/self/exe).
#include "platform/db/counter.h"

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

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

extern char** environ;

namespace torq::db {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildRoot = "TORQ_COUNTER_CHILD_ROOT";
constexpr const char* kChildDraws = "TORQ_COUNTER_CHILD_DRAWS";
constexpr const char* kChildOut = "TORQ_COUNTER_CHILD_OUT";
constexpr const char* kChildCompany = "TORQ_COUNTER_CHILD_COMPANY";

std::shared_ptr<Catalogue> counterCatalogue() {
    auto c = std::make_shared<Catalogue>();
    c->declare(DatabaseKind::Company,
               TableDecl{"cn001",
                         {FieldDecl::character("cn100", 5), FieldDecl::character("cn101", 3),
                          FieldDecl::numeric("cn102", 10)},
                         {{"CN001A", "cn100+cn101", "", true}}});
    c->declare(DatabaseKind::Company, TableDecl{"other", {FieldDecl::character("ot100", 5)}});
    return c;
}

CounterRow row(const std::string& company, const std::string& code) {
    return {"cn001",
            "CN001A",
            company + code,
            {{"cn100", Value::character(company)}, {"cn101", Value::character(code)}},
            "cn102"};
}

// Hands out one more than stored, 1 first.
long long draw(Session& session, const CounterRow& counter) {
    return *changeCounter(session, counter,
                          [](std::optional<long long> stored) { return stored ? *stored + 1 : 1; });
}

// Rows of the counter table, deleted ones included; of one company when given.
long long rows(Session& session, const std::string& company = {}) {
    Session::SettingsGuard guard(session);
    session.setDeleted(false);
    Cursor& c = session.use("cn001", "count_rows");
    const long long n = company.empty() ? c.count() : c.count(Condition([&](const Cursor& r) {
        return r.text("cn100") == company;
    }));
    session.close("count_rows");
    return n;
}

class CounterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installation_.emplace(dir_.path(), counterCatalogue(),
                              torq::testing::databaseOptions(dir_.path(), true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<Session>(*location_);
    }

    testing::TempDir dir_;
    std::optional<Installation> installation_;
    std::optional<Location> location_;
    std::unique_ptr<Session> session_;
};

TEST_F(CounterTest, FirstDrawCreatesTheRowAndLaterDrawsRaiseIt) {
    const CounterRow a = row("AAAAA", "002");
    EXPECT_EQ(std::nullopt, readCounter(*session_, a));
    EXPECT_EQ(1, draw(*session_, a));
    EXPECT_EQ(2, draw(*session_, a));
    EXPECT_EQ(1, draw(*session_, row("AAAAA", "021")));
    EXPECT_EQ(1, draw(*session_, row("BBBBB", "002")));
    EXPECT_EQ(2, readCounter(*session_, a));
    EXPECT_EQ(3, rows(*session_));
}

TEST_F(CounterTest, AChangeThatLeavesTheRowCreatesNothing) {
    const auto leave = [](std::optional<long long>) -> std::optional<long long> {
        return std::nullopt;
    };
    EXPECT_EQ(std::nullopt, changeCounter(*session_, row("AAAAA", "009"), leave));
    EXPECT_EQ(0, rows(*session_));
    draw(*session_, row("AAAAA", "009"));
    EXPECT_EQ(1, changeCounter(*session_, row("AAAAA", "009"), leave));
}

TEST_F(CounterTest, ADrawInsideAUnitOfWorkIsUndoneWithIt) {
    const CounterRow a = row("AAAAA", "002");
    draw(*session_, a);
    session_->begin();
    EXPECT_EQ(2, draw(*session_, a));
    EXPECT_EQ(1, draw(*session_, row("AAAAA", "021")));
    EXPECT_TRUE(session_->inTransaction());
    session_->rollback();
    EXPECT_EQ(1, readCounter(*session_, a));
    EXPECT_EQ(std::nullopt, readCounter(*session_, row("AAAAA", "021")));

    session_->begin();
    EXPECT_EQ(2, draw(*session_, a));
    session_->commit();
    EXPECT_EQ(2, readCounter(*session_, a));
}

TEST_F(CounterTest, ADeletedRowStillCountsSoNoNumberComesBack) {
    const CounterRow a = row("AAAAA", "002");
    draw(*session_, a);
    draw(*session_, a);
    {
        Cursor& c = session_->use("cn001", "raw");
        c.goTop();
        c.markDeleted();
        session_->close("raw");
    }
    EXPECT_EQ(3, draw(*session_, a));
    EXPECT_EQ(1, rows(*session_));
}

TEST_F(CounterTest, TheCallersSelectedAliasStaysSelected) {
    session_->use("other", "mine");
    draw(*session_, row("AAAAA", "002"));
    readCounter(*session_, row("AAAAA", "002"));
    EXPECT_EQ("mine", session_->selected().alias());
    EXPECT_EQ(std::vector<std::string>{"mine"}, session_->aliases());
}

TEST_F(CounterTest, ADrawLeavesNoRowLockedWhileTheCallerKeepsTheTableOpen) {
    const CounterRow a = row("AAAAA", "002");
    draw(*session_, a);
    // A screen that shows the counters keeps the table open under an alias of its own.
    session_->use("cn001", "shown");
    Session other(*location_);
    Cursor& theirs = other.use("cn001");
    theirs.goTop();
    for (const bool inUnit : {false, true}) {
        SCOPED_TRACE(inUnit ? "inside a unit of work" : "a unit of its own");
        if (inUnit) session_->begin();
        draw(*session_, a);
        if (inUnit) session_->commit();
        EXPECT_TRUE(theirs.lock());
        theirs.unlock();
    }
}

TEST_F(CounterTest, HoldingTheWriteLockNeedsAUnitOfWork) {
    EXPECT_THROW(holdWriteLock(*session_, "cn001"), DbError);
    session_->begin();
    holdWriteLock(*session_, "cn001");
    holdWriteLock(*session_, "cn001");
    session_->rollback();
}

// A unit that took the write lock first, then read a table of another
// database of the same server (its search path set inside the transaction),
// and was rolled back: the next read of that table found it missing.
TEST_F(CounterTest, ATableOfAnotherDatabaseReadInARolledBackUnitIsFoundAfterwards) {
    auto catalogue = counterCatalogue();
    catalogue->declare(DatabaseKind::System, TableDecl{"sy001", {FieldDecl::character("sy100", 5)}});
    testing::TempDir dir;
    Installation installation(dir.path(), catalogue,
                              torq::testing::databaseOptions(dir.path(), true));
    Location location(installation, "LOC1", true);
    Session session(location);
    session.use("sy001").append({{"sy100", Value::character("SYS")}});
    session.close("sy001");
    session.use("cn001").goTop();  // the company's path, outside the unit
    session.begin();
    holdWriteLock(session, "cn001");
    EXPECT_EQ(1, session.use("sy001", "inside").count());
    session.close("inside");
    session.rollback();
    EXPECT_EQ(1, session.use("sy001", "after").count());
}

// --- several running copies ----------------------------------------------------

// The helper's side: draws the number of times the environment says, from
// the row company + "021" of the installation at the root it names, once the
// start file there exists, and writes every number on a line.
TEST(CounterChild, DISABLED_Draw) {
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the counter tests";
    const int draws = std::atoi(std::getenv(kChildDraws));
    const fs::path out = std::getenv(kChildOut);
    const CounterRow counter = row(std::getenv(kChildCompany), "021");
    Installation installation(root, counterCatalogue(),
                              torq::testing::databaseOptions(root, false));
    Location location(installation, "LOC1");
    Session session(location);
    const fs::path start = fs::path(root) / "start";
    while (!fs::exists(start)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::ofstream numbers(out);
    for (int i = 0; i < draws; ++i) {
        // A draw that found the counter busy past its wait is tried again,
        // as a user answering the in-use question does: on a loaded machine
        // ten copies may wait longer than one bounded wait.
        for (int attempt = 0;; ++attempt) {
            try {
                numbers << draw(session, counter) << "\n";
                break;
            } catch (const DbError& e) {
                const bool busy = e.number() == err::kRecordInUse ||
                                  e.number() == err::kFileInUseByAnother;
                if (!busy || attempt >= 50) throw;
                std::cerr << "draw " << i << " busy, trying again: " << e.what() << "\n";
            }
        }
    }
}

class CounterProcessTest : public CounterTest {
  protected:
    // Starts `copies` helpers drawing `draws` numbers each, lets them go at
    // once, waits for them, and returns every number they were handed.
    std::vector<long long> drawInProcesses(int copies, int draws,
                                           const std::string& company = "AAAAA") {
        const fs::path start = dir_.path() / "start";
        fs::remove(start);
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        std::vector<pid_t> children;
        std::vector<fs::path> outputs;
        for (int c = 0; c < copies; ++c) {
            outputs.push_back(dir_.path() / ("numbers" + std::to_string(c)));
            std::vector<std::string> args = {exe, "--gtest_filter=CounterChild.DISABLED_Draw",
                                             "--gtest_also_run_disabled_tests"};
            std::vector<std::string> env;
            for (char** e = environ; *e; ++e) env.emplace_back(*e);
            env.push_back(std::string(kChildRoot) + "=" + dir_.path().string());
            env.push_back(std::string(kChildDraws) + "=" + std::to_string(draws));
            env.push_back(std::string(kChildOut) + "=" + outputs.back().string());
            env.push_back(std::string(kChildCompany) + "=" + company);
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
        std::vector<long long> numbers;
        for (const fs::path& out : outputs) {
            std::ifstream in(out);
            for (long long n; in >> n;) numbers.push_back(n);
        }
        return numbers;
    }

  private:
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (auto& t : texts) out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    }
};

// Every number from 1 to `count` handed out exactly once.
void expectConsecutive(const std::vector<long long>& numbers, long long count) {
    EXPECT_EQ(size_t(count), numbers.size());
    const std::set<long long> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(size_t(count), distinct.size());
    if (distinct.empty()) return;
    EXPECT_EQ(1, *distinct.begin());
    EXPECT_EQ(count, *distinct.rbegin());
}

TEST_F(CounterProcessTest, TenCopiesDrawingAThousandEachReceiveTenThousandConsecutiveNumbers) {
    expectConsecutive(drawInProcesses(10, 1000), 10000);
    EXPECT_EQ(10000, readCounter(*session_, row("AAAAA", "021")));
    EXPECT_EQ(1, rows(*session_));
}

TEST_F(CounterProcessTest, TwoCopiesDrawingFiveHundredEachReceiveAThousandDistinctNumbers) {
    expectConsecutive(drawInProcesses(2, 500), 1000);
}

TEST_F(CounterProcessTest, TwoCopiesDrawingTheFirstNumberAtOnceCreateOneRow) {
    for (int round = 0; round < 10; ++round) {
        const std::string company = "R000" + std::to_string(round);
        expectConsecutive(drawInProcesses(2, 1, company), 2);
        EXPECT_EQ(1, rows(*session_, company));
    }
}

}  // namespace
}  // namespace torq::db
