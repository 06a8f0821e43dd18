// Small pieces for the screens that build a grid's columns in code and tick
// its rows: a column made in one call, a row's box ticked as a click does,
// and the rows a grid holds.
#pragma once

#include "framework/ui/cgrid.h"

namespace torq::framework::ui {

// A column over `field` headed `header`, `width` characters wide (0: the
// grid's default), its cells standing by `alignment` (none: numbers right,
// the rest left).
cgridcolumn gridColumn(const QString& field, const QString& header, int width, bool readOnly,
                       Qt::Alignment alignment = {});
// The same, read-only: a list's column.
inline cgridcolumn readOnlyColumn(const QString& field, const QString& header, int width,
                                  Qt::Alignment alignment = {}) {
    return gridColumn(field, header, width, true, alignment);
}

// Ticks or unticks the box of column `column` (0-based) on row `row`
// (0-based), as a click in it does; nothing past the rows.
void tickCell(cgrid& grid, int row, int column, bool on);
// The rows the grid holds now (read through its windows).
int heldRows(const cgrid& grid);

}  // namespace torq::framework::ui
