// Receipt Saves of several running copies of the program: two copies that
// listed one invoice before either saved each add their own line, or the
// second is refused once the first closed it; and a copy killed at a random
// moment while it saves receipts over 50 invoices leaves each receipt whole
// or absent, its sync id drawn only for a whole one. The helper is this
// test program again, running only ReceiptSaveChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_save.h"
#include "receivables/receivable_lines.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kPerReceipt = 50;

// Invoice i of receipt batch b: seven digits.
std::string batchInvoice(int batch, int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%05d", batch, i);
    return text;
}

ReceiptPostingCompany postingCompany() {
    ReceiptPostingCompany c;
    c.company = kCompany;
    c.userId = "CLERK";
    c.country = "CAN";
    return c;
}

// The screen's values for a receipt by cheque "4567" applying `applied` to
// each listed invoice of the customer, read as the list shows them now.
ReceiptEntryValues listed(db::Session& session, const Decimal& applied,
                          const std::vector<std::string>& invoices) {
    ReceiptEntryValues v;
    v.company = kCompany;
    v.userId = "CLERK";
    v.account = kInvoiceCustomer;
    v.date = day(2024, 3, 12);
    v.currency = "CAN";
    v.payment = "4567";
    v.bankAccount = "1010";
    v.receivableAccount = kReceivable;
    for (const std::string& doc : invoices) {
        ReceiptItem i;
        i.ticked = !document_lines(session, kCompany, kInvoiceCustomer, doc).empty();
        i.document = doc;
        i.type = "INV";
        i.currency = "CAN";
        i.applied = applied;
        i.account = kInvoiceCustomer;
        i.receivableAccount = kReceivable;
        v.items.push_back(i);
        v.amount = v.amount + applied;
    }
    return v;
}

// The helper: "open <root>" answers "ok"; "list <amount> <invoice>..."
// takes the list as it is now and answers "ready"; "save" saves it and
// answers "stored" or "refused <first message line>"; "batches <first>
// <count>" saves count receipts over the 50 invoices of each batch,
// answering "saved <batch>" after each and "done" at the end.
void serve() {
    using torq::testing::reply;
    ReceiptEntryValues values;
    const auto yes = [](const ledger::LedgerMessage&) { return true; };
    torq::testing::serveCompanyCommands(invoiceCatalogue, [&](db::Session* session,
                                                              const std::string& command,
                                                              std::istringstream& words) {
        if (command == "list") {
            std::string amount;
            words >> amount;
            std::vector<std::string> invoices;
            for (std::string doc; words >> doc;) invoices.push_back(doc);
            values = listed(*session, Decimal::parse(amount), invoices);
            reply("ready");
        } else if (command == "save") {
            const ReceiptSaveResult r = save_receipt(*session, values, postingCompany(), yes);
            if (r.outcome == ReceiptSaveOutcome::Stored)
                reply("stored");
            else
                reply("refused " + (r.messages.empty() ? std::string()
                                                       : r.messages[0].text.substr(
                                                             0, r.messages[0].text.find('\n'))));
        } else if (command == "batches") {
            int first = 0, count = 0;
            words >> first >> count;
            for (int b = first; b < first + count; ++b) {
                std::vector<std::string> invoices;
                for (int i = 0; i < kPerReceipt; ++i) invoices.push_back(batchInvoice(b, i));
                save_receipt(*session, listed(*session, Decimal::parse("10.00"), invoices),
                             postingCompany(), yes);
                reply("saved " + std::to_string(b));
            }
            reply("done");
        } else {
            return false;
        }
        return true;
    });
}

TORQ_CHILD(ReceiptSaveChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ReceiptSaveChild"}) {}
};

class ReceiptSaveProcessTest : public InvoiceTest {
  protected:
    // Two copies that both listed the invoice, then save at once.
    std::vector<std::string> raceOn(const char* amount) {
        Child a, b;
        for (Child* c : {&a, &b}) {
            EXPECT_EQ("ok", c->send("open " + root_.string()));
            EXPECT_EQ("ready", c->send(std::string("list ") + amount + " 0000101"));
        }
        a.post("save");
        b.post("save");
        return {a.answer(seconds(60)), b.answer(seconds(60))};
    }
};

