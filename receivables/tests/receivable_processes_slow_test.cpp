// Several running copies of the program on one company's receivables: the
// helpers are this test program again, running only ReceivableChild, driven
// line by line. Eight copies draw document numbers, on-account numbers and
// sync ids through their wraps, with give-backs mixed in; two copies add
// lines to one invoice and close the same documents; a copy killed at
// random while it closes documents and voids numbers leaves every document
// whole in one table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ledger/tests/support/open_item_processes.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The number of lines of crash document d: enough that a close takes a
// while, different from one document to the next.
int crashLines(int d) {
    return 20 + d % 30;
}
std::string crashDocument(int d) {
    return std::to_string(2000000 + d);
}

// The helper's side: the open-item commands (open, lines, close, and crash,
// each close of which is followed by a drawn and abandoned pair of
// numbers), and one command a line, one answer a line:
//   draw <code> <count> <voidEvery>     count numbers of "009", "013" or "025";
//                                       with voidEvery n > 0 every n-th "009"
//                                       number is abandoned (voidinvoice)
//                                       answers "ok" and the numbers kept
void serve() {
    using torq::testing::reply;
    ledger::testing::LineCommands lines = ledger::testing::partyLineCommands(
        kCompany, kCustomer, line, add_line, close_invoice_to_history, crashDocument);
    lines.afterCrashClose = [](db::Session& session) {
        const std::string older = get_invoice_number(session, kCompany);
        const std::string newer = get_invoice_number(session, kCompany);
        voidinvoice(session, kCompany, kCustomer, older);  // a placeholder
        voidinvoice(session, kCompany, kCustomer, newer);  // given back
    };
    ledger::testing::serveOpenItemCommands(
        receivableCatalogue, lines,
        [](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command != "draw") return false;
            std::string code;
            int count = 0, voidEvery = 0;
            words >> code >> count >> voidEvery;
            std::string kept;
            for (int i = 1; i <= count; ++i) {
                std::string number;
                if (code == "009")
                    number = get_invoice_number(*session, kCompany);
                else if (code == "013")
                    number = get_onaccount_number(*session, kCompany);
                else
                    number = std::to_string(getchq_sync_id(*session, kCompany));
                if (code == "009" && voidEvery > 0 && i % voidEvery == 0) {
                    voidinvoice(*session, kCompany, kCustomer, number);
                    continue;
                }
                kept += " " + number;
            }
            reply("ok" + kept);
            return true;
        });
}

TORQ_CHILD(ReceivableChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ReceivableChild"}) {}
};

using ledger::testing::okWords;

class ProcessesTest : public ReceivableTest {
  protected:
    std::unique_ptr<Child> child() { return torq::testing::openedCopy<Child>(root_); }
    // The line numbers of the customer's document, open or in history.
    ledger::testing::DocumentLineNumbers numbersOf() {
        return ledger::testing::partyLineNumbers([this]() -> db::Session& { return *session_; },
                                                 kCompany, kCustomer, document_lines);
    }
};

TEST_F(ProcessesTest, EightCopiesDrawDistinctNumbersThroughTheWrapsAndPassOverNumbersInUse) {
    // Each counter starts close to its top, so the draws wrap; after the
    // wrap an open document "1000001" and an open on-account "*100001"
    // are in use and are passed over.
    setCounter(kCompany, "009", 9999999 - 600);
    setCounter(kCompany, "013", 999999 - 600);
    setCounter(kCompany, "025", 9999999 - 600);
    addDocument(kCompany, kOtherCustomer, "1000001", {{"INV", "5.00"}});
    addDocument(kCompany, kOtherCustomer, "*100001", {{"O/A", "-5.00"}});
    constexpr int kCopies = 8, kDraws = 300;
    std::vector<std::unique_ptr<Child>> copies;
    for (int i = 0; i < kCopies; ++i) copies.push_back(child());
    for (const char* code : {"009", "013", "025"}) {
        SCOPED_TRACE(code);
        // Every third copy abandons every fifth document number it draws.
        for (int i = 0; i < kCopies; ++i)
            copies[i]->post(std::string("draw ") + code + " " + std::to_string(kDraws) + " " +
                            (std::string(code) == "009" && i % 3 == 0 ? "5" : "0"));
        std::multiset<std::string> kept;
        size_t expected = 0;
        for (int i = 0; i < kCopies; ++i) {
            const auto numbers = okWords(copies[i]->answer(seconds(600)));
            kept.insert(numbers.begin(), numbers.end());
            expected += std::string(code) == "009" && i % 3 == 0 ? kDraws - kDraws / 5 : kDraws;
        }
        EXPECT_EQ(expected, kept.size());
        const std::set<std::string> distinct(kept.begin(), kept.end());
        EXPECT_EQ(kept.size(), distinct.size()) << "a number was handed out twice";
        const std::string code_ = code;
        if (code_ == "009") {
            EXPECT_EQ(0u, distinct.count("1000001"));
            EXPECT_EQ(0u, distinct.count("1000000"));
            // No kept number is a void placeholder's; 1000002, the first
            // number after the wrap that is free, is one or the other.
            std::set<std::string> placeholders;
            for (const auto& row : rows("ar003")) {
                EXPECT_EQ("*", textOf(row.at("ar323")));
                EXPECT_EQ(0u, distinct.count(textOf(row.at("ar302"))));
                placeholders.insert(textOf(row.at("ar302")));
            }
            EXPECT_EQ(1u, distinct.count("1000002") + placeholders.count("1000002"));
        } else if (code_ == "013") {
            EXPECT_EQ(0u, distinct.count("*100001"));
            EXPECT_EQ(0u, distinct.count("*100000"));
            EXPECT_EQ(1u, distinct.count("*100002"));
        } else {
            EXPECT_EQ(0u, distinct.count("1"));
            EXPECT_EQ(1u, distinct.count("2"));
        }
    }
}

