// The base grid over a cursor: one row per visible row of the cursor in its
// order, one column per chosen field, each column with its own cell control
// (a text box with the column's format and mask) that validates on leaving —
// a refused value keeps the focus in the cell — and writes the value back to
// the cursor. The cursor's row pointer follows the grid's current row.
// The grid reads a window of rows (the first screenful, then the rows after
// or before as the user scrolls, the last rows by a reverse read), never
// every row; a list built by a rule is shown the same way through its row
// source (row_source.h).
// While the active cell is read-only, typing seeks the table's index: the
// column's search tag puts the table in order, and the typed text is sought
// near (a miss lands on the next row in that order).
#pragma once

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

#include "framework/ui/display_format.h"
#include "framework/ui/row_source.h"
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
    QString headerTip;      // what a header says when pointed at (a blank caption's meaning)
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
    // Why a typed value cannot stand ("" when it can), asked before
    // `valid`: the cell says the reason as a refused text box does, keeps
    // the focus, and nothing is written.
    std::function<QString(const Value&)> refusal;
    // The permission level of the column's control; above 0 the security
    // layer decided, and switching the grid's read-only state leaves the
    // cell as it is.
    int nSecurity = 0;
    // The index tag the column's search orders the table by; empty: the
    // field's quick-find tag, else the first tag named or keyed by the field.
    QString cSearchTag;
    // The dictionary id of the column's field (set at the first showing).
    long long iMDXId = 0;
    // The background of the column's cell on a row (none: the grid's own),
    // for a column editable on some rows only.
    std::function<std::optional<QColor>(const ListRow&)> background;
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
    bool lsyncfonts = true;    // cell controls take the grid's font
    bool lhideborders = true;  // cell controls have no frame
    bool lcentury = false;     // dates show four-digit years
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
    // Binds the grid to the rows of a source (a rule's windowed list), with
    // the given columns (none: every field of the source). The grid has no
    // record source then; its cells write through the source.
    void setRowSource(std::shared_ptr<RowSource> source, const QList<cgridcolumn>& columns = {});
    RowSource* rowSource() const;
    // The row (0-based) as the grid holds it, read when needed; null past
    // the list. currentListRow is the current row's.
    const ListRow* listRow(int row) const;
    const ListRow* currentListRow() const;
    // The grid's row of the list row `id`, or -1 (it may read to find it).
    int rowOfId(long long id);
    // Whether the row count is the list's (false: a source that could not
    // count, growing as the user reads on).
    bool rowsCounted() const;
    // A count found later for a source that could not count itself.
    void setKnownCount(long long count);
    // Reads on to the last row of a list not counted.
    void fetchAll();
    // Re-reads the rows of the cursor (after rows were added or removed).
    void requery();
    // Re-reads the rows and makes the row the cursor stands on the current
    // one (the first row when the cursor stands past its end), so that a row
    // a business object appended or moved to is the one shown.
    void syncToCursor();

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
    // One column's own switch (1-based), as a host sets it when a cell is
    // entered, row by row: a column read-only by design or under a security
    // level stays as it is, and the next setreadonly switches it again.
    void setcolumnreadonly(int number, bool readOnly);
    // Whether the cells of column `number` (1-based) can be edited now.
    bool iscolumneditable(int number) const { return cellEditable(number - 1); }
    // Stores the active cell's pending value into its field; false when the
    // value is refused. True when no cell is being edited.
    bool writebuffer();
    // True while a cell is being edited.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // The cell control being edited, or null.
    ctextbox* getactivecontrol() const;
    // Sizes the grid into its parent: a widget of its own less twice the
    // grid's left and top; on a page of a page frame, the frame less its
    // tabs and the borders of its pages. A size that would not be positive
    // is left as it is.
    void autosize();
    // Header captions from the fields' list prompts: a field with an empty
    // prompt hides its column (width 0). Columns without a field, fields
    // without a dictionary row, or no meta manager change nothing.
    void setgridproperties();
    // One keystroke of the incremental search in the table's current order
    // (`key` a Qt key, `text` what it types). Navigation keys, function keys
    // and a Backspace that would empty the search text clear it and give
    // false: the key keeps its own meaning. Any other key is added to the
    // search text (upper-cased for an "UPPER(" key), the text is sought near
    // (text keys as typed, numeric keys as a number; other keys are not
    // sought) and the result is true.
    bool search(int key, const QString& text);
    const QString& searchText() const { return searchText_; }
    // Seconds since midnight; the search's pause is measured by it.
    std::function<double()> clock;
    // The column (1-based) whose cell is in search mode, 0 when none.
    int searchColumn() const { return searchColumn_ + 1; }
    // The header colour of a column in search mode.
    QColor searchColor = QColor(0, 255, 128);

    // True when the row (1-based) was marked deleted as the grid read it or
    // since, through toggleDeleteMark.
    bool isRowDeleted(int row) const;
    // Marks the current row deleted, or recalls it when it is marked; false
    // for a read-only grid, no current row or a table that refuses.
    bool toggleDeleteMark();
    // Appends a blank row to the record source and makes it current (when
    // the filter shows it); false for a read-only grid or a table that refuses.
    bool appendRow();

    // The user changed the value of cell (`row`, `column`, 1-based) of the
    // current row: typed into it and left it, or ticked or unticked it.
    // Cell controls of their own (grid_cell_controls) report their edits
    // here; values the code writes into the record source send nothing.
    void noteCellEdited(int row, int column);

    bool lbeenenabled() const { return beenEnabled_; }
    // The current row (1-based, 0 when none) and its record number.
    int nLastRow() const;
    long long nCurrentRecord() const;

  signals:
    // A cell's value changed by the user's own act (see noteCellEdited).
    void cellEdited(int row, int column);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves from cell to cell of an editable grid; it leaves a read-only
    // list, or a grid without rows, for the next control.
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // A cell box whose rows were read again while it was open (a rule run on
    // leaving it re-reads the grid) is no longer the view's: it is let go
    // without a word, and Tab or Backtab still moves on from it when the
    // current cell is the one it was open on. Any other box closes as the
    // view closes it.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Such a box has nothing left to write: its text was written, or not,
    // before the rows were read again.
    void commitData(QWidget* editor) override;
    // Follows a change of row or column: a new column empties the search
    // text and decides its search mode; a new record under a business
    // object box applies its edit right (above 1 read-only, 1 editable).
    virtual void afterrowcolchange(int previousColumn);

  private:
    friend class CursorTableModel;
    friend class GridCellDelegate;
    void bindRows(std::shared_ptr<RowSource> source, db::Cursor* cursor,
                  const QList<cgridcolumn>& columns);
    void applyColumnRules();
    // Passes the grid to goApp.setsecurity through the form it is on: as it
    // is created inside one, and again at the first enabling, when its
    // security name is set.
    void applySecurity();
    // At the first enabling an empty record source becomes the main cursor
    // of the business object the grid sits in (or the form's current one).
    void takeBizObjSource();
    // Puts the cell of `column` (0-based) in search mode when it qualifies:
    // read-only, searchable type, and a search tag the table has.
    void enterSearchMode(int column);
    // Whether `column`'s field is marked read-only in the dictionary.
    bool metadataReadOnly(int column) const;
    // Seeks the search text in the table's order and moves to its row.
    void seekSearchText();
    bool cellEditable(int column) const;
    // Whether `editor` is a cell box the view let go when the rows were read
    // again under it.
    bool released(QWidget* editor);

    db::Cursor* cursor_ = nullptr;
    QList<cgridcolumn> columns_;
    CursorTableModel* model_;
    GridCellDelegate* delegate_;
    bool readOnly_ = false;
    bool beenEnabled_ = false;
    bool painted_ = false;  // the grid has painted once
    QString searchText_;
    double lastKeySeconds_ = 0;
    int searchColumn_ = -1;
    int lastColumn_ = -1;
    long long lastRecord_ = 0;
    // By column: the cell's own read-only state, which setreadonly switches.
    std::vector<bool> cellReadOnly_;
    // The cell boxes open when the rows were last read again, and the cell
    // that was current then (row, column; -1 for none).
    QList<QPointer<QWidget>> releasedEditors_;
    int releasedRow_ = -1, releasedColumn_ = -1;
};

}  // namespace torq::framework::ui
