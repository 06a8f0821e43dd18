// Two running copies of the program updating one cheque run enter each
// cheque once; a copy killed during an update leaves all of it or nothing.
// The helpers are this test program again, running only ChequeRunChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "payables/cheque_run.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/cheque_run_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The last number and the debit text stay unset, so the number range has no end. The first number,
// 1001, is also where printedRun starts the cheques and the counter.
ChequeRunChoice runChoice() {
    ChequeRunChoice c;
    c.company = kCompany;
    c.currency = "CAN";
    c.first = 1001;
    return c;
}

// The helper's side, one command a line, one answer a line:
//   open <root>      the installation, location LOC1
//   update <bound>   the cheque update up to the bound; "updating" first,
//                    then "ok" and the rows taken
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        chequeRunCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            // Returning false for any other word tells serveCompanyCommands that the command was
            // not one of this test's own.
            if (command == "update") {
                long long bound = 0;
                words >> bound;
                // Sent before the update begins, so the parent can time a kill from this answer.
                // Without it the kill could fall while the helper is still starting, and the test
                // would prove nothing.
                reply("updating");
                JournalUpdate u;
                u.choice = runChoice();
                u.bound = bound;
                // This answer goes out only once clearJournal has returned, so a count means that
                // the update ended.
                reply("ok " + std::to_string(clearJournal(*session, u).taken));
            } else {
                return false;
            }
            return true;
        });
}

// The name must stay equal to the text given to ChildSteps in Child, which is how the started copy
// finds this body.
TORQ_CHILD(ChequeRunChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ChequeRunChild"}) {}
};

class ChequeRunProcessesTest : public ChequeRunTest {
  protected:
    // The helper opens the same root as the test's own session, so both work on one set of tables.
    std::unique_ptr<Child> child() { return torq::testing::openedCopy<Child>(root_); }
    // `n` printed cheques numbered from 1001, each with its payment rows.
    void printedRun(int n) {
        addSupplier(kSupplier, "ACME SUPPLY");
        // The queue rows and their payment rows are committed together before any helper is
        // started, so a helper finds the whole run.
        db::Session::Transaction unit(*session_);
        db::Cursor& q = session_->use("pa007", "fill");
        db::Cursor& p = session_->use("pa004", "fill4");
        for (int i = 0; i < n; ++i) {
            // pa712 here and pa406 below hold the same i + 1, which ties a cheque to its payment.
            // It starts at 1 because a sync id of 0 means a cheque without payment records.
            q.append({{"pa700", Value::character(kCompany)},
                      {"pa701", Value::character(kSupplier)},
                      {"pa702", Value::character(std::to_string(1001 + i))},
                      {"pa704", Value::character("ACME SUPPLY")},
                      {"pa708", Value::numeric(money("10.00"))},
                      {"pa709", Value::character("CAN")},
                      {"pa712", Value::numeric(Decimal::fromInt(i + 1))}});
            // pa405 is left out. The update fills it with the cheque number, and the tests read it
            // to see which payments were reached.
            p.append({{"pa400", Value::character(kCompany)},
                      {"pa401", Value::character(kSupplier)},
                      {"pa403", Value::numeric(money("10.00"))},
                      {"pa406", Value::numeric(Decimal::fromInt(i + 1))}});
        }
        unit.commit();
        session_->close("fill");
        session_->close("fill4");
        setCounter(kCompany, "023", 1001);
    }
    size_t printed() {
        size_t n = 0;
        for (const auto& row : rows("pa007")) n += textOf(row.at("pa710")) == "Y";
        return n;
    }
};

// The words after "ok" of an answer.
int okCount(const std::string& answer) {
    // An answer of one word leaves n at -1, so a missing count cannot pass for an update that took
    // 0 rows.
    std::istringstream words(answer);
    std::string first;
    int n = -1;
    words >> first >> n;
    EXPECT_EQ("ok", first) << answer;
    return n;
}

TEST_F(ChequeRunProcessesTest, TwoCopiesUpdatingOneRunEnterEachChequeOnce) {
    constexpr int kCheques = 60;
    printedRun(kCheques);
    auto a = child();
    auto b = child();
    // Both commands are posted before either answer is read, so that the two updates can overlap.
    // Waiting for the first count here would run them one after the other.
    a->post("update " + std::to_string(kCheques));
    b->post("update " + std::to_string(kCheques));
    EXPECT_EQ("updating", a->answer(seconds(60)));
    EXPECT_EQ("updating", b->answer(seconds(60)));
    const int takenA = okCount(a->answer(seconds(300)));
    const int takenB = okCount(b->answer(seconds(300)));
    // The sum alone would also hold for a split such as 25 and 35. The next check rules that out:
    // one copy takes all 60 and the other finds nothing pending.
    EXPECT_EQ(kCheques, takenA + takenB);
    EXPECT_TRUE(takenA == 0 || takenB == 0) << "each update is one unit";
    EXPECT_EQ(size_t(kCheques), rows("pa008").size());
    EXPECT_EQ(size_t(kCheques), rows("gl006").size());
    EXPECT_EQ(size_t(kCheques), printed());
    for (const auto& row : rows("pa004")) EXPECT_NE("", textOf(row.at("pa405")));
    // The numbers are 1001 to 1060, so the next one is 1061, raised once and not once per copy.
    EXPECT_EQ(1001 + kCheques, counter(kCompany, "023"));
}

TEST_F(ChequeRunProcessesTest, ACopyKilledDuringAnUpdateLeavesAllOrNothing) {
    constexpr int kCheques = 300;
    printedRun(kCheques);
    // The fixed seed repeats the same delays of 0 to 39 ms on each run, though where the kill
    // lands in the update still depends on the machine.
    std::mt19937 random(20260107);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto a = child();
        a->post("update " + std::to_string(kCheques));
        ASSERT_EQ("updating", a->answer(seconds(60)));
        std::this_thread::sleep_for(milliseconds(random() % 40));
        a->killHard();
        // The test's own session is opened again after the kill, and the checks below read the
        // tables through it.
        reopen();
        const size_t done = printed();
        EXPECT_TRUE(done == 0 || done == size_t(kCheques)) << done;
        EXPECT_EQ(done, rows("pa008").size());
        EXPECT_EQ(done, rows("gl006").size());
        size_t numbered = 0;
        for (const auto& row : rows("pa004")) numbered += textOf(row.at("pa405")) != "";
        EXPECT_EQ(done, numbered);
        // With the whole run entered the counter is 1301. Otherwise it is still 1001, so it moves
        // in the same unit as the rows.
        EXPECT_EQ(done ? 1001 + kCheques : 1001, counter(kCompany, "023"));
        // A finished update leaves nothing pending for another round. A round that left nothing
        // behind has the full run ready for the next kill.
        if (done) break;
    }
}

}  // namespace
}  // namespace torq::payables
