// Test support for the lock manager: the lock spaces its tests run on, a lock
// file in a fresh folder and, when TORQ_TEST_PG holds libpq connection
// options, a fresh schema on that server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/tests/support/db_fixture.h"

namespace torq::db::testing {

enum class LockSpaceKind { File, Server };
void PrintTo(LockSpaceKind kind, std::ostream* out);

// File, and Server when TORQ_TEST_PG is set: a suite instantiated on these
// runs on the server whenever one is named, and fails when it cannot reach it.
std::vector<LockSpaceKind> lockSpaceKinds();
// Server alone when TORQ_TEST_PG is set, nothing otherwise.
std::vector<LockSpaceKind> serverLockSpaceKinds();
// "file" or "server", for test names.
std::string lockSpaceName(const ::testing::TestParamInfo<LockSpaceKind>& info);

// The connection options TORQ_TEST_PG names; empty when it is not set.
std::string testServerOptions();

// One test's lock space: the database path a TableKey takes, naming a file
// in a fresh folder or a schema of its own on the test server (unique to
// this process and object, so parallel runs never meet), and the folder for
// the test's other files.
class LockSpace {
  public:
    explicit LockSpace(LockSpaceKind kind);

    bool onServer() const { return kind_ == LockSpaceKind::Server; }
    const std::string& database() const { return database_; }
    const std::filesystem::path& folder() const { return dir_.path(); }
    // How long the locks of a process that ended uncleanly may take to be
    // freed: at once in a lock file, once the server notices on a server.
    std::chrono::milliseconds releaseAfterCrash() const;

  private:
    LockSpaceKind kind_;
    TempDir dir_;
    std::string database_;
};

}  // namespace torq::db::testing
