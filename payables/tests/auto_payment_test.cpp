// The automatic payment selection: the due rules, the list of the
// company's due documents, and "Execute" paying supplier by supplier, with
// a supplier whose document changed since the list refused whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "payables/auto_payment.h"
#include "payables/payable_error.h"
#include "payables/payment_save.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/grid_cells.h"
#include "support/payment_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

long long whole(const Value& v) {
    return std::stoll(v.asDecimal().toString(0));
}

TEST(AutoPaymentDue, TheDueDateTheTermsOrTheDiscountDate) {
    Supplier plain;
    plain.terms = 0;
    Supplier onDay31;
    onDay31.termsOnDay = true;
    onDay31.terms = 31;
    Supplier onDay0 = onDay31;
    onDay0.terms = 0;
    Supplier net30;
    net30.terms = 30;
    struct Case {
        const char* what;
        const Supplier* supplier;
        Date document, due, discount, by;
        bool expected;
    };
    const Date none;
    const Case cases[] = {
        {"due date after, discount date on D", &plain, day(2024, 1, 1), day(2024, 3, 1),
         day(2024, 2, 1), day(2024, 2, 1), true},
        {"due date after, no discount date", &plain, day(2024, 1, 1), day(2024, 3, 1), none,
         day(2024, 2, 1), false},
        {"due date on D wins over terms", &net30, day(2024, 1, 1), day(2024, 1, 2), none,
         day(2024, 1, 2), true},
        {"day 31 of the next month: 15 Jan -> 28 Feb", &onDay31, day(2024, 1, 15), none, none,
         day(2024, 2, 28), true},
        {"... not on 27 Feb", &onDay31, day(2024, 1, 15), none, none, day(2024, 2, 27), false},
        {"10 Mar -> 30 Apr", &onDay31, day(2024, 3, 10), none, none, day(2024, 4, 30), true},
        {"... not on 29 Apr", &onDay31, day(2024, 3, 10), none, none, day(2024, 4, 29), false},
        {"5 Dec -> 30 Jan of the next year", &onDay31, day(2024, 12, 5), none, none,
         day(2025, 1, 30), true},
        {"... not on 29 Jan", &onDay31, day(2024, 12, 5), none, none, day(2025, 1, 29), false},
        {"day 0 -> the 1st of the next month", &onDay0, day(2024, 5, 20), none, none,
         day(2024, 6, 1), true},
        {"... not on 31 May", &onDay0, day(2024, 5, 20), none, none, day(2024, 5, 31), false},
        {"plain 0 days: from the document date", &plain, day(2024, 5, 20), none, none,
         day(2024, 5, 20), true},
        {"... not the day before", &plain, day(2024, 5, 20), none, none, day(2024, 5, 19), false},
        {"30 days", &net30, day(2024, 5, 1), none, none, day(2024, 5, 31), true},
        {"an empty date: nothing", &plain, day(2024, 5, 1), day(2024, 5, 1), day(2024, 5, 1), none,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, autoPaymentDue(*c.supplier, c.document, c.due, c.discount, c.by))
            << c.what;
}

TEST(AutoPaymentTexts, CurrencyTextAndCreditMark) {
    EXPECT_EQ("CAN$", autoCurrencyText("CAN"));
    EXPECT_EQ(" US$", autoCurrencyText("US"));
    EXPECT_EQ("    ", autoCurrencyText(""));
    for (const char* type : {"INV", "D/N", "SRV", "NSF"})
        EXPECT_EQ("", autoCreditMark(type, money("-1.00"))) << type;
    EXPECT_EQ("", autoCreditMark("ADJ", money("0.00")));
    EXPECT_EQ("CR", autoCreditMark("ADJ", money("-1.00")));
    EXPECT_EQ("CR", autoCreditMark("C/N", money("5.00")));
}

TEST(AutoPaymentTexts, TheStatusBarSaysWhatTheRunPaid) {
    const auto paid = [](const char* supplier, const char* amount) {
        AutoPaidSupplier p;
        p.supplier = supplier;
        p.amount = money(amount);
        return p;
    };
    const struct {
        std::vector<AutoPaidSupplier> paid;
        std::vector<std::string> refused;
        const char* said;
    } cases[] = {
        {{}, {}, "Nothing paid."},
        {{}, {"ACME1"}, "Nothing paid; 1 supplier refused."},
        {{paid("ACME1", "1130.00")},
         {},
         "1 payment saved, 1130.00 in all; its cheque waits in the print queue."},
        {{paid("ACME1", "1530.00"), paid("BOLT2", "987.65")},
         {"CHAIN", "DECOR"},
         "2 payments saved, 2517.65 in all; 2 suppliers refused; their cheques wait in the "
         "print queue."},
    };
    for (const auto& c : cases) {
        AutoPaymentResult result;
        result.paid = c.paid;
        result.refused = c.refused;
        EXPECT_EQ(c.said, autoPaymentNote(result));
    }
}

class AutoPaymentTest : public PaymentTest {
  protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // Paid in full: never listed.
        writeDocument(kCompany, kSupplier, "1000010", {{"INV", "50.00"}, {"PAY", "-50.00"}});
        // A supplier not on file: not listed.
        writeDocument(kCompany, "GHOST", "1000011", {{"INV", "70.00"}});
    }
    std::vector<AutoPaymentRow> list(Date by = day(2024, 6, 3)) {
        return auto_payment_list(*session_, kCompany, by);
    }
    static std::vector<std::string> documents(const std::vector<AutoPaymentRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.supplier + " " + r.document);
        return out;
    }
    AutoPaymentRun run(std::vector<AutoPaymentRow> rows) const {
        AutoPaymentRun r;
        r.company = kCompany;
        r.country = "USA";
        r.bank = "1020";
        r.today = day(2024, 6, 3);
        r.rows = std::move(rows);
        return r;
    }
    static AutoPaymentRow* row(std::vector<AutoPaymentRow>& rows, const std::string& document) {
        for (auto& r : rows)
            if (r.document == document) return &r;
        ADD_FAILURE() << "no row " << document;
        return &rows.front();
    }
    // Leaves the amount cell of a row as the grid does.
    static void typeAmount(AutoPaymentRow& r, const char* amount) {
        shell::PaymentRow p{r.ticked, r.amount, r.balance, r.discount, Decimal(), r.applied};
        shell::pa5AmountLeft(p, money(amount));
        r.amount = p.c8;
        r.discount = p.c11;
    }
    // The lines of a document of the company in pa001 or in history pa002.
    std::vector<std::string> lineTypes(const std::string& table, const std::string& document) {
        const std::string f = table == "pa002" ? "pa2" : "pa1";
        std::vector<std::string> out;
        for (const auto& r : rowsWhere(table, f + "02", document))
            if (textOf(r.at(f + "00")) == kCompany)
                out.push_back(textOf(r.at(f + "04")) + " " +
                              r.at(f + "06").asDecimal().toString(2));
        return out;
    }
};

