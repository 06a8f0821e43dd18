// Two running copies appending to one vehicle's history at once: the
// sequence numbers run from 1 to the number of rows, none repeated, none
// left out.
#include <gtest/gtest.h>

#include <set>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/followup_rows.h"
#include "support/shell_fixture.h"

namespace torq::shell {
namespace {

using namespace testing;

// "append N": N history rows of the vehicle VIN-SHARED, each its own unit.
TORQ_CHILD(HistoryAppender) {
    db::Installation installation(folder, ShellTest::catalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "COMPANY");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command != "append") return;
        int rows = 0;
        words >> rows;
        for (int i = 0; i < rows; ++i)
            appendHistoryRow(session, {"00001",
                                       "VIN-SHARED",
                                       "S-1",
                                       "LET",
                                       Date::fromYmd(2025, 1, 15),
                                       Date::fromYmd(2025, 1, 15),
                                       "HELPER",
                                       {}});
        torq::testing::reply("done");
    });
}

class FollowUpRowsProcesses : public ShellTest {};

TEST_F(FollowUpRowsProcesses, TwoCopiesAppendingFiveHundredRowsEachGetOneToAThousand) {
    torq::testing::ChildProcess first = torq::testing::startChild("HistoryAppender", folder());
    torq::testing::ChildProcess second = torq::testing::startChild("HistoryAppender", folder());
    first.post("append 500");
    second.post("append 500");
    EXPECT_EQ("done", first.answer(std::chrono::seconds(240)));
    EXPECT_EQ("done", second.answer(std::chrono::seconds(240)));
    std::set<long long> numbers;
    long long rows = 0;
    db::Cursor& c = session().use("hi001");
    c.scan([&](db::Cursor& row) {
        ++rows;
        numbers.insert(row.integer("hi102"));
    });
    EXPECT_EQ(1000, rows);
    ASSERT_EQ(1000u, numbers.size());
    EXPECT_EQ(1, *numbers.begin());
    EXPECT_EQ(1000, *numbers.rbegin());
}

}  // namespace
}  // namespace torq::shell
