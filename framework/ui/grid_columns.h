// The columns of a list that only shows its rows: a field and its heading
// each, every column read-only.
#pragma once

#include <QList>
#include <initializer_list>
#include <utility>

#include "framework/ui/cgrid.h"

namespace torq::framework::ui {

// One column for each field and heading, in turn, each read-only.
QList<cgridcolumn> shownColumns(
    std::initializer_list<std::pair<const char*, const char*>> fieldsAndHeadings);

}  // namespace torq::framework::ui
