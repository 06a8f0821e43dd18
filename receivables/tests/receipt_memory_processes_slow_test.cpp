// Two running copies of the program building lists at once over the same
// put-aside receipts: every memory row comes back to exactly one of them.
// The helper is this test program again, running only ReceiptMemoryChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_memory.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::seconds;

constexpr int kInvoices = 60;

std::string invoiceNumber(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%07d", 1000 + i);
    return text;
}

// "open <root>" answers "ok"; "take" builds the list of every invoice and
// answers "taken" and the invoice numbers it got back.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "take") {
                std::string got = "taken";
                for (int i = 0; i < kInvoices; ++i)
                    if (take_back_receipt(*session, kCompany, kInvoiceCustomer, invoiceNumber(i)))
                        got += " " + invoiceNumber(i);
                reply(got);
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(ReceiptMemoryChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ReceiptMemoryChild"}) {}
};

class ReceiptMemoryProcessTest : public InvoiceTest {};

TEST_F(ReceiptMemoryProcessTest, TwoListsBuiltAtOnceTakeEachRowBackExactlyOnce) {
    MemoryReceipt receipt;
    receipt.date = day(2024, 3, 12);
    receipt.amount = money("600.00");
    receipt.currency = "CAN";
    receipt.cheque = "4567";
    std::vector<MemoryItem> items;
    for (int i = 0; i < kInvoices; ++i)
        items.push_back({kInvoiceCustomer, invoiceNumber(i), money("10.00"), money("0")});
    put_aside_receipt(*session_, kCompany, receipt, items);

    Child a, b;
    for (Child* c : {&a, &b}) EXPECT_EQ("ok", c->send("open " + root_.string()));
    a.post("take");
    b.post("take");
    std::multiset<std::string> taken;
    for (Child* c : {&a, &b}) {
        std::istringstream words(c->answer(seconds(120)));
        std::string word;
        words >> word;
        EXPECT_EQ("taken", word);
        while (words >> word) taken.insert(word);
    }
    EXPECT_EQ(static_cast<size_t>(kInvoices), taken.size());
    for (int i = 0; i < kInvoices; ++i) EXPECT_EQ(1u, taken.count(invoiceNumber(i))) << i;
    EXPECT_TRUE(rowsWhere("ar001h", "ar100", kCompany).empty());
}

}  // namespace
}  // namespace torq::receivables
