// Numbers at the limits of N fields against every backend: values of the
// widest fields round trip exactly or are refused with error 39, compare,
// order and sum in queries, and computed numeric keys order and seek as
// exactly as plain ones.
#include <gtest/gtest.h>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using WideNumberTest = BackendTest;

Decimal dec(const char* s) {
    return Decimal::parse(s);
}

int appendError(Cursor& c, const char* field, const char* value) {
    try {
        c.append({{field, number(value)}});
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

TEST_P(WideNumberTest, ValuesAtTheLimitsOfEachWidthStoreExactlyOrRefuseWithOverflow) {
    struct Case {
        const char* field;
        const char* value;
        const char* stored;  // null: refused with 39
    };
    const Case cases[] = {
        {"big", "92233720368547758.08", "92233720368547758.08"},
        {"big", "99999999999999999.99", "99999999999999999.99"},
        {"big", "-9999999999999999.99", "-9999999999999999.99"},
        {"big", "99999999999999999.994", "99999999999999999.99"},
        {"big", "0.005", "0.01"},
        {"big", "99999999999999999.995", nullptr},
        {"big", "-99999999999999999.99", nullptr},
        {"big", "99999999999999999999999999999999999999", nullptr},
        {"whole", "99999999999999999999", "99999999999999999999"},
        {"whole", "-9999999999999999999", "-9999999999999999999"},
        {"whole", "9223372036854775808", "9223372036854775808"},
        {"whole", "-9223372036854775809", "-9223372036854775809"},
        {"whole", "100000000000000000000", nullptr},
        {"whole", "-10000000000000000000", nullptr},
        {"nine", "9999999999999999999", "9999999999999999999"},
        {"nine", "-999999999999999999", "-999999999999999999"},
        {"nine", "10000000000000000000", nullptr},
        {"nine", "-1000000000000000000", nullptr},
        {"edge", "999999999999999.99", "999999999999999.99"},
        {"edge", "-99999999999999.99", "-99999999999999.99"},
        {"edge", "1000000000000000.00", nullptr},
        {"edge", "-999999999999999.99", nullptr},
    };
    Cursor& nb = session_->use("nb001");
    std::vector<const Case*> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        EXPECT_EQ(c.stored ? 0 : err::kNumericOverflow, appendError(nb, c.field, c.value));
        if (c.stored) kept.push_back(&c);
    }
    session_ = newSession();
    Cursor& again = session_->use("nb001");
    ASSERT_EQ(static_cast<long long>(kept.size()), again.recordCount());
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(std::string(kept[i]->field) + " " + kept[i]->value);
        again.go(static_cast<long long>(i) + 1);
        EXPECT_EQ(dec(kept[i]->stored), again.decimal(kept[i]->field));
        EXPECT_EQ(dec(kept[i]->stored), again.value(kept[i]->field).asDecimal());
    }
}

