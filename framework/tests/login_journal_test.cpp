// The login journal across two running copies: a sign-in in another copy
// shows as running and cannot be removed; once that copy dies without its
// logout, its row shows as over and may be removed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "framework/login_journal.h"
#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

using namespace torq;
using namespace torq::framework;

namespace {

std::shared_ptr<db::Catalogue> catalogue() {
    auto c = std::make_shared<db::Catalogue>();
    declareSystemTables(*c);
    return c;
}

db::Location locationAt(const std::filesystem::path& root, bool create) {
    const db::Installation installation(root, catalogue(),
                                        torq::testing::databaseOptions(root, create));
    return installation.location(root / "company", create);
}

// The helper's side: "signin <root> <user>" signs in and answers
// "ok <process id>"; the sign-in lasts until the helper ends.
void serve() {
    std::optional<db::Location> location;
    std::unique_ptr<LoginJournal> journal;
    torq::testing::serveCommands([&](const std::string&, std::istringstream& words) {
        std::string root, user;
        words >> root >> user;
        location.emplace(locationAt(root, false));
        journal = std::make_unique<LoginJournal>(*location, QString::fromStdString(user));
        torq::testing::reply("ok " + std::to_string(getpid()));
    });
}

}  // namespace

TORQ_CHILD(LoginJournalChild) {
    serve();
}

TEST(LoginJournal, ASignInOfADeadCopyIsOverAndMayBeRemovedWhileALiveOneMayNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    const db::Location location = locationAt(root, true);
    torq::testing::ChildProcess other(torq::testing::ChildSteps{"LoginJournalChild"});
    const std::string answer = other.send("signin " + root.string() + " CLERK");
    ASSERT_EQ(0u, answer.rfind("ok ", 0)) << answer;
    const long long pid = std::stoll(answer.substr(3));

    std::vector<LoginEntry> entries = loginEntries(location);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(QString("CLERK"), entries[0].userId);
    EXPECT_EQ(pid, entries[0].processId);
    EXPECT_TRUE(entries[0].active);
    EXPECT_FALSE(removeLoginEntry(location, entries[0].recno));

    other.killHard();
    // The server lets a dead client's locks go as it notices the client is gone.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loginEntries(location)[0].active && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    entries = loginEntries(location);
    EXPECT_FALSE(entries[0].active);
    EXPECT_TRUE(entries[0].logout.isEmpty());
    EXPECT_TRUE(removeLoginEntry(location, entries[0].recno));
    EXPECT_TRUE(loginEntries(location).empty());
}
