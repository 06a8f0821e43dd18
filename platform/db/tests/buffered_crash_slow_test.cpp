// A writer killed again and again while it commits a thousand rows held in a
// table-buffered cursor: after each kill the rows of every batch are stored
// all or none. The writer is this test program again, running only
// BufferedCrashWriter, driven over two pipes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;

// The writer's side.
//   open <root> <backend>   the installation at root, location LOC1, gl003 table-buffered
//   write <batch>           appends kRows journal lines of the batch to the buffer,
//                           answers "committing", commits them all and answers
//                           "done <microseconds the commit took>"
void serve() {
    using torq::testing::reply;
    std::optional<torq::testing::OpenedCompany> opened;
    db::Session* session = nullptr;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        try {
            if (command == "open") {
                std::string root, backend;
                words >> root >> backend;
                session = &opened.emplace(root, sampleCatalogue(), backend).session;
                session->use("gl003").setBuffering(buffering::kTableOptimistic);
                reply("ok");
            } else if (command == "write") {
                int batch = 0;
                words >> batch;
                Cursor& journal = session->cursor("gl003");
                for (int j = 0; j < kRows; ++j)
                    journal.append({{"gl300", Value::character("01")},
                                    {"gl303", Value::numeric(Decimal::fromInt(batch))},
                                    {"gl306", Value::character("line " + std::to_string(j))},
                                    {"gl307", Value::numeric(Decimal::fromInt(j + 1))}});
                reply("committing");
                const auto start = Clock::now();
                journal.commitBuffer(BufferedRows::All);
                const auto took =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
                reply("done " + std::to_string(took.count()));
            } else {
                reply("error 0 unknown command " + command);
            }
        } catch (const DbError& e) {
            reply("error " + std::to_string(e.number()) + " " + e.detail());
        }
    });
}

TORQ_CHILD(BufferedCrashWriter) {
    serve();
}

class Writer : public torq::testing::ChildProcess {
  public:
    Writer() : ChildProcess(torq::testing::ChildSteps{"BufferedCrashWriter"}) {}
};

class BufferedCrashTest : public BackendTest {
  protected:
    // The stored lines of each batch, counted in a session of this process.
    std::map<int, long long> storedBatches() {
        auto session = newSession();
        Cursor& counts = Query(*session)
                             .from("gl003")
                             .select("gl303", "batch")
                             .select(Aggregate::Count, "gl303", "lines")
                             .groupBy("gl303")
                             .into("counts");
        std::map<int, long long> out;
        counts.scan([&](Cursor& c) { out[int(c.integer("batch"))] = c.integer("lines"); });
        return out;
    }
};

TEST_P(BufferedCrashTest, AWriterKilledDuringATableBufferedCommitStoresAllRowsOrNone) {
    constexpr int kKills = 100;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string open = "open " + dir_.path().string() + " " + GetParam();

    // One commit run to the end shows how long a commit takes here; the
    // kills land at random moments over that span, a little beyond it.
    long long commitUs = 0;
    {
        Writer writer;
        ASSERT_EQ("ok", writer.send(open));
        ASSERT_EQ("committing", writer.send("write 1"));
        std::istringstream done(writer.answer());
        std::string word;
        done >> word >> commitUs;
        ASSERT_EQ("done", word);
        ASSERT_TRUE(writer.finish());
    }
    ASSERT_EQ((std::map<int, long long>{{1, kRows}}), storedBatches());
    std::uniform_int_distribution<long long> delayUs(0, commitUs + commitUs / 4);

    std::map<int, long long> expected = {{1, kRows}};
    int stored = 0, lost = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int batch = kill + 2;
        SCOPED_TRACE("batch " + std::to_string(batch));
        Writer writer;
        ASSERT_EQ("ok", writer.send(open));
        ASSERT_EQ("committing", writer.send("write " + std::to_string(batch)));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        writer.killHard();

        std::map<int, long long> seen = storedBatches();
        if (seen.count(batch)) {
            EXPECT_EQ(kRows, seen.at(batch));
            expected[batch] = kRows;
            ++stored;
        } else {
            ++lost;
        }
        ASSERT_EQ(expected, seen);
    }
    // Kills fell on both sides of the commit's end, or the test tested little.
    EXPECT_LT(0, stored);
    EXPECT_LT(0, lost);
}

INSTANTIATE_TEST_SUITE_P(Backends, BufferedCrashTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
