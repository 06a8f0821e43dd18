// The receivable line texts and the ageing function, as tables.
#include <gtest/gtest.h>

#include "receivables/receivable_texts.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using testing::day;
using testing::money;

// Checks plain functions on fixed inputs, with no database open. The first tests cover the texts
// shown for a line: amount, currency and memo. Ageing is tested as two separate steps: ageingDates
// picks for each line the date it ages by, and ageing_bucket turns such a date and today's into a
// bucket name, or into empty text when that bucket is not ticked.
TEST(ReceivableTexts, AmountTextsFollowTheDebitCreditRule) {
    // The text is the amount right-aligned in ten characters plus "CR" or two spaces, so
    // -9999999.99 as a credit just fills it. The type picks the side, except for ADJ, where the
    // sign does. A credit type is negated whatever its sign, which is why O/A of 150.00 shows as
    // -150.00CR.
    const struct {
        const char* type;
        const char* amount;
        const char* text;
    } cases[] = {
        {"REC", "-150.00", "    150.00CR"},  // a credit shows negated with "CR"
        {"ADJ", "0.00", "      0.00  "},     // "ADJ" of 0.00 is a debit
        {"ADJ", "12.34", "     12.34  "},
        {"ADJ", "-12.34", "     12.34CR"},
        {"INV", "1234.50", "   1234.50  "},
        {"INV", "-5.00", "     -5.00  "},  // a debit type keeps its sign
        {"D/N", "10.00", "     10.00  "},
        {"SRV", "3.00", "      3.00  "},
        {"NSF", "200.00", "    200.00  "},
        {"C/N", "-100.00", "    100.00CR"},
        {"O/A", "-200.00", "    200.00CR"},
        {"O/A", "150.00", "   -150.00CR"},
        {"REC", "-9999999.99", "9999999.99CR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.amount);
        EXPECT_EQ(c.text, amountText(c.type, money(c.amount)));
        EXPECT_EQ(12u, amountText(c.type, money(c.amount)).size());
    }
}

TEST(ReceivableTexts, CurrencyTextsAreRightAlignedWithADollarSign) {
    // The code is trimmed, gets its "$" and is right-aligned in four characters. A blank code
    // gives four spaces and no "$".
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"USA", "USA$"},   {"CAN", "CAN$"}, {"US", " US$"},
                 {" USA ", "USA$"}, {"", "    "},    {"   ", "    "}};
    for (const auto& c : cases) EXPECT_EQ(c.text, currencyText(c.code)) << '"' << c.code << '"';
}

TEST(ReceivableTexts, TheMemoIsTheReferenceOnTheDocumentLineAndThePaymentLater) {
    // The type stays INV throughout, so it is the line number that decides. " 10" ends in a zero
    // like the document line's "  0" and must still count as a later line.
    ReceivableLine l = testing::line("ABC", "S-1", "1000000", "INV", "1.00");
    l.reference = "PO 4411";
    l.payment = "CHECK";
    l.line = "  0";
    EXPECT_EQ("PO 4411", memoText(l));
    l.line = "  1";
    EXPECT_EQ("CHECK", memoText(l));
    l.line = " 10";
    EXPECT_EQ("CHECK", memoText(l));
}

TEST(ReceivableAgeing, TheBucketFollowsTheAgeInWholeDays) {
    const Date today = day(2024, 6, 30);
    const AgeingBuckets all;
    AgeingBuckets no60 = all;
    no60.days60 = false;
    AgeingBuckets noCurrent = all;
    noCurrent.current = false;
    AgeingBuckets no30 = all;
    no30.days30 = false;
    AgeingBuckets no90 = all;
    no90.days90 = false;
    // Each limit is tested on both sides: 29 and 30, 59 and 60, 89 and 90 days. An unticked bucket
    // gives empty text and does not pass its items to a neighbour: with 60 unticked, 60 days gives
    // nothing while 59 is still "30 Days". Future dates count as Current and follow its tick.
    const struct {
        const char* what;
        long long daysAgo;
        AgeingBuckets buckets;
        const char* bucket;
    } cases[] = {
        {"today", 0, all, "Current"},
        {"29 days", 29, all, "Current"},
        {"30 days", 30, all, "30 Days"},
        {"59 days", 59, all, "30 Days"},
        {"60 days", 60, all, "60 Days"},
        {"89 days", 89, all, "60 Days"},
        {"90 days", 90, all, "90+ Days"},
        {"400 days", 400, all, "90+ Days"},
        {"tomorrow", -1, all, "Current"},
        {"next year", -365, all, "Current"},
        {"60 days, bucket unticked", 60, no60, ""},
        {"89 days, bucket unticked", 89, no60, ""},
        {"59 days, 60 unticked", 59, no60, "30 Days"},
        {"29 days, current unticked", 29, noCurrent, ""},
        {"tomorrow, current unticked", -1, noCurrent, ""},
        {"30 days, 30 unticked", 30, no30, ""},
        {"90 days, 90 unticked", 90, no90, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative age moves the date forward: -1 gives 1 July 2024, and ageInDays must return
        // that -1 unchanged.
        const Date item = today.addDays(-c.daysAgo);
        EXPECT_EQ(c.bucket, ageing_bucket(today, item, c.buckets));
        EXPECT_EQ(c.daysAgo, ageInDays(today, item));
    }
    // An item with no date counts as Current.
    EXPECT_EQ("Current", ageing_bucket(today, Date()));
}

TEST(ReceivableAgeing, EachBasisGivesTheDateItsScreenAgesBy) {
    // An invoice dated 1 March with a later line of 20 May and an earlier
    // adjustment of 1 February; a second invoice whose document line is not
    // in the listing (a selection), whose lines age by their own dates.
    const auto make = [](const char* document, const char* number, Date date) {
        ReceivableLine l = testing::line("ABC", "S-1", document, "INV", "1.00");
        l.line = number;
        l.date = date;
        return l;
    };
    const std::vector<ReceivableLine> lines = {
        make("1000000", "  0", day(2024, 3, 1)), make("1000000", "  1", day(2024, 5, 20)),
        make("1000000", "  2", day(2024, 2, 1)), make("1000001", "  3", day(2024, 4, 10)),
        make("1000001", "  4", day(2024, 4, 5)),
    };
    // One date for each line, in the order of the input. For 1000001, which has no line "  0", the
    // document basis falls back to each line's own date, 10 and 5 April, while the earliest basis
    // still finds 5 April for both.
    const struct {
        AgeingBasis basis;
        std::vector<Date> dates;
    } cases[] = {
        {AgeingBasis::DocumentLine,
         {day(2024, 3, 1), day(2024, 3, 1), day(2024, 3, 1), day(2024, 4, 10), day(2024, 4, 5)}},
        {AgeingBasis::EarliestLine,
         {day(2024, 2, 1), day(2024, 2, 1), day(2024, 2, 1), day(2024, 4, 5), day(2024, 4, 5)}},
        {AgeingBasis::OwnDate,
         {day(2024, 3, 1), day(2024, 5, 20), day(2024, 2, 1), day(2024, 4, 10), day(2024, 4, 5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.basis));
        EXPECT_EQ(c.dates, ageingDates(lines, c.basis));
    }
    // A document line with an empty date: the lines age by their own dates.
    std::vector<ReceivableLine> undated = {make("1000002", "  0", Date()),
                                           make("1000002", "  1", day(2024, 6, 1))};
    EXPECT_EQ((std::vector<Date>{Date(), day(2024, 6, 1)}),
              ageingDates(undated, AgeingBasis::DocumentLine));
}

}  // namespace
}  // namespace torq::receivables
