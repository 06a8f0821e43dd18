// The payables' shared rules: the texts of a line (amount and sign,
// currency, memo, payment date, discount) and the ageing of invoices by
// their earliest line, with its bucket limits and unticked buckets.
#include "payables/payable_texts.h"

#include <gtest/gtest.h>

#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Builds payable lines in memory and compares what the shared rules make of them with exact
// expected strings, padding included. The first tests pass one line at a time to
// format_payable_line and check a single text of the result. The ageing tests pass sets of lines,
// dated back from one fixed day, to age_payable_invoices and fold its five amounts into one
// string. Most tests are tables of cases run in a loop, so a new rule usually needs just a new
// row.
PayableLine typed(const char* type, const char* amount, int number = 0) {
    PayableLine l = line(kCompany, kSupplier, "0000001", type, amount);
    l.line = lineNumberText(number);
    return l;
}

TEST(PayableTexts, AmountPrintsDebitsAsTheyStandAndEverythingElseNegatedWithCr) {
    // Every text is twelve characters wide: the number right-aligned in ten, then two blanks or
    // CR. ADJ has no fixed side and goes by its sign, so 3.00 prints plain while -3.00 is negated
    // and marked CR.
    const struct {
        const char* type;
        const char* amount;
        const char* text;
    } cases[] = {
        {"INV", "1234.50", "   1234.50  "},
        {"D/N", "20.00", "     20.00  "},
        {"SRV", "5.00", "      5.00  "},
        {"NSF", "7.25", "      7.25  "},
        {"ADJ", "0.00", "      0.00  "},
        {"ADJ", "3.00", "      3.00  "},
        {"ADJ", "-3.00", "      3.00CR"},
        {"PAY", "-250.00", "    250.00CR"},
        {"C/N", "-100.00", "    100.00CR"},
        {"O/A", "-30.00", "     30.00CR"},
        // A debit type keeps a negative amount's sign; a credit type shows a
        // positive one negated.
        {"INV", "-8.00", "     -8.00  "},
        {"PAY", "12.00", "    -12.00CR"},
    };
    // All cases share one EXPECT, so the trace tells which type and amount failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.amount);
        EXPECT_EQ(c.text, format_payable_line(typed(c.type, c.amount)).amount);
    }
}

TEST(PayableTexts, CurrencyIsRightAlignedWithADollarSignAndBlankWithoutACode) {
    // The text is four characters wide whatever the code. US with and without its leading blank
    // must print the same, and an empty code leaves no lone dollar sign.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"CAN", "CAN$"}, {"US", " US$"}, {" US", " US$"}, {"", "    "}};
    for (const auto& c : cases) {
        PayableLine l = typed("INV", "1.00");
        l.currency = c.code;
        EXPECT_EQ(c.text, format_payable_line(l).currency) << "'" << c.code << "'";
    }
}

TEST(PayableTexts, MemoIsTheReferenceOnTheDocumentLineAndTheChequeOnLaterLines) {
    PayableLine document = typed("INV", "100.00", 0), payment = typed("PAY", "-100.00", 1);
    // Both lines carry both fields, so the memo has to be chosen by the kind of line and not by
    // which field happens to be filled.
    for (PayableLine* l : {&document, &payment}) {
        l->reference = "SUP-INV-77";
        l->cheque = "004512";
    }
    EXPECT_EQ("SUP-INV-77", format_payable_line(document).memo);
    EXPECT_EQ("004512", format_payable_line(payment).memo);
}

TEST(PayableTexts, PaymentDateIsTheDiscountDateElseTheDueDateOnInvoicesAndDebitNotesOnly) {
    // An empty Date() is expected where no payment date applies. The due date is set in every
    // case, so those rows also prove that it does not show through on the other types.
    const Date due = day(2024, 6, 14), discount = day(2024, 5, 25);
    const struct {
        const char* type;
        bool withDiscountDate;
        Date shown;
    } cases[] = {
        {"INV", true, discount}, {"INV", false, due},   {"D/N", true, discount},
        {"D/N", false, due},     {"C/N", true, Date()}, {"PAY", true, Date()},
        {"ADJ", false, Date()},  {"O/A", true, Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.withDiscountDate ? " with" : " without"));
        PayableLine l = typed(c.type, "10.00");
        l.due = due;
        if (c.withDiscountDate) l.discountDate = discount;
        EXPECT_EQ(c.shown, format_payable_line(l).paymentDate);
    }
}

