// Columns made in one call and ticks set as a click sets them.
#include "framework/ui/grid_cells.h"

namespace torq::framework::ui {

// Builds a grid column from its parts, sets a check box through the grid's model and counts the
// model's rows.
cgridcolumn gridColumn(const QString& field, const QString& header, int width, bool readOnly,
                       Qt::Alignment alignment) {
    cgridcolumn c;
    c.field = field;
    c.header = header;
    c.width = width;
    c.readOnly = readOnly;
    c.alignment = alignment;
    return c;
}

void tickCell(cgrid& grid, int row, int column, bool on) {
    QAbstractItemModel* model = grid.model();
    const QModelIndex cell = model ? model->index(row, column) : QModelIndex();
    // index() gives an invalid index for a row or column outside the model, so such calls change
    // nothing, as does a grid without a model.
    if (!cell.isValid()) return;
    model->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int heldRows(const cgrid& grid) {
    return grid.model() ? grid.model()->rowCount() : 0;
}

}  // namespace torq::framework::ui
