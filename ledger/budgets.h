// The budget percentages of the account master: each period's total as a
// percentage of that period's budget, signed so that an income account's
// credits against a positive budget read as a positive percentage. They are
// worked out for the screen and never stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::ledger {

// The sign factor of an account type (compared without surrounding blanks):
// -1 for "INCOME", +1 for "EXPENSE", 0 for every other type, which shows no
// percentages.
int budgetSign(std::string_view type);

// 100 x total / budget rounded to one decimal (halves away from zero), then
// multiplied by `sign`; none when the budget is zero. Amounts are signed,
// debits positive.
std::optional<Decimal> budgetPercentage(const Decimal& total, const Decimal& budget, int sign);

// The text of a percentage box: the number with one decimal ("33.3",
// "-50.0", "12345.6": an integer part of more than four digits is shown
// whole), or empty for none.
std::string percentageText(const std::optional<Decimal>& percentage);

}  // namespace torq::ledger
