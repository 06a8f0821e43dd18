// PLACEHOLDER until the T4 amounts piece is merged: the few routines of
// t4_amounts.h that the federal slip form calls, so that this branch builds
// and its tests run on in-memory T4s. The real piece replaces this file.
#include "payroll/t4_amounts.h"

namespace torq::payroll {

int defaultT4Year(Date today) { return today.month() <= 2 ? today.year() - 1 : today.year(); }

Decimal federalEmploymentIncome(const T4Amounts& t) {
    return t.pya07 + t.pya08 + t.pya09 + t.pya10 + t.pya11 + t.pya12 + t.pya13 + t.pya14 +
           t.pya29 + t.pya30 + t.pya31 + t.pya33 + t.pya35 + t.pya39;
}

Decimal slipIncomeTax(const T4Amounts& t4, bool quebecCompany) {
    return quebecCompany ? t4.pya16 : t4.pya16 + t4.pya17;
}

std::vector<T4Slip> chooseT4Slips(db::Session&, std::string_view, const T4SlipChoice&) {
    return {};
}

}  // namespace torq::payroll