TEST_F(AutoPaymentTest, TheListHoldsTheCompanysDueDocumentsWithABalance) {
    PayableLine late = line(kCompany, kOtherSupplier, "1000020", "INV", "40.00");
    late.due = day(2024, 7, 1);
    add_document_line(*session_, late);
    PayableLine early = line(kCompany, kOtherSupplier, "1000021", "INV", "60.00");
    early.due = day(2024, 7, 1);
    early.discountDate = day(2024, 6, 1);
    add_document_line(*session_, early);
    const std::vector<AutoPaymentRow> rows = list();
    EXPECT_EQ((std::vector<std::string>{"ACME 1000001", "ACME 1000002", "ACME 1000003",
                                        "DECOR 1000005", "DECOR 1000021"}),
              documents(rows));
    const AutoPaymentRow& first = rows.front();
    EXPECT_TRUE(first.ticked);
    EXPECT_TRUE(first.applied);
    EXPECT_EQ("INV", first.type);
    EXPECT_EQ("A-101", first.invoice);
    EXPECT_EQ(money("100.00"), first.balance);
    EXPECT_EQ(money("100.00"), first.amount);
    EXPECT_EQ(Decimal(), first.discount);
    EXPECT_EQ("CAN$", first.currencyText);
    EXPECT_EQ("", first.creditMark);
    EXPECT_EQ("ACME PARTS LTD", first.supplierName);
    EXPECT_EQ(day(2024, 5, 15), first.date);
    EXPECT_TRUE(list(Date()).empty());
    EXPECT_TRUE(list(day(2024, 5, 14)).empty());
}

