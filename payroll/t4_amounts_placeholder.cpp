// PLACEHOLDER until the T4 amounts piece is merged: the few routines of
// t4_amounts.h the T4 return calls, so that this branch builds and tests on
// its own. Removed at the merge in favour of payroll/t4_amounts.cpp.
#include "payroll/t4_amounts.h"

namespace torq::payroll {

Decimal employerEiPremium(const T4Amounts& t4) {
    return (t4.pya20 * Decimal::fromScaled(14, 1)).rounded(2);
}

std::vector<T4Slip> chooseT4Slips(db::Session&, std::string_view, const T4SlipChoice&) {
    return {};
}

int defaultT4Year(Date today) { return today.month() <= 2 ? today.year() - 1 : today.year(); }

}  // namespace torq::payroll
