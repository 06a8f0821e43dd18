// The payment entry's save: cheques queued and written, offered and
// payment-wide discounts, on account alone, by card, to a customer, the
// credit applications and transfers, the silent refusals, the currency
// question, and a document or cheque number another user changed first.
#include <gtest/gtest.h>

#include "cheques/cheque_records.h"
#include "payables/payable_error.h"
#include "payables/payment_save.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaymentSaveTest : public PaymentTest {
  protected:
    // The lines of a document in a table, as "type amount" texts.
    std::vector<std::string> lines(const std::string& table, const std::string& document) {
        const std::string p = table == "pa001" ? "pa1" : "pa2";
        std::vector<std::string> out;
        for (const auto& r : live(table))
            if (textOf(r.at(p + "02")) == document)
                out.push_back(textOf(r.at(p + "04")) + " " + textOf(r.at(p + "06")));
        return out;
    }
    size_t count(const std::string& table) { return live(table).size(); }
};

TEST_F(PaymentSaveTest, TwoInvoicesLessAPaymentDiscountQueueOneCheque) {
    auto it = items();
    tick(it, "1000002");
    tick(it, "1000003");
    PaymentEntryValues v = values(it);
    v.discount = money("10.00");
    const PaymentSaveResult r = save(v);
    ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
    const auto payments = live("pa004");
    ASSERT_EQ(1u, payments.size());
    EXPECT_EQ("290.00", textOf(payments[0].at("pa403")));
    EXPECT_EQ(r.syncId, payments[0].at("pa406").asDecimal().scaled(0));
    std::vector<std::string> applied;
    for (const auto& a : live("pa005")) applied.push_back(textOf(a.at("pa504")));
    EXPECT_EQ((std::vector<std::string>{"200.00", "100.00"}), applied);
    EXPECT_EQ((std::vector<std::string>{"INV 200.00", "PAY -200.00"}), lines("pa002", "1000002"));
    EXPECT_EQ((std::vector<std::string>{"INV 100.00", "PAY -100.00"}), lines("pa002", "1000003"));
    const auto discounts = live("pa006");
    ASSERT_EQ(1u, discounts.size());
    EXPECT_EQ("", textOf(discounts[0].at("pa602")));
    EXPECT_EQ("-10.00", textOf(discounts[0].at("pa604")));
    const auto queued = live("pa007");
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ("290.00", textOf(queued[0].at("pa708")));
    EXPECT_EQ(kPayee, textOf(queued[0].at("pa704")));
    EXPECT_EQ("PO BOX 77", textOf(queued[0].at("pa705")));
    const std::string stub = queued[0].at("pa711").asString();
    EXPECT_TRUE(stub.ends_with("\r  LESS DISCOUNT: $10.00")) << stub;
    EXPECT_NE(std::string::npos, stub.find("A-102             INV   $     200.00 CAN")) << stub;
    EXPECT_EQ(money("290.00"), paidThisYear());
}

TEST_F(PaymentSaveTest, AnOfferedDiscountIsAnAdjustmentAndATypedNumberWritesTheCheque) {
    struct Case {
        const char* cheque;
        const char* remark;
    };
    for (const Case c : {Case{"", " DISCOUNT"}, Case{"1234", "1234 DISCOUNT"}}) {
        SCOPED_TRACE(c.cheque);
        TearDown();
        SetUp();
        auto it = items();
        tick(it, "1000001");
        PaymentEntryValues v = values(it);
        v.cheque = c.cheque;
        const PaymentSaveResult r = save(v);
        ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
        EXPECT_EQ((std::vector<std::string>{"INV 100.00", "PAY -98.00", "ADJ -2.00"}),
                  lines("pa002", "1000001"));
        const auto discounts = live("pa006");
        ASSERT_EQ(1u, discounts.size());
        EXPECT_EQ("1000001", textOf(discounts[0].at("pa602")));
        EXPECT_EQ("-2.00", textOf(discounts[0].at("pa604")));
        EXPECT_EQ(c.remark, textOf(discounts[0].at("pa606")));
        const auto payment = live("pa004").at(0);
        EXPECT_EQ("98.00", textOf(payment.at("pa403")));
        EXPECT_EQ(c.cheque, textOf(payment.at("pa405")));
        const bool typed = *c.cheque != 0;
        EXPECT_EQ(typed ? 0u : 1u, count("pa007"));
        EXPECT_EQ(typed ? 1u : 0u, count("pa008"));
        EXPECT_EQ(typed ? 1u : 0u, count("gl006"));
        if (typed) {
            const auto written = live("pa008").at(0);
            const auto item = live("gl006").at(0);
            EXPECT_EQ("98.00", textOf(written.at("pa808")));
            EXPECT_EQ(" ", written.at("pa810").asString().substr(0, 1));
            EXPECT_EQ("OUTSTANDING CHECK", textOf(item.at("gl601")));
            EXPECT_EQ("1234", textOf(item.at("gl606")));
            EXPECT_EQ("98.00", textOf(item.at("gl605")));
            for (const auto& row : {payment.at("pa406"), written.at("pa812"), item.at("gl609")})
                EXPECT_EQ(r.syncId, row.asDecimal().scaled(0));
        }
    }
}

