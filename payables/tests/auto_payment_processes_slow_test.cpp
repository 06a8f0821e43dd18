// Running copies of the program making the automatic payment run: the
// helpers are this test program again, running only AutoPaymentChild. Two
// copies executing the same list pay each supplier once; a copy killed at
// a random moment of a run over several suppliers leaves each supplier's
// payment whole or absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "payables/auto_payment.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "support/payment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::seconds;

constexpr int kRunSuppliers = 6;
constexpr int kRunDocuments = 80;  // several suppliers to a commit, several commits

std::string runSupplier(int s) {
    return "R" + std::to_string(s);
}

// The helper's side, one command a line, one answer a line:
//   open <root>   the installation, location LOC1; "ok"
//   list          the run's list by 2024-06-03; the number of rows
//   execute       "executing", then "paid <n> refused <m>"
void serve() {
    using torq::testing::reply;
    std::vector<AutoPaymentRow> rows;
    torq::testing::serveCompanyCommands(
        paymentCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "list") {
                rows = auto_payment_list(*session, kCompany, day(2024, 6, 3));
                reply(std::to_string(rows.size()));
            } else if (command == "execute") {
                reply("executing");
                AutoPaymentRun run;
                run.company = kCompany;
                run.country = "CAN";
                run.bank = "1010";
                run.today = day(2024, 6, 3);
                run.rows = rows;
                const AutoPaymentResult r = execute_auto_payment(*session, run);
                reply("paid " + std::to_string(r.paid.size()) + " refused " +
                      std::to_string(r.refused.size()));
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(AutoPaymentChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"AutoPaymentChild"}) {}
};

class AutoPaymentProcessesTest : public PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        for (int s = 0; s < kRunSuppliers; ++s) {
            addSupplier(kCompany, runSupplier(s), "RUN SUPPLIER " + std::to_string(s));
            for (int d = 0; d < kRunDocuments; ++d)
                addDocument(runSupplier(s), std::to_string(4000000 + s * 100 + d), "INV", "10.00",
                            "R-" + std::to_string(s * 100 + d));
        }
    }
    // The first run supplier not paid yet; empty when all are.
    std::string firstUnpaid() {
        for (int s = 0; s < kRunSuppliers; ++s)
            if (rowsWhere("pa004", "pa401", runSupplier(s)).empty()) return runSupplier(s);
        return {};
    }
    // Whether each run supplier's payment is whole (true) or absent
    // (false); a part of one fails the test.
    std::vector<bool> wholeOrAbsent() {
        std::vector<bool> out;
        for (int s = 0; s < kRunSuppliers; ++s) {
            SCOPED_TRACE(runSupplier(s));
            const std::string code = runSupplier(s);
            const auto payments = rowsWhere("pa004", "pa401", code);
            const size_t open = rowsWhere("pa001", "pa101", code).size();
            const size_t settled = rowsWhere("pa002", "pa201", code).size();
            const size_t applied = rowsWhere("pa005", "pa501", code).size();
            const size_t queued = rowsWhere("pa007", "pa701", code).size();
            if (payments.empty()) {
                EXPECT_EQ(size_t(kRunDocuments), open);
                EXPECT_EQ(0u, settled + applied + queued);
                EXPECT_EQ(money("0.00"), paidThisYear(code));
                out.push_back(false);
                continue;
            }
            EXPECT_EQ(1u, payments.size());
            EXPECT_EQ(Decimal::fromInt(10 * kRunDocuments), payments[0].at("pa403").asDecimal());
            EXPECT_EQ(0u, open);
            EXPECT_EQ(size_t(2 * kRunDocuments), settled);
            EXPECT_EQ(size_t(kRunDocuments), applied);
            EXPECT_EQ(1u, queued);
            EXPECT_EQ(Decimal::fromInt(10 * kRunDocuments), paidThisYear(code));
            out.push_back(true);
        }
        return out;
    }
};

TEST_F(AutoPaymentProcessesTest, TwoCopiesExecutingOneListPayEachSupplierOnce) {
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    const std::string listed = a.send("list");
    ASSERT_EQ(listed, b.send("list"));
    a.post("execute");
    b.post("execute");
    for (Child* c : {&a, &b}) {
        ASSERT_EQ("executing", c->answer(seconds(60)));
        const std::string answer = c->answer(seconds(180));
        EXPECT_EQ(0u, answer.find("paid ")) << answer;
    }
    for (bool whole : wholeOrAbsent()) EXPECT_TRUE(whole);
    // ACME and DECOR once each too.
    EXPECT_EQ(1u, rowsWhere("pa004", "pa401", kSupplier).size());
    EXPECT_EQ(1u, rowsWhere("pa004", "pa401", kOtherSupplier).size());
    EXPECT_EQ(kRunSuppliers + 2, counter(kCompany, "022").value_or(0));
}

TEST_F(AutoPaymentProcessesTest, ACopyKilledDuringARunLeavesEachSupplierWholeOrAbsent) {
    std::mt19937 random(108208);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.send("list");
            killed.post("execute");
            ASSERT_EQ("executing", killed.answer(seconds(60)));
            // Killed once the first commit of this run has landed (or at
            // once when it has not after a while), a little later each round.
            const std::string first = firstUnpaid();
            const auto deadline = std::chrono::steady_clock::now() + seconds(30);
            while (!first.empty() && rowsWhere("pa004", "pa401", first).empty() &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::this_thread::sleep_for(
                std::chrono::microseconds(random() % (20000 * (round + 1))));
            killed.killHard();
        }
        reopen();
        const std::vector<bool> state = wholeOrAbsent();
        const long long paid = std::count(state.begin(), state.end(), true);
        // A sync id for each supplier paid, no more.
        const long long others = rowsWhere("pa004", "pa401", kSupplier).size() +
                                 rowsWhere("pa004", "pa401", kOtherSupplier).size();
        EXPECT_EQ(paid + others, counter(kCompany, "022").value_or(0));
        std::printf("round %d: %lld of %d run suppliers paid\n", round, paid, kRunSuppliers);
        if (paid == kRunSuppliers) break;
    }
}

}  // namespace
}  // namespace torq::payables