// Plain terms below 0 make a document due before its date: one dated after
// the run's day is listed when its terms bring it to that day or before.
TEST_F(AutoPaymentTest, TermsBelowZeroListDocumentsDatedAfterTheDay) {
    db::Cursor& su = session_->use("su001", "terms");
    su.goTop();
    for (; !su.eof(); su.skip())
        if (su.text("su100") == kCompany && su.text("su101") == kOtherSupplier)
            su.replace({{"su115", Value::numeric(Decimal::fromInt(-10))}});
    session_->close("terms");
    const struct {
        const char* document;
        Date date;
        bool listed;
    } cases[] = {
        {"1000030", day(2024, 6, 8), true},    // due 29 May
        {"1000031", day(2024, 6, 13), true},   // due 3 June, the day itself
        {"1000032", day(2024, 6, 14), false},  // due 4 June
        {"1000033", day(2024, 5, 20), true},   // due 10 May
    };
    std::vector<std::string> expected = {"ACME 1000001", "ACME 1000002", "ACME 1000003",
                                         "DECOR 1000005"};
    for (const auto& c : cases) {
        PayableLine l = line(kCompany, kOtherSupplier, c.document, "INV", "10.00");
        l.date = c.date;
        add_document_line(*session_, l);
        if (c.listed) expected.push_back(std::string("DECOR ") + c.document);
    }
    EXPECT_EQ(expected, documents(list()));
}

// Each way of being due ends at the day itself, and another company's
// lines and suppliers (ABCD begins with ABC) change nothing: neither its
// documents nor its suppliers' terms.
TEST_F(AutoPaymentTest, EachWayOfBeingDueEndsAtTheDayAndTheCompanyIsComparedWhole) {
    const auto setTerms = [&](const std::string& company, const std::string& supplier, int terms,
                              bool onDay) {
        db::Cursor& su = session_->use("su001", "terms");
        for (su.goTop(); !su.eof(); su.skip())
            if (su.text("su100") == company && su.text("su101") == supplier)
                su.replace({{"su115", Value::numeric(Decimal::fromInt(terms))},
                            {"su157", Value::logical(onDay)}});
        session_->close("terms");
    };
    // The least plain terms are DECOR's -10: ACME's -3 above them, another
    // company's -40 and terms on a day of the month count for nothing.
    setTerms(kCompany, kSupplier, -3, false);
    setTerms(kCompany, kOtherSupplier, -10, false);
    setTerms(kOtherCompany, kSupplier, -40, false);
    addSupplier(kCompany, "FIXT", "FIXTURES ON DAY");
    setTerms(kCompany, "FIXT", -60, true);
    const Date none;
    const struct {
        const char* company;
        const char* supplier;
        const char* document;
        Date date, due, discount;
        bool listed;
    } cases[] = {
        {kCompany, kOtherSupplier, "1000040", day(2024, 7, 1), day(2024, 6, 3), none, true},
        {kCompany, kOtherSupplier, "1000041", day(2024, 5, 1), day(2024, 6, 4), none, false},
        {kCompany, kOtherSupplier, "1000042", day(2024, 7, 1), day(2024, 7, 1), day(2024, 6, 3),
         true},
        {kCompany, kOtherSupplier, "1000043", day(2024, 7, 1), day(2024, 7, 1), day(2024, 6, 4),
         false},
        {kCompany, kOtherSupplier, "1000044", day(2024, 6, 13), none, none, true},  // -10 days
        {kCompany, kOtherSupplier, "1000045", day(2024, 6, 14), none, none, false},
        {kCompany, kSupplier, "1000046", day(2024, 6, 6), none, none, true},  // -3 days
        {kCompany, kSupplier, "1000047", day(2024, 6, 7), none, none, false},
        {kCompany, "FIXT", "1000048", day(2024, 5, 2), none, none, true},  // day 1 of June
        {kCompany, "FIXT", "1000049", day(2024, 6, 1), none, none, false},
        {kOtherCompany, kSupplier, "1000050", day(2024, 5, 1), day(2024, 5, 1), none, false},
        {kOtherCompany, kSupplier, "1000051", day(2024, 5, 1), none, day(2024, 5, 1), false},
        {kOtherCompany, kSupplier, "1000052", day(2024, 5, 1), none, none, false},
    };
    std::vector<std::string> expected = {"ACME 1000001", "ACME 1000002", "ACME 1000003"};
    for (const auto& c : cases) {
        PayableLine l = line(c.company, c.supplier, c.document, "INV", "10.00");
        l.date = c.date;
        l.due = c.due;
        l.discountDate = c.discount;
        add_document_line(*session_, l);
        if (c.listed) expected.push_back(std::string(c.supplier) + " " + c.document);
    }
    expected.push_back("DECOR 1000005");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, documents(list()));
}