TEST_F(PaymentSaveTest, OnAccountAloneIsAPaymentOfItsOwnAndZeroWritesNoCheque) {
    struct Case {
        const char* amount;
        size_t cheques;
        long long syncId;  // in pa406: 0 for a payment of 0.00
    };
    for (const Case c : {Case{"300.00", 1, 1}, Case{"0.00", 0, 0}}) {
        SCOPED_TRACE(c.amount);
        TearDown();
        SetUp();
        PaymentEntryValues v = values(items());
        v.onAccount = money(c.amount);
        v.onAccountBox = true;
        const PaymentSaveResult r = save(v);
        ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
        const auto payment = live("pa004");
        ASSERT_EQ(1u, payment.size());
        EXPECT_EQ(c.amount, textOf(payment[0].at("pa403")));
        EXPECT_EQ(c.syncId, payment[0].at("pa406").asDecimal().scaled(0));
        EXPECT_EQ(c.cheques, count("pa007"));
        if (c.cheques == 0) continue;
        EXPECT_EQ("*100000", r.onAccountDocument);
        EXPECT_EQ((std::vector<std::string>{"O/A -300.00"}), lines("pa001", "*100000"));
        const auto applied = live("pa005");
        ASSERT_EQ(1u, applied.size());
        EXPECT_EQ("300.00", textOf(applied[0].at("pa504")));
        EXPECT_EQ("", textOf(applied[0].at("pa508")));
        EXPECT_EQ("300.00", textOf(live("pa007").at(0).at("pa708")));
    }
}

TEST_F(PaymentSaveTest, ACardPaymentPutsADebitNoteOnTheCardAndWritesNoCheque) {
    // 200.00 + 100.00 and 200.00 on account: 500.00 by card.
    auto it = items();
    tick(it, "1000002");
    tick(it, "1000003");
    PaymentEntryValues v = values(it);
    v.onAccount = money("200.00");
    v.onAccountBox = true;
    v.card = kCard;
    v.bank.clear();  // a card payment is drawn on no bank
    const PaymentSaveResult r = save(v);
    ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
    ASSERT_EQ(7u, r.cardDocument.size());
    std::vector<std::map<std::string, Value>> card;
    for (const auto& l : live("pa001"))
        if (textOf(l.at("pa101")) == kCard) card.push_back(l);
    ASSERT_EQ(1u, card.size());
    EXPECT_EQ("D/N", textOf(card[0].at("pa104")));
    EXPECT_EQ("500.00", textOf(card[0].at("pa106")));
    EXPECT_EQ(kPayee, textOf(card[0].at("pa110")));
    EXPECT_EQ(r.syncId, card[0].at("pa119").asDecimal().scaled(0));
    for (const auto& l : live("pa002"))
        if (textOf(l.at("pa204")) == "PAY") {
            EXPECT_EQ("VISA CORPORATE", textOf(l.at("pa210")));
        }
    EXPECT_EQ(0u, count("pa004"));
    EXPECT_EQ(0u, count("pa005"));
    EXPECT_EQ(0u, count("pa007") + count("pa008") + count("gl006"));
    EXPECT_EQ(money("500.00"), paidThisYear());
}

