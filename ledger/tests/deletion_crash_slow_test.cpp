// Durability of a batch deletion: a running copy of the program (this test
// program again, running only DeletionChild) deletes a batch of 1,000 entry
// lines with its deposit items and is killed at a random moment; afterwards
// the batch is there whole with its items, or gone with all of them, and the
// totals agree with the lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/delete_gl_batch.h"
#include "ledger/post_gl_batch.h"
#include "ledger/totals_check.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kRetained;
using testing::kSales;

constexpr int kEntryLines = 1000;
constexpr size_t kJournalLines = 2 * kEntryLines;
constexpr size_t kDepositItems = (kEntryLines + 29) / 30;  // every thirtieth line

GlBatch bigBatch(FiscalYear year) {
    GlBatch batch;
    batch.year = year;
    batch.period = 4;
    for (int i = 0; i < kEntryLines; ++i) {
        EntryLine line;
        line.date = Date::fromYmd(2024, 4, 1 + i % 28);
        line.type = "J/E";
        line.description = "DELETION TEST LINE " + std::to_string(i);
        line.debitAccount = i % 2 ? kExpense : kBank;
        line.creditAccount = i % 2 ? kBank : kSales;
        line.debitAmount = Decimal::fromScaled(100 + i, 2);
        line.creditAmount = line.debitAmount;
        line.deposit = i % 30 == 0;
        batch.lines.push_back(std::move(line));
    }
    return batch;
}

// The helper's side: for each "delete <year code> <batch>" it answers
// "started", deletes the batch and answers "done" (or "refused").
TORQ_CHILD(DeletionChild) {
    db::Installation installation(folder, testing::ledgerCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    PostingContext context;
    context.company = kCompany;
    context.userId = "CRASH";
    context.dealerType = "NV";
    context.retainedEarnings = kRetained;
    using torq::testing::reply;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string code, batch;
        words >> code >> batch;
        const FiscalYear year = *fiscalYearFromCode(code);
        reply("started");
        const DeletionResult r = delete_gl_batch(session, context, year, 4, batch);
        reply(r.deleted ? "done" : "refused");
    });
}

class DeletionCrashTest : public testing::LedgerTest {
  protected:
    // Live journal lines and bank items of a batch, as a restarted copy sees them.
    std::pair<size_t, size_t> whatIsLeft(FiscalYear year, const std::string& batch) {
        session_ = newSession();
        size_t lines = 0, items = 0;
        for (const auto& row : rows(journalTable(year)))
            if (row.at(journalField(year, 8)).asString() == batch) ++lines;
        for (const auto& row : rows("gl006"))
            if (row.at("gl603").asString() == batch) ++items;
        EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, year, kRetained).clean());
        return {lines, items};
    }
};

TEST_F(DeletionCrashTest, AKilledDeletionLeavesTheBatchWholeOrGone) {
    std::mt19937 random(515151);
    int gone = 0, whole = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const FiscalYear year = round % 2 ? FiscalYear::Previous : FiscalYear::Current;
        const auto postingStart = std::chrono::steady_clock::now();
        const PostingResult posted = post_gl_batch(*session_, context(), bigBatch(year));
        // A deletion takes up to ten times as long as the posting (its row
        // locks and lock tests go line by line).
        const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - postingStart)
                              .count();
        ASSERT_TRUE(posted.posted);
        session_.reset();
        bool done = false;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("DeletionChild", root_.string());
            child.post("delete " + std::string(fiscalYearCode(year)) + " " + posted.batchNumber);
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            // Before, during or after the unit, on either backend.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (15 * span + 100)));
            done = child.answer(std::chrono::milliseconds(0)) == "done";
            child.killHard();
        }
        const auto [lines, items] = whatIsLeft(year, posted.batchNumber);
        if (lines == 0) {
            EXPECT_EQ(0u, items);
            ++gone;
        } else {
            EXPECT_FALSE(done) << "a deletion reported done left lines behind";
            EXPECT_EQ(kJournalLines, lines);
            EXPECT_EQ(kDepositItems, items);
            ++whole;
        }
    }
    std::printf("deletions gone %d, whole %d\n", gone, whole);
}

}  // namespace
}  // namespace torq::ledger
