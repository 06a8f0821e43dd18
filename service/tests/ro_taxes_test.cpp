// The repair-order tax rule over the cases that matter: rounding of each
// term, compounding by province and option 30, the shares of the taxable
// other amount by document type, the U.S. options, the exemption, and the
// header read from a stored row.
#include "service/ro_taxes.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

// Amounts are written as text because a binary floating-point literal cannot hold a figure such as
// 16.13 exactly, and the tests compare for equality with no tolerance.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// The first worked document: all customer-pay, in Canada.
RoTaxHeader shopDocument() {
    // The taxable other amount is 12.50 supplies + 20.00 freight - 10.00 discount = 22.50, which
    // makes the customer base 200.00 + 100.00 + 22.50 = 322.50. Other tests copy this header and
    // alter it, so a changed amount here moves their expected results too.
    RoTaxHeader h;
    h.labour = d("200.00");
    h.parts = d("100.00");
    h.shopSupplies = d("12.50");
    h.shopSuppliesTaxable = true;
    h.discount = d("10.00");
    h.freight = d("20.00");
    h.gstRate = d("5");
    h.pstRate = d("10");
    h.documentType = "RO";
    return h;
}

// Without arguments this is a company with options 1 to 120 off, in a province that takes the
// plain, non-compounding form.
RoTaxCompany canada(const char* province = "ON ", std::string options = std::string(120, '0')) {
    return {"CAN", province, options};
}

std::string optionsWith(std::initializer_list<int> on) {
    std::string s(120, '0');
    // Options are counted from 1 and the string from 0, so option 30 sets s[29]. The index is not
    // checked, so numbers passed in must stay between 1 and 120.
    for (int n : on) s[n - 1] = '1';
    return s;
}

TEST(RoTaxes, EachTermRoundsOnItsOwnAndPeiCompounds) {
    RoTaxResult r = recalc_payment(shopDocument(), canada());
    EXPECT_EQ(d("322.50"), r.customerBase);
    // 322.50 at 5% is 16.125, and the half cent goes up. PST at 10% is exactly 32.25, so the
    // invoice comes to 322.50 + 16.13 + 32.25 = 370.88.
    EXPECT_EQ(d("16.13"), r.gstTotal);
    EXPECT_EQ(d("32.25"), r.pstTotal);
    EXPECT_EQ(d("370.88"), r.invoiceTotal);
    EXPECT_EQ(d("22.50"), r.customerOther);
    EXPECT_EQ(d("48.38"), r.customerTax);
    EXPECT_EQ(d("370.88"), r.customerTotal);

    r = recalc_payment(shopDocument(), canada("PEI"));
    // Compounding charges PST on the base plus GST: (322.50 + 16.13) x 10% = 33.863, which rounds
    // to 33.86. The unrounded GST of 16.125 would give 33.86 as well, so this figure does not tell
    // the two apart.
    EXPECT_EQ(d("33.86"), r.pstTotal);
    EXPECT_EQ(d("49.99"), r.customerTax);
    EXPECT_EQ(d("372.49"), r.invoiceTotal);

    // "QC" takes the plain form; option 30 lets the document's province decide.
    EXPECT_EQ(d("32.25"), recalc_payment(shopDocument(), canada("QC")).pstTotal);
    // Company and document disagree here: with option 30 off the company's ON gives 32.25, and
    // with it on the document's PEI gives 33.86.
    RoTaxHeader pei = shopDocument();
    pei.province = "PEI";
    EXPECT_EQ(d("32.25"), recalc_payment(pei, canada("ON")).pstTotal);
    EXPECT_EQ(d("33.86"), recalc_payment(pei, canada("ON", optionsWith({30}))).pstTotal);
}

