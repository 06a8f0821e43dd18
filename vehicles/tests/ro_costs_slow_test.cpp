// Two running copies of the program (this test program again) adding cost
// lines to one stock vehicle at once: every line gets a control number of
// its own, and the vehicle's R.O. cost equals the sum of its lines.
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
#include "support/ro_cost_company.h"
#include "vehicles/ro_costs.h"
#include "vehicles/vehicle_stock.h"

// POSIX leaves the declaration of environ to the program. It has to stand outside the namespaces,
// or it would name a different variable.
extern char** environ;

namespace torq::vehicles {
namespace {

namespace fs = std::filesystem;
using namespace vehicles::testing;

// The parent hands the database folder and the copy's number to the helper in these two
// environment variables. It sets both together.
constexpr const char* kChildRoot = "TORQ_RO_COSTS_CHILD_ROOT";
constexpr const char* kChildTag = "TORQ_RO_COSTS_CHILD_TAG";
constexpr const char* kId = "000000000000001";
constexpr int kPerCopy = 200;

// The helper's side: once the start file exists, adds its lines, each of
// 1.00 plus its own cents, so the sum tells a lost line from a doubled one.
TEST(RoCostsChild, DISABLED_Add) {
    // An ordinary run passes this test over for its DISABLED_ prefix. If disabled tests are
    // switched on by hand, the variable is not set and the test skips itself.
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the cost-line tests";
    const int tag = std::atoi(std::getenv(kChildTag));
    auto session = VehicleCompany::reopen(root, "LOC1", roCostCatalogue());
    // The session is already open when the wait begins, so both copies start adding at nearly the
    // same moment instead of one finishing while the other still opens its tables.
    const fs::path start = fs::path(root) / "start";
    while (!fs::exists(start)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    RoCostContext context = roContext();
    VehicleSlots vehicleSlots;
    vehicleSlots.ids[0] = kId;
    for (int i = 0; i < kPerCopy; ++i) {
        CostEntry entry;
        entry.roNumber = std::to_string(tag);
        entry.date = Date::fromYmd(2026, 12, 1);
        entry.supplier = "SUP1";
        entry.account = "5000";
        entry.amount = Decimal::parse("1." + std::string(i % 10 < 5 ? "01" : "02"));
        // Only the two errors that mean another copy holds the record or file are tried again, up
        // to 50 times per line. Any other error, or a 51st failure, leaves the test and makes the
        // helper exit with a failure. A failed attempt must leave nothing behind, or the totals
        // would show it.
        for (int attempt = 0;; ++attempt) {
            try {
                addStockLine(*session, context, vehicleSlots, {}, "", entry);
                break;
            } catch (const db::DbError& e) {
                const bool busy = e.number() == db::err::kRecordInUse ||
                                  e.number() == db::err::kFileInUseByAnother;
                if (!busy || attempt >= 50) throw;
                std::cerr << "line " << i << " busy, trying again: " << e.what() << "\n";
            }
        }
    }
}

// The result points into the given strings and ends with the null that posix_spawn expects. The
// strings must outlive it and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

TEST(RoCostsProcessTest, TwoCopiesAddingLinesGetDistinctControlNumbersAndAWholeTotal) {
    VehicleCompany company(roCostCatalogue());
    company.vehicle(kId, "1ABCDEFGH12345678", "STK1");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        std::vector<std::string> args = {exe, "--gtest_filter=RoCostsChild.DISABLED_Add",
                                         "--gtest_also_run_disabled_tests"};
        std::vector<std::string> env;
        // The helper gets the parent's whole environment plus the two variables, so it runs with
        // the same settings.
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kChildRoot) + "=" + company.root().string());
        env.push_back(std::string(kChildTag) + "=" + std::to_string(c + 1));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only standard output is silenced. The helper's notes about busy lines go to standard
        // error and stay visible.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, pointers(args).data(),
                                   pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        // A failed start is noted without leaving the test, because a copy already running still
        // needs the start file and has to be waited for.
        EXPECT_EQ(0, rc);
        if (rc == 0) children.push_back(pid);
    }
    // Written after both starts, this releases the helpers. They look for the file's existence,
    // not its content.
    std::ofstream(company.root() / "start") << "go";
    for (pid_t pid : children) {
        int status = 0;
        EXPECT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "helper failed";
    }
    db::Session& session = company.session();
    std::set<std::string> numbers;
    Decimal sum;
    db::Cursor& lines = session.use("ve002", "check");
    // A repeated control number would shrink the set below 400, and a lost or doubled line would
    // move the sum away from 2 x 203.00.
    lines.scan([&](db::Cursor& row) {
        numbers.insert(row.text("ve208"));
        sum += row.decimal("ve205");
    });
    session.close("check");
    EXPECT_EQ(size_t(2 * kPerCopy), numbers.size());
    EXPECT_EQ(Decimal::parse("406.00"), sum);
    EXPECT_EQ(2 * kPerCopy, countRows(session, "pa003"));
    // A last refresh, as the next opening does, agrees with what the
    // copies left behind.
    const Decimal left = field(rowByKey(session, "ve001", "VE001A", kId), "ve126").asDecimal();
    EXPECT_EQ(sum, left);
}

}  // namespace
}  // namespace torq::vehicles
