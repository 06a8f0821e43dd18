// Bank deposits of several running copies of the program: a copy killed at
// a random moment while it posts a deposit of 2,000 receipts leaves all of
// them posted or none; of two copies that listed the same receipts and post
// them at once, one posts and the other is refused. The helper is this test
// program again, running only BankDepositChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "service/bank_deposit.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

// allOrNone() compares the receipts still waiting with this number, so the kill test must write
// exactly this many.
constexpr int kReceipts = 2000;

service::DepositCompany depositCompany() {
    service::DepositCompany c;
    c.code = kCompany;
    c.country = "CAN";
    c.userId = "CLERK";
    c.dealerType = "NV";
    return c;
}

// The helper: "open <root>" answers "ok"; "list" lists every waiting
// receipt and answers "listed <n>"; "post" answers "started", posts every
// listed receipt into period 5 and answers "posted <batch>" or "refused".
TORQ_CHILD(BankDepositChild) {
    using torq::testing::reply;
    // Kept outside the command handler so that it lasts from one command to the next. "post" uses
    // what the last "list" read and does not list again, which is how two helpers can hold the
    // same receipts.
    std::vector<service::WaitingReceipt> listed;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "list") {
                listed.clear();
                for (const auto& row : service::listReceipts(*session, kCompany, {}).rows)
                    listed.push_back(row.receipt);
                reply("listed " + std::to_string(listed.size()));
            } else if (command == "post") {
                // Sent before the setup is read, so the parent's delay starts here and a kill can
                // fall anywhere in the work that follows.
                reply("started");
                service::DepositChoice choice;
                choice.depositDate = day(2024, 5, 31);
                // The time taken covers reading the deposit setup as well as the posting, since
                // both calls come after this line.
                const auto start = std::chrono::steady_clock::now();
                const service::DepositPosting posted = service::postDeposit(
                    *session, service::readDepositSetup(*session, depositCompany()), listed, choice,
                    ledger::FiscalYear::Current, 5);
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                // A posted answer ends with the milliseconds, as in "posted 010001 35". The tests
                // look at how the text begins and take the time from after the last blank.
                reply(posted.posted
                          ? "posted " + posted.batchNumber + " " + std::to_string(took.count())
                          : std::string("refused"));
            } else {
                return false;
            }
            return true;
        });
}

class BankDepositProcesses : public InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // The bank is put in the chart of accounts and then named in gl503, so that the deposit
        // has an account it can post to.
        db::Cursor& gl001 = session_->use("gl001", "setup");
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(kBank)},
                      {"gl102", Value::character("BANK")},
                      {"gl103", Value::character("CURRENT ASSETS")}});
        session_->close("setup");
        setIntegrationAccount("gl503", kBank);
    }

    // `count` repair-order receipts, each with its application, in one unit.
    void writeReceipts(int count) {
        db::Session::Transaction unit(*session_);
        db::Cursor& ar004 = session_->use("ar004", "setup");
        db::Cursor& ar005 = session_->use("ar005", "setup5");
        // i is the sync id that ties each ar004 row to its ar005 row. It starts at 1 because a
        // sync id of 0 ties nothing. Amounts run from 10.01 to 30.00 for 2,000 receipts, and i %
        // 28 keeps the dates within 1 to 28 May.
        for (int i = 1; i <= count; ++i) {
            const Value sync = Value::numeric(Decimal::fromInt(i));
            const Value amount = Value::numeric(Decimal::fromScaled(1000 + i, 2));
            ar004.append({{"ar400", Value::character(kCompany)},
                          {"ar401", Value::character(kInvoiceCustomer)},
                          {"ar402", Value::date(day(2024, 5, 1 + i % 28))},
                          {"ar403", amount},
                          {"ar405", Value::character("CASH")},
                          {"ar406", sync},
                          {"ar407", Value::character("X")},
                          {"ar408", Value::character(kBank)}});
            ar005.append({{"ar500", Value::character(kCompany)},
                          {"ar501", Value::character(kInvoiceCustomer)},
                          {"ar502", Value::character(std::to_string(1000000 + i))},
                          {"ar504", amount},
                          {"ar507", sync},
                          {"ar508", Value::character("X")},
                          {"ar510", Value::character(kReceivable)}});
        }
        session_->close("setup");
        session_->close("setup5");
        unit.commit();
    }

    // Each call starts a process of its own, which has nothing open or listed until it is sent
    // "open" and "list".
    torq::testing::ChildProcess helper() {
        return torq::testing::ChildProcess(torq::testing::ChildSteps{"BankDepositChild"});
    }

    // All posted (true) or none (false); fails when it is anything between.
    bool allOrNone() {
        // Reads through a new session rather than the fixture's, so the counts don't depend on any
        // cursor the test has used.
        auto session = newSession();
        db::Session::SettingsGuard guard(*session);
        session->setDeleted(true);
        long long waiting = 0, lines = 0, items = 0;
        Decimal sum;
        {
            db::Cursor& c = session->use("ar004", "check");
            for (c.goTop(); !c.eof(); c.skip()) ++waiting;
            session->close("check");
        }
        {
            db::Cursor& c = session->use("gl003", "check");
            for (c.goTop(); !c.eof(); c.skip()) {
                ++lines;
                sum += c.decimal("gl307");
            }
            session->close("check");
        }
        {
            db::Cursor& c = session->use("gl006", "check");
            for (c.goTop(); !c.eof(); c.skip()) ++items;
            session->close("check");
        }
        // Holds in both outcomes: with no lines the sum is zero as well.
        EXPECT_TRUE(sum.isZero());
        if (waiting == kReceipts) {
            EXPECT_EQ(0, lines);
            EXPECT_EQ(0, items);
            return false;
        }
        // A count between 0 and kReceipts also gets here. The expectation then fails, though the
        // method still returns true, so the result alone doesn't tell a whole posting from a
        // broken one.
        EXPECT_EQ(0, waiting);
        // The receipts share one customer, payment, receivable and bank, so however many there are
        // they merge into one credit, one debit and one bank item.
        EXPECT_EQ(2, lines);
        EXPECT_EQ(1, items);
        return true;
    }
};

