// Durability of a posting: a running copy of the program (this test program
// again, running only PostingChild) posts batches of 1,000 entry lines one
// after another and is killed at a random moment; after each restart every
// batch is in the ledger whole or not at all, with its bank items, and the
// counters and totals agree with what is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "ledger/post_gl_batch.h"
#include "ledger/totals_check.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/testing/test_database.h"
#include "support/ledger_fixture.h"

extern char** environ;

namespace torq::ledger {
namespace {

namespace fs = std::filesystem;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kReceivable;
using testing::kRetained;
using testing::kSales;

constexpr const char* kChildRoot = "TORQ_POSTING_CHILD_ROOT";
constexpr int kEntryLines = 1000;
constexpr int kJournalLines = 2 * kEntryLines;
constexpr int kDepositItems = (kEntryLines + 29) / 30;  // every thirtieth line
// The helper reports on this descriptor; its standard output is gtest's.
constexpr int kReportFd = 3;
constexpr FiscalYear kYears[] = {FiscalYear::Current, FiscalYear::Previous, FiscalYear::Future};

GlBatch crashBatch(int round) {
    GlBatch batch;
    batch.year = kYears[round % 3];
    batch.period = 1 + round % 12;
    const char* debits[] = {kBank, kReceivable, kExpense};
    const char* credits[] = {kSales, kBank, kRetained};
    for (int i = 0; i < kEntryLines; ++i) {
        EntryLine line;
        line.date = Date::fromYmd(2024, 1 + i % 12, 1 + i % 28);
        line.type = "J/E";
        line.description = "CRASH TEST LINE " + std::to_string(i);
        line.debitAccount = debits[i % 3];
        line.creditAccount = credits[i % 3];
        line.debitAmount = Decimal::fromScaled(100 + i, 2);
        line.creditAmount = line.debitAmount;
        line.deposit = i % 30 == 0;
        line.controlNumber = std::to_string(i);
        batch.lines.push_back(std::move(line));
    }
    return batch;
}

// The helper's side: posts batch after batch into the installation at the
// root the environment names, reporting one byte when it starts and one after
// every posted batch, until it is killed.
TEST(PostingChild, DISABLED_PostUntilKilled) {
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the crash test";
    db::Installation installation(root, testing::ledgerCatalogue(),
                                  torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    PostingContext context;
    context.company = kCompany;
    context.userId = "CRASH";
    context.dealerType = "NV";
    context.retainedEarnings = kRetained;
    ASSERT_EQ(1, write(kReportFd, "s", 1));
    for (int round = getpid();; ++round) {
        ASSERT_TRUE(post_gl_batch(session, context, crashBatch(round)).posted);
        ASSERT_EQ(1, write(kReportFd, "p", 1));
    }
}

class PostingCrashTest : public testing::LedgerTest {
  protected:
    // Starts the helper and returns its pid, with `out` reading its output.
    pid_t startChild(int& out) {
        int pipes[2];
        EXPECT_EQ(0, pipe2(pipes, O_CLOEXEC));
        // Keep both ends away from the helper's report descriptor.
        for (int& end : pipes) {
            const int moved = fcntl(end, F_DUPFD_CLOEXEC, 10);
            ::close(end);
            end = moved;
        }
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {exe,
                                         "--gtest_filter=PostingChild.DISABLED_PostUntilKilled",
                                         "--gtest_also_run_disabled_tests"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kChildRoot) + "=" + root_.string());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipes[1], kReportFd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, pointers(args).data(),
                                   pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipes[1]);
        EXPECT_EQ(0, rc);
        out = pipes[0];
        return pid;
    }

    // Waits for one byte from the helper; false when none comes in time.
    static bool readByte(int fd, char& byte, int ms) {
        pollfd p = {fd, POLLIN, 0};
        return poll(&p, 1, ms) == 1 && read(fd, &byte, 1) == 1;
    }

    // What a restarted copy finds: every batch whole or absent, bank items and
    // counters that agree, and totals that equal the lines.
    void expectWholeBatchesOnly(int& batchesFound) {
        db::Installation installation(root_, catalogue_,
                                      torq::testing::databaseOptions(root_, false));
        db::Location location(installation, "LOC1");
        session_ = std::make_unique<db::Session>(location);
        std::map<std::string, int> lines;
        std::map<std::string, long long> sync;
        for (FiscalYear year : kYears) {
            const std::string batch = journalField(year, 8);
            db::Cursor& groups =
                db::Query(*session_)
                    .from(journalTable(year), "j")
                    .select("j." + batch, "batch")
                    .select(db::Aggregate::Count, "j." + batch, "lines")
                    .select(db::Aggregate::Max, "j." + journalField(year, 14), "sync")
                    .groupBy("j." + batch)
                    .into("groups");
            groups.scan([&](db::Cursor& g) {
                lines[g.text("batch")] += static_cast<int>(g.integer("lines"));
                sync[g.text("batch")] = g.integer("sync");
            });
            session_->close("groups");
        }
        std::map<std::string, int> items;
        db::Cursor& itemGroups = db::Query(*session_)
                                     .from("gl006", "b")
                                     .select("b.gl603", "batch")
                                     .select(db::Aggregate::Count, "b.gl603", "items")
                                     .groupBy("b.gl603")
                                     .into("items");
        itemGroups.scan(
            [&](db::Cursor& g) { items[g.text("batch")] = static_cast<int>(g.integer("items")); });
        session_->close("items");
        long long highestBatch = 0, highestSync = 0;
        for (const auto& [batch, count] : lines) {
            EXPECT_EQ(kJournalLines, count) << "batch " << batch;
            EXPECT_EQ(kDepositItems, items[batch]) << "batch " << batch;
            highestBatch = std::max(highestBatch, std::stoll(batch));
            highestSync = std::max(highestSync, sync[batch]);
        }
        EXPECT_EQ(lines.size(), items.size());
        batchesFound = static_cast<int>(lines.size());
        if (!lines.empty()) {
            EXPECT_EQ(highestBatch, counter(kCompany, "002"));
            EXPECT_EQ(highestSync, counter(kCompany, "021"));
        } else {
            EXPECT_EQ(std::nullopt, counter(kCompany, "002"));
        }
        for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous})
            EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, year, kRetained).clean())
                << fiscalYearCode(year);
    }

  private:
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (auto& t : texts) out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    }
};

TEST_F(PostingCrashTest, AKilledPostingLeavesEachBatchWholeOrAbsent) {
    std::mt19937 random(424242);
    int posted = 0, found = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int out = -1;
        const pid_t pid = startChild(out);
        char byte = 0;
        ASSERT_TRUE(readByte(out, byte, 30000)) << "the helper did not start";
        ASSERT_EQ('s', byte);
        // Every other round lets one batch land first, so a slow machine or
        // database server still sees kills after a posted batch.
        if (round % 2 == 1) {
            ASSERT_TRUE(readByte(out, byte, 30000)) << "the helper posted no batch";
            posted += byte == 'p';
        }
        // Somewhere in the first few batches, most likely in the middle of one.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFSIGNALED(status)) << "the helper ended on its own";
        while (readByte(out, byte, 0)) posted += byte == 'p';
        ::close(out);
        expectWholeBatchesOnly(found);
        // Every batch the helper reported posted is there.
        EXPECT_LE(posted, found);
    }
    EXPECT_LT(0, found);
}

}  // namespace
}  // namespace torq::ledger