TEST(RoTaxes, WarrantyShareAndNonTaxableCharges) {
    RoTaxHeader h;
    h.labour = d("100.00");
    // Warranty labour is a part of the labour amount and not an addition to it. The customer base
    // is 100.00 - 40.00 + 50.00 = 110.00 and the warranty base 40.00.
    h.warrantyLabour = d("40.00");
    h.parts = d("50.00");
    h.gstRate = d("5");
    h.pstRate = d("8");
    RoTaxResult r = recalc_payment(h, canada());
    // GST covers both shares, 5.50 + 2.00. The 8% PST applies to the customer's 110.00 only, since
    // the warranty share has its own warrantyRate, which this header does not set.
    EXPECT_EQ(d("7.50"), r.gstTotal);
    EXPECT_EQ(d("8.80"), r.pstTotal);
    EXPECT_EQ(d("166.30"), r.invoiceTotal);
    EXPECT_EQ(d("2.00"), r.warrantyTax);
    EXPECT_EQ(d("2.00"), r.warrantyGst);
    // The customer pays 5.50 GST + 8.80 PST on 110.00, hence 124.30. The warranty share with its
    // tax, 42.00, makes up the rest of the 166.30 invoice.
    EXPECT_EQ(d("14.30"), r.customerTax);
    EXPECT_EQ(d("124.30"), r.customerTotal);

    // Exemption: PST goes, the warranty GST moves into the customer-pay tax.
    h.exemption = "EXEMPT-1";
    r = recalc_payment(h, canada());
    EXPECT_EQ(d("7.50"), r.gstTotal);
    EXPECT_EQ(d("0"), r.pstTotal);
    // The 7.50 is the customer's 5.50 plus the 2.00 moved over. warrantyGst still reports that
    // 2.00 while warrantyTax is zero, so adding warrantyGst to customerTax would count it twice.
    EXPECT_EQ(d("7.50"), r.customerTax);
    EXPECT_EQ(d("0"), r.warrantyTax);
    EXPECT_EQ(d("2.00"), r.warrantyGst);

    // shopSuppliesTaxable is not set here, so the 10.00 enters no base. It still counts in the
    // invoice total, 110.00 + 5.00 + 8.00 = 123.00, but not in the customer total of 113.00.
    RoTaxHeader supplies;
    supplies.labour = d("100.00");
    supplies.shopSupplies = d("10.00");
    supplies.gstRate = d("5");
    supplies.pstRate = d("8");
    r = recalc_payment(supplies, canada());
    EXPECT_EQ(d("123.00"), r.invoiceTotal);
    EXPECT_EQ(d("113.00"), r.customerTotal);
}

