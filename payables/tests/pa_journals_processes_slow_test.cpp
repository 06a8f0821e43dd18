// Running copies of the program pressing OK on the payables invoice journal
// and on the payment journal: two copies at once post every document once
// (and stamp each payment's bank item once), and a copy killed while it
// posts leaves the whole run posted or nothing of it (every document still
// waiting, no ledger line, no stamp, no batch number). The helper is this
// test program again, running only PaJournalChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "cheques/cheque_records.h"
#include "ledger/journal_hosts.h"
#include "ledger/tests/support/journal_processes.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/pa_journal_fixture.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;

constexpr const char* kInvoiceJournal = "misc/pa500";
constexpr const char* kPaymentJournal = "misc/pa800";

// The helper: "open <root>" answers "ok"; "post <screen>" previews the
// journal of `screen` (misc/pa500 the invoices, misc/pa800 the payments) for
// March 2024 and presses OK with "Update Journal" in period 3, answering
// "posting" before OK and "posted <documents>" after it.
void serve() {
    const ledger::JournalCompany company = ledger::testing::helperCompany(kCompany);
    ledger::testing::serveJournal(
        paJournalCatalogue, [&](db::Session& session, std::istringstream& words) {
            std::string screen;
            words >> screen;
            RecordingUi ui;
            std::unique_ptr<ledger::JournalHost> host;
            if (screen == kPaymentJournal)
                host = std::make_unique<PaymentJournalHost>(company, ui.listingPreview());
            else
                host = std::make_unique<PaInvoiceJournalHost>(company, ui.listingPreview());
            return ledger::testing::postMarch(session, screen, *host, ui,
                                              ledger::testing::panelOf(company));
        });
}

TORQ_CHILD(PaJournalChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PaJournalChild"}) {}
};

// The process tests of one journal over its fixture `Base`: what a journal
// adds is its screen, its documents, how many wait and the ledger lines one
// document posts.
template <class Base>
class JournalProcesses : public Base {
  protected:
    virtual const char* screen() const = 0;
    // n documents of March 2024, waiting for the journal.
    virtual void documents(int n) = 0;
    virtual long long waitingDocuments() = 0;
    virtual long long linesPerDocument() const = 0;
    // What else a posting leaves: `posted` after a whole run, or after what
    // a killed copy left is posted; not `posted` after a kill that left all.
    virtual void expectRun(bool /*posted*/, long long /*documents*/) {}

    long long ledgerLines() { return static_cast<long long>(this->rows("gl003").size()); }
    std::string post() const { return std::string("post ") + screen(); }
    std::optional<long long> batchCounter() { return this->counter(kCompany, "002"); }

    // 300 documents; two copies pressing OK at once post each once, in one
    // or two batches (no number drawn for an empty run).
    void twoCopiesPostEveryDocumentOnce() {
        documents(300);
        Child a, b;
        ASSERT_EQ("ok", a.send("open " + this->root_.string()));
        ASSERT_EQ("ok", b.send("open " + this->root_.string()));
        a.post(post());
        b.post(post());
        const long long posted = ledger::testing::postedTogether({&a, &b});
        EXPECT_EQ(300, posted);
        EXPECT_EQ(0, waitingDocuments());
        EXPECT_EQ(300 * linesPerDocument(), ledgerLines());
        const long long batches = posted == 300 && batchCounter() ? *batchCounter() - 9999 : 0;
        EXPECT_GE(2, batches);
        EXPECT_LE(1, batches);
    }

