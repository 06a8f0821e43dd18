// The MAZDA statement (progs/fs011), the generic statement of every maker
// without a program of its own (progs/fs080) and the SUZUKI statement
// (progs/fs013, the generic pages and a fifth): one line map a page, the
// generic program's differences marked where they stand, and the totals
// that run across the pages once page 4 is filled.
#pragma once

#include <vector>

#include "statements/line_map.h"
#include "statements/statement_run.h"

namespace torq::statements {

// Which of the two programs a map is worked for.
enum class PageVariant { Mazda, Generic };

// Page 1, "Balance Sheet": the two sides of the balance sheet, the
// statistics straight from the period's record, and the monthly profit in
// calendar order.
std::vector<MapRow> balanceSheetMap(PageVariant variant);
// Page 2, "Income & Expense Statement": the accounts 510 to 574 without a
// department letter and of departments A and B, and the balances of lines
// 175 to 180.
std::vector<MapRow> incomeExpenseMap(PageVariant variant);
// Page 3, "Departmental Income & Expenses": departments C to F of the same
// lines, and the personnel groups of the statistics record.
std::vector<MapRow> departmentalMap(PageVariant variant);
// Page 4, "Sales & Gross Profit Analysis": counts, sales, gross and gross
// per unit or percent, the counts of every line before any amount.
std::vector<MapRow> salesGrossMap(PageVariant variant);
// The totals across pages, in their order: page 4's totals into lines 101
// and 102 of pages 2 and 3, the department totals into page 2, lines 160,
// page 3's lines 164 to 178, page 2's lines 162 to 173, and in MAZDA only
// the labour rates into page 3 after the department totals read them.
std::vector<MapRow> crossPageTotalsMap(PageVariant variant);

// The whole fill of a program: pages 1 to 4, then the totals across pages.
std::vector<MapRow> mazdaGenericMap(PageVariant variant);

// The programs as the statement run takes them.
StatementProgramDecl mazdaStatement();
StatementProgramDecl genericStatement();
StatementProgramDecl suzukiStatement();

}  // namespace torq::statements
