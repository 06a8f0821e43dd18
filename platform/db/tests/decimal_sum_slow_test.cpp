// Amounts stay exact end to end: a million N(13,2) amounts summed by the
// query builder equal their exact sum.
#include <gtest/gtest.h>

#include "platform/db/backend.h"
#include "platform/db/query.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using DecimalSumTest = BackendTest;

TEST_P(DecimalSumTest, SumOfAMillionAmountsIsExact) {
    Cursor& lines = session_->use("gl003");
    Decimal expected;
    session_->begin();
    for (int i = 0; i < 1000000; ++i) {
        // Cents that binary floating point cannot hold, both signs, large and small.
        long long cents =
            (i % 7 == 0 ? -1 : 1) * (static_cast<long long>(i) * 7919 % 99999999999LL + 1);
        Decimal amount = Decimal::fromScaled(cents, 2);
        expected += amount;
        lines.append({{"gl300", text("01")},
                      {"gl302", number(std::to_string(i % 12 + 1))},
                      {"gl307", Value::numeric(amount)}});
    }
    session_->commit();
    Cursor& total =
        Query(*session_).from("gl003").select(Aggregate::Sum, "gl307", "total").into("t");
    EXPECT_EQ(expected.toString(), total.decimal("total").toString());
    Cursor& periods = Query(*session_)
                          .from("gl003")
                          .select(Aggregate::Sum, "gl307", "total")
                          .groupBy("gl302")
                          .into("p");
    Decimal sum;
    for (periods.goTop(); !periods.eof(); periods.skip()) sum += periods.decimal("total");
    EXPECT_EQ(expected, sum);
}

INSTANTIATE_TEST_SUITE_P(Backends, DecimalSumTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
