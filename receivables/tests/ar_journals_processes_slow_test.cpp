// Running copies of the program pressing OK on the invoice and receipt
// journals: two copies at once post every row once, and a copy killed while
// it posts leaves the whole journal posted or nothing of it (no row claimed,
// no ledger line). The helper is this test program again, running only
// ArJournalChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/fiscal_year.h"
#include "ledger/journal_hosts.h"
#include "ledger/tests/support/journal_processes.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/journal_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

ArJournalCompany childCompany() {
    return ledger::testing::helperCompany(kCompany, "NV");
}

ledger::PanelCompany childPanelCompany() {
    return ledger::testing::panelOf(childCompany());
}

// The helper: "open <root>" answers "ok"; "post <screen>" previews the
// journal of March 2024 and presses OK with "Update Journal" in period 3,
// answering "posting" before OK and "posted <rows>" after it.
void serve() {
    ledger::testing::serveJournal(
        invoiceCatalogue, [](db::Session& session, std::istringstream& words) {
            std::string screen;
            words >> screen;
            RecordingUi ui;
            InvoiceJournalHost invoices(childCompany(), ui.listingPreview());
            ReceiptJournalHost receipts(childCompany(), ui.listingPreview());
            ledger::JournalHost& host = screen == "misc/ar500"
                                            ? static_cast<ledger::JournalHost&>(invoices)
                                            : static_cast<ledger::JournalHost&>(receipts);
            return ledger::testing::postMarch(session, screen, host, ui, childPanelCompany());
        });
}

TORQ_CHILD(ArJournalChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ArJournalChild"}) {}
};

class JournalProcesses : public JournalTest {
  protected:
    // Rows of one journal in March 2024: n invoices or n receipts.
    void rowsOf(const char* screen, int n) {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < n; ++i) {
            if (std::string(screen) == "misc/ar500")
                invoice(std::to_string(1000000 + ++documents_), "10.00");
            else
                receipt("5.00");
        }
        unit.commit();
    }
    long long ledgerLines() {
        return static_cast<long long>(
            rows(ledger::journalTable(ledger::FiscalYear::Current)).size());
    }
    // Rows of the journal still waiting: unposted invoices or live receipts.
    long long waiting(const char* screen) {
        if (std::string(screen) == "misc/ar300")
            return static_cast<long long>(liveReceipts().size());
        long long n = 0;
        for (const auto& row : rows("ar003")) n += textOf(row.at("ar322")).empty();
        return n;
    }
    // Live receipts carrying a mark: claimed and not removed.
    long long markedReceipts() {
        long long n = 0;
        for (const auto& row : rows("ar004")) n += !textOf(row.at("ar407")).empty();
        return n;
    }
    int documents_ = 0;
};

TEST_F(JournalProcesses, TwoCopiesPressingOkOnEachJournalPostEveryRowOnce) {
    for (const char* screen : {"misc/ar500", "misc/ar300"}) {
        SCOPED_TRACE(screen);
        rowsOf(screen, 300);
        const long long before = ledgerLines();
        Child a, b;
        ASSERT_EQ("ok", a.send("open " + root_.string()));
        ASSERT_EQ("ok", b.send("open " + root_.string()));
        a.post(std::string("post ") + screen);
        b.post(std::string("post ") + screen);
        const long long posted = ledger::testing::postedTogether({&a, &b});
        EXPECT_EQ(300, posted);
        EXPECT_EQ(0, waiting(screen));
        // 300 lines of the rows and one total line, once.
        EXPECT_EQ(before + 301, ledgerLines());
    }
}

TEST_F(JournalProcesses, ACopyKilledWhilePostingLeavesAllOfTheJournalOrNothing) {
    std::mt19937 random(615);
    int whole = 0, none = 0;
    milliseconds span(600);
    for (int round = 0; round < 8; ++round) {
        const char* screen = round % 2 == 0 ? "misc/ar500" : "misc/ar300";
        SCOPED_TRACE(std::string(screen) + " round " + std::to_string(round));
        constexpr int kRows = 1500;
        rowsOf(screen, kRows);
        const long long before = ledgerLines();
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            // Killed at a random moment of a posting as long as the last one seen.
            ASSERT_NO_FATAL_FAILURE(ledger::testing::killWhilePosting(
                killed, std::string("post ") + screen, random, span));
        }
        const long long left = waiting(screen);
        const long long added = ledgerLines() - before;
        EXPECT_EQ(0, markedReceipts());
        if (left == 0) {
            ++whole;
            EXPECT_EQ(kRows + 1, added);
        } else {
            ++none;
            EXPECT_EQ(kRows, left);
            EXPECT_EQ(0, added);
            // What the killed copy left, the next copy posts.
            Child next;
            ASSERT_EQ("ok", next.send("open " + root_.string()));
            span = ledger::testing::postWhatWasLeft(next, std::string("post ") + screen, kRows);
            EXPECT_EQ(0, waiting(screen));
        }
    }
    std::printf("whole %d, nothing %d\n", whole, none);
}

}  // namespace
}  // namespace torq::receivables
