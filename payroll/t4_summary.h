// The federal T4 summary of a calendar year (`misc/py860`): the employer's
// totals over the T4 slips an all-employee federal run gives, as fixed-pitch
// lines for the listing `PY860`, under the account number it is filed under
// and the person the agency calls about it. Reads only.
#pragma once

#include <string>
#include <vector>

#include "payroll/register_print.h"
#include "payroll/t4_amounts.h"
#include "payroll/t4_xml.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The totals of the year: chooseT4Slips for all employees, kind T4, active
// or not, then summarizeT4Slips (income tax federal only for a Quebec
// company, `province` being gcprovince).
T4SummaryTotals federalT4Summary(db::Session& session, std::string_view company, int year,
                                 std::string_view province);

// Why no summary can be printed for `employer` (readT4XmlEmployer), one
// line per fault, each naming where it is set (empty when it can): the
// business number blank or malformed (businessNumberRefusal), the contact
// name or telephone not set (t4ContactRefusals), as the T4 return refuses
// them.
std::vector<std::string> t4SummaryRefusals(const T4XmlEmployer& employer);

// The width of a summary line.
inline constexpr int kT4SummaryWidth = 80;

// The summary's lines, all on page 1: the employer's account number
// (`py208`, trimmed), the contact's name and telephone, then the count of
// slips and each total with its box, the employees' and the employer's
// contributions and the total remitted. Empty when the year has no slip.
std::vector<RegisterLine> t4SummaryLines(const T4SummaryTotals& totals,
                                         const T4XmlEmployer& employer);

}  // namespace torq::payroll
