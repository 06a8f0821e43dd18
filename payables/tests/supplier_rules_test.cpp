// The supplier rules: the code families and the next payee code, the two
// forms of a cheque's name and address and the address texts, the due and
// discount dates, the tax rates and the default distribution, and a
// supplier read back from its row.
#include <gtest/gtest.h>

#include "payables/payable_lines.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

TEST(SupplierRules, DueAndDiscountDatesFollowTheTerms) {
    const struct {
        bool onDay;
        int terms;
        Date invoice;
        Date due;
    } dues[] = {
        {true, 31, day(2024, 1, 15), day(2024, 2, 28)},
        {true, 0, day(2024, 1, 15), day(2024, 2, 1)},
        {true, -4, day(2024, 3, 9), day(2024, 4, 1)},
        {true, 15, day(2024, 12, 10), day(2025, 1, 15)},
        {true, 30, day(2024, 3, 31), day(2024, 4, 30)},
        {true, 45, day(2024, 4, 2), day(2024, 5, 30)},
        {true, 29, day(2025, 1, 31), day(2025, 2, 28)},
        {false, 0, day(2024, 5, 17), day(2024, 5, 17)},
        {false, 30, day(2024, 12, 15), day(2025, 1, 14)},
    };
    for (const auto& c : dues) {
        SCOPED_TRACE(std::to_string(c.terms) + (c.onDay ? " on day" : " days") + " from " +
                     c.invoice.toDtos());
        Supplier s;
        s.termsOnDay = c.onDay;
        s.terms = c.terms;
        EXPECT_EQ(c.due.toDtos(), dueDate(s, c.invoice).toDtos());
    }
    const struct {
        const char* percent;
        int days;
        Date expected;
    } discounts[] = {{"0.00", 0, Date()},
                     {"2.00", 0, day(2024, 5, 17)},
                     {"0.00", 10, day(2024, 5, 27)},
                     {"1.50", 10, day(2024, 5, 27)}};
    for (const auto& c : discounts) {
        SCOPED_TRACE(std::string(c.percent) + "/" + std::to_string(c.days));
        Supplier s;
        s.discountPercent = money(c.percent);
        s.discountDays = c.days;
        EXPECT_EQ(c.expected, discountDate(s, day(2024, 5, 17)));
    }
}

TEST(SupplierRules, CodeFamiliesTellCardAccountsAndPayees) {
    const struct {
        const char* code;
        bool card;
        bool payee;
    } cases[] = {{"****1", true, false}, {"****9", true, false},   {"****0", false, false},
                 {"***1", false, false}, {"****10", false, false}, {"+0001", false, true},
                 {"+12", false, false},  {"+12345", false, false}, {"+00A1", false, false},
                 {"ACME", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.card, isCardAccount(c.code)) << c.code;
        EXPECT_EQ(c.payee, isPayeeCode(c.code)) << c.code;
    }
}

TEST(SupplierRules, ChequeNamesAndAddressesComeInTheirTwoForms) {
    Supplier s;
    s.name = "ACME CO";
    s.address1 = "12 MAIN ST";
    s.address2 = "";
    s.city = "TORONTO";
    s.province = "ON";
    s.postal = "M5V 1A1";
    // A blank cheque name and mailing address keep the ordinary ones.
    EXPECT_EQ("ACME CO", paymentChequeAddress(s).name);
    EXPECT_EQ("12 MAIN ST, TORONTO, ON   M5V 1A1   ", addressText(paymentChequeAddress(s)));
    EXPECT_EQ((std::array<std::string, 3>{"12 MAIN ST", "TORONTO, ON   M5V 1A1   ", ""}),
              addressLines(paymentChequeAddress(s)));
    s.chequeName = "ACME COMPANY LTD";
    s.chequeAddress2 = "PO BOX 9";
    s.chequeCity = "OTTAWA";
    s.chequePostal = "K1A 0B1";
    const ChequeAddress pay = paymentChequeAddress(s);
    EXPECT_EQ("ACME COMPANY LTD", pay.name);
    // Line 2 alone switches the whole address: the mailing province is blank.
    EXPECT_EQ((std::array<std::string, 3>{"", "PO BOX 9", "OTTAWA, K1A 0B1   "}),
              addressLines(pay));
    EXPECT_EQ("OTTAWA, K1A 0B1   ", addressText(pay));
    const ChequeAddress ordinary = ordinaryChequeAddress(s);
    EXPECT_EQ("ACME CO", ordinary.name);
    EXPECT_EQ("12 MAIN ST, TORONTO, ON   M5V 1A1   ", addressText(ordinary));
    EXPECT_EQ("", addressText(ChequeAddress{}));
    // A supplier with a city but neither province nor postal code: the
    // city line ends with the city, not with a comma.
    s.chequeName = s.chequeAddress2 = s.chequeCity = s.chequePostal = "";
    s.province = s.postal = "";
    EXPECT_EQ((std::array<std::string, 3>{"12 MAIN ST", "TORONTO", ""}),
              addressLines(paymentChequeAddress(s)));
    EXPECT_EQ("12 MAIN ST, TORONTO", addressText(ordinaryChequeAddress(s)));
}

