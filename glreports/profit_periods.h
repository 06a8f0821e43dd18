// The profit and loss statement over several periods (`progs/profitx`) and
// the comparison of two period ranges (`progs/profity`): the one-period
// statement's sections, lines, totals, subtotals and pages over columns of
// their own, printed in the line form of four 15-character columns after
// the 36-character name (layouts GL600X and GL600Y). Over several periods
// each column shows the actual of its period (period p and the three
// before it, into the year before for p below 4); a comparison shows the
// movement over each range, their difference and the difference as a
// percentage of range 2. The budget and last-year choices play no part.
// Reads only.
#pragma once

#include <QVariant>
#include <optional>
#include <string>

#include "glreports/balance_periods.h"
#include "glreports/profit_loss.h"

namespace torq::glreports {

// --- several periods ---------------------------------------------------------------
// `progs/profitx` takes the first fourteen arguments of `progs/profit` (no
// override): profitLossRequestOf reads them.

// Refused as the one-period statement refuses (a year code other than the
// four, a period outside 1 to 12); the override is not among its choices.
std::optional<std::string> profitPeriodsRefusal(const ProfitLossRequest& request);
// Throws std::invalid_argument with the refusal; otherwise as
// computeProfitLoss. The mode names layout GL600X.
ProfitLoss computeProfitPeriods(db::Session& connected, const ProfitLossRequest& request,
                                framework::RunProgress* progress = nullptr);

// --- two ranges ----------------------------------------------------------------------
// The twenty-one arguments of `progs/profity`: the fifteen of
// `progs/profit`, then the six range values as `progs/balancey` takes them.
struct ProfitComparisonRequest {
    ProfitLossRequest statement;
    PeriodRange first, second;
};
ProfitComparisonRequest profitComparisonRequestOf(const QVariantList& arguments);
QVariantList profitComparisonArguments(const ProfitComparisonRequest& request);
// As rangeRefusal for both ranges, naming "Profit & Loss Statement".
std::optional<std::string> profitComparisonRefusal(const ProfitComparisonRequest& request);
// Throws std::invalid_argument with the refusal; otherwise as
// computeProfitLoss. The mode names layout GL600Y.
ProfitLoss computeProfitComparison(db::Session& connected, const ProfitComparisonRequest& request,
                                   framework::RunProgress* progress = nullptr);

inline constexpr const char* kProfitPeriodsLayout = "GL600X";
inline constexpr const char* kProfitComparisonLayout = "GL600Y";

}  // namespace torq::glreports