TEST_F(AutoPaymentTest, TwoSuppliersGiveTwoPaymentsAndTwoQueuedChequesWithTheirMemos) {
    const AutoPaymentResult result = execute_auto_payment(*session_, run(list()));
    ASSERT_EQ(2u, result.paid.size());
    EXPECT_TRUE(result.refused.empty());
    EXPECT_TRUE(result.messages.empty());
    const auto payments = live("pa004");
    ASSERT_EQ(2u, payments.size());
    EXPECT_EQ("ACME", textOf(payments[0].at("pa401")));
    EXPECT_EQ(money("400.00"), payments[0].at("pa403").asDecimal());
    EXPECT_EQ("USA", textOf(payments[0].at("pa404")));
    EXPECT_EQ("", textOf(payments[0].at("pa405")));
    EXPECT_EQ("1020", textOf(payments[0].at("pa407")));
    EXPECT_EQ(day(2024, 6, 3), payments[0].at("pa402").asDate());
    EXPECT_EQ(money("90.00"), payments[1].at("pa403").asDecimal());
    const long long acmeSync = whole(payments[0].at("pa406"));
    const long long decorSync = whole(payments[1].at("pa406"));
    EXPECT_NE(0, acmeSync);
    EXPECT_NE(acmeSync, decorSync);
    EXPECT_EQ(result.paid[0].syncId, acmeSync);

    const auto cheques = live("pa007");
    ASSERT_EQ(2u, cheques.size());
    EXPECT_EQ("", textOf(cheques[0].at("pa702")));
    EXPECT_EQ(" ", cheques[0].at("pa710").asString().substr(0, 1));
    // The supplier's own name and address, not the cheque name of the payment entry.
    EXPECT_EQ("ACME PARTS LTD", textOf(cheques[0].at("pa704")));
    EXPECT_EQ("1 MAIN STREET", textOf(cheques[0].at("pa705")));
    EXPECT_EQ("OTTAWA, ON   K1A 0B1", textOf(cheques[0].at("pa706")));
    EXPECT_EQ(money("400.00"), cheques[0].at("pa708").asDecimal());
    EXPECT_EQ("USA", textOf(cheques[0].at("pa709")));
    EXPECT_EQ(acmeSync, whole(cheques[0].at("pa712")));
    EXPECT_EQ("1020", textOf(cheques[0].at("pa713")));
    EXPECT_EQ("", textOf(cheques[0].at("pa716")));
    EXPECT_EQ(
        "05/15/2024  A-101             INV   $     100.00 CAN$\r"
        "05/15/2024  A-102             INV   $     200.00 CAN$\r"
        "05/15/2024  A-103             INV   $     100.00 CAN$",
        textOf(cheques[0].at("pa711")));
    EXPECT_EQ("DECOR SUPPLY", textOf(cheques[1].at("pa704")));

    EXPECT_EQ(4u, live("pa005").size());
    EXPECT_TRUE(live("pa008").empty());
    EXPECT_TRUE(live("gl006").empty());
    EXPECT_EQ(money("400.00"), paidThisYear());
    EXPECT_EQ(money("90.00"), paidThisYear(kOtherSupplier));
    // Paid in full: in history with the payment line carrying the sync id.
    EXPECT_TRUE(lineTypes("pa001", "1000002").empty());
    EXPECT_EQ((std::vector<std::string>{"INV 200.00", "PAY -200.00"}),
              lineTypes("pa002", "1000002"));
    for (const auto& r : rowsWhere("pa002", "pa204", "PAY"))
        if (textOf(r.at("pa201")) == kSupplier) {
            EXPECT_EQ(acmeSync, whole(r.at("pa219")));
        }
}

