// Several running copies of the program on one company's payables: the
// helpers are this test program again, running only PayableChild, driven
// line by line. Two copies close the same documents, add lines to one
// document, draw sync ids and load one supplier's payment memory; a copy
// killed at a random moment of a run of 500 closes leaves every document
// whole in one table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ledger/tests/support/open_item_processes.h"
#include "payables/invoice_entry_checks.h"
#include "payables/payable_lines.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

// Crash document d: three to six lines, so that closes differ in length.
int crashLines(int d) {
    return 3 + d % 4;
}
std::string crashDocument(int d) {
    return std::to_string(3000000 + d);
}

// The helper's side: the open-item commands (open, lines, close, crash),
// and one command a line, one answer a line:
//   sync <count>             count payment sync ids drawn; "ok" and the ids
//   restore                  the supplier's payment memory taken; "ok" and
//                            the documents restored
//   numbers <count>          count control numbers taken; "ok" and the numbers
//   void <number>            the number given back or voided; "ok" and
//                            "nothing", "back" or "placeholder"
void serve() {
    using torq::testing::reply;
    ledger::testing::LineCommands lines = ledger::testing::partyLineCommands(
        kCompany, kSupplier, line, add_line, close_invoice_to_history, crashDocument);
    ledger::testing::serveOpenItemCommands(
        payableCatalogue, lines,
        [](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "sync") {
                int count = 0;
                words >> count;
                std::string ids;
                for (int i = 0; i < count; ++i)
                    ids += " " + std::to_string(draw_payment_sync_id(*session, kCompany));
                reply("ok" + ids);
            } else if (command == "restore") {
                std::string documents;
                for (const auto& [document, remembered] :
                     restore_payment_memory(*session, kCompany, kSupplier))
                    documents += " " + document;
                reply("ok" + documents);
            } else if (command == "numbers") {
                int count = 0;
                words >> count;
                std::string numbers;
                for (int i = 0; i < count; ++i)
                    numbers += " " + get_invoice_number(*session, kCompany);
                reply("ok" + numbers);
            } else if (command == "void") {
                std::string number;
                words >> number;
                const VoidOutcome outcome = voidinvoice(*session, kCompany, kSupplier, number);
                reply(std::string("ok ") + (outcome == VoidOutcome::GivenBack     ? "back"
                                            : outcome == VoidOutcome::Placeholder ? "placeholder"
                                                                                  : "nothing"));
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(PayableChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PayableChild"}) {}
};

using ledger::testing::okWords;

class PayableProcessesTest : public PayableTest {
  protected:
    std::unique_ptr<Child> child() { return torq::testing::openedCopy<Child>(root_); }
    // The line numbers of ACME's document, open or in history.
    ledger::testing::DocumentLineNumbers numbersOf() {
        return ledger::testing::partyLineNumbers([this]() -> db::Session& { return *session_; },
                                                 kCompany, kSupplier, document_lines);
    }
    // A paid document of `lines` lines: the invoice, zero adjustments, the payment.
    void paidDocument(const std::string& document, int lines) {
        std::vector<std::pair<std::string, const char*>> l = {{"INV", "50.00"}};
        for (int i = 2; i < lines; ++i) l.push_back({"ADJ", "0.00"});
        l.push_back({"PAY", "-50.00"});
        writeDocument(kCompany, kSupplier, document, l);
    }
};

TEST_F(PayableProcessesTest, TwoCopiesClosingTheSameDocumentMoveItOnce) {
    constexpr int kDocuments = 20;
    for (int d = 0; d < kDocuments; ++d) paidDocument(crashDocument(d), crashLines(d));
    auto a = child();
    auto b = child();
    for (int d = 0; d < kDocuments; ++d) {
        SCOPED_TRACE(d);
        ASSERT_NO_FATAL_FAILURE(ledger::testing::expectClosedOnce(*a, *b, numbersOf(),
                                                                  crashDocument(d), crashLines(d)));
    }
}

TEST_F(PayableProcessesTest, TwoCopiesAddingLinesToOneDocumentGetDistinctNumbers) {
    writeDocument(kCompany, kSupplier, "1000000", {{"INV", "400.00"}});
    auto a = child();
    auto b = child();
    ASSERT_NO_FATAL_FAILURE(
        ledger::testing::expectLinesAddedTogether(*a, *b, numbersOf(), "1000000", 150));
    EXPECT_EQ(money("397.00"), document_balance(*session_, kCompany, kSupplier, "1000000"));
}

TEST_F(PayableProcessesTest, TwoCopiesDrawDistinctSyncIdsAndOneRestoresTheMemory) {
    auto a = child();
    auto b = child();
    a->post("sync 300");
    b->post("sync 300");
    std::set<std::string> ids;
    for (Child* c : {a.get(), b.get()})
        for (const std::string& id : okWords(c->answer(seconds(600)))) ids.insert(id);
    EXPECT_EQ(600u, ids.size());
    EXPECT_EQ(1u, ids.count("1"));
    EXPECT_EQ(1u, ids.count("600"));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        remember_payment(*session_, kCompany, kSupplier, "1000001", money("25.00"), Decimal());
        a->post("restore");
        b->post("restore");
        const auto gotA = okWords(a->answer(seconds(60)));
        const auto gotB = okWords(b->answer(seconds(60)));
        EXPECT_EQ(1u, gotA.size() + gotB.size());
    }
}

TEST_F(PayableProcessesTest, TwoCopiesTakeDistinctControlNumbersAndACancelNeverHandsOneOutTwice) {
    setCounter(kCompany, "011", 1000009);
    auto a = child();
    auto b = child();
    EXPECT_EQ(std::vector<std::string>{"1000010"}, okWords(a->send("numbers 1")));
    EXPECT_EQ(std::vector<std::string>{"1000011"}, okWords(b->send("numbers 1")));
    // The first copy cancels after the second took its number.
    EXPECT_EQ(std::vector<std::string>{"placeholder"}, okWords(a->send("void 1000010")));
    EXPECT_EQ(1000011, counter(kCompany, "011"));
    const auto placeholders = rowsWhere("pa003", "pa302", "1000010");
    ASSERT_EQ(1u, placeholders.size());
    EXPECT_EQ("*", textOf(placeholders[0].at("pa323")));
    EXPECT_EQ(std::vector<std::string>{"back"}, okWords(b->send("void 1000011")));
    EXPECT_EQ(1000010, counter(kCompany, "011"));
    // Taking numbers at once: each handed out once.
    a->post("numbers 150");
    b->post("numbers 150");
    std::set<std::string> numbers;
    for (Child* c : {a.get(), b.get()})
        for (const std::string& n : okWords(c->answer(seconds(600)))) numbers.insert(n);
    EXPECT_EQ(300u, numbers.size());
    EXPECT_EQ(1u, numbers.count("1000011"));
    EXPECT_EQ(1u, numbers.count("1000310"));
}

TEST_F(PayableProcessesTest, ACopyKilledDuring500ClosesLeavesEveryDocumentWholeInOneTable) {
    std::mt19937 random(98098);
    constexpr int kRounds = 2, kPerRound = 500;
    int whole = 0, open = 0, killedClosing = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = round * kPerRound, last = first + kPerRound - 1;
        for (int d = first; d <= last; ++d) paidDocument(crashDocument(d), crashLines(d));
        session_.reset();
        std::set<int> reported;
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("crash " + std::to_string(first) + " " + std::to_string(last));
            // Killed at a random point of the run: as it starts to close a
            // document picked at random, or a moment later.
            const int target = first + 1 + int(random() % (kPerRound - 2));
            for (std::string a = killed.answer(seconds(120));
                 a != "closing " + std::to_string(target); a = killed.answer(seconds(120))) {
                ASSERT_TRUE(a.rfind("clos", 0) == 0) << a;
                if (a.rfind("closed ", 0) == 0) reported.insert(std::stoi(a.substr(7)));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            killed.killHard();
            const std::string lastAnswer = ledger::testing::answersLeftByKill(
                killed, reported, "closing " + std::to_string(target));
            killedClosing += lastAnswer.rfind("closing ", 0) == 0;
        }
        reopen();
        const ledger::testing::ClosesLeft left = ledger::testing::expectEachDocumentWholeInOneTable(
            numbersOf(), first, last, crashDocument, crashLines, reported);
        whole += left.inHistory;
        open += left.open;
        for (const auto& row : rows("pa001", true))
            if (row.at("_deleted").asBool()) {
                EXPECT_EQ("", textOf(row.at("pa100")));
            }
        // The next copy of the program closes what is left.
        for (int d = first; d <= last; ++d)
            close_invoice_to_history(*session_, kCompany, kSupplier, crashDocument(d));
    }
    std::printf("closed in history %d, left open %d, killed while closing %d\n", whole, open,
                killedClosing);
    EXPECT_LT(0, whole);
    EXPECT_LT(0, open);
}

}  // namespace
}  // namespace torq::payables
