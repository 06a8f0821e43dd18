// The read-only columns of a list that only shows its rows.
#include "framework/ui/grid_columns.h"

namespace torq::framework::ui {

QList<cgridcolumn> shownColumns(
    std::initializer_list<std::pair<const char*, const char*>> fieldsAndHeadings) {
    QList<cgridcolumn> columns;
    for (const auto& [field, heading] : fieldsAndHeadings) {
        cgridcolumn c;
        c.field = field;
        c.header = heading;
        c.readOnly = true;
        columns << c;
    }
    return columns;
}

}  // namespace torq::framework::ui
