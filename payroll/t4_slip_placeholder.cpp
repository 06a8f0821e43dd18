// PLACEHOLDER until the federal slip piece is merged: the routines of
// t4_slip.h the T4 return calls, so that this branch builds on its own.
// Removed at the merge in favour of payroll/t4_slip.cpp.
#include "payroll/t4_slip.h"

#include "payroll/tax_year_table.h"

namespace torq::payroll {

std::string inPlaces(const Decimal& amount, int places) {
    const std::string text = amount.rounded(2).toString(2);
    return text.size() >= static_cast<size_t>(places)
               ? text
               : std::string(places - text.size(), ' ') + text;
}

std::vector<std::string> topOfFormRows(int lines) {
    if (lines <= 0) return {"{EOF}"};
    return std::vector<std::string>(lines, " ");
}

T4SlipYearMaxima t4SlipYearMaxima(const TaxYearTable& table, int year) {
    const SlipMaxima m = table.forSlipYear(year);
    return {m.eiInsurableMaximum, m.ympe, m.qpipInsurableMaximum};
}

T4SlipBoxes t4SlipBoxes(const T4Amounts& t4, const T4Employee& employee,
                        const T4SlipCompany& company, const T4SlipYearMaxima&) {
    T4SlipBoxes b;
    b.year = t4.pya01;
    b.box10 = employee.py167;
    b.box12 = employee.py112;
    b.box54 = company.businessNumber;
    b.box45 = t4.pya50;
    return b;
}

}  // namespace torq::payroll
