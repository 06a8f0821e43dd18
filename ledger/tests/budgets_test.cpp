// Budget percentages: the sign by type, rounding, and empty boxes.
#include <gtest/gtest.h>

#include "ledger/budgets.h"

namespace torq::ledger {
namespace {

// Each case runs parsed decimals through budgetSign, budgetPercentage and percentageText, and the
// printed text alone is compared. Income takes the factor -1, so a total of -500.00 against a
// budget of 1000.00 shows as 50.0; a zero budget gives an empty text instead of a division.
TEST(Budgets, APeriodTotalShowsAsASignedPercentageOfItsBudget) {
    // Halves round away from zero: -0.05 of 100.00 is -0.05 percent and shows as -0.1, while -0.04
    // of 1000.00 rounds to 0.0 without a minus sign.
    struct Case {
        const char* type;
        const char* total;
        const char* budget;
        const char* shown;
    } cases[] = {
        {"INCOME", "-500.00", "1000.00", "50.0"},
        {"INCOME", "-500.00", "-1000.00", "-50.0"},
        {"EXPENSE", "1.00", "3.00", "33.3"},
        {"EXPENSE", "2.00", "3.00", "66.7"},
        {"EXPENSE", "1.00", "1600.00", "0.1"},
        {"EXPENSE", "0.00", "250.00", "0.0"},
        {"INCOME", "0.00", "250.00", "0.0"},
        {"EXPENSE", "125.00", "0.00", ""},
        {"EXPENSE", "-0.04", "1000.00", "0.0"},
        {"EXPENSE", "-0.05", "100.00", "-0.1"},
        {"INCOME", "-0.05", "100.00", "0.1"},
        {" EXPENSE ", "1.00", "0.08", "1250.0"},
        {"EXPENSE", "999999.99", "0.01", "9999999900.0"},
    };
    for (const Case& c : cases) {
        const auto p =
            budgetPercentage(Decimal::parse(c.total), Decimal::parse(c.budget), budgetSign(c.type));
        EXPECT_EQ(c.shown, percentageText(p)) << c.type << " " << c.total << " / " << c.budget;
    }
}

TEST(Budgets, OnlyIncomeAndExpenseAccountsHaveASign) {
    EXPECT_EQ(-1, budgetSign("INCOME"));
    EXPECT_EQ(1, budgetSign("EXPENSE  "));
    EXPECT_EQ(0, budgetSign("CURRENT ASSETS"));
    EXPECT_EQ(0, budgetSign(""));
}

}  // namespace
}  // namespace torq::ledger
