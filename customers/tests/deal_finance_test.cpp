// The finance rules: the amount financed and its days adjustment, the level
// payment, and the finance reserve of each payment method, on the deal of
// 900.00 financed at a buy rate of 6.00 over 60 months.
#include <gtest/gtest.h>

#include "customers/deal_finance.h"

namespace torq::customers {
namespace {

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// 900.00 financed after the down payment, 60 months, stored payment 18.31
// at the sell rate 8.00.
DealFigures financedDeal(int days, const char* method = "FINANCE") {
    DealFigures deal;
    deal.set("cu190", "1000.00").set("cu192", "60.00").set("cu1p5", "40.00");
    deal.set("cu195", Decimal::fromInt(60)).set("cu1g8", Decimal::fromInt(days));
    deal.set("cu194", "18.31").set("cu193", "8.00").setText("cu191", method);
    return deal;
}

TEST(DealFinance, TheDealTotalAddsAndSubtractsEachAmountByItsGroup) {
    const char* added[] = {"cu190", "cu1c4", "cu1c5", "cu1c6", "cu1c7", "cu1c8", "cu1c9", "cu1g0",
                           "cu1d1", "cu1d2", "cu1d4", "cu1d5", "cu1d6", "cu1d7", "cu1m6", "cu1k6",
                           "cu1k8", "cu1m3", "cu1m4", "cu1m5", "cu1m7", "cu1h4", "cu130"};
    for (const char* f : added) EXPECT_EQ(d("1.25"), dealTotal(DealFigures().set(f, "1.25"))) << f;
    for (const char* f : {"cu1d0", "cu1d3"})
        EXPECT_EQ(d("-1.25"), dealTotal(DealFigures().set(f, "1.25"))) << f;
    // The down payment is not part of the total, only of the amount financed.
    DealFigures down = DealFigures().set("cu190", "100").set("cu192", "10").set("cu1p5", "5");
    EXPECT_EQ(d("100"), dealTotal(down));
    EXPECT_EQ(d("85"), calc_amount_financed(down, d("0")).financed);
}

TEST(DealFinance, TheDaysToTheFirstPaymentAdjustThePrincipalBySimpleInterest) {
    struct Case {
        int days;
        const char* adjustment;
        const char* principal;
    } cases[] = {{45, "2.22", "902.22"}, {20, "-1.48", "898.52"}, {30, "0", "900.00"}};
    for (const Case& c : cases) {
        const AmountFinanced a = calc_amount_financed(financedDeal(c.days), d("6.00"));
        EXPECT_EQ(d("900.00"), a.financed) << c.days;
        EXPECT_EQ(d(c.adjustment), a.adjustment) << c.days;
        EXPECT_EQ(d(c.principal), a.principal) << c.days;
    }
    EXPECT_EQ(d("17.44"), calc_amount_financed(financedDeal(45), d("6.00")).payment);
}

TEST(DealFinance, TheLevelPaymentIsInCentsAndZeroWithoutATerm) {
    struct Case {
        const char* principal;
        const char* rate;
        int months;
        const char* payment;
    } cases[] = {{"902.22", "6.00", 60, "17.44"},
                 {"10000.00", "12.00", 12, "888.49"},
                 {"1200.00", "0", 12, "100.00"},
                 {"100.00", "0", 3, "33.33"},
                 {"902.22", "6.00", 0, "0"},
                 // An unrounded principal keeps its decimals against the monthly rate.
                 {"987654.499999999999999999", "4.99", 12, "84546.09"}};
    for (const Case& c : cases)
        EXPECT_EQ(d(c.payment), levelPayment(d(c.principal), d(c.rate), c.months))
            << c.principal << " " << c.rate << " " << c.months;
}

TEST(DealFinance, ThePresentValueOfLevelPaymentsIsInCentsAtTheEnd) {
    struct Case {
        const char* payment;
        const char* rate;
        int months;
        const char* value;  // pv, in cents
        const char* exact;  // before the rounding, to 10 decimals
    } cases[] = {{"860.66", "6.00", 12, "9999.95", "9999.9500726262"},
                 {"0.01", "4.99", 5, "0.05", "0.0493822521"},
                 {"100.00", "0", 3, "300.00", "300.0000000000"},
                 {"-100.00", "6.00", 1, "-99.50", "-99.5024875622"},
                 {"860.66", "6.00", 0, "0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(d(c.value), pv(d(c.payment), d(c.rate), c.months)) << c.payment;
        EXPECT_EQ(d(c.exact), discountedPayments(d(c.payment), d(c.rate), c.months).rounded(10))
            << c.payment;
    }
}

TEST(DealFinance, TheCompoundFactorKeepsTwentyDigitsOverLongTerms) {
    EXPECT_EQ(d("1"), compoundFactor(d("6.00"), 0));
    // 1.005^12 = 1.0616778118644995687897...
    EXPECT_EQ(d("1.061677811864499569"), compoundFactor(d("6.00"), 12));
    // 1.005^-96 = 0.6195239087339006522743...
    EXPECT_EQ(d("0.619523908733900652"), compoundFactor(d("6.00"), -96));
    // (1 + 1/12)^999 = 5.33757699671814835511829e34: the rounding of 13/12
    // to twenty digits, carried through 999 months, leaves seventeen.
    const Decimal big = compoundFactor(d("100"), 999);
    const Decimal exact = d("53375769967181483551182900236186456");
    EXPECT_LE((big - exact).abs(), d("10000000000000000000"));
    // Beyond what an exact decimal holds the factor says so.
    EXPECT_THROW(compoundFactor(d("999.99"), 999), ValueError);
    EXPECT_EQ(d("0"), compoundFactor(d("999.99"), -999));
}

TEST(DealFinance, TheReserveOfAFinanceDealFollowsTheBuyRate) {
    struct Case {
        const char* name;
        int days;
        const char* buyRate;
        const char* fixed;
        const char* percent;
        const char* expectFixed;
        const char* expectReserve;
    } cases[] = {
        // markup cents((18.31 - 17.44) x 60) = 52.20; 20 % of it is the fixed part
        {"lender percentage", 45, "6.00", "0", "20", "10.44", "41.76"},
        {"percentage 0 keeps the loaded fixed reserve", 45, "6.00", "10.00", "0", "10.00", "42.20"},
        {"buy rate 0", 45, "0", "150.00", "20", "150.00", "150.00"},
        {"buy rate equal to the sell rate", 45, "8.00", "150.00", "20", "150.00", "-150.00"},
    };
    for (const Case& c : cases) {
        const Reserve r =
            recalc_reserve(financedDeal(c.days), d(c.buyRate), d(c.fixed), d(c.percent));
        EXPECT_EQ(d(c.expectFixed), r.fixed) << c.name;
        ASSERT_TRUE(r.reserve) << c.name;
        EXPECT_EQ(d(c.expectReserve), *r.reserve) << c.name;
    }
    // Buy rate 0: the reserve is the fixed one whatever the sell rate.
    DealFigures zeroSell = financedDeal(45);
    zeroSell.set("cu193", "0");
    EXPECT_EQ(d("150.00"), *recalc_reserve(zeroSell, d("0"), d("150.00"), d("20")).reserve);
}

TEST(DealFinance, AFinanceDealWithoutATermHasNoMarkup) {
    DealFigures deal = financedDeal(45);
    deal.set("cu195", Decimal::fromInt(0));
    const Reserve withPercent = recalc_reserve(deal, d("6.00"), d("150.00"), d("20"));
    EXPECT_EQ(d("0"), withPercent.fixed);
    EXPECT_EQ(d("0"), *withPercent.reserve);
    EXPECT_EQ(d("-150.00"), *recalc_reserve(deal, d("6.00"), d("150.00"), d("0")).reserve);
}

TEST(DealFinance, OtherPaymentMethodsHaveNoReserveAndALeaseKeepsItsOwn) {
    for (const char* method : {"CASH", "DEALER TRADE", "WHOLESALE", "finance", ""}) {
        const Reserve r = recalc_reserve(financedDeal(45, method), d("6.00"), d("150.00"), d("20"));
        EXPECT_EQ(d("150.00"), r.fixed) << method;
        ASSERT_TRUE(r.reserve) << method;
        EXPECT_EQ(d("0"), *r.reserve) << method;
    }
    const Reserve lease =
        recalc_reserve(financedDeal(45, "LEASE"), d("6.00"), d("150.00"), d("20"));
    EXPECT_EQ(d("150.00"), lease.fixed);
    EXPECT_FALSE(lease.reserve);
    // The method is compared trimmed.
    EXPECT_EQ(d("41.76"),
              *recalc_reserve(financedDeal(45, "  FINANCE  "), d("6.00"), d("0"), d("20")).reserve);
}

}  // namespace
}  // namespace torq::customers
