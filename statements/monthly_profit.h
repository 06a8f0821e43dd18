// The month-by-month result a maker's balance sheet prints: the company's
// profit of each fiscal period to the chosen one, then moved onto the
// calendar months. Two steps of a line map (LineKind::Procedure), for the
// twelve lines of a step's row from its line to its last line, in the
// row's one cell; the maps read the fiscal periods between the two.
#pragma once

#include "statements/line_map.h"

namespace torq::statements {

// For each period 1 to the chosen one, every income and expense account's
// amount of the period (this fiscal year's or the last's) subtracted from
// the row's cell of line `row.line` - 1 + period, so that a profit shows
// positive; the later periods are left as they are (0).
void monthByMonthResult(const MapRow& row, const ValueSources& sources, GridFigures& grid);

// The row's twelve cells moved one line up 12 - year-end month times (the
// first line going to the last), so that the row's line holds January.
void rotateToCalendarMonths(const MapRow& row, const ValueSources& sources, GridFigures& grid);

}  // namespace torq::statements
