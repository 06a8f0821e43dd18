// A copy of the program killed at a random moment while it saves and posts
// invoices with payments at entry: every invoice is afterwards whole (its
// register row, document and receipt lines, receipt rows and commission
// record) or absent, and a posted one has its ledger lines. The helper is
// this test program again, running only InvoiceSaveChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "customers/commission_records.h"
#include "ledger/fiscal_year.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The helper: "open <root>" answers "ok"; "save <count>" saves and posts
// count invoices of 115.00 paid 50.00 by Visa, answering "saved <number>"
// after each and "done" at the end.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "save") {
                int count = 0;
                words >> count;
                for (int i = 0; i < count; ++i) {
                    InvoiceEntry e = workedExample(*session);
                    e.payment = PaymentKind::Visa;
                    e.amountPaid = Decimal::parse("50.00");
                    e.updateLedger = true;
                    save_invoice(*session, e, invoiceCompany(), [](const auto&) { return true; });
                    reply("saved " + e.document.row.document);
                }
                reply("done");
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(InvoiceSaveChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"InvoiceSaveChild"}) {}
};

class InvoiceSaveProcessTest : public InvoiceTest {};

TEST_F(InvoiceSaveProcessTest, ACopyKilledWhileSavingLeavesEachInvoiceWholeOrAbsent) {
    std::mt19937 random(60);
    std::set<std::string> reported;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Child killed;
        ASSERT_EQ("ok", killed.send("open " + root_.string()));
        killed.post("save 1000");
        ASSERT_EQ(0u, killed.answer(seconds(120)).rfind("saved ", 0));
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<>(5, 300)(random)));
        killed.killHard();
        for (std::string a = killed.answer(milliseconds(0)); a != "timeout" && a != "gone";
             a = killed.answer(milliseconds(0)))
            if (a.rfind("saved ", 0) == 0) reported.insert(a.substr(6));
    }
    // Every invoice number the table of register rows does not hold has
    // nothing anywhere; each one it holds is whole.
    std::set<std::string> registered;
    for (const auto& row : rows("ar003")) {
        const std::string doc = textOf(row.at("ar302"));
        registered.insert(doc);
        SCOPED_TRACE(doc);
        const auto lines = document_lines(*session_, kCompany, kInvoiceCustomer, doc);
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(money("1073.50"), lines[0].amount);
        EXPECT_EQ(money("-50.00"), lines[1].amount);
        const FoundReceipt receipt =
            find_receipt(*session_, kCompany, lines[1].syncId, kInvoiceCustomer, "VISA");
        EXPECT_EQ(1u, receipt.deposits.size());
        EXPECT_EQ(1u, receipt.applications.size());
        EXPECT_TRUE(customers::find_commission_record(*session_, kCompany, "SP1", doc));
        if (textOf(row.at("ar322")) == "*") {
            EXPECT_FALSE(lines[0].batch.empty());
        }
    }
    for (const std::string& doc : reported) EXPECT_TRUE(registered.count(doc)) << doc;
    EXPECT_EQ(registered.size(), rows("cm001").size());
    EXPECT_EQ(registered.size(), rows("ar004").size());
    EXPECT_EQ(registered.size(), rows("ar005").size());
    EXPECT_EQ(2 * registered.size(), rows("ar001").size());
    // Each posted invoice has its eight ledger lines, an unposted one none.
    size_t posted = 0;
    for (const auto& row : rows("ar003")) posted += textOf(row.at("ar322")) == "*";
    EXPECT_EQ(8 * posted, rows(ledger::journalTable(ledger::FiscalYear::Current)).size());
    std::printf("saved %zu, posted %zu, reported %zu\n", registered.size(), posted,
                reported.size());
}

}  // namespace
}  // namespace torq::receivables
