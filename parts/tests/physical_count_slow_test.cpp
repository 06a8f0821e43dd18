// The count entry from two running copies at once: parts brought into the
// count by both get distinct tags, and counts of one part and warehouse by
// both all land in its ring. The copies are this test program again, running
// only CountChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "parts/parts_tables.h"
#include "parts/physical_count.h"
#include "parts/physical_inventory.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/parts_fixture.h"

namespace torq::parts {
namespace {

using testing::kCompany;

std::string partNumber(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "B-%03d", i);
    return text;
}

long long recnoOf(db::Session& session, const std::string& number) {
    db::Cursor& part = session.use("pt001", "child_find");
    part.setOrder("PT001A");
    std::string key = kCompany;
    key.resize(kCompanyWidth, ' ');
    key += number;
    key.resize(kCompanyWidth + kPartNumberWidth, ' ');
    const long long recno = part.seek(key) ? part.recno() : 0;
    session.close("child_find");
    return recno;
}

using torq::testing::reply;

// The helper's side: "ping" answers "pong"; "bring <first> <count>" brings
// parts B-<first> on into the count; "count <n> <part>" adds 1 to the
// part's Main count n times, asked again whenever the ring changed. Both
// answer "done".
TORQ_CHILD(CountChild) {
    db::Installation installation(folder, testing::partsCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& command) {
        if (verb == "ping") {
            reply("pong");
        } else if (verb == "bring") {
            int first = 0, count = 0;
            command >> first >> count;
            std::vector<long long> rows;
            for (int i = first; i < first + count; ++i)
                rows.push_back(recnoOf(session, partNumber(i)));
            for (long long recno : rows) bringIntoCount(session, kCompany, recno);
            reply("done");
        } else if (verb == "count") {
            int times = 0;
            std::string number;
            command >> times >> number;
            CountEntry entry;
            entry.company = kCompany;
            entry.recno = recnoOf(session, number);
            entry.quantity = 1;
            for (int i = 0; i < times; ++i) {
                entry.seen = ringOf(session, entry.recno, 0);
                for (;;) {
                    entry.addToPrevious = entry.seen.latest() != 0;
                    const CountResult r = recordCount(session, entry);
                    if (r.outcome != CountOutcome::RingChanged) break;
                    entry.seen = r.ring;
                }
            }
            reply("done");
        }
    });
}

class CountConcurrencyTest : public testing::PartsTest {
  protected:
    // Both helpers running and answering before the work is sent to them.
    void runBoth(const std::string& first, const std::string& second) {
        torq::testing::ChildProcess a = torq::testing::startChild("CountChild", root_.string());
        torq::testing::ChildProcess b = torq::testing::startChild("CountChild", root_.string());
        ASSERT_EQ("pong", a.send("ping", std::chrono::seconds(60)));
        ASSERT_EQ("pong", b.send("ping", std::chrono::seconds(60)));
        a.post(first);
        b.post(second);
        ASSERT_EQ("done", a.answer(std::chrono::seconds(300)));
        ASSERT_EQ("done", b.answer(std::chrono::seconds(300)));
    }
};

TEST_F(CountConcurrencyTest, TwoCopiesBringingFiftyPartsEachGiveAHundredTags) {
    for (int i = 0; i < 100; ++i) addPart({.number = partNumber(i)});
    session_.reset();
    runBoth("bring 0 50", "bring 50 50");
    session_ = newSession();
    std::set<long long> tags;
    for (int i = 0; i < 100; ++i) {
        db::Cursor& part = session_->use("pt001", "tags");
        part.go(recnoOf(*session_, partNumber(i)));
        tags.insert(part.decimal("pt145").scaled(0));
        session_->close("tags");
    }
    EXPECT_EQ(100u, tags.size());
    EXPECT_EQ(1, *tags.begin());
    EXPECT_EQ(100, *tags.rbegin());
}

TEST_F(CountConcurrencyTest, TwoCopiesCountingOnePartAndWarehouseKeepEveryCount) {
    addPart({.number = "P-100"});
    ASSERT_EQ(1, initialisePhysical(*session_, kCompany, ""));
    session_.reset();
    runBoth("count 40 P-100", "count 40 P-100");
    session_ = newSession();
    EXPECT_EQ((CountRing{"1", {80, 0, 0, 0, 0}}),
              ringOf(*session_, recnoOf(*session_, "P-100"), 0));
}

}  // namespace
}  // namespace torq::parts