TEST_F(BankDepositProcesses, AKilledPostingOf2000ReceiptsLeavesAllPostedOrNone) {
    writeReceipts(kReceipts);
    // The fixed seed gives the same delays on every run. Where in the posting each kill lands
    // still depends on the speed of the machine.
    std::mt19937 random(6710);
    int killedMidway = 0;
    bool posted = false;
    // Rounds 0 to 7 wait less than 25 ms and rounds 8 to 11 less than 400 ms. The loop stops after
    // a posting, because the next round would no longer find 2,000 receipts to list.
    for (int round = 0; round < 12 && !posted; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string answer;
        {
            auto child = helper();
            ASSERT_EQ("ok", child.send("open " + root_.string()));
            ASSERT_EQ("listed " + std::to_string(kReceipts),
                      child.send("list", std::chrono::seconds(120)));
            // post() leaves the reply to be read by answer(), while send() returns the first reply
            // itself.
            child.post("post");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            // Killed at a random moment of the posting (a few tens of
            // milliseconds on a local file); the last rounds are given longer.
            std::this_thread::sleep_for(
                std::chrono::microseconds(random() % (round < 8 ? 25000 : 400000)));
            // Waiting zero time picks up a reply that has already come without letting the child
            // work on before the kill.
            answer = child.answer(std::chrono::milliseconds(0));
            child.killHard();
        }
        // rfind(text, 0) == 0 tests how a string begins. A round without a "posted" answer counts
        // as one kill midway.
        killedMidway += answer.rfind("posted", 0) != 0;
        posted = allOrNone();
        // Checked in one direction only: the child can be killed after its posting is complete but
        // before its answer arrives, so a missing answer doesn't prove that nothing was posted.
        if (answer.rfind("posted", 0) == 0) {
            EXPECT_TRUE(posted);
            std::printf("bank deposit of %d receipts: %s ms\n", kReceipts,
                        answer.substr(answer.rfind(' ') + 1).c_str());
        }
    }
    // When no round got as far as posting, one undisturbed run shows that the receipts the kills
    // left behind can still be posted.
    if (!posted) {
        auto child = helper();
        ASSERT_EQ("ok", child.send("open " + root_.string()));
        child.send("list", std::chrono::seconds(120));
        ASSERT_EQ("started", child.send("post"));
        const std::string answer = child.answer(std::chrono::seconds(300));
        EXPECT_EQ(0u, answer.rfind("posted", 0)) << answer;
        EXPECT_TRUE(allOrNone());
        std::printf("bank deposit of %d receipts: %s ms\n", kReceipts,
                    answer.substr(answer.rfind(' ') + 1).c_str());
    }
    // If each round had answered before its kill, the test would have shown nothing about
    // interrupted postings.
    EXPECT_LT(0, killedMidway);
    std::printf("kills midway %d\n", killedMidway);
}

TEST_F(BankDepositProcesses, OfTwoCopiesPostingTheSameReceiptsOnePostsAndOneIsRefused) {
    writeReceipts(50);
    auto first = helper();
    auto second = helper();
    // Both helpers list before either one posts, so they hold the same 50 receipts.
    for (auto* child : {&first, &second}) {
        ASSERT_EQ("ok", child->send("open " + root_.string()));
        ASSERT_EQ("listed 50", child->send("list"));
    }
    // Both are told to post before any reply is read, so that the two postings can overlap.
    first.post("post");
    second.post("post");
    std::vector<std::string> answers;
    for (auto* child : {&first, &second}) {
        ASSERT_EQ("started", child->answer(std::chrono::seconds(60)));
        answers.push_back(child->answer(std::chrono::seconds(120)));
    }
    // Either helper may win. Sorting puts "posted ..." before "refused", whichever of them
    // answered it.
    std::sort(answers.begin(), answers.end());
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(0u, answers[0].rfind("posted 0", 0)) << answers[0];
    EXPECT_EQ("refused", answers[1]);
    auto session = newSession();
    db::Cursor& gl003 = session->use("gl003", "check");
    // Two lines are one posting's credit and debit, so the refused copy left none of its own.
    long long lines = 0;
    for (gl003.goTop(); !gl003.eof(); gl003.skip()) ++lines;
    EXPECT_EQ(2, lines);
}

}  // namespace
}  // namespace torq::receivables