TEST_F(AutoPaymentTest, AmountsAndDiscountsOfTheGrid) {
    std::vector<AutoPaymentRow> rows = list();
    // 0 on a ticked row: the whole balance is a discount; the row still
    // writes its application and a payment line of 0.00.
    typeAmount(*row(rows, "1000001"), "0");
    EXPECT_EQ(money("100.00"), row(rows, "1000001")->discount);
    // Above the balance or below 0: the balance, no discount.
    typeAmount(*row(rows, "1000002"), "250");
    EXPECT_EQ(money("200.00"), row(rows, "1000002")->amount);
    typeAmount(*row(rows, "1000002"), "-5");
    EXPECT_EQ(money("200.00"), row(rows, "1000002")->amount);
    EXPECT_EQ(Decimal(), row(rows, "1000002")->discount);
    // A discount typed on a row paid in full leaves a credit balance.
    row(rows, "1000003")->discount = money("7.00");
    // DECOR's only row at 0 with its discount: its sum is not above 0, so
    // nothing is written for it, the discount included.
    typeAmount(*row(rows, "1000005"), "0");
    const AutoPaymentResult result = execute_auto_payment(*session_, run(rows));
    ASSERT_EQ(1u, result.paid.size());
    EXPECT_EQ(money("300.00"), result.paid[0].amount);
    EXPECT_EQ((std::vector<std::string>{"INV 100.00", "PAY 0.00", "ADJ -100.00"}),
              lineTypes("pa002", "1000001"));
    EXPECT_EQ((std::vector<std::string>{"INV 100.00", "PAY -100.00", "ADJ -7.00"}),
              lineTypes("pa001", "1000003"));
    const auto discounts = live("pa006");
    ASSERT_EQ(2u, discounts.size());
    EXPECT_EQ(" DISCOUNT", discounts[0].at("pa606").asString().substr(0, 9));
    EXPECT_EQ(money("-100.00"), discounts[0].at("pa604").asDecimal());
    EXPECT_EQ("USA", textOf(discounts[0].at("pa605")));
    EXPECT_EQ(3u, live("pa005").size());
    EXPECT_EQ((std::vector<std::string>{"INV 90.00"}), lineTypes("pa001", "1000005"));
    EXPECT_EQ(Decimal(), paidThisYear(kOtherSupplier));
}

