// Running copies of the program pressing OK on the payment journal: two
// copies at once post every payment once and stamp each bank item once,
// and a copy killed while it posts leaves the whole run posted or nothing
// of it (every payment still waiting, no ledger line, no stamp, no batch
// number). The helper is this test program again, running only
// PaymentJournalChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/journal_hosts.h"
#include "ledger/tests/support/journal_processes.h"
#include "payables/cheque_records.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kChildVariable = "TORQ_PAYMENT_JOURNAL_CHILD";

// The helper: "open <root>" answers "ok"; "post" previews the journal of
// March 2024 and presses OK with "Update Journal" in period 3, answering
// "posting" before OK and "posted <payments>" after it.
void serve() {
    ledger::testing::serveJournalOf<PaymentJournalHost>(paJournalCatalogue, "misc/pa800",
                                                        ledger::testing::helperCompany(kCompany));
}

TEST(PaymentJournalChild, DISABLED_Serve) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "only runs as a helper of the payment journal process tests";
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child()
        : ChildProcess("PaymentJournalChild.DISABLED_Serve", {std::string(kChildVariable) + "=1"}) {
    }
};

class PaymentJournalProcesses : public PaymentJournalTest {
  protected:
    // n payments of March 2024, each with its cheque's bank item.
    void payments(int n) {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < n; ++i) {
            const long long sync = ++payments_;
            const std::string cheque = std::to_string(100000 + sync);
            payment(kVendor, day(2024, 3, 12), "25.00", cheque, sync);
            bankItem(sync, cheque, "25.00");
        }
        unit.commit();
    }
    long long ledgerLines() { return static_cast<long long>(rows("gl003").size()); }
    long long unstamped() {
        long long n = 0;
        for (const auto& item : rows("gl006")) n += textOf(item.at("gl603")).empty();
        return n;
    }
    int payments_ = 0;
};

TEST_F(PaymentJournalProcesses, TwoCopiesPressingOkPostEveryPaymentOnce) {
    payments(300);
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    a.post("post");
    b.post("post");
    const long long posted = ledger::testing::postedTogether({&a, &b});
    EXPECT_EQ(300, posted);
    EXPECT_EQ(0u, waiting());
    EXPECT_EQ(600, ledgerLines());
    EXPECT_EQ(0, unstamped());
    EXPECT_EQ(300u, rows("gl006").size());
    const long long batches = counter(kCompany, "002") ? *counter(kCompany, "002") - 9999 : 0;
    EXPECT_GE(2, batches);
    EXPECT_LE(1, batches);
}

TEST_F(PaymentJournalProcesses, ACopyKilledWhilePostingLeavesAllOfTheRunOrNothing) {
    std::mt19937 random(800);
    int whole = 0, none = 0;
    milliseconds span(600);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        constexpr int kRows = 1000;
        payments(kRows);
        const long long before = ledgerLines();
        const std::optional<long long> batch = counter(kCompany, "002");
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            ASSERT_NO_FATAL_FAILURE(
                ledger::testing::killWhilePosting(killed, "post", random, span, 150));
        }
        const long long left = static_cast<long long>(waiting());
        const long long added = ledgerLines() - before;
        if (left == 0) {
            ++whole;
            EXPECT_EQ(2 * kRows, added);
            EXPECT_EQ(0, unstamped());
        } else {
            ++none;
            EXPECT_EQ(kRows, left);
            EXPECT_EQ(0, added);
            EXPECT_EQ(kRows, unstamped());
            EXPECT_EQ(batch, counter(kCompany, "002"));
            Child next;
            ASSERT_EQ("ok", next.send("open " + root_.string()));
            span = ledger::testing::postWhatWasLeft(next, "post", kRows);
            EXPECT_EQ(0u, waiting());
            EXPECT_EQ(0, unstamped());
        }
    }
    std::printf("whole %d, nothing %d\n", whole, none);
}

}  // namespace
}  // namespace torq::payables