TEST(PayableTexts, DiscountIsThePercentElseTheAmountOverTheAmountBeforeTaxes) {
    // The base is the amount less its taxes: 113.00 - 5.00 - 8.00 leaves 100.00, and a discount of
    // 10.00 gives 10.00 percent. In the first row the amount would give 50.00, which shows that
    // the stored percent is taken first. A base of zero gives six blanks, as there is nothing to
    // divide by.
    const struct {
        const char* percent;
        const char* discountAmount;
        const char* amount;
        const char* gst;
        const char* pst;
        const char* text;
    } cases[] = {
        {"2.00", "50.00", "113.00", "13.00", "0.00", "  2.00"},   // the percent wins
        {"0.00", "10.00", "113.00", "5.00", "8.00", " 10.00"},    // 10 of 100 before taxes
        {"0.00", "-10.00", "113.00", "13.00", "0.00", " 10.00"},  // the amount's absolute value
        {"0.00", "1.00", "300.00", "0.00", "0.00", "  0.33"},     // to two decimals
        {"0.00", "2.00", "300.00", "0.00", "0.00", "  0.67"},     // rounded half up
        {"0.00", "10.00", "13.00", "13.00", "0.00", "      "},    // nothing before taxes
        {"0.00", "0.00", "113.00", "13.00", "0.00", "      "},    // no discount at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.percent) + " " + c.discountAmount + " of " + c.amount);
        PayableLine l = typed("INV", c.amount);
        l.discountPercent = money(c.percent);
        l.discountAmount = money(c.discountAmount);
        l.gst = money(c.gst);
        l.pst = money(c.pst);
        EXPECT_EQ(c.text, format_payable_line(l).discount);
    }
    // Sales tax comes off the base as well: 4.00 of 220.00 - 20.00 is 2.00 percent, where the
    // untouched amount would give 1.82.
    PayableLine taxed = typed("INV", "220.00");
    taxed.salesTax = money("20.00");
    taxed.discountAmount = money("4.00");
    EXPECT_EQ("  2.00", format_payable_line(taxed).discount);
}

// A balance has no type, so its sign alone decides on CR; the width matches that of the line
// amounts.
TEST(PayableTexts, BalanceShowsItsAbsoluteValueWithCrWhenNegative) {
    EXPECT_EQ("    125.00  ", balanceText(money("125.00")));
    EXPECT_EQ("    125.00CR", balanceText(money("-125.00")));
    EXPECT_EQ("      0.00  ", balanceText(money("0.00")));
}

// A fixed day keeps the ages the same whenever the tests run.
const Date kAsOf = day(2024, 6, 30);

// Number 0 makes the invoice's document line and any other number a payment on it. A positive
// daysBack lies before kAsOf, a negative one after it.
PayableLine dated(const char* supplier, const char* document, int number, int daysBack,
                  const char* amount) {
    PayableLine l = line(kCompany, supplier, document, number ? "PAY" : "INV", amount);
    l.line = lineNumberText(number);
    l.date = kAsOf.addDays(-daysBack);
    return l;
}

// Puts the total first and then the buckets from newest to oldest, so one comparison covers all
// five amounts and a failure prints them together.
std::string text(const ledger::AgedAmounts& a) {
    return a.totaldue.toString(2) + " " + a.current.toString(2) + "/" + a.over30days.toString(2) +
           "/" + a.over60days.toString(2) + "/" + a.over90days.toString(2);
}

