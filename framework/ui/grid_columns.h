// The columns of a list that only shows its rows: a field and its heading
// each, every column read-only; and the width a column takes to show its
// heading and its values whole.
#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

#include "framework/ui/cgrid.h"

class QHeaderView;
class QTableView;

namespace torq::framework::ui {

// One column for each field and heading, in turn, each read-only.
QList<cgridcolumn> shownColumns(
    std::initializer_list<std::pair<const char*, const char*>> fieldsAndHeadings);

// The width, in pixels, a section of `header` takes to show `heading` whole,
// also as it is drawn bold over a column with a selected cell.
int headingWidth(const QHeaderView& header, const QString& heading);

// The width a column of `list` takes to show its heading `heading` whole
// (headingWidth) and a value as wide as `widest` in the list's font with the
// cell's margins; never below the smallest section its header allows.
int columnWidthFor(const QTableView& list, const QString& heading,
                   const QString& widest = QString());

}  // namespace torq::framework::ui
