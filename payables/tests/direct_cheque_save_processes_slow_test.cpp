// Running copies of the program saving direct cheques: the helpers are this
// test program again, running only DirectChequeSaveChild. A copy killed at
// a random moment of a save of twenty lines and seven vehicle lines, with
// the vehicle stock in a folder of its own, leaves the whole cheque (its
// stock share landing at the next open at the latest) or nothing; two
// copies saving on one account both post.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/direct_cheque_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

// Twenty lines of 5.00 and seven vehicle lines of 5.00 on ST100 of the
// stock kept in STOCK.
DirectChequeValues bigCheque(const std::string& number) {
    DirectChequeValues v = directCheque();
    v.cheque = number;
    v.vehicleInventory = "STOCK/";
    v.lines.clear();
    for (int l = 0; l < 20; ++l)
        v.lines.push_back(
            {l % 2 ? kRent : kRepairs, "LINE " + std::to_string(l), "", money("5.00")});
    for (auto& vehicle : v.vehicles) vehicle = {"ST100", money("5.00")};
    return v;
}

// The helper's side, one command a line, one answer a line:
//   open <root>        the installation, location LOC1; "ok"
//   save <number>      saves the big cheque; "saving" before, then the outcome
void serve() {
    torq::testing::serveCompanyCommands(
        directChequeCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command != "save") return false;
            std::string number;
            words >> number;
            torq::testing::reply("saving");
            const DirectChequeResult r = save_direct_cheque(
                *session, bigCheque(number), [](const ledger::LedgerMessage&) { return true; });
            torq::testing::reply(r.outcome == DirectChequeOutcome::Saved ? "saved" : "other");
            return true;
        });
}

TORQ_CHILD(DirectChequeSaveChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"DirectChequeSaveChild"}) {}
};

class DirectChequeProcessesTest : public DirectChequeTest {
  protected:
    void SetUp() override {
        DirectChequeTest::SetUp();
        stock_.emplace(*installation_, "STOCK", true);
        db::Session s(*stock_);
        addStockVehicle(s);
    }
    void TearDown() override {
        stock_.reset();
        DirectChequeTest::TearDown();
    }
    // The company and the stock opened again, as the next start does.
    void restart() {
        stock_.reset();
        reopen();
        stock_.emplace(*installation_, "STOCK");
    }
    // The stock vehicle's repair-order cost and its number of cost lines.
    std::string stockCost() {
        db::Session s(*stock_);
        db::Cursor& v = s.use("ve001");
        v.goTop();
        return textOf(v.value("ve126")) + " " + std::to_string(s.use("ve002").recordCount());
    }
    std::optional<db::Location> stock_;
};

TEST_F(DirectChequeProcessesTest, ACopyKilledDuringASaveLeavesTheWholeChequeOrNothing) {
    // True when the cheque is there whole, false when nothing of it is.
    const auto landed = [&] {
        const size_t journal = rows("gl003").size();
        if (live("pa008").empty()) {
            EXPECT_EQ(0u, journal);
            EXPECT_TRUE(live("gl006").empty());
            EXPECT_FALSE(counter(kCompany, "002").has_value());
            EXPECT_FALSE(counter(kCompany, "022").has_value());
            EXPECT_EQ(money("0.00"), paidThisYear());
            EXPECT_EQ("50.00 0", stockCost());
            return false;
        }
        EXPECT_EQ(1u, live("pa008").size());
        EXPECT_EQ(21u, journal);
        EXPECT_EQ(money("0.00"), journalSum("gl003"));
        EXPECT_EQ(1u, live("gl006").size());
        EXPECT_EQ(1, counter(kCompany, "022").value_or(0));
        EXPECT_EQ(501, counter(kCompany, "023").value_or(0));
        EXPECT_EQ(money("100.00"), paidThisYear());
        EXPECT_EQ("85.00 7", stockCost());
        return true;
    };
    std::mt19937 random(125109);
    int whole = 0, none = 0;
    for (int round = 0; round < 12 && !whole; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("save 500");
            ASSERT_EQ("saving", killed.answer(seconds(60)));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (250u << round)));
            killed.killHard();
        }
        restart();
        ++(landed() ? whole : none);
    }
    std::printf("saves killed before landing %d, landed whole %d\n", none, whole);
    if (whole) return;
    // After the copies killed before landing, a save left to finish lands whole.
    {
        Child finished;
        ASSERT_EQ("ok", finished.send("open " + root_.string()));
        finished.post("save 500");
        ASSERT_EQ("saving", finished.answer(seconds(60)));
        EXPECT_EQ("saved", finished.answer(seconds(120)));
    }
    restart();
    EXPECT_TRUE(landed());
}

TEST_F(DirectChequeProcessesTest, TwoCopiesSavingOnOneAccountBothPost) {
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    a.post("save 600");
    b.post("save 700");
    for (Child* c : {&a, &b}) {
        ASSERT_EQ("saving", c->answer(seconds(60)));
        EXPECT_EQ("saved", c->answer(seconds(120)));
    }
    EXPECT_EQ(2u, live("pa008").size());
    EXPECT_EQ(42u, rows("gl003").size());
    EXPECT_EQ(money("100.00"), accountField(kRent, "gl107"));
    EXPECT_EQ(money("-200.00"), accountField("1010", "gl107"));
    EXPECT_EQ(2, counter(kCompany, "002").value_or(0) - 9999);
    EXPECT_EQ(701, counter(kCompany, "023").value_or(0));
    EXPECT_EQ("120.00 14", stockCost());
}

}  // namespace
}  // namespace torq::payables
