// Two running copies of the program (this test program again, started
// through /proc/self/exe) adding vehicles at once through the new-vehicle
// service: every vehicle gets an id of its own.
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
#include <thread>

#include "platform/db/db_error.h"
#include "support/vehicle_company.h"
#include "vehicles/vehicle_stock.h"

// The parent test creates a company, spawns two helpers that run just the disabled child test, and
// hands them the company's root and a count through environment variables. Each helper opens the
// company, waits for a start file so that the adding overlaps, then appends its vehicles. Once the
// helpers have exited, the parent scans VE001 and compares the number of rows with the number of
// distinct ids.
extern char** environ;

namespace torq::vehicles {
namespace {

namespace fs = std::filesystem;
using namespace vehicles::testing;

constexpr const char* kChildRoot = "TORQ_VEHICLES_CHILD_ROOT";
constexpr const char* kChildCount = "TORQ_VEHICLES_CHILD_COUNT";
constexpr int kPerCopy = 1000;

// The helper's side: once the start file exists, adds the number of
// vehicles the environment says to the shared stock.
TEST(NewVehicleChild, DISABLED_Add) {
    // Without this variable the test skips, so running the disabled tests by hand adds nothing.
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the new-vehicle tests";
    const int count = std::atoi(std::getenv(kChildCount));
    auto session = VehicleCompany::reopen(root);
    // The session is opened before this wait, so startup time doesn't eat into the overlap.
    const fs::path start = fs::path(root) / "start";
    while (!fs::exists(start)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (int i = 0; i < count; ++i) {
        // A database busy past its wait is tried again, as a user answering
        // the in-use question does.
        for (int attempt = 0;; ++attempt) {
            try {
                // The process id keeps the two helpers' texts apart where their counters are
                // equal, as in P411-0 and P412-0.
                appendNewVehicle(
                    *session, kSharedStock,
                    {{"ve107", text("P" + std::to_string(getpid()) + "-" + std::to_string(i))}});
                break;
            } catch (const db::DbError& e) {
                const bool busy = e.number() == db::err::kRecordInUse ||
                                  e.number() == db::err::kFileInUseByAnother;
                // Attempts count from 0, so a vehicle gets at most 51 tries; any other error fails
                // the helper at once.
                if (!busy || attempt >= 50) throw;
                std::cerr << "vehicle " << i << " busy, trying again: " << e.what() << "\n";
            }
        }
    }
}

// Builds the null-terminated array that posix_spawn expects. The pointers lead into the strings
// themselves, so texts must outlive the result and stay unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

TEST(NewVehicleProcessTest, TwoCopiesAddingAThousandVehiclesEachGetTwoThousandDistinctIds) {
    VehicleCompany company;
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        std::vector<std::string> args = {exe, "--gtest_filter=NewVehicleChild.DISABLED_Add",
                                         "--gtest_also_run_disabled_tests"};
        std::vector<std::string> env;
        // The environment passed to posix_spawn replaces the inherited one, so the parent's
        // variables are copied first.
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kChildRoot) + "=" + company.root().string());
        env.push_back(std::string(kChildCount) + "=" + std::to_string(kPerCopy));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only stdout is silenced; the helpers' retry messages on stderr stay visible.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, pointers(args).data(),
                                   pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(0, rc);
        // A failed spawn leaves no child to wait for, and waitpid with pid 0 would mean any child
        // in the process group.
        if (rc == 0) children.push_back(pid);
    }
    std::ofstream(company.root() / "start") << "go";
    for (pid_t pid : children) {
        int status = 0;
        EXPECT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "helper failed";
    }
    db::Cursor& ve001 = openStockTable(company.session(), kSharedStock, "VE001", "check");
    std::set<std::string> ids;
    long long rows = 0;
    ve001.scan([&](db::Cursor& row) {
        ++rows;
        ids.insert(row.text("ve100"));
    });
    EXPECT_EQ(2 * kPerCopy, rows);
    EXPECT_EQ(size_t(2 * kPerCopy), ids.size());
    // Zero padding makes the set's text order numeric, so 2000 distinct numeric ids from 1 to 2000
    // leave no gap.
    EXPECT_EQ("000000000000001", *ids.begin());
    EXPECT_EQ("000000000002000", *ids.rbegin());
}

}  // namespace
}  // namespace torq::vehicles
