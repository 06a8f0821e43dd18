// Running copies of the program paying suppliers: the helpers are this test
// program again, running only PaymentSaveChild. Of two copies paying one
// invoice in full, one pays it and the other is refused naming it; a copy
// killed at a random moment of a payment over 50 invoices leaves all of
// its rows or none, and the counters as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "payables/payment_save.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/test_database.h"
#include "shell/grid_cells.h"
#include "support/payment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kMany = "MANY";

// The payment of every open document of `supplier` in full.
PaymentEntryValues payAll(db::Session& session, const std::string& supplier) {
    PaymentEntryValues v;
    v.company = kCompany;
    v.supplier = supplier;
    v.date = day(2024, 6, 3);
    v.currency = "CAN";
    v.bank = "1010";
    v.payee.name = "PAYEE";
    v.items = payment_open_items(session, kCompany, supplier, day(2024, 6, 3), false).rows;
    for (PaymentItem& i : v.items) {
        if (i.type != "INV") continue;
        i.selected = i.dirty = true;
        i.amount = i.balance;
    }
    return v;
}

const char* outcomeWord(PaymentSaveOutcome o) {
    switch (o) {
        case PaymentSaveOutcome::Stored:
            return "stored";
        case PaymentSaveOutcome::Stale:
            return "stale";
        default:
            return "other";
    }
}

// The helper's side, one command a line, one answer a line:
//   open <root>        the installation, location LOC1; "ok"
//   load <supplier>    reads the supplier's open items; "ok"
//   save               pays what it loaded; "saving" before, then the outcome
void serve() {
    using torq::testing::reply;
    PaymentEntryValues loaded;
    torq::testing::serveCompanyCommands(
        paymentCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            if (command == "load") {
                std::string supplier;
                words >> supplier;
                loaded = payAll(*session, supplier);
                reply("ok");
            } else if (command == "save") {
                reply("saving");
                const PaymentSaveResult r = save_payment(
                    *session, loaded, [](const ledger::LedgerMessage&) { return true; }, {});
                std::string answer = outcomeWord(r.outcome);
                for (const ledger::LedgerMessage& m : r.messages)
                    if (m.text.find("A-102") != std::string::npos) answer += " naming A-102";
                reply(answer);
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(PaymentSaveChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PaymentSaveChild"}) {}
};

class PaymentProcessesTest : public PaymentTest {};

TEST_F(PaymentProcessesTest, OfTwoCopiesPayingOneInvoiceOnePaysAndTheOtherIsRefused) {
    // DECOR's one invoice is paid by both; A-102 is ACME's second invoice.
    Child a, b;
    ASSERT_EQ("ok", a.send("open " + root_.string()));
    ASSERT_EQ("ok", b.send("open " + root_.string()));
    ASSERT_EQ("ok", a.send(std::string("load ") + kSupplier));
    ASSERT_EQ("ok", b.send(std::string("load ") + kSupplier));
    a.post("save");
    b.post("save");
    std::vector<std::string> answers;
    for (Child* c : {&a, &b}) {
        ASSERT_EQ("saving", c->answer(seconds(60)));
        answers.push_back(c->answer(seconds(120)));
    }
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ((std::vector<std::string>{"stale naming A-102", "stored"}), answers);
    EXPECT_EQ(1u, live("pa004").size());
    EXPECT_EQ(money("400.00"), live("pa004").at(0).at("pa403").asDecimal());
    EXPECT_EQ(1, counter(kCompany, "022").value_or(0));
    EXPECT_EQ(money("400.00"), paidThisYear());
}

TEST_F(PaymentProcessesTest, ACopyKilledDuringAPaymentOverFiftyInvoicesLeavesAllOrNothing) {
    addSupplier(kCompany, kMany, "MANY INVOICES LTD");
    for (int d = 0; d < 50; ++d)
        addDocument(kMany, std::to_string(3000000 + d), "INV", "10.00",
                    "M-" + std::to_string(100 + d));
    std::mt19937 random(106050);
    int whole = 0, none = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            ASSERT_EQ("ok", killed.send(std::string("load ") + kMany));
            killed.post("save");
            ASSERT_EQ("saving", killed.answer(seconds(60)));
            std::this_thread::sleep_for(
                std::chrono::microseconds(random() % (200000 * (round + 1))));
            killed.killHard();
        }
        reopen();
        const auto payments = rowsWhere("pa004", "pa401", kMany);
        const size_t open = rowsWhere("pa001", "pa101", kMany).size();
        const size_t settled = rowsWhere("pa002", "pa201", kMany).size();
        const size_t applied = rowsWhere("pa005", "pa501", kMany).size();
        const size_t queued = rowsWhere("pa007", "pa701", kMany).size();
        if (payments.empty()) {
            EXPECT_EQ(50u, open);
            EXPECT_EQ(0u, settled + applied + queued);
            EXPECT_FALSE(counter(kCompany, "022").has_value());
            EXPECT_EQ(money("0.00"), paidThisYear(kMany));
            ++none;
            continue;
        }
        ASSERT_EQ(1u, payments.size());
        EXPECT_EQ(money("500.00"), payments[0].at("pa403").asDecimal());
        EXPECT_EQ(0u, open);
        EXPECT_EQ(100u, settled);
        EXPECT_EQ(50u, applied);
        EXPECT_EQ(1u, queued);
        EXPECT_EQ(1, counter(kCompany, "022").value_or(0));
        EXPECT_EQ(money("500.00"), paidThisYear(kMany));
        ++whole;
        break;  // paid: nothing is left to pay again
    }
    std::printf("payments killed before landing %d, landed whole %d\n", none, whole);
}

}  // namespace
}  // namespace torq::payables