TEST(SupplierRules, ANewInvoiceTakesTheSuppliersRatesAndDefaultLines) {
    Supplier s;
    s.gstRate = money("5.00");
    s.pstRate = money("8.00");
    s.salesTaxRate = money("6.25");
    s.itcRate = money("1.00");
    s.defaultAccounts = {"5100", "", "5300", "", "5500"};
    s.defaultPercents = {money("50.00"), Decimal(), money("30.00"), Decimal(), money("20.00")};
    const TaxRates canada = invoiceTaxRates(s, "CAN");
    EXPECT_EQ(money("5.00"), canada.gst);
    EXPECT_EQ(money("8.00"), canada.pst);
    EXPECT_EQ(money("1.00"), canada.itc);
    const TaxRates us = invoiceTaxRates(s, "USA");
    EXPECT_EQ(money("6.25"), us.gst);
    EXPECT_EQ(Decimal(), us.pst);
    EXPECT_EQ(Decimal(), us.itc);
    const auto lines = defaultDistribution(s);
    EXPECT_EQ("5300", lines[2].account);
    EXPECT_EQ(money("30.00"), lines[2].percent);
    EXPECT_EQ("", lines[1].account);
}

class SupplierTest : public PayableTest {
  protected:
    void addSupplier(const std::string& company, const std::string& code,
                     db::FieldValues more = {}) {
        db::FieldValues v = {{"su100", Value::character(company)},
                             {"su101", Value::character(code)},
                             {"su102", Value::character("SUPPLIER " + code)}};
        v.insert(v.end(), more.begin(), more.end());
        session_->use("su001", "add").append(v);
        session_->close("add");
    }
};

TEST_F(SupplierTest, TheNextPayeeCodeFollowsTheHighestOfItsFormInTheCompany) {
    EXPECT_EQ("+0001", next_payee_code(*session_, kCompany));
    for (const char* code : {"+0001", "+0002", "+0007", "+12", "+ABCD", "ACME", "****1"})
        addSupplier(kCompany, code);
    addSupplier(kOtherCompany, "+0050");
    EXPECT_EQ("+0008", next_payee_code(*session_, kCompany));
    EXPECT_EQ("+0051", next_payee_code(*session_, kOtherCompany));
}

TEST_F(SupplierTest, ASupplierIsReadFromItsCompanysRowWithItsDefaultsAndBankMark) {
    addSupplier(kOtherCompany, kSupplier);
    addSupplier(kCompany, kSupplier,
                {{"su114", Value::character("ACME COMPANY")},
                 {"su115", Value::numeric(Decimal::fromInt(30))},
                 {"su157", Value::logical(true)},
                 {"su118", Value::character("5100")},
                 {"su161", Value::character("5500")},
                 {"su162", Value::numeric(money("60.00"))},
                 {"su166", Value::numeric(money("40.00"))},
                 {"su181", Value::character("003-12345-987654321098")}});
    const auto s = find_supplier(*session_, kCompany, kSupplier);
    ASSERT_TRUE(s);
    EXPECT_EQ(kCompany, s->company);
    EXPECT_EQ("ACME COMPANY", s->chequeName);
    EXPECT_EQ(30, s->terms);
    EXPECT_TRUE(s->termsOnDay);
    EXPECT_TRUE(s->hasBankAccount);
    const auto lines = defaultDistribution(*s);
    EXPECT_EQ("5100", lines[0].account);
    EXPECT_EQ(money("60.00"), lines[0].percent);
    EXPECT_EQ("5500", lines[4].account);
    EXPECT_EQ(money("40.00"), lines[4].percent);
    EXPECT_FALSE(find_supplier(*session_, kCompany, kOtherSupplier));
    EXPECT_FALSE(find_supplier(*session_, kCompany, "ACM"));
}

}  // namespace
}  // namespace torq::payables
