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

bool hasAmounts(const T4Amounts& t) {
    for (const Decimal* d : {&t.pya03, &t.pya04, &t.pya05, &t.pya06, &t.pya07, &t.pya08, &t.pya09,
                             &t.pya10, &t.pya11, &t.pya12, &t.pya13, &t.pya14, &t.pya15, &t.pya16,
                             &t.pya17, &t.pya18, &t.pya19, &t.pya20, &t.pya21, &t.pya22, &t.pya23,
                             &t.pya24, &t.pya25, &t.pya26, &t.pya27, &t.pya28, &t.pya29, &t.pya30,
                             &t.pya31, &t.pya32, &t.pya33, &t.pya34, &t.pya35, &t.pya36, &t.pya37,
                             &t.pya38, &t.pya39, &t.pya40, &t.pya41, &t.pya42, &t.pya43, &t.pya45,
                             &t.pya51, &t.pya52})
        if (!d->isZero()) return true;
    return false;
}

// The table is declared by the T4 amounts piece; until then there is none.
std::vector<T4Amounts> readT4s(db::Session&, std::string_view, int) { return {}; }

int defaultT4Year(Date today) { return today.month() <= 2 ? today.year() - 1 : today.year(); }

}  // namespace torq::payroll