TEST_F(ProcessesTest, TwoCopiesAddingLinesToOneInvoiceGetDistinctNumbers) {
    addDocument(kCompany, kCustomer, "1000000", {{"INV", "400.00"}});
    auto a = child();
    auto b = child();
    ASSERT_NO_FATAL_FAILURE(
        ledger::testing::expectLinesAddedTogether(*a, *b, numbersOf(), "1000000", 200));
    EXPECT_EQ(money("396.00"), document_balance(*session_, kCompany, kCustomer, "1000000"));
}

TEST_F(ProcessesTest, TwoCopiesClosingTheSameDocumentsMoveEachOnce) {
    constexpr int kDocuments = 20;
    for (int d = 0; d < kDocuments; ++d) {
        std::vector<std::pair<std::string, const char*>> lines = {{"INV", "30.00"}};
        for (int i = 0; i < 2 + d % 5; ++i) lines.push_back({"ADJ", "0.00"});
        lines.push_back({"REC", "-30.00"});
        addDocument(kCompany, kCustomer, crashDocument(d), lines);
    }
    auto a = child();
    auto b = child();
    for (int d = 0; d < kDocuments; ++d) {
        SCOPED_TRACE(d);
        ASSERT_NO_FATAL_FAILURE(
            ledger::testing::expectClosedOnce(*a, *b, numbersOf(), crashDocument(d), 4 + d % 5));
    }
}

TEST_F(ProcessesTest, ACopyKilledWhileClosingLeavesEveryDocumentWholeInOneTable) {
    std::mt19937 random(595959);
    constexpr int kRounds = 8, kPerRound = 30;
    int whole = 0, open = 0, closedSeen = 0, killedClosing = 0;
    setCounter(kCompany, "009", 1000000);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = round * kPerRound, last = first + kPerRound - 1;
        for (int d = first; d <= last; ++d) {
            std::vector<std::pair<std::string, const char*>> lines = {{"INV", "50.00"}};
            for (int i = 2; i < crashLines(d); ++i) lines.push_back({"ADJ", "0.00"});
            lines.push_back({"REC", "-50.00"});
            writeDocument(kCompany, kCustomer, crashDocument(d), lines);
        }
        session_.reset();
        std::set<int> reported;
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            const auto started = std::chrono::steady_clock::now();
            killed.post("crash " + std::to_string(first) + " " + std::to_string(last));
            // Wait for the first close, then kill at a random moment.
            ASSERT_EQ("closing " + std::to_string(first), killed.answer(seconds(120)));
            ASSERT_EQ("closed " + std::to_string(first), killed.answer(seconds(120)));
            reported.insert(first);
            const auto span = std::chrono::duration_cast<milliseconds>(
                std::chrono::steady_clock::now() - started);
            std::this_thread::sleep_for(milliseconds(random() % (span.count() * 20 + 20)));
            killed.killHard();
            const std::string lastAnswer = ledger::testing::answersLeftByKill(killed, reported, "");
            // Killed between "closing d" and "closed d": during that close.
            killedClosing += lastAnswer.rfind("closing ", 0) == 0;
        }
        reopen();
        const ledger::testing::ClosesLeft left = ledger::testing::expectEachDocumentWholeInOneTable(
            numbersOf(), first, last, crashDocument, crashLines, reported);
        whole += left.inHistory;
        open += left.open;
        closedSeen += static_cast<int>(reported.size());
        // The removed rows all carry a blank company.
        for (const auto& row : rows("ar001", true))
            if (row.at("_deleted").asBool()) {
                EXPECT_EQ("", textOf(row.at("ar100")));
            }
        // The voids: every placeholder's number is distinct and below the
        // counter, which never went back past a placeholder.
        std::set<std::string> placeholders;
        for (const auto& row : rows("ar003")) {
            EXPECT_TRUE(placeholders.insert(textOf(row.at("ar302"))).second);
            EXPECT_LE(std::stoll(textOf(row.at("ar302"))), *counter(kCompany, "009"));
        }
        // The next copy of the program closes what is left.
        for (int d = first; d <= last; ++d)
            close_invoice_to_history(*session_, kCompany, kCustomer, crashDocument(d));
    }
    std::printf("closed in history %d, left open %d, reported %d, killed while closing %d\n", whole,
                open, closedSeen, killedClosing);
    EXPECT_LT(0, whole);
    EXPECT_LT(0, open);
}

}  // namespace
}  // namespace torq::receivables
