// Durability of the rollover: a running copy of the program (this test
// program again, running only YearEndChild) rolls the fixture's year and is
// killed at a random moment; after each restart the folder is exactly as it
// was before, or exactly as a rollover that was left to finish leaves it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ledger/gl_yr.h"
#include "ledger/totals_check.h"
#include "platform/testing/child_process.h"
#include "support/year_end_company.h"

namespace torq::ledger {
namespace {

using namespace year_end_testing;

class YearEndCrashTest : public YearEndTest {
  protected:
    // A fresh folder with the fixture, in place of the last one.
    void rebuild(const FixtureShape& shape) {
        TearDown();
        SetUp();
        build(shape);
    }
};

TEST_F(YearEndCrashTest, AKilledRolloverLeavesTheLedgerAsBeforeOrFullyRolled) {
    const FixtureShape shape{.extraLinesPerYear = 150};
    // The reference: a rollover left to finish.
    build(shape);
    const DatabaseDump before = dump();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(gl_yr(*session_, context(), kFiscalYear).done);
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    const DatabaseDump rolled = dump();

    std::mt19937 random(390390);
    int asBefore = 0, asRolled = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        rebuild(shape);
        ASSERT_TRUE(before == dump());
        session_.reset();
        bool done = false;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("YearEndChild", root_.string());
            child.post("roll");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            // Before, during or after the unit.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (3 * span + 50)));
            done = child.answer(std::chrono::milliseconds(0)) == "done";
            child.killHard();
        }
        session_ = newSession();
        const DatabaseDump now = dump();
        if (now == before) {
            EXPECT_FALSE(done) << "a rollover reported done left the year open";
            ++asBefore;
        } else {
            EXPECT_TRUE(now == rolled) << "the ledger is neither as before nor fully rolled";
            ++asRolled;
        }
        EXPECT_TRUE(
            checkPeriodTotals(*session_, kCompany, FiscalYear::Previous, kRetained).clean());
    }
    std::printf("rollovers killed before the end %d, finished %d\n", asBefore, asRolled);
}

}  // namespace
}  // namespace torq::ledger
