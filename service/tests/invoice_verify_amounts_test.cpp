// The recomputed amounts of the invoice verification: the parts invoice's
// own rule (charges, freight and discount, GST and PST with the PEI
// compounding, the U.S. tax with and without parts, exemption, sign), the
// figures of the other types over the repair-order tax rule, and the
// warranty document's number.
#include "service/invoice_verify.h"

#include <gtest/gtest.h>

namespace torq::service {
namespace {

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Option numbers count from 1 while the string counts from 0, so option 30 is the character at
// index 29. Numbers must lie between 1 and 120; an empty list leaves every option off.
std::string options(std::initializer_list<int> on) {
    std::string s(120, '0');
    for (int n : on) s[size_t(n - 1)] = '1';
    return s;
}

// Parts 100.00, a taxed charge of 10.00, an untaxed one of 5.00, freight
// 7.00 and a discount of 2.00.
RoTaxHeader partsInvoice(const char* type) {
    RoTaxHeader h;
    h.documentType = type;
    h.parts = d("100.00");
    h.otherCharge1 = d("10.00");
    h.otherCharge1Taxable = true;
    h.otherCharge2 = d("5.00");
    h.freight = d("7.00");
    h.discount = d("2.00");
    h.gstRate = d("5");
    h.pstRate = d("8");
    // All three rates are filled in; the company's country decides which of them count.
    h.salesTaxRate = d("6");
    // Differs on purpose from the ON of most cases: the first case must not compound although the
    // document says PEI, and only option 30 brings this province in.
    h.province = "PEI";
    return h;
}

// PEI: GST is 5.75, PST is 8% of 120.75 = 9.66, together 15.41 on 120.00. With 20.00 of warranty
// parts P is 80.00, so B = 80 + 10 + 7 - 2 = 95: GST 4.75 and PST 7.60 make 12.35 on 100.00.
TEST(InvoiceVerifyAmounts, PartsInvoicesFollowTheirOwnRule) {
    // In the U.S. cases freight and discount stay out of the tax base: 6% of the taxed charge of
    // 10.00 is 0.60, and with option 63 6% of 110.00 is 6.60. An exemption clears this tax
    // entirely, whereas in Canada it drops only the PST.
    struct Case {
        const char* name;
        const char* type;
        RoTaxCompany company;
        const char* exemption;
        const char* warrantyParts;
        const char* total;
        const char* tax;
    } cases[] = {
        // B = 100 + 10 + 7 - 2 = 115: GST 5.75, PST 9.20; O = 10 + 5 + 7 - 2.
        {"GST and PST", "PT", {"CAN", "ON", options({})}, "", "0", "134.95", "14.95"},
        {"a return is negative, its tax not",
         "RT",
         {"CAN", "ON", options({})},
         "",
         "0",
         "-134.95",
         "14.95"},
        {"PEI compounds: 115 x 1.05 x 8%",
         "PT",
         {"CAN", "PEI", options({})},
         "",
         "0",
         "135.41",
         "15.41"},
        {"option 30 takes the document's province",
         "PT",
         {"CAN", "ON", options({30})},
         "",
         "0",
         "135.41",
         "15.41"},
        {"exempt in Canada keeps the GST",
         "PT",
         {"CAN", "ON", options({})},
         "X1",
         "0",
         "125.75",
         "5.75"},
        {"warranty parts leave P",
         "PT",
         {"CAN", "ON", options({})},
         "",
         "20.00",
         "112.35",
         "12.35"},
        {"U.S. taxes the charges", "PT", {"USA", "NY", options({})}, "", "0", "120.60", "0.60"},
        {"option 63 taxes the parts too",
         "PT",
         {"USA", "NY", options({63})},
         "",
         "0",
         "126.60",
         "6.60"},
        {"U.S. exempt", "PT", {"USA", "NY", options({63})}, "X1", "0", "120.00", "0.00"},
    };
    for (const Case& c : cases) {
        // A fresh header for each case keeps an exemption or warranty parts from carrying over
        // into the next one.
        RoTaxHeader h = partsInvoice(c.type);
        h.exemption = c.exemption;
        h.warrantyParts = d(c.warrantyParts);
        const VerifyAmounts a = verifyAmounts(h, c.company);
        EXPECT_TRUE(a.partsInvoice) << c.name;
        EXPECT_EQ(d(c.total), a.customerPay()) << c.name;
        EXPECT_EQ(d(c.tax), a.listedTax()) << c.name;
    }
}

TEST(InvoiceVerifyAmounts, OtherTypesTakeTheTaxRuleAndLeaveFreightAndUntaxedChargesOutOfG) {
    RoTaxHeader h;
    h.documentType = "RO";
    h.labour = d("100.00");
    h.parts = d("50.00");
    h.warrantyLabour = d("30.00");
    h.otherCharge1 = d("10.00");
    h.otherCharge1Taxable = true;
    h.otherCharge2 = d("4.00");
    h.freight = d("6.00");
    h.gstRate = d("5");
    h.pstRate = d("8");
    const RoTaxCompany company{"CAN", "ON", options({})};
    // Customer base 120 + 10 + 6 = 136: GST 6.80, PST 10.88; warranty GST 1.50.
    VerifyAmounts a = verifyAmounts(h, company);
    EXPECT_FALSE(a.partsInvoice);
    // 136.00 + 6.80 + 10.88: freight is included here, the untaxed charge of 4.00 is not.
    EXPECT_EQ(d("153.68"), a.customerPay());
    EXPECT_EQ(d("31.50"), a.warrantyTotal);
    // The customer's 153.68 and the warranty's 31.50 make 185.18; less the freight of 6.00 that
    // leaves 179.18.
    EXPECT_EQ(d("179.18"), a.listed());
    // 6.80 + 10.88 + 1.50, so the warranty's GST counts as well.
    EXPECT_EQ(d("19.18"), a.listedTax());

    // A credit memo turns the customer and warranty totals negative, while the gross and the tax
    // figure keep their positive sign.
    h.documentType = "CR";
    a = verifyAmounts(h, company);
    EXPECT_EQ(d("-153.68"), a.customerPay());
    EXPECT_EQ(d("-31.50"), a.warrantyTotal);
    EXPECT_EQ(d("179.18"), a.gross);
    EXPECT_EQ(d("19.18"), a.taxFigure);
}

TEST(InvoiceVerifyAmounts, WarrantyDocumentNumberReplacesTheFirstCharacter) {
    EXPECT_EQ("w001234", warrantyDocumentNumber("0001234"));
    // A short number is filled with blanks on the right to seven characters.
    EXPECT_EQ("w12    ", warrantyDocumentNumber("R12"));
}

}  // namespace
}  // namespace torq::service
