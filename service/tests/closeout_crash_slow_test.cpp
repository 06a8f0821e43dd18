// Durability of the close-out: a running copy of the program (this test
// program again, running only CloseOutChild) runs the month end over 1,000
// closed documents, closing each out of the current tables and the posted
// ones on into the archive set of their year, and is killed at random
// moments; after each restart every document is whole in exactly one
// generation, and the month end run again finishes the job. Two copies
// running the month end at once move each document once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "service/repair_orders.h"
#include "service/ro_month_end.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::kCurrentYear;

constexpr int kDocuments = 1000;

int linesOf(int n) {
    return 1 + n % 4;
}
bool postedOf(int n) {
    return n % 3 != 0;
}
Date closedOf(int n) {
    return Date::fromYmd(postedOf(n) ? 2021 + n % 3 : 2023, 1 + n % 12, 1 + n % 28);
}
std::string homeOf(int n) {
    return postedOf(n) ? std::to_string(closedOf(n).year()) : std::string("history");
}

// The helper's side: for each "run" it answers "started", runs the month
// end and answers "done".
TORQ_CHILD(CloseOutChild) {
    db::Installation installation(folder, testing::serviceCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        reply("started");
        runRoMonthEnd(session, {kCompany, kCurrentYear});
        reply("done");
    });
}

class CloseOutCrashTest : public testing::ServiceTest {
  protected:
    // Every document whole in exactly one generation; the number of them
    // already where they belong.
    int expectEveryDocumentWholeOnce() {
        auto session = newSession();
        const testing::Census census = testing::census(*session);
        EXPECT_EQ(size_t(kDocuments), census.size());
        int home = 0;
        for (int n = 1; n <= kDocuments; ++n) {
            const std::string number = documentNumber(std::to_string(n));
            const auto it = census.find(number);
            if (it == census.end()) {
                ADD_FAILURE() << number << " is gone";
                continue;
            }
            EXPECT_EQ(1u, it->second.size()) << number << " is in more than one generation";
            const int lines = linesOf(n);
            for (const auto& [where, presence] : it->second) {
                EXPECT_EQ((testing::Presence{1, lines, lines, lines}), presence)
                    << number << " in " << where;
                home += where == homeOf(n);
            }
        }
        return home;
    }
};

TEST_F(CloseOutCrashTest, AKilledCloseOutLeavesEveryDocumentWholeInOneGeneration) {
    std::vector<testing::TestDocument> docs;
    for (int n = 1; n <= kDocuments; ++n)
        docs.push_back(
            testing::closedDocument(std::to_string(n), closedOf(n), postedOf(n), linesOf(n)));
    testing::writeDocuments(*session_, docs);
    session_.reset();

    std::mt19937 random(424242);
    int killedMidway = 0, home = 0;
    for (int round = 0; round < 10 && home < kDocuments; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bool done = false;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("CloseOutChild", root_.string());
            child.post("run");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 1200));
            done = child.answer(std::chrono::milliseconds(0)) == "done";
            child.killHard();
        }
        killedMidway += !done;
        const int before = home;
        home = expectEveryDocumentWholeOnce();
        EXPECT_LE(before, home);
        if (done) {
            EXPECT_EQ(kDocuments, home);
        }
    }
    EXPECT_LT(0, killedMidway);
    // The month end run once more, to its end, leaves each document home.
    {
        auto session = newSession();
        runRoMonthEnd(*session, {kCompany, kCurrentYear});
    }
    EXPECT_EQ(kDocuments, expectEveryDocumentWholeOnce());
    std::printf("kills midway %d\n", killedMidway);
}

TEST_F(CloseOutCrashTest, TwoMonthEndsAtOnceMoveEachDocumentOnce) {
    std::vector<testing::TestDocument> docs;
    for (int n = 1; n <= kDocuments; ++n)
        docs.push_back(
            testing::closedDocument(std::to_string(n), closedOf(n), postedOf(n), linesOf(n)));
    testing::writeDocuments(*session_, docs);
    session_.reset();
    const std::string helperFolder = root_.string();
    torq::testing::ChildProcess first = torq::testing::startChild("CloseOutChild", helperFolder);
    torq::testing::ChildProcess second = torq::testing::startChild("CloseOutChild", helperFolder);
    first.post("run");
    second.post("run");
    for (auto* child : {&first, &second}) {
        ASSERT_EQ("started", child->answer(std::chrono::seconds(60)));
        ASSERT_EQ("done", child->answer(std::chrono::seconds(600)));
    }
    EXPECT_EQ(kDocuments, expectEveryDocumentWholeOnce());
}

}  // namespace
}  // namespace torq::service
