// The base grid over a cursor: one row per visible row of the cursor in its
// order, one column per chosen field, each column with its own cell control
// (a text box with the column's format and mask) that validates on leaving —
// a refused value keeps the focus in the cell — and writes the value back to
// the cursor. The cursor's row pointer follows the grid's current row.
// Typing while the grid (not a cell) has the focus searches the active
// column incrementally.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>

#include "framework/ui/display_format.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {

class ctextbox;
class CursorTableModel;
class GridCellDelegate;

struct cgridcolumn {
    QString field;          // field of the record source
    QString header;         // header caption
    QString format = "K";   // format codes of the cell control
    QString inputMask;      // input mask of the cell control; empty: from the field
    bool readOnly = false;  // read-only in itself, whatever the grid's state
    // Where the cells' text stands; none given: numbers right, the rest left.
    Qt::Alignment alignment = {};
    // The column's width in characters of the grid's font, never narrower
    // than its header; 0: the grid's default width.
    int width = 0;
    // The column's check of a typed value; false refuses it and the focus
    // stays in the cell.
    std::function<bool(const Value&)> valid;
};

class cgrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)

  public:
    explicit cgrid(QWidget* parent = nullptr);
    ~cgrid() override;

    // Design settings.
    bool lmovable = true;
    bool lresizable = true;
    bool lsearchgrid = true;
    bool lshowsearchstring = true;
    int nclearsearchbuffer = 5;  // seconds after which typed search text starts afresh
    bool lautosize = false;
    bool lcentury = false;  // dates show four-digit years
    // How cells show dates and numbers: the formats of the grid's form,
    // with four-digit years also under lcentury.
    DisplaySettings cellDisplaySettings() const;
    QString cSecurity;
    int nSecurity = 0;
    // The row header shows "X" on each row marked deleted (set before
    // setRecordSource; the session must show deleted rows).
    bool ldeletemark = false;

    // Binds the grid to a cursor, with the given columns (none: every field
    // of the cursor, headed by its caption or name) at their widths. A grid
    // that is read-only at this point makes every column read-only.
    void setRecordSource(db::Cursor* cursor, const QList<cgridcolumn>& columns = {});
    db::Cursor* recordSource() const { return cursor_; }
    // Re-reads the rows of the cursor (after rows were added or removed).
    void requery();

    int columnCount() const { return int(columns_.size()); }
    const cgridcolumn& column(int number) const { return columns_[number - 1]; }  // 1-based
    // The first column whose header caption, upper-cased, equals `caption`
    // upper-cased (access-key markers are compared as written); 0 for an
    // empty caption or no such column.
    int getcolumnnumber(const QString& caption) const;

    // Read-only switching: the grid and every column that is not read-only
    // in itself.
    void setreadonly(bool readOnly);
    bool isGridReadOnly() const { return readOnly_; }
    // Stores the active cell's pending value into its field; false when the
    // value is refused. True when no cell is being edited.
    bool writebuffer();
    // True while a cell is being edited.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // The cell control being edited, or null.
    ctextbox* getactivecontrol() const;
    // Sizes the grid to its parent page or container.
    void autosize();
    // Incremental search: `text` is added to the typed search text (cleared
    // after nclearsearchbuffer seconds or a column change) and the current
    // row moves to the first row whose active-column text begins with it.
    // False when no row matches (the row stays).
    bool search(const QString& text);
    const QString& searchText() const { return searchText_; }

    // True when the row (1-based) was marked deleted as the grid read it or
    // since, through toggleDeleteMark.
    bool isRowDeleted(int row) const;
    // Marks the current row deleted, or recalls it when it is marked; false
    // for a read-only grid, no current row or a table that refuses.
    bool toggleDeleteMark();
    // Appends a blank row to the record source and makes it current (when
    // the filter shows it); false for a read-only grid or a table that refuses.
    bool appendRow();

    bool lbeenenabled() const { return beenEnabled_; }
    // The current row (1-based, 0 when none) and its record number.
    int nLastRow() const;
    long long nCurrentRecord() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    friend class CursorTableModel;
    friend class GridCellDelegate;
    void applyColumnRules();
    // Passes the grid to goApp.setsecurity through the form it is on: as it
    // is created inside one, and again at the first enabling, when its
    // security name is set.
    void applySecurity();
    // At the first enabling an empty record source becomes the main cursor
    // of the business object the grid sits in (or the form's current one).
    void takeBizObjSource();

    db::Cursor* cursor_ = nullptr;
    QList<cgridcolumn> columns_;
    CursorTableModel* model_;
    GridCellDelegate* delegate_;
    bool readOnly_ = false;
    bool beenEnabled_ = false;
    QString searchText_;
    QElapsedTimer lastKey_;
};

}  // namespace torq::framework::ui
