// The month-by-month result of the maker balance sheets, and its moving
// onto the calendar months.
#include "statements/monthly_profit.h"

#include <algorithm>

namespace torq::statements {

void monthByMonthResult(const MapRow& row, const ValueSources& sources, GridFigures& grid) {
    // Any year but 0 (this fiscal year) and 1 (the last) leaves the grid untouched.
    if (sources.year() != 0 && sources.year() != 1) return;
    // The cap keeps both the index into the period amounts and the line written within twelve.
    const int period = std::min(sources.period(), 12);
    for (const LedgerAccount& a : sources.accounts().all()) {
        if (a.type != "INCOME" && a.type != "EXPENSE") continue;
        const auto& periods = sources.year() == 0 ? a.thisYear : a.lastYear;
        for (int p = 1; p <= period; ++p)
            grid.cell(row.page, row.line - 1 + p, row.cells[0]) -= periods[size_t(p - 1)];
    }
}

void rotateToCalendarMonths(const MapRow& row, const ValueSources& sources, GridFigures& grid) {
    // A June year end gives 6 steps, which bring period 7, January, to the first line; December
    // gives 0.
    const int steps = ((12 - sources.yearEndMonth()) % 12 + 12) % 12;
    const char c = row.cells[0];
    for (int s = 0; s < steps; ++s) {
        // Saved first, because the loop below overwrites this line before its value is needed at
        // the end.
        const Decimal first = grid.cell(row.page, row.line, c);
        for (int line = row.line; line < row.lastLine(); ++line)
            grid.cell(row.page, line, c) = grid.cell(row.page, line + 1, c);
        grid.cell(row.page, row.lastLine(), c) = first;
    }
}

}  // namespace torq::statements
