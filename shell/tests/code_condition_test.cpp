// The exact code condition: the literal takes the first kind of quote the
// code does not hold, and a code holding every kind is tested row by row.
#include <gtest/gtest.h>

#include "shell/code_condition.h"

namespace torq::shell {
namespace {

TEST(CodeCondition, TheLiteralTakesTheFirstQuoteTheCodeDoesNotHold) {
    const struct {
        std::string code;
        std::optional<std::string> literal;
    } cases[] = {
        {"ABC", "'ABC'"},          {"O'NEIL", "\"O'NEIL\""},
        {"A'B\"C", "[A'B\"C]"},    {"A'B\"C[1]", std::nullopt},
        {"A'B\"C]", std::nullopt}, {"", "''"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.literal, expressionLiteral(c.code)) << c.code;
}

TEST(CodeCondition, TheConditionComparesExactlyOrFallsBackToTheRowTest) {
    const db::Condition byRow([](const db::Cursor&) { return true; });
    const db::Condition written =
        exactCodeCondition("gl100", "BENCH", " AND NOT (x == '*')", byRow);
    EXPECT_EQ("gl100 == 'BENCH' AND NOT (x == '*')", written.text());
    EXPECT_FALSE(written.predicate());
    const db::Condition tested = exactCodeCondition("gl100", "'\"[]", "", byRow);
    EXPECT_TRUE(tested.text().empty());
    EXPECT_TRUE(tested.predicate());
}

}  // namespace
}  // namespace torq::shell
