// The lock spaces the lock manager's tests run on: a lock file, and a schema
// on the server TORQ_TEST_PG names.
#include "platform/db/tests/support/lock_spaces.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace torq::db::testing {

std::string testServerOptions() {
    const char* options = std::getenv("TORQ_TEST_PG");
    return options ? options : "";
}

std::vector<LockSpaceKind> lockSpaceKinds() {
    if (testServerOptions().empty()) return {LockSpaceKind::File};
    return {LockSpaceKind::File, LockSpaceKind::Server};
}

std::vector<LockSpaceKind> serverLockSpaceKinds() {
    if (testServerOptions().empty()) return {};
    return {LockSpaceKind::Server};
}

void PrintTo(LockSpaceKind kind, std::ostream* out) {
    *out << (kind == LockSpaceKind::File ? "file" : "server");
}

std::string lockSpaceName(const ::testing::TestParamInfo<LockSpaceKind>& info) {
    return info.param == LockSpaceKind::File ? "file" : "server";
}

LockSpace::LockSpace(LockSpaceKind kind) : kind_(kind) {
    if (kind == LockSpaceKind::File) {
        database_ = (dir_.path() / "company.db").string();
        return;
    }
    static std::atomic<int> made{0};
    const std::string schema =
        "locktest_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    database_ = "pgsql:" + schema + ":" + testServerOptions();
}

std::chrono::milliseconds LockSpace::releaseAfterCrash() const {
    return onServer() ? std::chrono::seconds(10) : std::chrono::milliseconds(0);
}

}  // namespace torq::db::testing
