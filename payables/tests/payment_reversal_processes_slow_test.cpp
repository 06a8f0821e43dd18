// Payment take-backs of several running copies of the program: two copies
// taking back one payment at once, of which exactly one does; and copies
// killed at a random moment while they take payments back one by one,
// which leave each payment whole or wholly taken back. The helper is this
// test program again, running only PaymentReversalChild.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "payables/payment_reversal.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/payment_reversal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

PaymentToTakeBack tickedRow(const ListedPayment& p) {
    return {p.supplier, p.syncId, p.cheque, p.date, p.amount.abs(), 0};
}

// The helper: "open <root>" answers "ok"; "one <cheque>" takes back the
// listed history payment of that number and answers "taken" or
// "refused"; "all" takes back the listed history payments one by one,
// each a moment long inside its unit, answering "taken" after each and
// "done" at the end.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(reversalCatalogue, [&](db::Session* session,
                                                               const std::string& command,
                                                               std::istringstream& words) {
        const ReversalListRequest listed{kCompany, ReversalMode::History, false, kReversalToday};
        TakeBackRequest request{kCompany, "CLERK", ReversalMode::History, false, {}};
        if (command == "one") {
            std::string cheque;
            words >> cheque;
            for (const ListedPayment& p : reversal_list(*session, listed))
                if (p.cheque == cheque) request.payments.push_back(tickedRow(p));
            reply(take_back_payments(*session, request).taken == 1 ? "taken" : "refused");
        } else if (command == "all") {
            request.midway = [] { std::this_thread::sleep_for(milliseconds(3)); };
            for (const ListedPayment& p : reversal_list(*session, listed)) {
                request.payments = {tickedRow(p)};
                take_back_payments(*session, request);
                reply("taken");
            }
            reply("done");
        } else {
            return false;
        }
        return true;
    });
}

TORQ_CHILD(PaymentReversalChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"PaymentReversalChild"}) {}
};

class PaymentReversalProcessTest : public PaymentReversalTest {
  protected:
    // Each of the `n` posted payments of 10.00 is either whole (its
    // application, its "PAY" line, its cheque and bank item, its share of
    // su167) or wholly taken back (one reversing row and one audit row).
    // The audit row lives in the system database: a copy killed between the
    // two files' commits leaves it owed, and the next copy to open the
    // company writes it, as this one does here.
    void expectWholeOrTakenBack(size_t n) {
        db::Location(*installation_, "LOC1");
        const size_t whole = rows("pa005").size();
        const size_t reversed = rows("pa004").size();
        EXPECT_EQ(n, whole + reversed);
        EXPECT_EQ(reversed, rows("appaudit").size());
        EXPECT_EQ(whole, rows("pa008").size());
        EXPECT_EQ(whole, rows("gl006").size());
        EXPECT_EQ(whole + 1, rows("pa001").size()) << "the invoice line and one line a payment";
        EXPECT_EQ(money("10.00") * Decimal::fromInt(long(whole)), paidThisYear(kVendor));
        for (const auto& r : rows("pa004")) EXPECT_EQ(money("-10.00"), r.at("pa403").asDecimal());
    }
};

TEST_F(PaymentReversalProcessTest, OfTwoCopiesTakingBackOnePaymentExactlyOneDoes) {
    invoice(kVendor, "1000001", "900.00");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string cheque = std::to_string(7000 + round);
        pay({.cheque = cheque, .documents = {{"1000001", "10.00"}}, .posted = true});
        Child first, second;
        ASSERT_EQ("ok", first.send("open " + root_.string()));
        ASSERT_EQ("ok", second.send("open " + root_.string()));
        first.post("one " + cheque);
        second.post("one " + cheque);
        const std::string a = first.answer(seconds(60)), b = second.answer(seconds(60));
        EXPECT_TRUE((a == "taken") != (b == "taken")) << a << " / " << b;
        EXPECT_EQ(size_t(round + 1), rows("pa004").size()) << "one reversing row a payment";
        EXPECT_EQ(size_t(round + 1), rows("appaudit").size());
    }
}

TEST_F(PaymentReversalProcessTest, CopiesKilledWhileTakingBackLeaveEachPaymentWholeOrTakenBack) {
    constexpr size_t kPayments = 12;
    invoice(kVendor, "1000001", "900.00");
    for (size_t i = 0; i < kPayments; ++i)
        pay({.cheque = std::to_string(7100 + i),
             .documents = {{"1000001", "10.00"}},
             .posted = true});
    std::mt19937 random(121);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("all");
            const std::string first = killed.answer(seconds(60));
            ASSERT_TRUE(first == "taken" || first == "done") << first;
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<>(0, 15)(random)));
            killed.killHard();
        }
        expectWholeOrTakenBack(kPayments);
    }
}

}  // namespace
}  // namespace torq::payables