TEST_F(ReceiptSaveProcessTest, TwoCopiesApplyingToOneInvoiceEachAddTheirOwnLine) {
    addDocument(kCompany, kInvoiceCustomer, "0000101", {{"INV", "100.00"}});
    const auto answers = raceOn("60.00");
    EXPECT_EQ((std::vector<std::string>{"stored", "stored"}), answers);
    const auto lines = document_lines(*session_, kCompany, kInvoiceCustomer, "0000101");
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("REC", lines[1].type);
    EXPECT_EQ("REC", lines[2].type);
    EXPECT_EQ("  2", lines[2].line);
    EXPECT_EQ(money("-20.00"), document_balance(*session_, kCompany, kInvoiceCustomer, "0000101"));
    EXPECT_EQ(2u, rows("ar004").size());
}

TEST_F(ReceiptSaveProcessTest, TheSecondCopyIsRefusedAnInvoiceTheFirstClosed) {
    addDocument(kCompany, kInvoiceCustomer, "0000101", {{"INV", "100.00"}});
    auto answers = raceOn("100.00");
    std::sort(answers.begin(), answers.end());
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(0u, answers[0].rfind("refused ", 0)) << answers[0];
    EXPECT_NE(std::string::npos, answers[0].find("0000101"));
    EXPECT_EQ("stored", answers[1]);
    EXPECT_TRUE(document_lines(*session_, kCompany, kInvoiceCustomer, "0000101").empty());
    EXPECT_EQ(2u, document_lines(*session_, kCompany, kInvoiceCustomer, "0000101", true).size());
    EXPECT_EQ(1u, rows("ar004").size());
    EXPECT_EQ(1u, rows("ar005").size());
    EXPECT_EQ(1, counter(kCompany, "025").value_or(0));
}

TEST_F(ReceiptSaveProcessTest, ACopyKilledDuringASaveLeavesEachReceiptWholeOrAbsent) {
    constexpr int kRounds = 3;
    constexpr int kBatchesPerRound = 6;
    for (int b = 0; b < kRounds * kBatchesPerRound; ++b)
        for (int i = 0; i < kPerReceipt; ++i)
            writeDocument(kCompany, kInvoiceCustomer, batchInvoice(b, i), {{"INV", "10.00"}});
    std::mt19937 random(72);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Child killed;
        ASSERT_EQ("ok", killed.send("open " + root_.string()));
        killed.post("batches " + std::to_string(round * kBatchesPerRound) + " " +
                    std::to_string(kBatchesPerRound));
        ASSERT_EQ(0u, killed.answer(seconds(60)).rfind("saved ", 0));
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<>(0, 40)(random)));
        killed.killHard();
    }
    // Each batch's receipt is whole (50 applications, every invoice in
    // history) or absent (every invoice open, no row).
    int whole = 0;
    for (int b = 0; b < kRounds * kBatchesPerRound; ++b) {
        SCOPED_TRACE(b);
        int open = 0, closed = 0;
        for (int i = 0; i < kPerReceipt; ++i) {
            const std::string doc = batchInvoice(b, i);
            open += !document_lines(*session_, kCompany, kInvoiceCustomer, doc).empty();
            closed += document_lines(*session_, kCompany, kInvoiceCustomer, doc, true).size() == 2;
        }
        EXPECT_TRUE((open == kPerReceipt && closed == 0) || (open == 0 && closed == kPerReceipt))
            << open << " open, " << closed << " closed";
        whole += closed == kPerReceipt;
    }
    EXPECT_EQ(size_t(whole), rows("ar004").size());
    EXPECT_EQ(size_t(whole * kPerReceipt), rows("ar005").size());
    EXPECT_EQ(whole, counter(kCompany, "025").value_or(0));
    std::printf("receipts whole %d of %d\n", whole, kRounds * kBatchesPerRound);
}

}  // namespace
}  // namespace torq::receivables
