// Running copies of the program pressing OK on the payables invoice
// journal: two copies at once post every invoice once, and a copy killed
// while it posts leaves the whole run posted or nothing of it (no row
// marked, no ledger line, no batch number). The helper is this test program
// again, running only PaJournalChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/journal_hosts.h"
#include "ledger/tests/support/journal_processes.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kChildVariable = "TORQ_PA_JOURNAL_CHILD";

// The helper: "open <root>" answers "ok"; "post" previews the journal of
// March 2024 and presses OK with "Update Journal" in period 3, answering
// "posting" before OK and "posted <rows>" after it.
void serve() {
    ledger::testing::serveJournalOf<PaInvoiceJournalHost>(paJournalCatalogue, "misc/pa500",
                                                          ledger::testing::helperCompany(kCompany));
}

TEST(PaJournalChild, DISABLED_Serve) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "only runs as a helper of the journal process tests";
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess("PaJournalChild.DISABLED_Serve", {std::string(kChildVariable) + "=1"}) {}
};

class PaJournalProcesses : public PaJournalTest {
  protected:
    // n invoices of March 2024, each of three ledger lines.
    void invoices(int n) {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < n; ++i) {
            RegisterRow r = acme();
            r.control = std::to_string(2000000 + ++documents_);
            invoice(r, "R-" + r.control);
        }
        unit.commit();
    }
    long long ledgerLines() { return static_cast<long long>(rows("gl003").size()); }
    long long waiting() {
        long long n = 0;
        for (const auto& row : rows("pa003")) n += textOf(row.at("pa322")).empty();
        return n;
    }
    int documents_ = 0;
};

TEST_F(PaJournalProcesses, TwoCopiesPressingOkPostEveryInvoiceOnce) {
    invoices(300);
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    a.post("post");
    b.post("post");
    const long long posted = ledger::testing::postedTogether({&a, &b});
    EXPECT_EQ(300, posted);
    EXPECT_EQ(0, waiting());
    EXPECT_EQ(900, ledgerLines());
    // One batch per copy that took rows: no number drawn for an empty run.
    const long long batches =
        posted == 300 && counter(kCompany, "002") ? *counter(kCompany, "002") - 9999 : 0;
    EXPECT_GE(2, batches);
    EXPECT_LE(1, batches);
}

TEST_F(PaJournalProcesses, ACopyKilledWhilePostingLeavesAllOfTheRunOrNothing) {
    std::mt19937 random(500);
    int whole = 0, none = 0;
    milliseconds span(600);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        constexpr int kRows = 1000;
        invoices(kRows);
        const long long before = ledgerLines();
        const std::optional<long long> batch = counter(kCompany, "002");
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            ASSERT_NO_FATAL_FAILURE(
                ledger::testing::killWhilePosting(killed, "post", random, span));
        }
        const long long left = waiting();
        const long long added = ledgerLines() - before;
        if (left == 0) {
            ++whole;
            EXPECT_EQ(3 * kRows, added);
        } else {
            ++none;
            EXPECT_EQ(kRows, left);
            EXPECT_EQ(0, added);
            EXPECT_EQ(batch, counter(kCompany, "002"));
            Child next;
            ASSERT_EQ("ok", next.send("open " + root_.string()));
            span = ledger::testing::postWhatWasLeft(next, "post", kRows);
            EXPECT_EQ(0, waiting());
        }
    }
    std::printf("whole %d, nothing %d\n", whole, none);
}

}  // namespace
}  // namespace torq::payables