TEST(RoTaxes, TheTaxableOtherAmountGoesToOneShareByDocumentType) {
    // The last four columns are the expected bases of the three shares and the GST over them.
    struct Case {
        const char* name;
        const char* type;
        const char* mark;
        std::string options;
        const char* customer;
        const char* warranty;
        const char* internal;
        const char* gst;
    };
    // Option 106 brings the internal share into tax, while 49 and 50 take the customer and
    // warranty shares out. Option 49 empties the whole customer base, labour and parts included;
    // option 50 leaves the customer's 300.00 alone. An internal mark of "IN" outranks the document
    // type "RO".
    const Case cases[] = {
        {"customer pay", "RO", "", optionsWith({}), "312.50", "0", "0", "15.63"},
        {"warranty", "WR", "", optionsWith({}), "300.00", "12.50", "0", "15.63"},
        {"internal, untaxed", "IN", "", optionsWith({}), "300.00", "0", "0", "15.00"},
        {"internal by mark, taxed", "RO", "IN", optionsWith({106}), "300.00", "0", "12.50",
         "15.63"},
        {"customer pay untaxed", "RO", "", optionsWith({49}), "0", "0", "0", "0.00"},
        {"warranty untaxed", "WR", "", optionsWith({50}), "300.00", "0", "0", "15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoTaxHeader h = shopDocument();
        // With freight and discount cleared, the taxable other amount is just the 12.50 of
        // supplies. Where it is taxed, GST is 312.50 x 5% = 15.625, so 15.63; where only labour
        // and parts are, it is 15.00.
        h.freight = Decimal();
        h.discount = Decimal();
        h.documentType = c.type;
        h.internalMark = c.mark;
        const RoTaxResult r = recalc_payment(h, canada("ON", c.options));
        EXPECT_EQ(d(c.customer), r.customerBase);
        EXPECT_EQ(d(c.warranty), r.warrantyBase);
        EXPECT_EQ(d(c.internal), r.internalBase);
        EXPECT_EQ(d(c.gst), r.gstTotal);
    }
    // A discount beyond the taxable charges lowers its share's base.
    RoTaxHeader h = shopDocument();
    // The other amount becomes 12.50 - 50.00 = -37.50. It is not held at zero, so the base falls
    // to 300.00 - 37.50 = 262.50.
    h.freight = Decimal();
    h.discount = d("50.00");
    EXPECT_EQ(d("262.50"), recalc_payment(h, canada()).customerBase);
}

TEST(RoTaxes, TheUnitedStatesTaxesChargesAndTheOptedWorkOnly) {
    RoTaxHeader h = shopDocument();
    h.documentType = "WR";
    h.warrantyLabour = d("50.00");
    // Customer work is taxed at salesTaxRate and warranty work at warrantyRate. The GST and PST
    // rates copied from the shop document play no part here.
    h.salesTaxRate = d("8");
    h.warrantyRate = d("6");
    const RoTaxCompany none{"USA", "NY", optionsWith({})};
    RoTaxResult r = recalc_payment(h, none);
    // Charges stay with customer pay on every type, undiminished by the discount.
    EXPECT_EQ(d("12.50"), r.customerBase);
    // 12.50 x 8% = 1.00. Only the supplies are taxed; the 20.00 of freight stays out of the base.
    EXPECT_EQ(d("1.00"), r.customerTax);
    EXPECT_EQ(d("1.00"), r.gstTotal);
    EXPECT_EQ(d("0"), r.pstTotal);
    r = recalc_payment(h, {"USA", "NY", optionsWith({62, 63})});
    EXPECT_EQ(d("262.50"), r.customerBase);  // 12.50 + 150.00 labour + 100.00 parts
    EXPECT_EQ(d("50.00"), r.warrantyBase);
    // The customer's 262.50 x 8% = 21.00 is reported as GST, and the warranty's 50.00 x 6% = 3.00
    // as PST, which is why warrantyGst stays zero.
    EXPECT_EQ(d("21.00"), r.gstTotal);
    EXPECT_EQ(d("3.00"), r.pstTotal);
    EXPECT_EQ(d("0"), r.warrantyGst);
    h.exemption = "X";
    r = recalc_payment(h, {"USA", "NY", optionsWith({62, 63})});
    // In Canada an exemption keeps the GST; here it clears the customer tax altogether.
    EXPECT_EQ(d("0"), r.gstTotal);
    EXPECT_EQ(d("0"), r.customerTax);
    // Another country: no tax at all.
    EXPECT_EQ(d("0"), recalc_payment(shopDocument(), {"MEX", "", ""}).gstTotal);
}

// Every worked example, with every result the rule gives.
TEST(RoTaxes, EveryExampleGivesEveryResult) {
    // The 14 strings are matched by position with the got array below. A row with too few still
    // compiles, but leaves null pointers that would be handed to d().
    struct Case {
        const char* name;
        RoTaxHeader header;
        RoTaxCompany company;
        // subtotal, GST, PST, total, customer tax, warranty tax, internal tax,
        // warranty GST, warranty PST, customer other, customer total,
        // customer base, warranty base, internal base
        const char* expected[14];
    };
    // The header is taken by value, so each variation works on its own copy and the shared base
    // headers stay unchanged.
    const auto with = [](RoTaxHeader h, auto change) {
        change(h);
        return h;
    };
    RoTaxHeader warranty;
    warranty.labour = d("100.00");
    warranty.warrantyLabour = d("40.00");
    warranty.parts = d("50.00");
    warranty.gstRate = d("5");
    warranty.pstRate = d("8");
    RoTaxHeader supplies;
    supplies.labour = d("100.00");
    supplies.shopSupplies = d("10.00");
    supplies.gstRate = d("5");
    supplies.pstRate = d("8");
    const RoTaxHeader plain = with(shopDocument(), [](RoTaxHeader& h) {
        h.freight = Decimal();
        h.discount = Decimal();
    });
    // Internal labour covers the whole 200.00, leaving the customer only the 100.00 of parts.
    // Option 106 makes the internal base 200.00 + 12.50 = 212.50, taxed at 10.63 + 21.25 = 31.88.
    const RoTaxHeader internal = with(plain, [](RoTaxHeader& h) {
        h.documentType = "IN";
        h.internalLabour = d("200.00");
    });
    // Option 62 taxes labour and 63 parts. With 63 alone the base is 12.50 + 100.00 = 112.50 and
    // the tax 9.00, while the total still counts freight and discount: 322.50 + 9.00 = 331.50.
    const RoTaxHeader us = with(shopDocument(), [](RoTaxHeader& h) { h.salesTaxRate = d("8"); });
    const std::string none = optionsWith({});
    const Case cases[] = {
        {"all customer pay, ON",
         shopDocument(),
         canada(),
         {"300.00", "16.13", "32.25", "370.88", "48.38", "0", "0", "0", "0", "22.50", "370.88",
          "322.50", "0", "0"}},
        {"PEI compounds",
         shopDocument(),
         canada("PEI"),
         {"300.00", "16.13", "33.86", "372.49", "49.99", "0", "0", "0", "0", "22.50", "372.49",
          "322.50", "0", "0"}},
        {"QC is plain",
         shopDocument(),
         canada("QC"),
         {"300.00", "16.13", "32.25", "370.88", "48.38", "0", "0", "0", "0", "22.50", "370.88",
          "322.50", "0", "0"}},
        {"option 30: the document's PEI compounds",
         with(shopDocument(), [](RoTaxHeader& h) { h.province = " PEI "; }),
         canada("ON", optionsWith({30})),
         {"300.00", "16.13", "33.86", "372.49", "49.99", "0", "0", "0", "0", "22.50", "372.49",
          "322.50", "0", "0"}},
        {"warranty share",
         warranty,
         canada(),
         {"150.00", "7.50", "8.80", "166.30", "14.30", "2.00", "0", "2.00", "0", "0", "124.30",
          "110.00", "40.00", "0"}},
        {"untaxed shop supplies",
         supplies,
         canada(),
         {"100.00", "5.00", "8.00", "123.00", "13.00", "0", "0", "0", "0", "0", "113.00",
          "100.00", "0", "0"}},
        {"negative taxable other amount",
         with(plain, [](RoTaxHeader& h) { h.discount = d("50.00"); }),
         canada(),
         {"300.00", "13.13", "26.25", "301.88", "39.38", "0", "0", "0", "0", "-37.50", "301.88",
          "262.50", "0", "0"}},
        {"WR: other amount to warranty",
         with(plain,
              [](RoTaxHeader& h) {
                  // The 12.50 of supplies moves to the warranty share: GST 0.625 becomes 0.63, PST
                  // at 7% is 0.875 and becomes 0.88, together 1.51.
                  h.documentType = "WR";
                  h.warrantyRate = d("7");
              }),
         canada(),
         {"300.00", "15.63", "30.88", "359.01", "45.00", "1.51", "0", "0.63", "0.88", "0",
          "345.00", "300.00", "12.50", "0"}},
        {"IN without option 106",
         internal,
         canada(),
         {"300.00", "5.00", "10.00", "327.50", "15.00", "0", "0", "0", "0", "0", "115.00",
          "100.00", "0", "0"}},
        {"IN with option 106",
         internal,
         canada("ON", optionsWith({106})),
         {"300.00", "15.63", "31.25", "359.38", "15.00", "0", "31.88", "0", "0", "0", "115.00",
          "100.00", "0", "212.50"}},
        {"option 49",
         warranty,
         canada("ON", optionsWith({49})),
         {"150.00", "2.00", "0", "152.00", "0", "2.00", "0", "2.00", "0", "0", "110.00", "0",
          "40.00", "0"}},
        {"exemption with a warranty share",
         with(warranty, [](RoTaxHeader& h) { h.exemption = "EX-1"; }),
         canada(),
         {"150.00", "7.50", "0", "157.50", "7.50", "0", "0", "2.00", "0", "0", "117.50",
          "110.00", "40.00", "0"}},
        {"U.S. option 63 alone",
         us,
         {"USA", "NY", optionsWith({63})},
         {"300.00", "9.00", "0", "331.50", "9.00", "0", "0", "0", "0", "22.50", "331.50",
          "112.50", "0", "0"}},
        {"U.S. options 62 and 63",
         us,
         {"USA", "NY", optionsWith({62, 63})},
         {"300.00", "25.00", "0", "347.50", "25.00", "0", "0", "0", "0", "22.50", "347.50",
          "312.50", "0", "0"}},
        {"another country",
         shopDocument(),
         {"MEX", "", none},
         {"300.00", "0", "0", "322.50", "0", "0", "0", "0", "0", "22.50", "322.50", "0", "0",
          "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RoTaxResult r = recalc_payment(c.header, c.company);
        // This order must stay the same as the column order noted in Case, since nothing but the
        // position ties a result to its expected value.
        const Decimal got[14] = {r.invoiceSubtotal, r.gstTotal,      r.pstTotal,
                                 r.invoiceTotal,    r.customerTax,   r.warrantyTax,
                                 r.internalTax,     r.warrantyGst,   r.warrantyPst,
                                 r.customerOther,   r.customerTotal, r.customerBase,
                                 r.warrantyBase,    r.internalBase};
        for (int i = 0; i < 14; ++i) EXPECT_EQ(d(c.expected[i]), got[i]) << "column " << i;
    }
}

// The fixture supplies session_, so the header can come from a real table row instead of being
// filled in by hand.
class RoTaxesStored : public testing::ServiceTest {};

TEST_F(RoTaxesStored, TheHeaderIsReadFromItsRow) {
    db::Cursor& oe001 = session_->use("oe001", "tax_header");
    // The row holds the same amounts as shopDocument(), so a field read into the wrong member
    // would be likely to move the total away from 370.88.
    oe001.append({{"oe150", Value::numeric(d("200.00"))},
                  {"oe151", Value::numeric(d("100.00"))},
                  {"oe189", Value::numeric(d("12.50"))},
                  {"oe190", Value::logical(true)},
                  {"oe167", Value::numeric(d("10.00"))},
                  {"oe138", Value::numeric(d("20.00"))},
                  {"oe143", Value::numeric(d("5"))},
                  {"oe144", Value::numeric(d("10"))},
                  {"oe146", Value::character("RO")}});
    // The header is read while the cursor still stands on the appended row, so this has to come
    // before the close.
    const RoTaxResult r = recalc_payment(readRoTaxHeader(oe001), canada());
    session_->close("tax_header");
    EXPECT_EQ(d("370.88"), r.invoiceTotal);
}

}  // namespace
}  // namespace torq::service
