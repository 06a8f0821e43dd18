// The federal T4 summary's totals, its refusals and its line images.
#include "payroll/t4_summary.h"

#include "platform/value/utf8.h"

namespace torq::payroll {

// Totals the T4 slips of a company's year, lists what keeps the summary from going out, and lays
// the totals out as register lines. The three functions do not call each other: a caller hands the
// totals from here to t4SummaryLines together with the employer. The province is trimmed before it
// is compared, so a stored "QC " counts as Quebec.
T4SummaryTotals federalT4Summary(db::Session& session, std::string_view company, int year,
                                 std::string_view province) {
    T4SlipChoice choice;
    choice.year = year;
    choice.kind = T4SlipKind::T4;
    return summarizeT4Slips(chooseT4Slips(session, company, choice),
                            utf8::trimmed(province) == "QC");
}

// Gathers every reason instead of stopping at the first: the business number's, then those of the
// contact. Empty means nothing stands in the way.
std::vector<std::string> t4SummaryRefusals(const T4XmlEmployer& employer) {
    std::vector<std::string> out;
    if (std::string refusal = businessNumberRefusal(employer.py208); !refusal.empty())
        out.push_back(std::move(refusal));
    for (std::string& refusal : t4ContactRefusals(employer)) out.push_back(std::move(refusal));
    return out;
}

std::vector<RegisterLine> t4SummaryLines(const T4SummaryTotals& t, const T4XmlEmployer& employer) {
    std::vector<RegisterLine> lines;
    // Without slips there is no summary at all, not even the employer's lines.
    if (t.slips == 0) return lines;
    // Dots fill the caption to 40 characters: "Telephone number" and its blank take 17, so 23 dots
    // follow, then a blank and the value. A long value is cut at the summary's width.
    const auto named = [&](const std::string& caption, std::string_view value) {
        lines.push_back({std::string(utf8::leftChars(
                             utf8::padRight(caption + " ", 40, ".") + " " + utf8::trimmed(value),
                             kT4SummaryWidth)),
                         1});
    };
    named("Employer's account number", employer.py208);
    named("Person to contact about this return", employer.de142);
    named("Telephone number", employer.de108);
    lines.push_back({" ", 1});
    // Caption to 60 and value right-aligned in 14, so the figures line up in one column.
    const auto line = [&](const std::string& caption, const std::string& value) {
        lines.push_back({utf8::padRight(caption + " ", 60, ".") + utf8::padLeft(value, 14), 1});
    };
    const auto amount = [&](const std::string& caption, const Decimal& d) {
        line(caption, registerAmount(d, 14));
    };
    line("Total number of T4 slips filed (88)", std::to_string(t.slips));
    amount("Employment income (14)", t.employmentIncome);
    amount("Registered pension plan (RPP) contributions (20)", t.rpp);
    amount("Pension adjustment (52)", t.pensionAdjustment);
    lines.push_back({" ", 1});
    amount("Employees' CPP contributions (16)", t.cpp);
    amount("Employees' second CPP contributions (16A)", t.cpp2);
    amount("Employer's CPP contributions (27)", t.employerCpp);
    amount("Employer's second CPP contributions (27A)", t.employerCpp2);
    amount("Employees' EI premiums (18)", t.ei);
    amount("Employer's EI premiums (19)", t.employerEi);
    amount("Income tax deducted (22)", t.incomeTax);
    lines.push_back({" ", 1});
    // Adds both shares of CPP, second CPP and EI to the tax; RPP and the pension adjustment stay
    // out. With CPP 100 and 100, second CPP 10 and 10, EI 50 and 70 and tax 500 it prints 840.
    amount("Total deductions reported (80)", t.cpp + t.cpp2 + t.employerCpp + t.employerCpp2 +
                                                 t.ei + t.employerEi + t.incomeTax);
    return lines;
}

}  // namespace torq::payroll
