// The appointment book's daily repair-order summary, without a display: the
// day's internal, customer-pay and warranty totals of the open and the
// closed repair orders, their percentages of the shop's daily budgets, and
// the budgets in the second company settings record.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

struct DayTotals {
    Decimal internal, customerPay, warranty;
};
// The company's open repair orders (`oe001`, blank status) opened on `day`
// and its closed ones (`oe001h`, status "H") closed on `day`: each order's
// labour + parts + gas and oil + sublet + shop supplies + both other
// charges + freight - discount - policy adjustment, negative for "CR" and
// "RT", to internal when its type or internal mark is "IN", else to
// warranty for "WR", else to customer pay. Before taxes.
DayTotals ro_day_totals(db::Session& session, std::string_view company, Date day);

// The label of a total against its budget: "100%" for a zero budget; else
// 100 x total / budget rounded to a whole number and "%", or "***%" when the
// number needs more than three characters.
std::string budgetPercentage(const Decimal& total, const Decimal& budget);

// The three percentage labels of a day.
struct DayPercentages {
    std::string internal, customerPay, warranty;
};
struct DailyBudgets {
    Decimal internal, customerPay, warranty;  // de2o5, de2o6, de2o7
};
DayPercentages ro_calc_summary(const DayTotals& totals, const DailyBudgets& budgets);

// The budget label opens the budget screen for position 40 of the user's
// permissions being "1", or for "SUPERVISOR".
bool mayChangeBudgets(std::string_view accessOptions, std::string_view userId);

// The budgets of the first `de002` row (zero when there is none).
DailyBudgets readDailyBudgets(db::Session& session);
// Stores them in the first `de002` row, in one unit under its lock.
void saveDailyBudgets(db::Session& session, const DailyBudgets& budgets);

}  // namespace torq::service