    // Six rounds of 1000 documents, each posted by a copy killed at a random
    // moment of a posting as long as the last one seen (or up to
    // `latestPercent` of it): all of the run posted or none of it, and then
    // the next copy posts what was left.
    void aCopyKilledWhilePostingLeavesAllOrNothing(unsigned seed, int latestPercent) {
        std::mt19937 random(seed);
        int whole = 0, none = 0;
        milliseconds span(600);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            constexpr int kRows = 1000;
            documents(kRows);
            const long long before = ledgerLines();
            const std::optional<long long> batch = batchCounter();
            {
                Child killed;
                ASSERT_EQ("ok", killed.send("open " + this->root_.string()));
                ASSERT_NO_FATAL_FAILURE(
                    ledger::testing::killWhilePosting(killed, post(), random, span, latestPercent));
            }
            const long long left = waitingDocuments();
            const long long added = ledgerLines() - before;
            if (left == 0) {
                ++whole;
                EXPECT_EQ(linesPerDocument() * kRows, added);
                expectRun(true, kRows);
            } else {
                ++none;
                EXPECT_EQ(kRows, left);
                EXPECT_EQ(0, added);
                expectRun(false, kRows);
                EXPECT_EQ(batch, batchCounter());
                Child next;
                ASSERT_EQ("ok", next.send("open " + this->root_.string()));
                span = ledger::testing::postWhatWasLeft(next, post(), kRows);
                EXPECT_EQ(0, waitingDocuments());
                expectRun(true, kRows);
            }
        }
        std::printf("whole %d, nothing %d\n", whole, none);
    }
};

class PaJournalProcesses : public JournalProcesses<PaJournalTest> {
  protected:
    const char* screen() const override { return kInvoiceJournal; }
    // n invoices of March 2024, each of three ledger lines.
    void documents(int n) override {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < n; ++i) {
            RegisterRow r = acme();
            r.control = std::to_string(2000000 + ++documents_);
            invoice(r, "R-" + r.control);
        }
        unit.commit();
    }
    long long waitingDocuments() override {
        long long n = 0;
        for (const auto& row : rows("pa003")) n += textOf(row.at("pa322")).empty();
        return n;
    }
    long long linesPerDocument() const override { return 3; }
    int documents_ = 0;
};

TEST_F(PaJournalProcesses, TwoCopiesPressingOkPostEveryInvoiceOnce) {
    ASSERT_NO_FATAL_FAILURE(twoCopiesPostEveryDocumentOnce());
}

TEST_F(PaJournalProcesses, ACopyKilledWhilePostingLeavesAllOfTheRunOrNothing) {
    aCopyKilledWhilePostingLeavesAllOrNothing(500, 125);
}

class PaymentJournalProcesses : public JournalProcesses<PaymentJournalTest> {
  protected:
    const char* screen() const override { return kPaymentJournal; }
    // n payments of March 2024, each with its cheque's bank item and each
    // of two ledger lines.
    void documents(int n) override {
        db::Session::Transaction unit(*session_);
        for (int i = 0; i < n; ++i) {
            const long long sync = ++payments_;
            const std::string cheque = std::to_string(100000 + sync);
            payment(kVendor, day(2024, 3, 12), "25.00", cheque, sync);
            bankItem(sync, cheque, "25.00");
        }
        unit.commit();
    }
    long long waitingDocuments() override { return static_cast<long long>(waiting()); }
    long long linesPerDocument() const override { return 2; }
    // A posted payment stamps its bank item.
    void expectRun(bool posted, long long documents) override {
        EXPECT_EQ(posted ? 0 : documents, unstamped());
    }
    long long unstamped() {
        long long n = 0;
        for (const auto& item : rows("gl006")) n += textOf(item.at("gl603")).empty();
        return n;
    }
    int payments_ = 0;
};

TEST_F(PaymentJournalProcesses, TwoCopiesPressingOkPostEveryPaymentOnce) {
    ASSERT_NO_FATAL_FAILURE(twoCopiesPostEveryDocumentOnce());
    EXPECT_EQ(0, unstamped());
    EXPECT_EQ(300u, rows("gl006").size());
}

TEST_F(PaymentJournalProcesses, ACopyKilledWhilePostingLeavesAllOfTheRunOrNothing) {
    aCopyKilledWhilePostingLeavesAllOrNothing(800, 150);
}

}  // namespace
}  // namespace torq::payables