TEST(PayableAgeing, EachInvoiceFallsInTheBucketOfItsAgeAtTheLimits) {
    // Each limit is tried on both sides: day 29 is still current and day 30 is not, and likewise
    // at 60 and 90. A date after kAsOf counts as current.
    const struct {
        int daysBack;
        const char* aged;
    } cases[] = {
        {-5, "10.00 10.00/0.00/0.00/0.00"},  {0, "10.00 10.00/0.00/0.00/0.00"},
        {29, "10.00 10.00/0.00/0.00/0.00"},  {30, "10.00 0.00/10.00/0.00/0.00"},
        {59, "10.00 0.00/10.00/0.00/0.00"},  {60, "10.00 0.00/0.00/10.00/0.00"},
        {89, "10.00 0.00/0.00/10.00/0.00"},  {90, "10.00 0.00/0.00/0.00/10.00"},
        {400, "10.00 0.00/0.00/0.00/10.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.aged,
                  text(age_payable_invoices({dated(kSupplier, "0000001", 0, c.daysBack, "10.00")},
                                            kAsOf, {true, true, true, true})))
            << c.daysBack << " days";
    }
}

TEST(PayableAgeing, AnInvoiceAgesByItsEarliestLineWithItsWholeBalance) {
    // The payment of today does not make the 95-day invoice current, and a
    // line dated before the document line sets the invoice's date.
    const std::vector<PayableLine> lines = {
        dated(kSupplier, "0000001", 0, 95, "300.00"),
        dated(kSupplier, "0000001", 1, 0, "-100.00"),
        dated(kSupplier, "0000002", 0, 20, "50.00"),
        dated(kSupplier, "0000002", 1, 40, "-5.00"),
    };
    // The first invoice is 95 days old by its document line and owes 300.00 - 100.00 = 200.00. The
    // second is 40 days old by its payment line and owes 50.00 - 5.00 = 45.00.
    EXPECT_EQ("245.00 0.00/45.00/0.00/200.00",
              text(age_payable_invoices(lines, kAsOf, {true, true, true, true})));
}

TEST(PayableAgeing, AnUntickedBucketCountsNowhereNotEvenInTheTotal) {
    // Each bucket gets a different amount, so the total shows which buckets were counted. The
    // 65-day and 70-day invoices share one: 400.00 - 40.00 = 360.00.
    const std::vector<PayableLine> lines = {
        dated(kSupplier, "0000001", 0, 10, "100.00"),
        dated(kSupplier, "0000002", 0, 35, "200.00"),
        dated(kSupplier, "0000003", 0, 65, "400.00"),
        dated(kSupplier, "0000004", 0, 95, "800.00"),
        // A credit balance counts like any other.
        dated(kSupplier, "0000005", 0, 70, "-40.00"),
    };
    // The switches stand in the order of the buckets, newest first. With the third one off,
    // 1460.00 - 360.00 leaves 1100.00.
    const struct {
        ledger::BucketSwitches on;
        const char* aged;
    } cases[] = {
        {{true, true, true, true}, "1460.00 100.00/200.00/360.00/800.00"},
        {{true, true, false, true}, "1100.00 100.00/200.00/0.00/800.00"},
        {{false, true, true, false}, "560.00 0.00/200.00/360.00/0.00"},
        {{false, false, false, false}, "0.00 0.00/0.00/0.00/0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.aged, text(age_payable_invoices(lines, kAsOf, c.on)))
            << c.on[0] << c.on[1] << c.on[2] << c.on[3];
}

TEST(PayableAgeing, InvoicesAreTheSupplierAndControlNumberTogether) {
    // The same control number under two suppliers is two invoices: the
    // other supplier's old line must not age this supplier's new one.
    const std::vector<PayableLine> lines = {
        dated(kSupplier, "0000001", 0, 5, "10.00"),
        dated(kOtherSupplier, "0000001", 0, 100, "20.00"),
    };
    const std::vector<PayableInvoice> invoices = payableInvoices(lines);
    // Stops the test here if the invoices were merged, before the first one is read by index.
    ASSERT_EQ(2u, invoices.size());
    EXPECT_EQ(kAsOf.addDays(-5), invoices[0].date);
    // Grouped by control number alone, the whole 30.00 would age 100 days and land in the oldest
    // bucket.
    EXPECT_EQ("30.00 10.00/0.00/0.00/20.00",
              text(age_payable_invoices(lines, kAsOf, {true, true, true, true})));
}

}  // namespace
}  // namespace torq::payables
