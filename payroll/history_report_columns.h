// The columns of a posted pay (`py005`) that the payroll reports copy into
// their rows under the same names: the cheque number, the amounts, the
// department at posting, the days and the deposit date.
#pragma once

#include <vector>

#include "platform/db/catalogue.h"

namespace torq::payroll {

// In the order the report cursors hold them: `py503`, `py504` to `py507`,
// `py509`, `py519`, `py520`, `py521` to `py542`, `py543`, `py544` to
// `py547`, `py549`, `py550`, `py577`, `py579`, `py580`, `py582`, `py584`;
// amounts N(10,2), days N(5,1).
const std::vector<db::FieldDecl>& historyReportColumns();

}  // namespace torq::payroll
