// The quick quote's recalculation over one table of quotes (taxes of each
// country, the days to the first payment, the fee that carries the effective
// rate, the buyout), the stock quote's reduced rule, then the amortization
// schedule, the payout texts and the two value calculators.
#include <gtest/gtest.h>

#include <vector>

#include "customers/deal_figures.h"
#include "customers/deal_finance.h"
#include "customers/financial_recalc.h"

namespace torq::customers {
namespace {

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Only the country and the province are set here; the rates stay at their defaults until one of
// the helpers below fills in those its tax rule reads.
QuoteSettings company(const char* country, const char* province) {
    QuoteSettings s;
    s.country = country;
    s.province = province;
    return s;
}

QuoteSettings canada(const char* province, const char* gst, const char* pst) {
    QuoteSettings s = company("CAN", province);
    s.gst = d(gst);
    s.pst = d(pst);
    return s;
}

// The one rate in tax covers the states that are not in the list with a base tax of their own. It
// is a percentage, so "8" means 8 %.
QuoteSettings state(const char* province, const char* tax) {
    QuoteSettings s = company("USA", province);
    s.tax = d(tax);
    return s;
}

// DC, MA, MD and VA: base price, options and trade-in credit at 4 %.
QuoteSettings baseTaxState(const char* province) {
    // These states have separate rates for the base price and the options, and a credit on the
    // trade-in that can exceed both and turn the tax negative.
    QuoteSettings s = company("USA", province);
    s.baseTax = s.optionsTax = s.tradeInCredit = d("4");
    return s;
}

// What a case expects; a null text is not checked.
struct Expect {
    const char* principal = nullptr;
    const char* payment = nullptr;  // of the chosen term
    const char* docFee = nullptr;   // compared to 12 decimals: the derived fee is not rounded
    const char* gst = nullptr;
    const char* pst = nullptr;
    const char* usTax = nullptr;
    // 0 is a real expectation for the number of payments, so -1 marks the value that is not
    // checked.
    int remainingPayments = -1;
    const char* buyout = nullptr;
    // The chosen term's payment lies within a cent of this payment.
    const char* paymentNear = nullptr;
    // When this is set, the payout quotation is computed from the result and the two texts below
    // are compared as well, so the three belong together.
    const char* monthlyInterest = nullptr;  // of the payout quotation
    const char* dailyText = nullptr;
    const char* perDiemText = nullptr;
};

struct RuleCase {
    const char* name;
    QuoteSettings settings;
    QuoteValues values;
    Expect expect;
};

// The expected text is turned into a Decimal before comparing, so "0" and "0.00" count as the same
// figure. A null text passes without a check.
void check(const char* field, const char* expected, const Decimal& actual, const char* name) {
    if (expected) {
        EXPECT_EQ(d(expected), actual) << name << ": " << field;
    }
}

TEST(FinancialRecalc, TheQuoteFollowsEachRuleOfTheTable) {
    const QuoteSettings none = company("CAN", "ON");
    // Here all the rates are filled in and only the country differs, so a result without tax shows
    // that the country decides and not an empty rate.
    QuoteSettings elsewhere = canada("ON", "5", "8");
    elsewhere.country = "MEX";
    elsewhere.tax = d("8");
    // The cases vary one condition at a time. Where no term is given the payment is that of 12
    // months: 10500.00 with 5 % is 11025.00, and a twelfth of it is 918.75. Days other than 30
    // move the principal by simple daily interest: 20000.00 at 7.2 % for 15 days is 20000.00 x
    // 0.072 x 15 / 365 = 59.18. PEI adds its PST on top of the GST: 10 % of 10500.00 is 1050.00,
    // where another province charges 1000.00.
    const RuleCase cases[] = {
        {"10000.00 at 6 % over 12 months",
         none,
         {.msrPrice = d("10000.00"), .financeRate = d("6")},
         {.principal = "10000.00", .payment = "860.66"}},
        {"45 days gain the interest of 15",
         none,
         {.msrPrice = d("20000.00"), .financeRate = d("7.2"), .paymentDays = 45},
         {.principal = "20059.18"}},
        {"20 days lose the interest of 10",
         none,
         {.msrPrice = d("20000.00"), .financeRate = d("7.2"), .paymentDays = 20},
         {.principal = "19960.55"}},
        {"30 days leave the principal",
         none,
         {.msrPrice = d("20000.00"), .financeRate = d("7.2"), .paymentDays = 30},
         {.principal = "20000.00", .payment = "1732.38"}},
        {"finance rate 0 keeps the typed fee, taxed in Canada",
         canada("ON", "5", "0"),
         {.msrPrice = d("10000.00"),
          .docFee = d("500.00"),
          .effectiveRate = d("5"),
          .gstBox = true},
         {.principal = "11025.00", .payment = "918.75", .docFee = "500.00", .gst = "525.00"}},
        {"effective rate 0 keeps the typed fee, taxed in another state",
         state("NY", "8"),
         {.msrPrice = d("10000.00"), .docFee = d("500.00"), .financeRate = d("6"), .gstBox = true},
         {.principal = "11340.00", .docFee = "500.00", .usTax = "840.00"}},
        {"VA taxes neither the fee nor the warranty",
         baseTaxState("VA"),
         {.msrPrice = d("10000.00"),
          .warranty = d("300.00"),
          .docFee = d("500.00"),
          .gstBox = true},
         {.principal = "11200.00", .usTax = "400.00"}},
        {"a state only ticked on the second box still taxes",
         state("NY", "8"),
         {.msrPrice = d("10000.00"), .pstBox = true},
         {.usTax = "800.00"}},
        {"no box ticked: the whole excess comes off the fee in every pass",
         canada("ON", "5", "8"),
         {.msrPrice = d("20000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 48},
         {.principal = "20796.30",
          .payment = "478.83",
          .docFee = "796.30",
          .gst = "0",
          .pst = "0"}},
        {"PEI charges PST on the amount with its GST",
         canada("PEI", "5", "10"),
         {.msrPrice = d("10000.00"), .gstBox = true, .pstBox = true},
         {.principal = "11550.00", .gst = "500.00", .pst = "1050.00"}},
        {"PEI is known in lower case and with blanks",
         canada(" pei ", "5", "10"),
         {.msrPrice = d("10000.00"), .gstBox = true, .pstBox = true},
         {.pst = "1050.00"}},
        {"another province charges both on the same base",
         canada("ON", "5", "10"),
         {.msrPrice = d("10000.00"), .gstBox = true, .pstBox = true},
         {.principal = "11500.00", .gst = "500.00", .pst = "1000.00"}},
        {"PEI without GST charges PST on the plain amount",
         canada("PEI", "5", "10"),
         {.msrPrice = d("10000.00"), .pstBox = true},
         {.gst = "0", .pst = "1000.00"}},
        {"a Canadian trade-in above the price gives negative taxes",
         canada("ON", "5", "8"),
         {.msrPrice = d("1000.00"), .tradeIn = d("3000.00"), .gstBox = true, .pstBox = true},
         {.principal = "-2260.00", .gst = "-100.00", .pst = "-160.00"}},
        {"VA's trade-in credit above its taxes lowers the principal",
         baseTaxState("VA"),
         {.msrPrice = d("5000.00"), .tradeIn = d("8000.00"), .gstBox = true},
         {.principal = "-3120.00", .usTax = "-120.00"}},
        {"another state with a trade-in of price plus fee: no tax",
         state("NY", "8"),
         {.msrPrice = d("10000.00"),
          .docFee = d("500.00"),
          .tradeIn = d("10500.00"),
          .gstBox = true},
         {.principal = "0", .usTax = "0"}},
        {"another state with a smaller trade-in taxes the rest",
         state("NY", "8"),
         {.msrPrice = d("10000.00"),
          .docFee = d("500.00"),
          .tradeIn = d("10400.00"),
          .gstBox = true},
         {.principal = "108.00", .usTax = "8.00"}},
        {"a state is not upper-cased",
         baseTaxState("va"),
         {.msrPrice = d("10000.00"), .gstBox = true},
         {.usTax = "0"}},
        {"no tax outside Canada and the United States",
         elsewhere,
         {.msrPrice = d("10000.00"), .financeRate = d("6"), .gstBox = true, .pstBox = true},
         {.principal = "10000.00", .gst = "0", .pst = "0"}},
        {"6.99 over 4.99 with both boxes: the payment at 6.99 without a fee",
         canada("ON", "5", "8"),
         {.msrPrice = d("20000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 48,
          .gstBox = true,
          .pstBox = true},
         // 20000.00 + 5 % + 8 % at 6.99 over 48 months
         {.payment = "541.08", .docFee = "796.389991801217", .paymentNear = "541.08"}},
        {"6.99 over 4.99 in another state",
         state("NY", "8"),
         {.msrPrice = d("20000.00"),
          .tradeIn = d("2000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 60,
          .gstBox = true},
         // 18000.00 + 8 % at 6.99 over 60 months
         {.docFee = "886.940024386526", .paymentNear = "384.84"}},
        {"the effective rate in PEI divides by both factors",
         canada("PEI", "5", "10"),
         {.msrPrice = d("20000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 48,
          .gstBox = true,
          .pstBox = true},
         {.payment = "553.05", .docFee = "796.350089657224"}},
        {"the effective rate with GST only and the first payment at 45 days",
         canada("ON", "5", "8"),
         {.msrPrice = d("20000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 48,
          .paymentDays = 45,
          .gstBox = true},
         {.payment = "504.22", .docFee = "813.449994601015"}},
        {"the effective rate in MD divides by the base factor, the fee untaxed",
         [] {
             // The settings are built in place because baseTaxState would give 4 %, and this case
             // needs 6.
             QuoteSettings s = company("USA", "MD");
             // 6 % of 20000.00 is 1200.00. The expected U.S. tax is exactly that although a fee of
             // about 844 is derived, which shows that the fee stays out of the taxed amount.
             s.baseTax = s.optionsTax = s.tradeInCredit = d("6");
             return s;
         }(),
         {.msrPrice = d("20000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 48,
          .gstBox = true},
         {.payment = "507.56", .docFee = "843.936917724027", .usTax = "1200.00"}},
        {"a tax factor of 0 takes the whole excess off the fee",
         canada("ON", "-100", "0"),
         {.msrPrice = d("10000.00"),
          .lienPayoff = d("5000.00"),
          .financeRate = d("4.99"),
          .effectiveRate = d("6.99"),
          .term = 36,
          .gstBox = true},
         {.principal = "5000.00", .docFee = "453.30"}},
        {"Finance Due 0: the closed months and the penalty",
         none,
         {.msrPrice = d("10000.00"),
          .financeRate = d("6"),
          .closedMonths = 2,
          .penaltyFee = d("50.00")},
         {.payment = "860.66", .remainingPayments = 0, .buyout = "1771.32"}},
        {"no term chosen: no payment, the buyout is the penalty",
         none,
         {.msrPrice = d("10000.00"),
          .financeRate = d("6"),
          .term = 0,
          .financeDue = d("5000.00"),
          .closedMonths = 2,
          .penaltyFee = d("50.00")},
         {.payment = "0", .remainingPayments = 0, .buyout = "50.00"}},
        {"1000.00 due at 300.00 leaves four payments",
         none,
         {.msrPrice = d("3600.00"), .financeDue = d("1000.00")},
         {.payment = "300.00", .remainingPayments = 4, .buyout = "1200.00"}},
        {"the payments left after a closed month are discounted",
         none,
         {.msrPrice = d("20000.00"),
          .financeRate = d("6"),
          .financeDue = d("5000.00"),
          .closedMonths = 1,
          .penaltyFee = d("25.00")},
         {.payment = "1721.33", .remainingPayments = 2, .buyout = "5163.34"}},
        {"a tiny payment stops counting at 1001",
         none,
         {.msrPrice = d("10000.00"), .financeRate = d("6"), .financeDue = d("999999.99")},
         {.remainingPayments = 1001, .buyout = "170963.49"}},
        {"a negative payment stops counting at 1001",
         none,
         {.msrPrice = d("-10000.00"), .financeRate = d("6"), .financeDue = d("1000.00")},
         {.payment = "-860.66", .remainingPayments = 1001, .buyout = "-170963.49"}},
        {"a payment on a half cent is rounded up",
         none,
         {.msrPrice = d("1000.02")},
         {.payment = "83.34"}},
        {"a finance rate of -100 still gives a payment and a buyout",
         none,
         {.msrPrice = d("10000.00"), .financeRate = d("-100"), .financeDue = d("3000.00")},
         {.principal = "10000.00",
          .payment = "452.67",
          .remainingPayments = 7,
          .buyout = "4556.06"}},
        {"the payout quotation of 20000.00 at 6 %",
         none,
         {.msrPrice = d("20000.00"), .financeRate = d("6")},
         {.monthlyInterest = "100.00", .dailyText = "$3.29", .perDiemText = "$49.35"}},
    };
    for (const RuleCase& c : cases) {
        const QuoteResults r = financial_recalc(c.values, c.settings);
        const Expect& e = c.expect;
        // The selling price is the base price plus the options. Warranty, fee, taxes and trade-in
        // come in only later, so this holds for each case, whatever else it sets.
        EXPECT_EQ(c.values.msrPrice + c.values.options, r.sellingPrice) << c.name;
        check("principal", e.principal, r.principal, c.name);
        check("payment", e.payment, r.payment, c.name);
        // The derived fee carries more decimals than a cent amount, so both sides are compared at
        // 12 decimals. The typed fees pass the same check unchanged.
        if (e.docFee) {
            EXPECT_EQ(d(e.docFee), r.docFee.rounded(12)) << c.name << ": fee";
        }
        check("gst", e.gst, r.gst, c.name);
        check("pst", e.pst, r.pst, c.name);
        // A credit on the trade-in may make this negative. In the VA case 4 % of 5000.00 is 200.00
        // and 4 % of the 8000.00 trade-in is 320.00, so the tax is -120.00 and the principal
        // -3000.00 - 120.00 = -3120.00.
        check("U.S. tax", e.usTax, r.usTax, c.name);
        // The count stops at 1001, which bounds the loop for a payment too small to cover the
        // amount due and for a negative one that would never reach it.
        if (e.remainingPayments >= 0) {
            EXPECT_EQ(e.remainingPayments, r.remainingPayments) << c.name;
        }
        // The buyout is made up of the closed months in full, the payments left and the penalty.
        // With nothing due, 2 x 860.66 + 50.00 = 1771.32. With one closed month and two payments
        // left at 6 %, those two are discounted by 0.5 % a month: 1721.33 + 1712.77 + 1704.25 +
        // 25.00 comes to 5163.34 once the unrounded parts are added.
        check("buyout", e.buyout, r.buyout, c.name);
        // The fee is meant to make the payment at the finance rate equal the payment at the
        // effective rate without a fee. As payments are rounded to cents, the two may end up one
        // cent apart, so this check allows for it.
        if (e.paymentNear) {
            EXPECT_LE((r.payment - d(e.paymentNear)).abs(), d("0.01")) << c.name;
        }
        if (e.monthlyInterest) {
            // The quotation takes the finance balance and not the principal. A balance of 20000.00
            // at 6 % bears 1200.00 a year: 100.00 a month and, over 365 days, 3.29 a day.
            const PayoutQuotation q =
                payoutQuotation(r.financeBalance, c.values.financeRate, c.values.financeDue,
                                r.buyout, c.values.penaltyFee);
            EXPECT_EQ(d(e.monthlyInterest), q.monthlyInterest) << c.name;
            EXPECT_EQ(e.dailyText, q.texts()[0]) << c.name;
            // The per diem figure is 15 times the daily interest after rounding: 15 x 3.29 =
            // 49.35. The unrounded daily interest would give 49.32.
            EXPECT_EQ(e.perDiemText, q.texts()[1]) << c.name;
        }
    }
}

TEST(FinancialRecalc, AllSixteenPaymentsAreComputedWhateverTheTerm) {
    // The term of 36 months chooses only which of the payments is shown as the payment; it does
    // not limit how many are computed.
    QuoteValues v{.msrPrice = d("10000.00"), .financeRate = d("6"), .term = 36};
    const QuoteResults r = financial_recalc(v, company("CAN", "ON"));
    for (int k = 0; k < kQuoteTerms; ++k)
        EXPECT_EQ(levelPayment(d("10000.00"), d("6"), quoteTermMonths(k)), r.payments[k]) << k;
    // The terms go up in steps of six months, so index 1 is 12 months, index 5 is 36 and the last,
    // index 15, is 96. In general the index is the months divided by 6, less 1.
    EXPECT_EQ(d("860.66"), r.payments[1]);
    EXPECT_EQ(r.payments[5], r.payment);
    EXPECT_EQ(96, quoteTermMonths(kQuoteTerms - 1));
}

// The stock quote's reduced rule: the plain rule's taxes, days and payments
// without the fee, the effective rate, the term and the buyout. Every case
// also carries a fee, an effective rate, a term, days and a buyout that the
// stock quote must not read.
TEST(FinancialRecalc, TheStockQuoteRecalculatesWithoutFeeEffectiveRateTermOrBuyout) {
    // A case lists only the terms it wants checked; an empty list checks none.
    struct Payment {
        int months;
        const char* amount;
    };
    struct Case {
        const char* name;
        QuoteSettings settings;
        QuoteValues values;
        const char* principal;
        std::vector<Payment> payments;
        const char* gst = nullptr;
        const char* pst = nullptr;
        const char* usTax = nullptr;
    };
    // What the plain quote would read and the stock quote never does.
    const auto ignored = [](QuoteValues v) {
        // Each of these would change a plain quote: the fee and the effective rate its principal,
        // the term its payment, the due amount, closed months and penalty its buyout. If one of
        // them began to be read in stock mode, the expected figures below would no longer match.
        v.docFee = d("499.00");
        v.effectiveRate = d("9.00");
        v.term = 48;
        // These 45 days are the quote's own. The stock quote takes the company's days from the
        // settings, so the 30-day case must leave the principal at 22600.00.
        v.paymentDays = 45;
        v.financeDue = d("5000.00");
        v.closedMonths = 3;
        v.penaltyFee = d("250.00");
        return v;
    };
    const auto quote = [&](const char* price, const char* rate, bool gst, bool pst,
                           const char* tradeIn = "0") {
        QuoteValues v;
        v.msrPrice = d(price);
        v.financeRate = d(rate);
        v.tradeIn = d(tradeIn);
        v.gstBox = gst;
        v.pstBox = pst;
        return ignored(v);
    };
    // The days go into the settings here, as this is where the stock quote looks for them.
    const auto ontario = [&](int days) {
        QuoteSettings s = canada("ON", "5", "8");
        s.paymentDays = days;
        return s;
    };
    QuoteSettings pei = canada("PEI", "5", "10");
    pei.paymentDays = 30;
    QuoteSettings ohio = state("OH", "6");
    ohio.paymentDays = 30;
    QuoteSettings maryland = baseTaxState("MD");
    maryland.paymentDays = 30;
    // With the options added below, the tax is 4 % of 10000.00 plus 4 % of 1000.00 less 4 % of
    // 30000.00, that is 400.00 + 40.00 - 1200.00 = -760.00. The balance of -19000.00 then becomes
    // a principal of -19760.00.
    QuoteValues mdValues = quote("10000.00", "6.00", true, false, "30000.00");
    mdValues.options = d("1000.00");

    // The entries are filled by position, so a case that checks only the U.S. tax has to give
    // nullptr for gst and pst before it. In the Ontario cases 20000.00 with 5 % and 8 % is
    // 22600.00, and 15 extra days at 6 % add 22600.00 x 0.06 x 15 / 365 = 55.73.
    const std::vector<Case> cases = {
        {"30 days",
         ontario(30),
         quote("20000.00", "6.00", true, true),
         "22600.00",
         {{12, "1945.10"}, {36, "687.54"}, {60, "436.92"}, {84, "330.15"}},
         "1000.00",
         "1600.00"},
        {"45 days raise the principal by 55.73",
         ontario(45),
         quote("20000.00", "6.00", true, true),
         "22655.73",
         {{60, "438.00"}}},
        {"20 days lower it by 37.15",
         ontario(20),
         quote("20000.00", "6.00", true, true),
         "22562.85",
         {}},
        {"PEI charges PST on the GST too",
         pei,
         quote("20000.00", "6.00", true, true),
         "23100.00",
         {},
         "1000.00",
         "2100.00"},
        {"PEI without the GST box",
         pei,
         quote("20000.00", "6.00", false, true),
         "22000.00",
         {},
         "0.00",
         "2000.00"},
        {"rate 0 shares the principal evenly",
         ontario(30),
         quote("20000.00", "0", true, true),
         "22600.00",
         {{60, "376.67"}, {12, "1883.33"}}},
        {"a U.S. trade-in equal to the price leaves no tax",
         ohio,
         quote("20000.00", "6.00", true, false, "20000.00"),
         "0.00",
         {},
         nullptr,
         nullptr,
         "0.00"},
        {"a U.S. trade-in above the price leaves no tax",
         ohio,
         quote("20000.00", "6.00", true, false, "25000.00"),
         "-5000.00",
         {},
         nullptr,
         nullptr,
         "0.00"},
        {"a U.S. trade-in below the price: tax on the difference",
         ohio,
         quote("20000.00", "6.00", true, false, "15000.00"),
         "5300.00",
         {},
         nullptr,
         nullptr,
         "300.00"},
        {"MD with a trade-in credit above the taxes: negative tax",
         maryland,
         mdValues,
         "-19760.00",
         {},
         nullptr,
         nullptr,
         "-760.00"},
    };
    for (const Case& c : cases) {
        // The trace adds the case's name to a failure, so the checks below need not repeat it.
        SCOPED_TRACE(c.name);
        const QuoteResults r = financial_recalc(c.values, c.settings, QuoteMode::Stock);
        EXPECT_EQ(d(c.principal), r.principal);
        EXPECT_EQ(c.values.msrPrice + c.values.options, r.sellingPrice);
        // The finance balance is the amount before taxes and before the adjustment for days. It
        // has no fee in it, although the values carry one of 499.00.
        EXPECT_EQ(r.sellingPrice + c.values.warranty - c.values.tradeIn + c.values.lienPayoff -
                      c.values.deposit - c.values.cashOnDelivery,
                  r.financeBalance);
        EXPECT_TRUE(r.docFee.isZero());
        EXPECT_FALSE(r.docFeeDerived);
        // The months are turned into an index by the six-month steps: 12 months is index 1, 84
        // months is index 13.
        for (const Payment& p : c.payments)
            EXPECT_EQ(d(p.amount), r.payments[size_t(p.months / 6 - 1)]) << p.months;
        if (c.gst) {
            EXPECT_EQ(d(c.gst), r.gst);
        }
        if (c.pst) {
            EXPECT_EQ(d(c.pst), r.pst);
        }
        if (c.usTax) {
            EXPECT_EQ(d(c.usTax), r.usTax);
        }
        // No term is chosen in a stock quote, so the single payment stays 0 while the list of
        // payments is filled. The buyout is 0 too, although a penalty of 250.00 was passed in.
        EXPECT_TRUE(r.payment.isZero());
        EXPECT_EQ(0, r.remainingPayments);
        EXPECT_TRUE(r.buyout.isZero());
    }
}

// The two quotes share one rule: with no fee, effective rate or buyout and
// the company's days, the plain quote gives the stock quote's figures.
TEST(FinancialRecalc, TheStockQuoteGivesThePlainQuotesFiguresForTheSameDeal) {
    QuoteSettings s = state("DC", "0");
    // The rate on the options differs from the other two, so applying the wrong one would show in
    // the tax: 1107.00 on the price plus 66.00 on the options less 240.00 for the trade-in is
    // 933.00.
    s.baseTax = d("6");
    s.optionsTax = d("5");
    s.tradeInCredit = d("6");
    s.paymentDays = 38;
    QuoteValues v;
    v.msrPrice = d("18450.00");
    v.options = d("1320.00");
    v.warranty = d("900.00");
    v.tradeIn = d("4000.00");
    v.lienPayoff = d("1250.00");
    v.deposit = d("500.00");
    v.cashOnDelivery = d("750.00");
    v.financeRate = d("7.25");
    v.gstBox = true;
    // The plain quote reads the days from the values and the stock quote from the settings, so
    // both must hold the same 38 for the figures to agree.
    v.paymentDays = 38;
    // Without a chosen term the plain quote has no single payment either; the comparison covers
    // the list of payments, which does not depend on the term.
    v.term = 0;
    const QuoteResults plain = financial_recalc(v, s);
    const QuoteResults stock = financial_recalc(v, s, QuoteMode::Stock);
    EXPECT_EQ(plain.principal, stock.principal);
    EXPECT_EQ(plain.usTax, stock.usTax);
    for (int k = 0; k < kQuoteTerms; ++k) EXPECT_EQ(plain.payments[k], stock.payments[k]) << k;
}

TEST(FinancialRecalc, ADerivedFeeStaysAsATypedFeeOnceTheEffectiveRateIsCleared) {
    const QuoteSettings s = canada("ON", "5", "8");
    // A fee of 250.00 is typed in on purpose: with an effective rate above the finance rate it
    // must be replaced by the derived one, not added to it.
    QuoteValues v{.msrPrice = d("20000.00"),
                  .docFee = d("250.00"),
                  .financeRate = d("4.99"),
                  .effectiveRate = d("6.99"),
                  .term = 48,
                  .gstBox = true,
                  .pstBox = true};
    const QuoteResults derived = financial_recalc(v, s);
    EXPECT_TRUE(derived.docFeeDerived);
    EXPECT_NE(d("250.00"), derived.docFee);
    // The derived fee is handed back with its full decimals. Rounding it to cents first could move
    // the taxes and the principal, and the equalities below would no longer hold.
    v.docFee = derived.docFee;
    v.effectiveRate = Decimal();
    const QuoteResults kept = financial_recalc(v, s);
    // With the effective rate cleared the fee counts as typed, so the same amount is kept and is
    // not derived a second time.
    EXPECT_FALSE(kept.docFeeDerived);
    EXPECT_EQ(derived.docFee, kept.docFee);
    EXPECT_EQ(derived.payment, kept.payment);
    EXPECT_EQ(derived.principal, kept.principal);
}

TEST(FinancialRecalc, TheSettingsComeFromTheirSevenFields) {
    DealFigures row;
    // set returns the row itself, which allows the chain, and takes a text or a Decimal. The seven
    // values are all different, so two fields swapped in the mapping would be noticed.
    row.set("de1b1", "5").set("de1b2", "8").set("de1b3", "6.5").set("de1c1", Decimal::fromInt(45));
    row.set("de1l2", "4").set("de1k8", "3").set("de1k9", "2");
    const QuoteSettings s = quoteSettings(row, "CAN", "PEI ");
    EXPECT_EQ(d("5"), s.gst);
    EXPECT_EQ(d("8"), s.pst);
    EXPECT_EQ(d("6.5"), s.tax);
    EXPECT_EQ(45, s.paymentDays);
    EXPECT_EQ(d("4"), s.baseTax);
    EXPECT_EQ(d("3"), s.optionsTax);
    EXPECT_EQ(d("2"), s.tradeInCredit);
    // The province is passed on as it was given, with its trailing blank. The recalculation
    // ignores blanks and case when it looks for PEI, as the case with " pei " shows.
    EXPECT_EQ("PEI ", s.province);
    // A row with no fields set gives rates and days of 0 and no error.
    const QuoteSettings empty = quoteSettings(DealFigures(), "USA", "NY");
    EXPECT_TRUE(empty.gst.isZero() && empty.tax.isZero());
    EXPECT_EQ(0, empty.paymentDays);
}

TEST(FinancialRecalc, TheOptionTotalsAddTheirSections) {
    std::array<Decimal, 9> residual{};
    // The first and the last place are filled, so a sum that stopped one short would fail; 100.50
    // - 0.50 also shows that a negative section is subtracted.
    residual[0] = d("100.50");
    residual[8] = d("-0.50");
    std::array<Decimal, 6> other{};
    other[5] = d("25.25");
    EXPECT_EQ(d("100.00"), residual_recalc(residual));
    EXPECT_EQ(d("25.25"), nonresidual_recalc(other));
}

TEST(FinancialRecalc, TheScheduleEndsAtZeroAndTheLastRowTakesTheRest) {
    // 340.02 a month repays 1000.00 at 12 % over 3 months but a cent.
    const std::vector<AmortizationRow> short3 =
        amortizationSchedule(d("1000.00"), d("340.02"), d("12"), 3);
    ASSERT_EQ(3u, short3.size());
    // Interest is rounded to cents in each row: 1 % of 1000.00 is 10.00, and 340.02 less that
    // repays 330.02. In the second row 1 % of 669.98 is 6.6998, shown as 6.70.
    EXPECT_EQ(d("10.00"), short3[0].interest);
    EXPECT_EQ(d("330.02"), short3[0].principal);
    EXPECT_EQ(d("669.98"), short3[0].balance);
    EXPECT_EQ(d("6.70"), short3[1].interest);
    EXPECT_EQ(d("336.66"), short3[1].balance);
    EXPECT_EQ(3, short3[2].number);
    // The last row takes the balance as it stands and not the remainder of the payment. 336.66
    // plus 3.37 interest makes 340.03, one cent above the regular payment, and the schedule closes
    // at exactly 0.
    EXPECT_EQ(d("336.66"), short3[2].principal);
    EXPECT_EQ(d("340.03"), short3[2].payment);
    EXPECT_EQ(d("0"), short3[2].balance);

    // A larger payment clears the balance early; later rows are all zeros.
    const std::vector<AmortizationRow> early =
        amortizationSchedule(d("1000.00"), d("400.00"), d("12"), 4);
    ASSERT_EQ(4u, early.size());
    // After two payments of 400.00 the balance is 1000.00 - 390.00 - 393.90 = 216.10. With 2.16
    // interest the third payment is only 218.26, less than the regular one.
    EXPECT_EQ(d("216.10"), early[2].principal);
    EXPECT_EQ(d("218.26"), early[2].payment);
    EXPECT_EQ(d("0"), early[2].balance);
    // The row for the month after the payoff is still there, filled with zeros, so the schedule
    // has as many rows as the term. A term of 0 gives no rows.
    EXPECT_TRUE(early[3].payment.isZero() && early[3].interest.isZero() &&
                early[3].principal.isZero() && early[3].balance.isZero());
    EXPECT_TRUE(amortizationSchedule(d("1000.00"), d("400.00"), d("12"), 0).empty());
}

TEST(FinancialRecalc, ThePayoutTextsPutTheMinusAfterTheDollar) {
    const PayoutQuotation q =
        payoutQuotation(d("20000.00"), d("6"), d("5000.00"), d("5163.34"), d("25.00"));
    // The order is daily interest, per diem, amount due, the rest of the buyout, penalty and
    // total. The rest is 5163.34 - 5000.00 - 25.00 = 138.34, and the total is the buyout plus the
    // per diem, 5163.34 + 49.35 = 5212.69.
    const std::array<std::string, 6> expected = {"$3.29",   "$49.35", "$5000.00",
                                                 "$138.34", "$25.00", "$5212.69"};
    EXPECT_EQ(expected, q.texts());
    EXPECT_EQ("$-12.00", payoutText(d("-12")));
    EXPECT_EQ("$0.00", payoutText(Decimal()));
}

TEST(FinancialRecalc, TheCalculatorsGiveFutureAndPresentValues) {
    // The rate is a yearly percentage applied monthly, with payments at the end of the month. 10 a
    // month at 12 % grows by 1 % a month to 126.83 after 12 months, and at rate 0 it is plainly 12
    // x 10 = 120.00.
    struct Case {
        const char* payment;
        const char* rate;
        int periods;
        const char* future;  // shown with two decimals
        const char* present;
    } cases[] = {{"10", "12", 12, "126.83", "112.55"},
                 {"30", "6", 36, "1180.08", "986.13"},
                 {"0", "6", 36, "0.00", "0.00"},
                 {"10", "0", 12, "120.00", "120.00"},
                 {"99999999", "100", 999, nullptr, "1199999988.00"}};
    for (const Case& c : cases) {
        const std::optional<Decimal> fv = futureValue(d(c.payment), d(c.rate), c.periods);
        const std::optional<Decimal> pv = presentValue(d(c.payment), d(c.rate), c.periods);
        // A null text means that no value is expected. The last case grows by more than 8 % a
        // month over 999 months, and the calculator must answer with an empty optional.
        if (c.future) {
            ASSERT_TRUE(fv) << c.payment;
            EXPECT_EQ(c.future, fv->toString(2)) << c.payment;
        } else {
            EXPECT_FALSE(fv) << "too large for any box";
        }
        // The present value of that same case does fit. Discounting makes the late payments worth
        // almost nothing, so the sum settles at the payment divided by the monthly rate: 99999999
        // x 12 = 1199999988.00.
        ASSERT_TRUE(pv) << c.payment;
        EXPECT_EQ(c.present, pv->toString(2)) << c.payment;
    }
    // Nothing is rounded: 126.8250301...
    EXPECT_EQ(d("126.8250301320"), futureValue(d("10"), d("12"), 12)->rounded(10));
}

}  // namespace
}  // namespace torq::customers
