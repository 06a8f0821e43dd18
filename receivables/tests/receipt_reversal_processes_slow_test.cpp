// Receipt reversals and non-customer postings of several running copies of
// the program: a copy reversing a receipt and a copy posting it through the
// receipt journal at once, of which exactly one takes it; and copies killed
// at a random moment while they post non-customer receipts or reverse them,
// which leave each receipt whole or absent. The helper is this test program
// again, running only ReceiptReversalChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "ledger/fiscal_year.h"
#include "ledger/totals_check.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_posting.h"
#include "receivables/receipt_records.h"
#include "receivables/receipt_reversal.h"
#include "support/noncustomer_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A pending receipt of 10.00 on the new-vehicle account for the vehicle in stock.
NonCustomerReceipt pendingReceipt() {
    NonCustomerReceipt r;
    r.company = kCompany;
    r.userId = "CLERK";
    r.vehicleAccounts.newStock = kNewStock;
    r.costOption = true;
    r.applyLines = true;
    r.date = day(2024, 3, 12);
    r.payer = "JOHN PAYER";
    r.bank = kReceiptBank;
    r.payment = "CASH";
    r.total = money("10.00");
    r.currency = "CAN";
    r.period = 3;
    r.bankItem = false;
    r.lines = {{kNewStock, "ACV", kStockNumber, money("10.00")}};
    return r;
}

ReversalRequest reversalOf(const std::vector<ReceiptToReverse>& receipts) {
    ReversalRequest q;
    q.ledger.company = kCompany;
    q.ledger.userId = "CLERK";
    q.ledger.retainedEarnings = kRetained;
    q.receipts = receipts;
    return q;
}

// The helper: "open <root>" answers "ok"; "reverse <account> <sync> <cheque>
// <flag>" answers "reversed" or "refused"; "journal" posts every waiting
// receipt through the receipt journal and answers "posted <n>"; "post <n>"
// posts n pending non-customer receipts, answering "posted" after each;
// "unpost" reverses the waiting non-customer receipts one by one,
// answering "reversed" after each and "done" at the end.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(nonCustomerCatalogue, [&](db::Session* session,
                                                                  const std::string& command,
                                                                  std::istringstream& words) {
        if (command == "reverse") {
            ReceiptToReverse r;
            words >> r.account >> r.syncId >> r.payment >> r.flag;
            if (r.flag == "_") r.flag = " ";
            reply(reverse_receipts(*session, reversalOf({r})).reversed ? "reversed" : "refused");
        } else if (command == "journal") {
            ReceiptPostingCompany company;
            company.company = kCompany;
            company.userId = "CLERK";
            company.country = "CAN";
            const Oe615Result r = oe615(*session, company, 3, 0, 1000000, Date(), Date());
            reply("posted " + std::to_string(r.posted.size()));
        } else if (command == "post") {
            int n = 0;
            words >> n;
            for (int i = 0; i < n; ++i) {
                post_noncustomer_receipt(*session, pendingReceipt());
                reply("posted");
            }
        } else if (command == "unpost") {
            for (const WaitingReceipt& w : waiting_receipts(*session, kCompany, "*")) {
                reverse_receipts(*session, reversalOf({{w.account, w.syncId, w.payment, "*"}}));
                reply("reversed");
            }
            reply("done");
        } else {
            return false;
        }
        return true;
    });
}

TORQ_CHILD(ReceiptReversalChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ReceiptReversalChild"}) {}
};

class ReceiptReversalProcessTest : public NonCustomerTest {
  protected:
    void SetUp() override {
        NonCustomerTest::SetUp();
        // The "[OTHER]" customer, so that the non-customer receipts are listed.
        session_->use("cu001", "setup")
            .append({{"cu100", Value::character(kCompany)},
                     {"cu1d9", Value::character("[OTHER]")},
                     {"cu105", Value::character("OTHER RECEIPTS")}});
        session_->close("setup");
    }
    // The vehicle cost, the waiting receipts and the batches agree: every
    // batch in the journal has its receipt row and record, and lowered the
    // cost once.
    void expectWholeOrAbsent(int posted) {
        const auto deposits = rows("ar004");
        const auto lines = rows(ledger::journalTable(ledger::FiscalYear::Current));
        EXPECT_EQ(deposits.size() * 2, lines.size());
        EXPECT_EQ(deposits.size(), rows("ar005").size());
        EXPECT_EQ(deposits.size() * 5, rows("ar008").size());  // ve171, ve172, ve175, ve181, ve115
        EXPECT_EQ(money("20000.00") - money("10.00") * Decimal::fromInt(long(deposits.size())),
                  stockField("ve115").asDecimal());
        EXPECT_TRUE(
            ledger::checkPeriodTotals(*session_, kCompany, ledger::FiscalYear::Current).clean());
        EXPECT_LE(deposits.size(), size_t(posted));
    }
};

TEST_F(ReceiptReversalProcessTest, AReversalAndTheReceiptJournalAtOnceExactlyOneTakesTheReceipt) {
    addDocument(kCompany, kInvoiceCustomer, "1000001", {{"INV", "100.00"}});
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        NewReceipt r;
        r.company = kCompany;
        r.account = kInvoiceCustomer;
        r.date = day(2024, 3, 20);
        r.amount = money("10.00");
        r.currency = "CAN";
        r.payment = "C" + std::to_string(round);
        r.bankAccount = kReceiptBank;
        r.receivableAccount = kReceivable;
        r.applications = {{kInvoiceCustomer, "1000001", money("10.00"), "", kReceivable}};
        const WrittenReceipt w = append_receipt(*session_, r);
        Child reverser, journal;
        ASSERT_EQ("ok", reverser.send("open " + root_.string()));
        ASSERT_EQ("ok", journal.send("open " + root_.string()));
        const std::string reverse = "reverse " + std::string(kInvoiceCustomer) + " " +
                                    std::to_string(w.syncId) + " " + r.payment + " _";
        if (round % 2) {
            journal.post("journal");
            reverser.post(reverse);
        } else {
            reverser.post(reverse);
            journal.post("journal");
        }
        const std::string reversed = reverser.answer(seconds(60));
        const std::string posted = journal.answer(seconds(60));
        EXPECT_TRUE((reversed == "reversed" && posted == "posted 0") ||
                    (reversed == "refused" && posted == "posted 1"))
            << reversed << " / " << posted;
        EXPECT_TRUE(rows("ar004").empty());
        const auto open = document_lines(*session_, kCompany, kInvoiceCustomer, "1000001");
        const bool journalTook = posted == "posted 1";
        size_t recLines = 0;
        for (const ReceivableLine& l : open) recLines += l.payment == r.payment;
        EXPECT_EQ(journalTook ? 1u : 0u, recLines);
    }
}

TEST_F(ReceiptReversalProcessTest,
       CopiesKilledWhilePostingOrReversingLeaveEachReceiptWholeOrAbsent) {
    std::mt19937 random(75);
    int posted = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("post 8");
            ASSERT_EQ("posted", killed.answer(seconds(60)));
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<>(0, 60)(random)));
            killed.killHard();
        }
        posted += 8;
        expectWholeOrAbsent(posted);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("unpost");
            const std::string first = killed.answer(seconds(60));
            ASSERT_TRUE(first == "reversed" || first == "done") << first;
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<>(0, 60)(random)));
            killed.killHard();
        }
        expectWholeOrAbsent(posted);
    }
}

}  // namespace
}  // namespace torq::receivables