TEST_F(PaymentSaveTest, APaymentToACustomerWarnsAndCreditsTheCustomer) {
    auto it = items();
    tick(it, "1000002");
    PaymentEntryValues v = values(it);
    v.customerBox = true;
    v.customer = kCustomer;
    v.bank.clear();  // nor is a payment to a customer's account
    const PaymentSaveResult r = save(v);
    ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(customerWarning(), told[0]);
    const auto credit = live("ar001");
    ASSERT_EQ(1u, credit.size());
    EXPECT_EQ(kCustomer, textOf(credit[0].at("ar101")));
    EXPECT_EQ("-200.00", textOf(credit[0].at("ar106")));
    EXPECT_EQ((std::vector<std::string>{"INV 200.00", "PAY -200.00"}), lines("pa002", "1000002"));
    EXPECT_EQ(0u, count("pa004") + count("pa005") + count("pa007"));
    EXPECT_EQ(money("0.00"), paidThisYear());
}

TEST_F(PaymentSaveTest, ACreditNoteAppliedTakesWholeBalancesAsFarAsItReaches) {
    struct Case {
        bool twoInvoices;
        std::vector<std::string> first, second;  // the invoices' lines
        const char* creditTable;
        std::vector<std::string> credit;
    };
    const Case cases[] = {
        // A-100 comes first in the grid: it is paid whole, A-103 gets the rest.
        {true,
         {"INV 100.00", "C/N -100.00"},
         {"INV 100.00", "C/N -50.00"},
         "pa002",
         {"C/N -150.00", "C/N 100.00", "C/N 50.00"}},
        {false, {}, {"INV 100.00", "C/N -100.00"}, "pa001", {"C/N -150.00", "C/N 100.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twoInvoices);
        TearDown();
        SetUp();
        addDocument(kSupplier, "1000009", "INV", "100.00", "A-100");
        auto it = items();
        tick(it, "1000004");
        if (c.twoInvoices) tick(it, "1000009");
        tick(it, "1000003");
        PaymentEntryValues v = values(it);
        v.apply = PaymentApply::CreditNote;
        ASSERT_EQ(PaymentSaveOutcome::Applied, save(v).outcome);
        if (c.twoInvoices) {
            EXPECT_EQ(c.first, lines("pa002", "1000009"));
        }
        EXPECT_EQ(c.second, lines(c.twoInvoices ? "pa001" : "pa002", "1000003"));
        EXPECT_EQ(c.credit, lines(c.creditTable, "1000004"));
        EXPECT_EQ(0u, count("pa004") + count("pa005") + count("pa006") + count("pa007"));
        EXPECT_FALSE(counter(kCompany, "022").has_value());
    }
}

TEST_F(PaymentSaveTest, TwoCreditNotesOverAnInvoiceMoveAllThreeOnlyWhenTheyNetToZero) {
    struct Case {
        const char* invoiceAmount;
        bool applied;
    };
    for (const Case c : {Case{"100.00", true}, Case{"90.00", false}}) {
        SCOPED_TRACE(c.invoiceAmount);
        TearDown();
        SetUp();
        addDocument(kSupplier, "1000010", "C/N", "-50.00", "CR-2");
        addDocument(kSupplier, "1000011", "C/N", "-50.00", "CR-3");
        auto it = items();
        tick(it, "1000010");
        tick(it, "1000011");
        tick(it, "1000003", c.invoiceAmount);
        PaymentEntryValues v = values(it);
        v.apply = PaymentApply::CreditNote;
        const size_t before = rows("pa001").size();
        const PaymentSaveResult r = save(v);
        if (!c.applied) {
            EXPECT_EQ(PaymentSaveOutcome::Refused, r.outcome);
            EXPECT_EQ(
                "To apply a credit note, tick one credit note and the invoices it pays, or credit "
                "notes and invoices that net to zero.",
                r.refusal);
            EXPECT_EQ(before, rows("pa001").size());
            EXPECT_EQ(0u, count("pa002"));
            continue;
        }
        ASSERT_EQ(PaymentSaveOutcome::Applied, r.outcome);
        EXPECT_EQ((std::vector<std::string>{"INV 100.00", "C/N -50.00", "C/N -50.00"}),
                  lines("pa002", "1000003"));
        EXPECT_EQ((std::vector<std::string>{"C/N -50.00", "C/N 50.00"}), lines("pa002", "1000010"));
        EXPECT_EQ((std::vector<std::string>{"C/N -50.00", "C/N 50.00"}), lines("pa002", "1000011"));
    }
}

TEST_F(PaymentSaveTest, TheRefusalsWriteNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* onAccount;
        bool box;
        const char* discount;
        bool tickInvoice;
        const char* why;
        const char* bank = "1010";
    };
    const Case cases[] = {
        {"on account below 0", "-1.00", true, "0.00", true,
         "The amount on account cannot be below zero."},
        {"on account without its box", "5.00", false, "0.00", true,
         "An amount on account needs its box ticked."},
        {"discount below 0", "0.00", false, "-1.00", true, "The discount cannot be below zero."},
        {"nothing to pay", "0.00", false, "0.00", false,
         "Nothing is chosen to pay: tick a document or enter an amount on account."},
        {"discount above the amount", "0.00", true, "300.00", true, nullptr},
        {"a cheque without a bank", "0.00", false, "0.00", true,
         "Choose the bank account the payment is drawn on.", ""},
        {"on account alone without a bank", "5.00", true, "0.00", false,
         "Choose the bank account the payment is drawn on.", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto it = items();
        if (c.tickInvoice) tick(it, "1000002");
        PaymentEntryValues v = values(it);
        v.onAccount = money(c.onAccount);
        v.onAccountBox = c.box;
        v.discount = money(c.discount);
        v.bank = c.bank;
        const PaymentSaveResult r = save(v);
        EXPECT_EQ(PaymentSaveOutcome::Refused, r.outcome);
        if (c.why)
            EXPECT_EQ(c.why, r.refusal);
        else
            EXPECT_TRUE(r.refusal.starts_with("The discount of 300.00 is more than the "))
                << r.refusal;
        EXPECT_EQ(0u, count("pa004") + count("pa002") + count("pa007"));
        EXPECT_FALSE(counter(kCompany, "022").has_value());
    }
}

TEST_F(PaymentSaveTest, ACurrencyThatDiffersIsAskedAndNoWritesNothing) {
    auto it = items();
    tick(it, "1000002");
    PaymentEntryValues v = values(it);
    v.currency = "USA";
    EXPECT_EQ(PaymentSaveOutcome::Declined, save(v, false).outcome);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(currencyQuestion(), asked[0]);
    EXPECT_EQ(0u, count("pa004"));
    EXPECT_EQ(PaymentSaveOutcome::Stored, save(v, true).outcome);
    EXPECT_EQ("USA", textOf(live("pa004").at(0).at("pa404")));
}

TEST_F(PaymentSaveTest, ADocumentPaidMeanwhileRefusesTheSecondSaveNamingIt) {
    auto first = items();
    auto second = items();
    tick(first, "1000002");
    tick(second, "1000002");
    tick(second, "1000003");
    EXPECT_EQ(PaymentSaveOutcome::Stored, save(values(first)).outcome);
    const size_t lines = rows("pa001").size() + rows("pa002").size();
    const PaymentSaveResult r = save(values(second));
    EXPECT_EQ(PaymentSaveOutcome::Stale, r.outcome);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_NE(std::string::npos, r.messages[0].text.find("A-102")) << r.messages[0].text;
    EXPECT_EQ(lines, rows("pa001").size() + rows("pa002").size());
    EXPECT_EQ(1u, count("pa004"));
    EXPECT_EQ(1, counter(kCompany, "022").value_or(0));
}

TEST_F(PaymentSaveTest, ATypedChequeNumberUsedMeanwhileIsRefused) {
    auto first = items();
    tick(first, "1000002");
    PaymentEntryValues v = values(first);
    v.cheque = "5001";
    EXPECT_EQ(PaymentSaveOutcome::Stored, save(v).outcome);
    auto again = items();
    tick(again, "1000003");
    PaymentEntryValues w = values(again);
    w.cheque = "5001";
    const PaymentSaveResult r = save(w);
    EXPECT_EQ(PaymentSaveOutcome::Stale, r.outcome);
    ASSERT_EQ(1u, r.messages.size());
    EXPECT_EQ(kDuplicateChequeMessage, r.messages[0].text);
    EXPECT_EQ(1u, count("pa008"));
    w.cheque = "visa";
    EXPECT_EQ(PaymentSaveOutcome::Stored, save(w).outcome);
    EXPECT_EQ("Y", textOf(live("pa008").at(1).at("pa810")));
}

TEST_F(PaymentSaveTest, AnAmountBeyondItsFieldWritesNothing) {
    addDocument(kSupplier, "1000012", "INV", "9999999.99", "BIG");
    auto it = items();
    tick(it, "1000012");
    tick(it, "1000002");
    EXPECT_THROW(save(values(it)), PayableError);
    EXPECT_EQ(0u, count("pa004") + count("pa005") + count("pa002"));
    EXPECT_FALSE(counter(kCompany, "022").has_value());
}

TEST_F(PaymentSaveTest, AnInvoicePaidInFullWithABlankNumberLeavesTheWholeTrail) {
    addSupplier(kCompany, "ACME1", "ACME ONE");
    writeDocument(kCompany, "ACME1", "1000020", {{"INV", "1130.00"}});
    auto it = items("ACME1");
    tick(it, "1000020");
    PaymentEntryValues v = values(it, "ACME1");
    const PaymentSaveResult r = save(v);
    ASSERT_EQ(PaymentSaveOutcome::Stored, r.outcome);
    EXPECT_EQ(1, r.syncId);
    const auto payment = live("pa004").at(0);
    EXPECT_EQ("1130.00", textOf(payment.at("pa403")));
    EXPECT_EQ("1", textOf(payment.at("pa406")));
    EXPECT_EQ("1130.00", textOf(live("pa005").at(0).at("pa504")));
    const auto history = rowsWhere("pa002", "pa202", "1000020");
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ("PAY", textOf(history[1].at("pa204")));
    EXPECT_EQ("-1130.00", textOf(history[1].at("pa206")));
    EXPECT_EQ("1", textOf(history[1].at("pa219")));
    const auto queued = live("pa007").at(0);
    EXPECT_EQ("1130.00", textOf(queued.at("pa708")));
    EXPECT_EQ("1", textOf(queued.at("pa712")));
    EXPECT_EQ(money("1130.00"), paidThisYear("ACME1"));
}

TEST_F(PaymentSaveTest, AnOnAccountItemAppliedPaysWithItsChequeNumber) {
    auto it = items();
    tick(it, "*100007");
    tick(it, "1000002");
    PaymentEntryValues v = values(it);
    v.apply = PaymentApply::OnAccount;
    ASSERT_EQ(PaymentSaveOutcome::Applied, save(v).outcome);
    const auto open = rowsWhere("pa001", "pa102", "1000002");
    ASSERT_EQ(2u, open.size());
    EXPECT_EQ("PAY", textOf(open[1].at("pa104")));
    EXPECT_EQ("-50.00", textOf(open[1].at("pa106")));
    EXPECT_EQ("CHQ-5", textOf(open[1].at("pa108")));
    EXPECT_EQ("0", textOf(open[1].at("pa119")));
    EXPECT_EQ((std::vector<std::string>{"O/A -50.00", "PAY 50.00"}), lines("pa002", "*100007"));
    // A credit note is not this mode's credit: with it alone nothing is applied.
    auto other = items();
    tick(other, "1000004");
    tick(other, "1000003");
    PaymentEntryValues w = values(other);
    w.apply = PaymentApply::OnAccount;
    EXPECT_EQ(PaymentSaveOutcome::Refused, save(w).outcome);
    EXPECT_EQ(1u, lines("pa001", "1000003").size());
}

}  // namespace
}  // namespace torq::payables