TEST_P(WideNumberTest, WideFieldsCompareOrderAndSumInQueries) {
    Cursor& nb = session_->use("nb001");
    for (const char* v : {"92233720368547758.08", "-9999999999999999.99", "92233720368547758.07",
                          "0.00", "99999999999999999.99", "-0.01"})
        nb.append({{"big", number(v)}, {"whole", number("9999999999999999999")}});
    auto count = [&](Query q) {
        return q.select(Aggregate::Count, "*", "n").into("r").integer("n");
    };
    struct Case {
        CompareOp op;
        const char* value;
        long long rows;
    };
    const Case bound[] = {
        {CompareOp::Greater, "92233720368547758.07", 2},
        {CompareOp::GreaterEqual, "92233720368547758.07", 3},
        {CompareOp::Equal, "92233720368547758.08", 1},
        {CompareOp::Equal, "92233720368547758.075", 0},
        {CompareOp::NotEqual, "92233720368547758.075", 6},
        {CompareOp::Less, "92233720368547758.075", 4},
        {CompareOp::Greater, "92233720368547758.075", 2},
        {CompareOp::Less, "0", 2},
        {CompareOp::LessEqual, "-0.005", 2},
        {CompareOp::Less, "1000000000000000000000", 6},
        {CompareOp::Greater, "-1000000000000000000000", 6},
        {CompareOp::GreaterEqual, "1000000000000000000000", 0},
    };
    for (const Case& c : bound) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(
            c.rows,
            count(std::move(Query(*session_).from("nb001").where("big", c.op, number(c.value)))));
    }
    // Conditions compiled to SQL; a grouped query cannot test them row by row.
    for (const char* condition :
         {"big > 92233720368547758.07", "92233720368547758.07 < big", "big <= -0.01",
          "big = -9999999999999999.99", "EMPTY(big)", "big >= -0.01", "big <= 92233720368547758.08",
          "BETWEEN(big, -0.01, 0.00)", "big = big"}) {
        SCOPED_TRACE(condition);
        auto e = expr::Expression::parse(condition).bind(nb);
        long long evaluated = 0;
        for (nb.goTop(); !nb.eof(); nb.skip()) evaluated += e.test() ? 1 : 0;
        EXPECT_EQ(evaluated, count(std::move(Query(*session_).from("nb001").where(condition))));
    }
    Cursor& sums = Query(*session_)
                       .from("nb001")
                       .select(Aggregate::Sum, "big", "total")
                       .select(Aggregate::Min, "big", "low")
                       .select(Aggregate::Max, "big", "high")
                       .select(Aggregate::Sum, "edge", "edges")
                       .into("sums");
    EXPECT_EQ(dec("274467440737095516.14"), sums.decimal("total"));
    EXPECT_EQ(dec("-9999999999999999.99"), sums.decimal("low"));
    EXPECT_EQ(dec("99999999999999999.99"), sums.decimal("high"));
    EXPECT_EQ(dec("0"), sums.decimal("edges"));
    Cursor& grouped = Query(*session_)
                          .from("nb001")
                          .select("whole")
                          .select(Aggregate::Sum, "whole", "total")
                          .groupBy("whole")
                          .having("total > 59999999999999999993")
                          .into("grouped");
    EXPECT_EQ(dec("59999999999999999994"), grouped.decimal("total"));
    Cursor& ordered = Query(*session_).from("nb001").select("big").orderBy("big", true).into("o");
    std::vector<std::string> order;
    for (ordered.goTop(); !ordered.eof(); ordered.skip())
        order.push_back(ordered.decimal("big").toString());
    EXPECT_EQ(
        (std::vector<std::string>{"99999999999999999.99", "92233720368547758.08",
                                  "92233720368547758.07", "0.00", "-0.01", "-9999999999999999.99"}),
        order);
    // A sum beyond what wide text holds is refused when read.
    nb.append({{"whole", number("99999999999999999999")}});
    nb.append({{"whole", number("99999999999999999999")}});
    Cursor& beyond = Query(*session_).from("nb001").select(Aggregate::Sum, "whole", "t").into("b");
    try {
        beyond.decimal("t");
        ADD_FAILURE() << "a sum beyond the range was read";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kNumericOverflow, e.number());
    }
}

// 17 significant digits, where binary floating point holds neighbours alike.
TEST_P(WideNumberTest, ComputedNumericKeysOrderAndSeekLikePlainKeys) {
    Cursor& nb = session_->use("nb001");
    const char* bigs[] = {"12345678901234567.01", "12345678901234567.00", "-1234567890123456.01",
                          "12345678901234567.03", "-1234567890123456.02", "0.00"};
    const char* edges[] = {"123456789012345.01", "123456789012345.00", "-12345678901234.01",
                           "123456789012345.03", "-12345678901234.02", "0.00"};
    for (int i = 0; i < 6; ++i) nb.append({{"big", number(bigs[i])}, {"edge", number(edges[i])}});
    auto walk = [&](const char* tag) {
        nb.setOrder(tag);
        std::vector<long long> out;
        for (nb.goTop(); !nb.eof(); nb.skip()) out.push_back(nb.recno());
        return out;
    };
    const std::vector<long long> ascending = {5, 3, 6, 2, 1, 4};
    for (const char* tag : {"NBBIG", "NBBIGC", "NBEDGE", "NBEDGEC"})
        EXPECT_EQ(ascending, walk(tag)) << tag;
    struct Seek {
        const char* tag;
        const char* key;
        long long recno;  // 0: not found
    };
    const Seek seeks[] = {
        {"NBBIGC", "12345678901234567.01", 1}, {"NBBIGC", "12345678901234567.02", 0},
        {"NBBIGC", "-1234567890123456.02", 5}, {"NBBIGC", "12345678901234567.010", 1},
        {"NBBIG", "12345678901234567.02", 0},  {"NBEDGEC", "123456789012345.01", 1},
        {"NBEDGEC", "123456789012345.02", 0},  {"NBEDGEC", "-12345678901234.02", 5},
    };
    for (const Seek& s : seeks) {
        SCOPED_TRACE(std::string(s.tag) + " " + s.key);
        nb.setOrder(s.tag);
        EXPECT_EQ(s.recno != 0, nb.seek(dec(s.key)));
        if (s.recno) {
            EXPECT_EQ(s.recno, nb.recno());
        }
    }
    nb.setOrder("NBBIG");
    EXPECT_FALSE(nb.seek(dec("12345678901234567.02")));
    EXPECT_EQ(dec("0"), nb.value("big").asDecimal());  // end of file reads the empty value
    session_->setNear(true);
    nb.setOrder("NBBIGC");
    EXPECT_FALSE(nb.seek(dec("12345678901234567.02")));
    EXPECT_EQ(4, nb.recno());
}

INSTANTIATE_TEST_SUITE_P(Backends, WideNumberTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
