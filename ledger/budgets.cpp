// Budget percentages.
#include "ledger/budgets.h"

#include "ledger/table_access.h"

namespace torq::ledger {

int budgetSign(std::string_view type) {
    const std::string t = detail::trimmed(type);
    if (t == "INCOME") return -1;
    if (t == "EXPENSE") return 1;
    return 0;
}

std::optional<Decimal> budgetPercentage(const Decimal& total, const Decimal& budget, int sign) {
    if (budget.isZero()) return std::nullopt;
    const Decimal percentage = (Decimal::fromInt(100) * total / budget).rounded(1);
    return (percentage * Decimal::fromInt(sign)).rounded(1);
}

std::string percentageText(const std::optional<Decimal>& percentage) {
    return percentage ? percentage->toString(1) : std::string();
}

}  // namespace torq::ledger
