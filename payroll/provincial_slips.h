// The provincial (Quebec) slips of a calendar year: which employees get
// one, the amounts of a slip, the one-row cursor `rept` of the page
// printer's layout PY850, and the 24 lines of a continuous form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "payroll/t4_amounts.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// What the slips print of the company: `de101` to `de107` of the first
// `de001` row (blank without one).
struct ProvincialSlipCompany {
    std::string de101, de102, de103, de104, de105, de107;
};
ProvincialSlipCompany readProvincialSlipCompany(db::Session& session);

// The slips of `year` in employee-number order: the live T4s of `company`
// with amounts (hasAmounts), of `employee` when it is not blank, whose
// employee is on file, not left off the slips (`py1g0`) and employed in
// Quebec (`py167` "QC"). A slip for an employee of another province would
// be a wrong return, so none is printed.
std::vector<T4Slip> chooseProvincialSlips(db::Session& session, std::string_view company,
                                          int year, std::string_view employee);

// Box A, the provincial employment income: pya07 to pya14, pya29, pya30,
// pya32, pya34 and pya35.
Decimal provincialEmploymentIncome(const T4Amounts& t4);
// Box I, the parental insurance plan's insurable earnings: the wider total
// (pya07 to pya14, pya29 to pya35, pya39), at most `maximum`, the slip
// year's maximum insurable earnings.
Decimal qpipInsurableEarnings(const T4Amounts& t4, const Decimal& maximum);

// The column names of `rept`: col1a to col1f ... col4a to col4f, col5a to
// col5c, col6a, col6b, col7a to col7d (33), then `colbb` (box B.B, pya52).
inline constexpr int kProvincialColumnWidth = 132;
const std::vector<std::string>& provincialSlipColumns();
// The values of one slip's `rept` row, in provincialSlipColumns() order:
// each `leftMargin` blanks followed by its value, cut at 132 characters;
// an amount right-aligned in 12 with two decimals, and nothing after the
// margin when zero, except box A which always prints.
std::vector<std::string> provincialSlipRow(const T4Slip& slip, const ProvincialSlipCompany& company,
                                           const Decimal& qpipMaximum, int leftMargin);

// The continuous form of one slip: kProvincialFormLines lines, each without
// its line end; an empty line holds a single blank, and every amount prints,
// zero as 0.00.
inline constexpr int kProvincialFormLines = 24;
std::vector<std::string> provincialFormLines(const T4Slip& slip,
                                             const ProvincialSlipCompany& company,
                                             const Decimal& qpipMaximum);

}  // namespace torq::payroll
