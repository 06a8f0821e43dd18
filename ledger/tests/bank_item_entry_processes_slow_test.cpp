// The entry of the bank's own items beside other running copies of the
// program: two copies accepting at once draw every number once, and a copy
// killed while it accepts leaves each item whole with its lines, totals
// and counters, or leaves nothing of it.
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
// until it is killed.
TORQ_CHILD(BankEntryChild) {
    db::Installation installation(folder, bankEntryCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    const auto acceptOne = [&](long long cents) {
        BankItemEntry e = BankItemEntryTest::entry();
        e.amount = Decimal::fromScaled(cents, 2);
        if (!accept_bank_item(session, BankItemEntryTest::context(), e).posted)
            throw std::runtime_error("not posted");
    };
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "accept") {
            int n = 0;
            long long cents = 0;
            words >> n >> cents;
            for (int i = 0; i < n; ++i) acceptOne(cents + i);
            reply("done");
        } else if (command == "run") {
            reply("running");
            for (long long cents = 100;; ++cents) acceptOne(cents);
        }
    });
}

class BankItemEntryProcesses : public BankItemEntryTest {
  protected:
    // Every item whole: two lines of its batch with its sync number, the
    // charge on 6100 and its opposite on the bank; no line without its
    // item; the totals and line counters are the lines' sums; the counters
    // stand at the last numbers handed out. Returns the number of items.
    size_t checkWhole() {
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
        for (const auto& row : rows("gl003")) {
            const std::string batch = textOf(row.at("gl308"));
            const std::string account = textOf(row.at("gl301"));
            const Decimal amount = row.at("gl307").asDecimal();
            const auto item = items.find(batch);
            if (item == items.end()) {
                ADD_FAILURE() << "a line of batch " << batch << " without its item";
                continue;
            }
            ++linesOf[batch];
            EXPECT_EQ(item->second.first, std::stoll(textOf(row.at("gl314"))));
            const Decimal expected = account == kBank ? -item->second.second : item->second.second;
            EXPECT_EQ(expected.rounded(2).toString(2), amount.rounded(2).toString(2));
            total[account] += amount;
            ++count[account];
        }
        for (const auto& [batch, item] : items) EXPECT_EQ(2, linesOf[batch]) << batch;
        for (const char* account : {kBank, kCharges}) {
            EXPECT_EQ(total[account].rounded(2).toString(2), accountField(account, "gl107"));
            EXPECT_EQ(std::to_string(count[account]), accountField(account, "gl153"));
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
    std::mt19937 random(144);
    std::uniform_int_distribution<int> wait(0, 40);
    for (int kill = 0; kill < 100; ++kill) {
        torq::testing::ChildProcess child =
            torq::testing::startChild("BankEntryChild", root_.string());
        child.post("run");
        ASSERT_EQ("running", child.answer());
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        child.killHard();
    }
    EXPECT_LT(0u, checkWhole());
}

}  // namespace
}  // namespace torq::ledger
