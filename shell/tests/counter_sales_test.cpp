// The payment-method rule of the counter sales container and its display
// rules, as tables of block state, click and expected block.
#include "shell/counter_sales.h"

#include <gtest/gtest.h>

namespace torq::shell {
namespace {

using M = PaymentMethod;

// Parses from text so that amounts such as 65.50 are exact, which a floating-point literal would
// not ensure.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// A block with just one method ticked. The remaining fields keep their defaults, and the amount is
// zero unless a case needs one that is already entered.
PaymentBlock ticked(M method, const char* amount = "0") {
    PaymentBlock b;
    b.methods[static_cast<int>(method)] = true;
    b.amount = d(amount);
    return b;
}

// The block as the click leaves it: the clicked box toggled.
PaymentBlock clicked(PaymentBlock b, M method) {
    // Toggles the one box and leaves the others alone, so after Visa is clicked on an Invoice
    // block two boxes are ticked. Clearing the old one is the job of choosePaymentMethod().
    b.methods[static_cast<int>(method)] = !b.methods[static_cast<int>(method)];
    return b;
}

// Each case is one click, compared with the full block it must leave: ticks, amount, text, blanked
// fields and enabled boxes.
TEST(PaymentMethodRule, ClicksOnEitherBlock) {
    struct Case {
        const char* name;
        // The block before the click. The clicked box is toggled in the loop, not in the table.
        PaymentBlock before;
        int block;
        M method;
        const char* totalcp;
        // The amount already taken by the other block. It lowers what is offered: 120.00 less
        // 100.00 leaves 20.00 for Cash in block 2.
        const char* other;
        // Whether the totals are to be recalculated before the rule is applied. It depends on the
        // method alone and is false for Invoice.
        bool recalc;
        // The amount after the click. A zero amount is filled with the rest due, an amount already
        // entered stays (15.00, or 50.00 for the cheque), and Invoice sets it back to 0.00.
        const char* amount;
        const char* text;
        bool number, card, expiry, amountBox;
    } cases[] = {
        {"Visa on 120.00", ticked(M::Invoice), 1, M::Visa, "120.00", "0", true, "120.00", "VISA",
         false, true, true, true},
        {"block 2 Cash after 100.00", ticked(M::Invoice), 2, M::Cash, "120.00", "100.00", true,
         "20.00", "CASH", false, false, false, true},
        {"block 2 amount kept", ticked(M::Invoice, "15.00"), 2, M::Cash, "120.00", "100.00", true,
         "15.00", "CASH", false, false, false, true},
        {"Check", ticked(M::Cash, "50.00"), 1, M::Check, "120.00", "0", true, "50.00", "CHEQUE",
         true, false, false, true},
        {"Invoice", ticked(M::Visa, "120.00"), 1, M::Invoice, "120.00", "0", false, "0.00",
         "INVOICE", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The three text fields are filled first. Otherwise the checks below could not tell
        // clearing them from leaving them untouched.
        PaymentBlock before = c.before;
        before.number = "123";
        before.card = "4242";
        before.expiry = "12/29";
        EXPECT_EQ(c.recalc, recalculatesFirst(c.method)) << c.name;
        const PaymentBlock after = choosePaymentMethod(clicked(before, c.method), c.block, c.method,
                                                       d(c.totalcp), d(c.other));
        // Goes through all methods, so a second box left ticked fails the test as surely as a
        // missing one.
        for (int i = 0; i < kPaymentMethodCount; ++i)
            EXPECT_EQ(i == static_cast<int>(c.method), after.methods[i]) << c.name << " " << i;
        EXPECT_EQ(d(c.amount), after.amount) << c.name;
        EXPECT_EQ(c.text, after.methodText) << c.name;
        // A cleared field is blanks in its full width, 10, 20 and 5 characters, and not an empty
        // string.
        EXPECT_EQ(std::string(10, ' '), after.number) << c.name;
        EXPECT_EQ(std::string(20, ' '), after.card) << c.name;
        EXPECT_EQ(std::string(5, ' '), after.expiry) << c.name;
        EXPECT_EQ(c.number, after.numberEnabled) << c.name;
        EXPECT_EQ(c.card, after.cardEnabled) << c.name;
        EXPECT_EQ(c.expiry, after.expiryEnabled) << c.name;
        EXPECT_EQ(c.amountBox, after.amountEnabled) << c.name;
    }
}

// The toggle has just cleared the only tick, so the rule receives a block with none. It must set
// the tick again, because a click cannot leave the block without a method, and must keep the
// 30.00.
TEST(PaymentMethodRule, ClickOnTheTickedBoxTicksItAgainAndStillRecalculates) {
    PaymentBlock before = ticked(M::Cash, "30.00");
    before.methodText = "CASH";
    before.amountEnabled = true;
    EXPECT_TRUE(recalculatesFirst(M::Cash));
    const PaymentBlock after =
        choosePaymentMethod(clicked(before, M::Cash), 1, M::Cash, d("120.00"), Decimal());
    EXPECT_TRUE(after.methods[static_cast<int>(M::Cash)]);
    EXPECT_EQ(d("30.00"), after.amount);
    EXPECT_TRUE(after.amountEnabled);
}

// Here the block comes from storage and not from a click, and the function changes it in place.
// The second block has no tick, and its amount box is switched on beforehand to show that it gets
// switched off.
TEST(PaymentMethodRule, StoredMethodEnablesItsBoxes) {
    PaymentBlock b = ticked(M::Check);
    enableForStoredMethod(b);
    EXPECT_TRUE(b.numberEnabled);
    EXPECT_FALSE(b.cardEnabled);
    EXPECT_TRUE(b.amountEnabled);
    PaymentBlock none;
    none.amountEnabled = true;
    enableForStoredMethod(none);
    EXPECT_FALSE(none.amountEnabled);
}

// The rate is shown with two decimals and the level with none. Reading a list item back ignores a
// leading blank and turns text that is not a number into zero. Of a full card number only the last
// 1111 is stored, a short one stays whole, and blanks become empty.
TEST(CounterSalesDisplay, RateLevelAndCardAsShownAndStored) {
    EXPECT_EQ("65.50", labourRateText(d("65.5")));
    EXPECT_EQ("3", priceLevelText(d("3")));
    EXPECT_EQ(d("3"), listItemValue("3"));
    EXPECT_EQ(d("65.5"), listItemValue(" 65.50"));
    EXPECT_EQ(Decimal(), listItemValue("n/a"));
    EXPECT_EQ("1111", storedCardNumber("4111 1111 1111 1111"));
    EXPECT_EQ("42", storedCardNumber("42"));
    EXPECT_EQ("", storedCardNumber("    "));
}

}  // namespace
}  // namespace torq::shell
