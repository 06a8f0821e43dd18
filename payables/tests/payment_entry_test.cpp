// The payment entry's readers: the pick list whole and by windows, the open
// documents with their shown numbers, signs, sort and ageing, the memory
// taken back once, the payee and panel, the bank and card boxes, the
// remembered payment bank, the date windows and the cheque-number test.
#include <gtest/gtest.h>

#include "payables/payment_entry.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaymentEntryTest : public PaymentTest {};

std::vector<std::string> codes(const std::vector<PaymentSupplierRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.ccode);
    return out;
}

TEST_F(PaymentEntryTest, ThePickListHoldsTheCompanysSuppliersWithOpenLinesAndARecord) {
    writeDocument(kCompany, "GHOST", "1000040", {{"INV", "10.00"}});  // no master record
    addSupplier(kCompany, "BETA", "BETA LTD");
    writeDocument(kCompany, "BETA", "1000041", {{"INV", "10.00"}, {"PAY", "-5.00"}});
    const std::vector<std::string> all = {kSupplier, "BETA", kOtherSupplier};
    EXPECT_EQ(all, codes(payment_suppliers(*session_, kCompany)));
    EXPECT_EQ((std::vector<std::string>{kSupplier, "BETA"}),
              codes(payment_suppliers_after(*session_, kCompany, std::nullopt, 2)));
    EXPECT_EQ((std::vector<std::string>{kOtherSupplier}),
              codes(payment_suppliers_after(*session_, kCompany, std::string("BETA"), 5)));
    EXPECT_EQ((std::vector<std::string>{kOtherSupplier, "BETA"}),
              codes(payment_suppliers_before(*session_, kCompany, std::nullopt, 2)));
    EXPECT_EQ((std::vector<std::string>{kSupplier}),
              codes(payment_suppliers_before(*session_, kCompany, std::string("BETA"), 5)));
    EXPECT_EQ("ACME PARTS LTD", payment_suppliers(*session_, kCompany).at(0).cname);
    // The other company's ACME has its own invoice: only its own list holds it.
    EXPECT_EQ((std::vector<std::string>{kSupplier}),
              codes(payment_suppliers(*session_, kOtherCompany)));
}

TEST_F(PaymentEntryTest, TheOpenDocumentsAreShownSortedAndAgedOverTheCompanysLines) {
    const PaymentOpenItems list =
        payment_open_items(*session_, kCompany, kSupplier, day(2024, 6, 3), false);
    struct Row {
        std::string document, shown, credit, currency;
        const char* shownBalance;
        const char* balance;
    };
    // The on-account item has no reference and shows none; it sorts first.
    const Row expected[] = {{"*100007", "", "CR", "CAN$", "50.00", "-50.00"},
                            {"1000001", "A-101", "", "CAN$", "100.00", "100.00"},
                            {"1000002", "A-102", "", "CAN$", "200.00", "200.00"},
                            {"1000003", "A-103", "", "CAN$", "100.00", "100.00"},
                            {"1000004", "CR-1", "CR", "CAN$", "150.00", "-150.00"}};
    ASSERT_EQ(5u, list.rows.size());
    for (size_t i = 0; i < 5; ++i) {
        const PaymentItem& r = list.rows[i];
        SCOPED_TRACE(r.document);
        EXPECT_EQ(expected[i].document, r.document);
        EXPECT_EQ(expected[i].shown, r.shown);
        EXPECT_EQ(expected[i].credit, r.credit ? "CR" : "");
        EXPECT_EQ(expected[i].currency, shownCurrency(r.currency));
        EXPECT_EQ(money(expected[i].shownBalance), r.shownBalance);
        EXPECT_EQ(money(expected[i].balance), r.balance);
        EXPECT_FALSE(r.selected);
    }
    EXPECT_EQ(money("2.00"), list.rows[1].offered);
    // Every line is dated 15 May 2024: 19 days on 3 June, 49, 79 and 110 later.
    struct Age {
        Date today;
        int bucket;  // 0 current, 1 30 days, 2 60, 3 90+
    };
    for (const Age a : {Age{day(2024, 6, 3), 0}, Age{day(2024, 7, 3), 1}, Age{day(2024, 8, 2), 2},
                        Age{day(2024, 9, 2), 3}}) {
        const PaymentAgeing g =
            payment_open_items(*session_, kCompany, kSupplier, a.today, false).ageing;
        const Decimal buckets[] = {g.current, g.days30, g.days60, g.days90};
        EXPECT_EQ(money("200.00"), g.owing);
        for (int b = 0; b < 4; ++b) EXPECT_EQ(money(b == a.bucket ? "200.00" : "0.00"), buckets[b]);
    }
    EXPECT_EQ("    ", shownCurrency(""));
    EXPECT_EQ(" US$", shownCurrency("US"));
}

