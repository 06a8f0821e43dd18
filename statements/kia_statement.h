// The KIA statement (progs/fs010): the balance sheet, the income and
// expense page, the departmental page and the sales and gross profit page,
// each a stretch of one line map, then the totals carried across the pages;
// its pages printed on fs010a to fs010d.
#pragma once

#include "statements/statement_run.h"

namespace torq::statements {

StatementProgramDecl kiaStatement();

}  // namespace torq::statements
