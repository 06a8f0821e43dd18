// Two running copies of the program printing receipts at once: every
// receipt gets its own number and its own copy in ar007. The helper is this
// test program again, running only ReceiptPrintChild.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_print.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;
using std::chrono::seconds;

// With 100 receipts from each of two copies, the test expects the 200 numbers from 1000000 to
// 1000199.
constexpr int kPerCopy = 100;

// "open <root>" answers "ok"; "print" prints kPerCopy receipts and answers
// "printed" and their numbers.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        invoiceCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "print") {
                ReceiptPrintInput in;
                in.company = kCompany;
                in.payment = "CASH";
                in.payer = "ANNA BERG";
                in.date = day(2024, 3, 12);
                in.amount = money("10.00");
                std::string got = "printed";
                // The numbers go back in one line with a blank before each, so the parent can
                // split them on white space.
                for (int i = 0; i < kPerCopy; ++i)
                    got += " " + print_receipt(*session, in, {}).receiptNumber;
                reply(got);
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(ReceiptPrintChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    // The name must match the one given to TORQ_CHILD above, because it selects what the started
    // copy runs.
    Child() : ChildProcess(torq::testing::ChildSteps{"ReceiptPrintChild"}) {}
};

class ReceiptPrintProcessTest : public InvoiceTest {};

TEST_F(ReceiptPrintProcessTest, TwoCopiesPrintingAtOnceGetDistinctNumbersEachWithItsCopy) {
    Child a, b;
    for (Child* c : {&a, &b}) EXPECT_EQ("ok", c->send("open " + root_.string()));
    // Both commands are posted before either answer is read. send returns the answer, so using it
    // here would make the second copy wait until the first had finished and nothing would overlap.
    a.post("print");
    b.post("print");
    // insert reports false for a number already present, which exposes one given out by both
    // copies.
    std::set<std::string> numbers;
    for (Child* c : {&a, &b}) {
        std::istringstream words(c->answer(seconds(180)));
        std::string word;
        words >> word;
        EXPECT_EQ("printed", word);
        while (words >> word) EXPECT_TRUE(numbers.insert(word).second) << word;
    }
    EXPECT_EQ(size_t(2 * kPerCopy), numbers.size());
    // The set sorts as text, which matches number order here because the numbers have equal
    // length. 200 distinct values between these two ends leave no gap.
    EXPECT_EQ("REC#1000000", *numbers.begin());
    EXPECT_EQ("REC#" + std::to_string(1000000 + 2 * kPerCopy - 1), *numbers.rbegin());
    const auto copies = rowsWhere("ar007", "ar700", kCompany);
    ASSERT_EQ(size_t(2 * kPerCopy), copies.size());
    // ar715 holds the digits without the prefix. Equal sets together with a row count of 200 mean
    // one copy row per number.
    std::set<std::string> kept;
    for (const auto& r : copies) kept.insert("REC#" + textOf(r.at("ar715")));
    EXPECT_EQ(numbers, kept);
}

}  // namespace
}  // namespace torq::receivables
