// The entry of the bank's own items beside other running copies of the
// program: two copies accepting at once draw every number once, and a copy
// killed while it accepts, in the current or the previous year, leaves each
// item whole with its lines, totals (the retained earnings among them) and
// counters, or leaves nothing of it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "ledger/bank_item_entry.h"
#include "ledger/tests/support/bank_entry_company.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"

namespace torq::ledger {
namespace {

using namespace bank_entry_testing;

// The other copy: "accept <n> <cents>" accepts n service charges of
// <cents> and more and answers "done"; "run" answers "running" and accepts
// until it is killed, "run LY" the same in the previous year.
TORQ_CHILD(BankEntryChild) {
    db::Installation installation(folder, bankEntryCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    const auto acceptOne = [&](long long cents, bool previousYear) {
        BankItemEntry e = BankItemEntryTest::entry();
        e.amount = Decimal::fromScaled(cents, 2);
        e.previousYear = previousYear;
        if (!accept_bank_item(session, BankItemEntryTest::context(), e).posted)
            throw std::runtime_error("not posted");
    };
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "accept") {
            int n = 0;
            long long cents = 0;
            words >> n >> cents;
            for (int i = 0; i < n; ++i) acceptOne(cents + i, false);
            reply("done");
        } else if (command == "run") {
            std::string year;
            words >> year;
            reply("running");
            for (long long cents = 100;; ++cents) acceptOne(cents, year == "LY");
        }
    });
}

class BankItemEntryProcesses : public BankItemEntryTest {
  protected:
    // Starts the other copy `kills` times on `command`, each killed at a
    // moment of its accepting.
    void killWhileAccepting(const char* command, int kills) {
        std::mt19937 random(144);
        std::uniform_int_distribution<int> wait(0, 40);
        for (int kill = 0; kill < kills; ++kill) {
            torq::testing::ChildProcess child =
                torq::testing::startChild("BankEntryChild", root_.string());
            child.post(command);
            ASSERT_EQ("running", child.answer());
            // Each kill comes a little later than the one before, so that
            // on a slow server some copies get past their first commit.
            std::this_thread::sleep_for(std::chrono::milliseconds(wait(random) + 5 * kill));
            child.killHard();
        }
    }
    // Every item whole: two lines of its batch with its sync number, the
    // charge on 6100 and its opposite on the bank; no line without its
    // item; the totals and line counters are the lines' sums (in the
    // previous year the period totals; the bank's balance brought forward
    // down by its lines and the retained earnings' up by the charges, the
    // expense's unchanged); the counters stand at the last numbers handed
    // out. Returns the number of items.
    size_t checkWhole(FiscalYear year = FiscalYear::Current) {
        const bool prior = year == FiscalYear::Previous;
        const auto f = [&](int n) { return journalField(year, n); };
        session_ = newSession();
        std::map<std::string, std::pair<long long, Decimal>> items;  // batch -> sync, amount
        std::set<long long> syncs;
        for (const auto& row : rows("gl006")) {
            const std::string batch = textOf(row.at("gl603"));
            const long long sync = std::stoll(textOf(row.at("gl609")));
            EXPECT_TRUE(items.emplace(batch, std::pair{sync, row.at("gl605").asDecimal()}).second)
                << "batch " << batch << " twice";
            EXPECT_TRUE(syncs.insert(sync).second) << "sync " << sync << " twice";
        }
        std::map<std::string, int> linesOf;
        std::map<std::string, Decimal> total;
        std::map<std::string, int> count;
        for (const auto& row : rows(journalTable(year))) {
            const std::string batch = textOf(row.at(f(8)));
            const std::string account = textOf(row.at(f(1)));
            const Decimal amount = row.at(f(7)).asDecimal();
            const auto item = items.find(batch);
            if (item == items.end()) {
                ADD_FAILURE() << "a line of batch " << batch << " without its item";
                continue;
            }
            ++linesOf[batch];
            EXPECT_EQ(item->second.first, std::stoll(textOf(row.at(f(14)))));
            const Decimal expected = account == kBank ? -item->second.second : item->second.second;
            EXPECT_EQ(expected.rounded(2).toString(2), amount.rounded(2).toString(2));
            total[account] += amount;
            ++count[account];
        }
        for (const auto& [batch, item] : items) EXPECT_EQ(2, linesOf[batch]) << batch;
        for (const char* account : {kBank, kCharges}) {
            EXPECT_EQ(total[account].rounded(2).toString(2),
                      accountField(account, prior ? "gl119" : "gl107"));
            EXPECT_EQ(std::to_string(count[account]),
                      accountField(account, prior ? "gl154" : "gl153"));
        }
        if (prior) {
            const Decimal start = Decimal::parse("1000.00");
            EXPECT_EQ((start + total[kBank]).rounded(2).toString(2), accountField(kBank, "gl104"));
            EXPECT_EQ("1000.00", accountField(kCharges, "gl104"));
            EXPECT_EQ((start + total[kCharges]).rounded(2).toString(2),
                      accountField(kRetained, "gl104"));
        }
        EXPECT_EQ(10050 + static_cast<long long>(items.size()), counter(kCompany, "002"));
        EXPECT_EQ(41 + static_cast<long long>(items.size()), counter(kCompany, "021"));
        return items.size();
    }
};

TEST_F(BankItemEntryProcesses, TwoCopiesAcceptingAtOnceDrawEveryNumberOnce) {
    torq::testing::ChildProcess first = torq::testing::startChild("BankEntryChild", root_.string());
    torq::testing::ChildProcess second =
        torq::testing::startChild("BankEntryChild", root_.string());
    first.post("accept 200 100");
    second.post("accept 200 1000");
    EXPECT_EQ("done", first.answer(std::chrono::minutes(5)));
    EXPECT_EQ("done", second.answer(std::chrono::minutes(5)));
    EXPECT_EQ(400u, checkWhole());
}

TEST_F(BankItemEntryProcesses, ACopyKilledWhileAcceptingLeavesEachItemWholeOrAbsent) {
    killWhileAccepting("run", 100);
    EXPECT_LT(0u, checkWhole());
}

TEST_F(BankItemEntryProcesses,
       ACopyKilledWhileAcceptingInThePreviousYearLeavesItsRetainedEarnings) {
    killWhileAccepting("run LY", 40);
    EXPECT_LT(0u, checkWhole(FiscalYear::Previous));
}

}  // namespace
}  // namespace torq::ledger
