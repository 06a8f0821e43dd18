// The shared ageing: the bucket limits, the age of an item in days and the
// aged totals, which leave an unticked bucket out of the total as well.
#include "ledger/ageing.h"

#include <gtest/gtest.h>

namespace torq::ledger {
namespace {

// Checks in turn the bucket for a number of days, the days between two dates, and the sums an
// AgedAmounts keeps as items are added, with fixed dates and no database.
TEST(Ageing, BucketLimitsAreThirtySixtyAndNinetyDays) {
    const struct {
        long long days;
        size_t bucket;
    } cases[] = {{-10, 0}, {0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {89, 2}, {90, 3}, {1000, 3}};
    for (const auto& c : cases) EXPECT_EQ(c.bucket, ageBucket(c.days)) << c.days;
}

// From 31 January to 1 March 2024 is 1 + 29 = 30 days, the leap day included. An item dated after
// the reference date has a negative age.
TEST(Ageing, AgeIsWholeDaysAndZeroWithoutADate) {
    const Date ref = Date::fromYmd(2024, 3, 1);
    EXPECT_EQ(30, ageInDays(ref, Date::fromYmd(2024, 1, 31)));
    EXPECT_EQ(-1, ageInDays(ref, Date::fromYmd(2024, 3, 2)));
    EXPECT_EQ(0, ageInDays(ref, Date()));
    EXPECT_EQ(0, ageInDays(Date(), Date::fromYmd(2024, 3, 2)));
}

TEST(Ageing, AnAmountGoesToItsTickedBucketAndTheTotalOrNowhere) {
    const Date asOf = Date::fromYmd(2024, 6, 30);
    AgedAmounts a;
    a.add(Decimal::parse("10.00"), asOf, asOf.addDays(-5), {true, true, true, true});
    a.add(Decimal::parse("20.00"), asOf, asOf.addDays(-45), {true, true, true, true});
    a.add(Decimal::parse("-3.00"), asOf, asOf.addDays(-75), {true, true, true, true});
    // At 95 days this falls in the last bucket, whose tick is false, so the 40.00 is dropped and
    // the total stays 10.00 + 20.00 - 3.00 = 27.00.
    a.add(Decimal::parse("40.00"), asOf, asOf.addDays(-95), {true, true, true, false});
    EXPECT_EQ(Decimal::parse("27.00"), a.totaldue);
    EXPECT_EQ(Decimal::parse("10.00"), a.current);
    EXPECT_EQ(Decimal::parse("20.00"), a.over30days);
    EXPECT_EQ(Decimal::parse("-3.00"), a.over60days);
    EXPECT_EQ(Decimal(), a.over90days);
    AgedAmounts twice = a;
    twice += a;
    EXPECT_EQ(Decimal::parse("54.00"), twice.totaldue);
    EXPECT_EQ(Decimal::parse("-6.00"), twice.over60days);
}

}  // namespace
}  // namespace torq::ledger