TEST_F(PaymentEntryTest, TheMemoryComesBackOnceAndOnlyForDocumentsStillOpen) {
    remember_payment(*session_, kCompany, kSupplier, "1000002", money("150.00"), money("5.00"));
    remember_payment(*session_, kCompany, kSupplier, "1000002", money("20.00"), money("0.00"));
    remember_payment(*session_, kCompany, kSupplier, "9999999", money("1.00"), money("0.00"));
    auto first = payment_open_items(*session_, kCompany, kSupplier, day(2024, 6, 3), true).rows;
    const auto row = [](const std::vector<PaymentItem>& rows, const char* document) {
        for (const PaymentItem& r : rows)
            if (r.document == document) return r;
        return PaymentItem{};
    };
    EXPECT_TRUE(row(first, "1000002").selected);
    EXPECT_TRUE(row(first, "1000002").dirty);
    EXPECT_EQ(money("150.00"), row(first, "1000002").amount);
    EXPECT_EQ(money("5.00"), row(first, "1000002").discount);
    EXPECT_FALSE(row(first, "1000003").selected);
    EXPECT_EQ(money("150.00"), paymentAmount(first, Decimal(), Decimal()));
    auto second = payment_open_items(*session_, kCompany, kSupplier, day(2024, 6, 3), true).rows;
    EXPECT_EQ(money("20.00"), row(second, "1000002").amount);
    auto third = payment_open_items(*session_, kCompany, kSupplier, day(2024, 6, 3), true).rows;
    EXPECT_FALSE(row(third, "1000002").selected);
    // The row of a document no longer open stays.
    EXPECT_EQ(1u, live("pa001h").size());
}

TEST_F(PaymentEntryTest, ThePaymentAmountIsTheSelectionPlusOnAccountLessTheDiscount) {
    auto rows = items();
    EXPECT_EQ(money("300.00"), paymentAmount(rows, money("300.00"), Decimal()));
    tick(rows, "1000002");
    tick(rows, "1000004");
    EXPECT_EQ(money("60.00"), paymentAmount(rows, money("20.00"), money("10.00")));
}

TEST_F(PaymentEntryTest, ThePayeeTakesTheChequeNameAndTheMailingAddress) {
    const Supplier acme = *find_supplier(*session_, kCompany, kSupplier);
    const Payee p = paymentPayee(acme);
    EXPECT_EQ(kPayee, p.name);
    EXPECT_EQ((std::array<std::string, 3>{"PO BOX 77", "KANATA, ON   K2K 1X1   ", ""}), p.address);
    const PaymentPanel panel = paymentPanel(acme);
    EXPECT_EQ("KANATA", panel.city);
    EXPECT_EQ("613-555-0101", panel.telephone);
    const Payee plain = paymentPayee(*find_supplier(*session_, kCompany, kOtherSupplier));
    EXPECT_EQ("DECOR SUPPLY", plain.name);
    EXPECT_EQ((std::array<std::string, 3>{"1 MAIN STREET", "OTTAWA, ON   K1A 0B1   ", ""}),
              plain.address);
}

TEST_F(PaymentEntryTest, TheBoxesListBanksOnceInTheirOrderAndTheCompanysCards) {
    // gl525 repeats gl503, gl504 is not in the chart.
    EXPECT_EQ((std::vector<PaymentChoice>{{"1010", "BANK ONE"}, {"1020", "BANK TWO"}}),
              payment_bank_choices(*session_, kCompany));
    EXPECT_TRUE(payment_bank_choices(*session_, kOtherCompany).empty());
    EXPECT_EQ((std::vector<PaymentChoice>{{kCard, "VISA CORPORATE"}, {"", "DEFAULT"}}),
              payment_card_choices(*session_, kCompany));
    EXPECT_EQ((std::vector<PaymentChoice>{{"", "DEFAULT"}}),
              payment_card_choices(*session_, kOtherCompany));
    EXPECT_EQ("1010", payment_bank(*session_, kCompany));
    EXPECT_TRUE(remember_payment_bank(*session_, kCompany, "1020"));
    EXPECT_EQ("1020", payment_bank(*session_, kCompany));
    EXPECT_FALSE(remember_payment_bank(*session_, kOtherCompany, "1020"));
    EXPECT_EQ("", payment_bank(*session_, kOtherCompany));
}

TEST_F(PaymentEntryTest, TheDateWindowsDependOnTheUser) {
    const Date today = day(2024, 6, 3);
    struct Case {
        Date date;
        const char* user;
        bool payment, due;
    };
    const Case cases[] = {
        {Date(), "CLERK", true, true},
        {today.addDays(30), "CLERK", true, true},
        {today.addDays(31), "CLERK", true, false},
        {today.addDays(365), "CLERK", true, false},
        {today.addDays(366), "SUPERVISOR", false, false},
        {today.addDays(-60), "CLERK", true, true},
        {today.addDays(-61), "CLERK", false, false},
        {day(1980, 1, 1), "SUPERVISOR", true, true},
        {day(1979, 12, 31), "SUPERVISOR", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toDtos() + " " + c.user);
        EXPECT_EQ(c.payment, paymentDateAccepted(c.date, today, c.user));
        EXPECT_EQ(c.due, dueDateAccepted(c.date, today, c.user));
    }
}

TEST_F(PaymentEntryTest, AChequeNumberIsFoundAmongTheSuppliersOpenAndSettledLines) {
    PaymentEntryValues v = values(items(kOtherSupplier), kOtherSupplier);
    tick(v.items, "1000005");
    v.cheque = "t-77";
    ASSERT_EQ(PaymentSaveOutcome::Stored, save(v).outcome);  // settled: its lines are in pa002
    EXPECT_TRUE(cheque_number_used(*session_, kCompany, kOtherSupplier, "T-77"));
    EXPECT_TRUE(cheque_number_used(*session_, kCompany, kSupplier, "chq-5"));  // open
    EXPECT_FALSE(cheque_number_used(*session_, kCompany, kSupplier, "T-77"));
    EXPECT_FALSE(cheque_number_used(*session_, kOtherCompany, kSupplier, "CHQ-5"));
}

}  // namespace
}  // namespace torq::payables