TEST_F(AutoPaymentTest, AnotherUsersPaymentSinceTheListRefusesThatSupplierOnly) {
    const std::vector<AutoPaymentRow> rows = list();
    const std::optional<long long> syncBefore = counter(kCompany, "022");
    // Another user pays ACME's 1000002 between the list and Execute.
    {
        auto other = newSession();
        std::vector<PaymentItem> items =
            payment_open_items(*other, kCompany, kSupplier, day(2024, 6, 3), false).rows;
        tick(items, "1000002", "50.00");
        PaymentEntryValues v = values(items);
        ASSERT_EQ(PaymentSaveOutcome::Stored,
                  save_payment(*other, v, [](const auto&) { return true; }, {}).outcome);
    }
    const size_t paymentsBefore = live("pa004").size();
    const AutoPaymentResult result = execute_auto_payment(*session_, run(rows));
    EXPECT_EQ((std::vector<std::string>{"ACME"}), result.refused);
    ASSERT_EQ(1u, result.paid.size());
    EXPECT_EQ("DECOR", result.paid[0].supplier);
    ASSERT_EQ(1u, result.messages.size());
    EXPECT_NE(std::string::npos, result.messages[0].text.find("\nACME"));
    // Nothing of ACME's run: its other documents open, one more payment (DECOR's).
    EXPECT_EQ(paymentsBefore + 1, live("pa004").size());
    EXPECT_EQ((std::vector<std::string>{"INV 100.00"}), lineTypes("pa001", "1000001"));
    EXPECT_EQ((std::vector<std::string>{"INV 100.00"}), lineTypes("pa001", "1000003"));
    // The other user's 50.00 with the rest as its discount settled 1000002.
    EXPECT_TRUE(lineTypes("pa001", "1000002").empty());
    // One sync id for the other user's payment and one for DECOR's.
    EXPECT_EQ(syncBefore.value_or(0) + 2, counter(kCompany, "022").value_or(0));
    // A second run of the same list finds DECOR's documents gone too.
    const AutoPaymentResult again = execute_auto_payment(*session_, run(rows));
    EXPECT_EQ((std::vector<std::string>{"ACME", "DECOR"}), again.refused);
    EXPECT_TRUE(again.paid.empty());
    EXPECT_EQ(paymentsBefore + 1, live("pa004").size());
}

TEST_F(AutoPaymentTest, ASupplierRemovedSinceTheListIsRefusedWithNothingWritten) {
    const std::vector<AutoPaymentRow> rows = list();
    db::Cursor& su = session_->use("su001", "gone");
    for (su.goTop(); !su.eof(); su.skip())
        if (su.text("su101") == kOtherSupplier) su.markDeleted();
    session_->close("gone");
    const AutoPaymentResult result = execute_auto_payment(*session_, run(rows));
    EXPECT_EQ((std::vector<std::string>{kOtherSupplier}), result.refused);
    EXPECT_TRUE(rowsWhere("pa004", "pa401", kOtherSupplier).empty());
    EXPECT_EQ((std::vector<std::string>{"INV 90.00"}), lineTypes("pa001", "1000005"));
    EXPECT_EQ(1u, rowsWhere("pa004", "pa401", kSupplier).size());
}

TEST_F(AutoPaymentTest, ASupplierTheRecordsRefuseStopsTheRunWithThoseBeforeItPaid) {
    // BIG's two documents sum beyond the payment's N(10,2).
    addSupplier(kCompany, "BIG", "BIG IRON INC");
    addDocument("BIG", "1000030", "INV", "9000000.00", "B-1");
    addDocument("BIG", "1000031", "INV", "9000000.00", "B-2");
    EXPECT_THROW(execute_auto_payment(*session_, run(list())), PayableError);
    EXPECT_EQ(1u, rowsWhere("pa004", "pa401", kSupplier).size());
    EXPECT_TRUE(rowsWhere("pa004", "pa401", "BIG").empty());
    EXPECT_TRUE(rowsWhere("pa005", "pa501", "BIG").empty());
    EXPECT_EQ((std::vector<std::string>{"INV 9000000.00"}), lineTypes("pa001", "1000030"));
    EXPECT_TRUE(rowsWhere("pa004", "pa401", kOtherSupplier).empty());
    EXPECT_EQ(Decimal(), paidThisYear("BIG"));
}

}  // namespace
}  // namespace torq::payables
