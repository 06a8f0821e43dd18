// The base grid: a table model over a cursor, the cell delegate that edits
// with text boxes and refuses values on leaving, and incremental search.
#include "framework/ui/cgrid.h"

#include "framework/application.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/row_source.h"
#include "platform/db/session.h"

#include <QAbstractTableModel>
#include <climits>
#include <deque>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/expr/expr.h"

namespace torq::framework::ui {

using security::kReadOnly;

namespace {

// The meta manager of the form a widget is on, or null.
dictionary::MetaMgr* metaManager(const QWidget* widget) {
    for (const QObject* o = widget->parent(); o; o = o->parent())
        if (auto* form = qobject_cast<const cbaseform*>(o))
            return form->app() ? dictionary::metaManagerOf(form->app()) : nullptr;
    return nullptr;
}

}  // namespace

// The rows of the grid's source in its order, a window at a time. The row
// count comes from one count query, or, for a source that cannot count or
// counts only after its first rows show, grows as the user reads on
// (canFetchMore/fetchMore) until a count is given.
// A row near the window is read on from it; a row near the top is read from
// the top and one near the bottom by a reverse read from the last row; any
// other is reached by walking from the nearest row known. Values come with
// their rows. Another user's additions and removals show as the window reads
// on; a read that ends before the count, or runs past it, has the grid read
// its rows again (requery), its current row kept.
class CursorTableModel : public QAbstractTableModel {
  public:
    static constexpr int kPage = 64;            // rows per read
    static constexpr long long kReach = 2048;   // read on from the window up to this far
    static constexpr size_t kMaxWindow = 4096;  // rows kept at most

    explicit CursorTableModel(cgrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    void bind(std::shared_ptr<RowSource> source, db::Cursor* cursor) {
        beginResetModel();
        source_ = std::move(source);
        cursor_ = cursor;
        fieldIndex_.clear();
        if (source_)
            for (const cgridcolumn& c : grid_->columns_)
                fieldIndex_.push_back(source_->fieldIndex(c.field.toStdString()));
        loadRows();
        endResetModel();
    }

    void reload() {
        beginResetModel();
        loadRows();
        endResetModel();
    }

    RowSource* source() const { return source_.get(); }
    bool counted() const { return counted_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(std::min<long long>(rows_, INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(grid_->columns_.size());
    }

    const db::FieldDecl* field(int column) const {
        if (!source_ || column < 0 || column >= int(fieldIndex_.size())) return nullptr;
        const int index = fieldIndex_[size_t(column)];
        return index < 0 ? nullptr : &source_->fields()[size_t(index)];
    }

    Value value(int row, int column) const {
        const int index =
            column >= 0 && column < int(fieldIndex_.size()) ? fieldIndex_[size_t(column)] : -1;
        const ListRow* r = index < 0 ? nullptr : rowAt(row);
        if (!r || size_t(index) >= r->values.size()) {
            const db::FieldDecl* f = field(column);
            return f ? Value::empty(f->type) : Value::character("");
        }
        return r->values[size_t(index)];
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const db::FieldDecl* f = field(index.column());
        if (!f) return {};
        const cgridcolumn& c = grid_->columns_[index.column()];
        if (f->type == Type::Logical) {
            if (role == Qt::CheckStateRole)
                return value(index.row(), index.column()).asBool() ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const Picture picture(c.format, c.inputMask);
            const Value v = value(index.row(), index.column());
            if (f->type == Type::Character && picture.hasPositions())
                return picture.display(QString::fromStdString(v.asString()));
            return displayValue(v, picture, f->decimals, grid_->cellDisplaySettings());
        }
        if (role == Qt::BackgroundRole) {
            const ListRow* r = c.background ? rowAt(index.row()) : nullptr;
            const std::optional<QColor> colour = r ? c.background(*r) : std::nullopt;
            return colour ? QVariant(*colour) : QVariant();
        }
        if (role == Qt::TextAlignmentRole) {
            if (c.alignment) return int(c.alignment | Qt::AlignVCenter);
            const bool number = f->type == Type::Numeric || f->type == Type::Integer;
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::BackgroundRole && orientation == Qt::Horizontal &&
            section == grid_->searchColumn_)
            return grid_->searchColor;
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) &&
            orientation == Qt::Horizontal && section < grid_->columns_.size() &&
            !grid_->columns_[section].headerTip.isEmpty())
            return grid_->columns_[section].headerTip;
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal && section < grid_->columns_.size())
            return grid_->columns_[section].header;
        if (orientation == Qt::Vertical && grid_->ldeletemark)
            return isDeleted(section) ? QStringLiteral("X") : QStringLiteral(" ");
        return {};
    }

    bool isDeleted(int row) const {
        const ListRow* r = rowAt(row);
        return r && r->deleted;
    }

    // Marks the row deleted or recalls it; false when the table refuses.
    bool toggleDeleted(int row) {
        auto* rows = dynamic_cast<CursorRowSource*>(source_.get());
        ListRow* r = rowAt(row);
        if (!rows || !r || !rows->toggleDeleted(*r)) return false;
        emit headerDataChanged(Qt::Vertical, row, row);
        return true;
    }

    // Appends a blank row; its record number, or 0 when the table refuses.
    long long appendBlank() {
        auto* rows = dynamic_cast<CursorRowSource*>(source_.get());
        if (!rows) return 0;
        const long long recno = rows->appendBlank();
        if (recno == 0) return 0;
        reload();
        return recno;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable(index.column())) {
            const db::FieldDecl* f = field(index.column());
            flags |= f && f->type == Type::Logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        }
        return flags;
    }

    // A tick or untick in a check cell: only the user's click or Space comes
    // this way (the code writes the record source itself).
    bool setData(const QModelIndex& index, const QVariant& data, int role) override {
        if (role != Qt::CheckStateRole) return false;
        const Value ticked = Value::logical(data.toInt() == Qt::Checked);
        const bool changed = value(index.row(), index.column()) != ticked;
        if (!write(index.row(), index.column(), ticked)) return false;
        if (changed) grid_->noteCellEdited(index.row() + 1, index.column() + 1);
        return true;
    }

    bool editable(int column) const {
        return grid_->cellEditable(column) && field(column) != nullptr;
    }

    // Writes a value into the row's field; false when the field refuses it.
    bool write(int row, int column, const Value& v) {
        ListRow* r = field(column) ? rowAt(row) : nullptr;
        if (!r || !source_->write(*r, fieldIndex_[size_t(column)], v)) return false;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return true;
    }

    long long recno(int row) const {
        const ListRow* r = rowAt(row);
        return r ? r->id : 0;
    }

    const ListRow* listRow(int row) const { return rowAt(row); }

    // The row of the list whose id is `id`, or -1: looked for in the window,
    // among the last rows, near the window, then placed by the source.
    int rowOf(long long id) {
        if (!source_ || id == 0) return -1;
        if (const int row = windowRow(id); row >= 0) return row;
        if (counted_ && rows_ > 0) {
            // The last rows, by one reverse read.
            std::vector<ListRow> last = source_->before(nullptr, kPage);
            for (const ListRow& r : last)
                if (r.id == id) {
                    placeFromBottom(std::move(last));
                    return windowRow(id);
                }
        }
        // Near the window: read on from it either way.
        for (int direction : {+1, -1}) {
            long long read = 0;
            while (read < kReach && !window_.empty()) {
                const size_t before = window_.size();
                const long long first = first_;
                if (direction > 0) {
                    const long long end = first_ + static_cast<long long>(window_.size());
                    if (end >= rows_) break;
                    readForward(std::min<long long>(kPage * 4, rows_ - end));
                } else {
                    if (first_ == 0) break;
                    readBackward(std::min<long long>(kPage * 4, first_));
                }
                if (const int row = windowRow(id); row >= 0) return row;
                if (window_.size() == before && first_ == first) break;
                read += kPage * 4;
            }
        }
        const std::optional<ListRow> found = source_->find(id);
        if (!found) return -1;
        const std::optional<long long> at = source_->position(*found);
        if (!at || *at < 0 || *at >= rows_) return -1;
        window_.clear();
        window_.push_back(*found);
        first_ = *at;
        return int(first_);
    }

    void moveTo(int row) {
        const ListRow* r = cursor_ ? rowAt(row) : nullptr;
        if (!r) return;
        try {
            cursor_->go(r->id);
        } catch (const db::DbError&) {
        }
    }

    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && source_ && !counted_ && !atEnd_;
    }

    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid()) return;
        fetch(kPage);
    }

    // Reads on to the end of a list that could not be counted.
    void fetchAll() {
        int chunk = kPage;
        while (canFetchMore({})) {
            fetch(chunk);
            chunk = std::min(chunk * 4, 16384);
        }
    }

    // A count found later (off the screen's thread) for a list that could
    // not count itself; rows read past it stand.
    void setKnownCount(long long count) {
        if (counted_ || !source_ || count < rows_) return;
        if (count > rows_) {
            beginInsertRows({}, int(rows_), int(std::min<long long>(count, INT_MAX) - 1));
            rows_ = count;
            counted_ = true;
            endInsertRows();
        } else {
            counted_ = true;
        }
        atEnd_ = true;
    }

  private:
    int windowRow(long long id) const {
        for (size_t i = 0; i < window_.size(); ++i)
            if (window_[i].id == id) return int(first_ + static_cast<long long>(i));
        return -1;
    }

    bool inWindow(long long row) const {
        return row >= first_ && row < first_ + static_cast<long long>(window_.size());
    }

    void loadRows() {
        window_.clear();
        first_ = 0;
        rows_ = 0;
        counted_ = false;
        atEnd_ = false;
        ++loads_;
        if (!source_) return;
        const bool later = source_->countsAfterShowing();
        const std::optional<long long> count = later ? std::nullopt : source_->count();
        std::vector<ListRow> page = source_->after(nullptr, kPage);
        if (later && page.size() == size_t(kPage)) countLater();
        if (count) {
            counted_ = true;
            // A first read shorter than a page is the whole list.
            rows_ = page.size() < size_t(kPage) ? static_cast<long long>(page.size())
                                                  : std::max<long long>(*count, kPage);
        } else {
            rows_ = static_cast<long long>(page.size());
            atEnd_ = page.size() < size_t(kPage);
        }
        for (ListRow& r : page) window_.push_back(std::move(r));
    }

    // The row `row` (0-based), read when it is not in the window; null past
    // the list or when the source no longer has it.
    ListRow* rowAt(long long row) const {
        if (!source_ || row < 0 || row >= rows_) return nullptr;
        if (!inWindow(row)) {
            try {
                fill(row);
            } catch (const db::DbError&) {
                scheduleRefresh();
            }
        }
        return inWindow(row) ? &window_[size_t(row - first_)] : nullptr;
    }

    void fill(long long row) const {
        const long long end = first_ + static_cast<long long>(window_.size());
        if (!window_.empty() && row >= end && row - end < kReach) {
            readForward(row - end + kPage);
            return;
        }
        if (!window_.empty() && row < first_ && first_ - row < kReach) {
            readBackward(first_ - row + kPage);
            return;
        }
        if (row < kReach) {
            window_.clear();
            first_ = 0;
            readForward(row + kPage);
            return;
        }
        if (counted_ && rows_ - row <= kReach) {
            placeFromBottom(source_->before(nullptr, int(rows_ - row + kPage)));
            return;
        }
        if (counted_) {
            // A source that reaches a place in one read is read there. Only
            // the row landed on is taken, as a walk would: the rows after it
            // are read on from it, which sees the rows changed meanwhile.
            if (std::optional<std::vector<ListRow>> page = source_->at(row, 1)) {
                if (page->empty()) {
                    scheduleRefresh();
                    return;
                }
                window_.clear();
                for (ListRow& r : *page) window_.push_back(std::move(r));
                first_ = row;
                return;
            }
        }
        walkTo(row);
    }

    // Far from every row known: walks from the nearest of the top, the
    // bottom and the window's ends, reading only where the walk lands.
    void walkTo(long long row) const {
        struct Start {
            long long distance;
            std::optional<ListRow> from;
            int direction;
        };
        std::vector<Start> starts = {{row + 1, std::nullopt, +1}};
        if (counted_) starts.push_back({rows_ - row, std::nullopt, -1});
        if (!window_.empty()) {
            const long long end = first_ + static_cast<long long>(window_.size());
            if (row >= end) starts.push_back({row - end + 1, window_.back(), +1});
            if (row < first_) starts.push_back({first_ - row, window_.front(), -1});
        }
        const Start& s = *std::min_element(starts.begin(), starts.end(),
                                           [](const Start& a, const Start& b) {
                                               return a.distance < b.distance;
                                           });
        std::optional<ListRow> at = s.from;
        long long left = s.distance;
        while (left > 0) {
            const int chunk = int(std::min<long long>(left, 4096));
            std::vector<ListRow> rows = s.direction > 0 ? source_->after(at ? &*at : nullptr, chunk)
                                                        : source_->before(at ? &*at : nullptr, chunk);
            if (rows.empty()) {
                scheduleRefresh();
                return;
            }
            left -= static_cast<long long>(rows.size());
            at = std::move(rows.back());
            if (int(rows.size()) < chunk && left > 0) {
                scheduleRefresh();
                return;
            }
        }
        window_.clear();
        window_.push_back(std::move(*at));
        first_ = row;
    }

    // The last rows, nearest the end first, become the window.
    void placeFromBottom(std::vector<ListRow> last) const {
        if (counted_ && static_cast<long long>(last.size()) > rows_) last.resize(size_t(rows_));
        window_.clear();
        for (auto it = last.rbegin(); it != last.rend(); ++it) window_.push_back(std::move(*it));
        first_ = rows_ - static_cast<long long>(window_.size());
        if (first_ < 0) first_ = 0;
        if (static_cast<long long>(window_.size()) < rows_ && static_cast<long long>(last.size()) < kPage) scheduleRefresh();
    }

    void readForward(long long count) const {
        const long long end = first_ + static_cast<long long>(window_.size());
        long long want = std::min(count, rows_ - end);
        if (want <= 0) return;
        // Reading to the last row asks for one more, to see rows added since.
        const bool toEnd = counted_ && end + want >= rows_;
        std::vector<ListRow> page =
            source_->after(window_.empty() ? nullptr : &window_.back(), int(want + (toEnd ? 1 : 0)));
        if (static_cast<long long>(page.size()) > want) {
            page.resize(size_t(want));
            scheduleRefresh();
        } else if (static_cast<long long>(page.size()) < want) {
            scheduleRefresh();
        }
        for (ListRow& r : page) window_.push_back(std::move(r));
        while (window_.size() > kMaxWindow) {
            window_.pop_front();
            ++first_;
        }
    }

    void readBackward(long long count) const {
        long long want = std::min(count, first_);
        if (want <= 0 || window_.empty()) return;
        const bool toTop = want >= first_;
        std::vector<ListRow> page = source_->before(&window_.front(), int(want + (toTop ? 1 : 0)));
        if (static_cast<long long>(page.size()) > want) {
            page.resize(size_t(want));
            scheduleRefresh();
        } else if (static_cast<long long>(page.size()) < want) {
            scheduleRefresh();
        }
        for (ListRow& r : page) {
            window_.push_front(std::move(r));
            --first_;
        }
        while (window_.size() > kMaxWindow) window_.pop_back();
    }

    // Reads `count` rows past the last one read of a list not counted.
    void fetch(int count) {
        if (!canFetchMore({})) return;
        try {
            if (rows_ > 0 && !inWindow(rows_ - 1)) fill(rows_ - 1);
            if (rows_ > 0 && !inWindow(rows_ - 1)) return;
            std::vector<ListRow> page =
                source_->after(window_.empty() ? nullptr : &window_.back(), count);
            if (int(page.size()) < count) atEnd_ = true;
            if (page.empty()) return;
            beginInsertRows({}, int(rows_), int(rows_ + static_cast<long long>(page.size()) - 1));
            for (ListRow& r : page) window_.push_back(std::move(r));
            rows_ += static_cast<long long>(page.size());
            while (window_.size() > kMaxWindow) {
                window_.pop_front();
                ++first_;
            }
            endInsertRows();
        } catch (const db::DbError&) {
            atEnd_ = true;
        }
    }

    // The count of a source that counts after its first rows show, asked
    // once the current event is done, and on a grid on the screen that has
    // not painted yet once it has (its first paint comes first); a load of
    // the rows meanwhile asks again itself.
    void countLater() {
        const unsigned long long load = loads_;
        QTimer::singleShot(0, this, [this, load] {
            if (load != loads_ || counted_ || !source_) return;
            if (grid_->isVisible() && !grid_->painted_) {
                countAfterPaint_ = true;
                return;
            }
            countNow();
        });
    }

  public:
    // The count waiting for the grid's first paint, asked once that paint
    // is done.
    void painted() {
        if (!countAfterPaint_) return;
        countAfterPaint_ = false;
        const unsigned long long load = loads_;
        QTimer::singleShot(0, this, [this, load] {
            if (load == loads_ && !counted_ && source_) countNow();
        });
    }

  private:
    void countNow() {
        try {
            if (const std::optional<long long> count = source_->count()) setKnownCount(*count);
        } catch (const db::DbError&) {
        }
    }

    // The rows are read again once the current event is done: never while
    // the view is painting.
    void scheduleRefresh() const {
        if (refreshDue_) return;
        refreshDue_ = true;
        auto* self = const_cast<CursorTableModel*>(this);
        QTimer::singleShot(0, self, [self] {
            self->refreshDue_ = false;
            self->grid_->requery();
        });
    }

    cgrid* grid_;
    bool countAfterPaint_ = false;
    std::shared_ptr<RowSource> source_;
    db::Cursor* cursor_ = nullptr;
    std::vector<int> fieldIndex_;
    mutable std::deque<ListRow> window_;
    mutable long long first_ = 0;  // the row of window_.front()
    long long rows_ = 0;
    bool counted_ = false;
    mutable bool atEnd_ = false;
    mutable bool refreshDue_ = false;
    unsigned long long loads_ = 0;  // the loads of the rows so far
};

// Edits cells with text boxes built from the column; a value the box or
// the column refuses keeps the editor open with the focus in it.
class GridCellDelegate : public QStyledItemDelegate {
  public:
    GridCellDelegate(cgrid* grid, CursorTableModel* model)
        : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const cgridcolumn& c = grid_->columns_[index.column()];
        const db::FieldDecl* f = model_->field(index.column());
        auto* box = new ctextbox(parent);
        box->setFormat(c.format);
        if (f) {
            QString mask = c.inputMask;
            if (mask.isEmpty() && f->type == Type::Character) mask = QString(f->width, 'X');
            box->setInputMaskText(mask);
            box->setValueType(f->type, f->width, f->decimals);
        }
        box->setDisplaySettings(grid_->cellDisplaySettings());
        if (grid_->lsyncfonts) box->setFont(grid_->font());
        if (grid_->lhideborders) box->setFrame(false);
        // The column's checks run in check() only: a cell the view lets go
        // without committing (the rows read again) leaves no trace.
        active_ = box;
        activeColumn_ = index.column();
        checked_ = {};
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<ctextbox*>(editor))
            box->setValue(model_->value(index.row(), index.column()));
    }

    // Writes the cell's value once it passed its checks. The view also
    // commits when the user clicks another cell: a text not yet checked is
    // checked then, and one refused already is not said twice. A changed
    // value is the user's edit.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        auto* box = qobject_cast<ctextbox*>(editor);
        if (!box) return;
        const bool known = checked_.box == box && checked_.text == box->text();
        if (known ? !checked_.passed : !check(box)) return;
        const auto v = box->value();
        if (!v) return;
        const bool changed = model_->value(index.row(), index.column()) != *v;
        if (model_->write(index.row(), index.column(), *v) && changed)
            grid_->noteCellEdited(index.row() + 1, index.column() + 1);
    }

    // The box's checks (its type's and the column's), the outcome kept for
    // the text checked.
    bool check(ctextbox* box) const {
        // An entry cut as it was typed is refused whole: the cell keeps the
        // focus with its stored value, and nothing is written.
        if (box->refuseCutEntry()) {
            checked_ = {box, box->text(), false};
            return false;
        }
        bool passed = box->validate();
        if (passed && box == active_ && activeColumn_ >= 0 &&
            activeColumn_ < grid_->columns_.size()) {
            const cgridcolumn& c = grid_->columns_[activeColumn_];
            const auto v = box->value();
            const QString reason = c.refusal && v ? c.refusal(*v) : QString();
            if (!v || !reason.isEmpty()) {
                if (!reason.isEmpty()) box->refuse(reason);
                passed = false;
            } else if (c.valid) {
                passed = c.valid(*v);
            }
        }
        checked_ = {box, box->text(), passed};
        return passed;
    }

    ctextbox* active() const { return active_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<ctextbox*>(object);
        if (box && leaves(event)) {
            if (event->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // A message box or menu over the cell is no leaving.
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                    return true;
            }
            if (!check(box)) {
                QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
                return true;
            }
            // Enter writes the value and closes the box at once, as Tab
            // does, and goes no further: a later write could find the box
            // gone, and the key would press the screen's default button.
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    emit commitData(box);
                    emit closeEditor(box, QAbstractItemDelegate::NoHint);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    static bool leaves(QEvent* event) {
        if (event->type() == QEvent::FocusOut) return true;
        if (event->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Enter:
            case Qt::Key_Return:
                return true;
            default:
                return false;
        }
    }

    cgrid* grid_;
    CursorTableModel* model_;
    mutable QPointer<ctextbox> active_;
    mutable int activeColumn_ = -1;
    // The last text checked, by which box, and whether it passed.
    struct Checked {
        QPointer<ctextbox> box;
        QString text;
        bool passed = false;
    };
    mutable Checked checked_;
};

cgrid::cgrid(QWidget* parent)
    : QTableView(parent),
      model_(new CursorTableModel(this)),
      delegate_(new GridCellDelegate(this, model_)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(23);
    verticalHeader()->hide();
    setShowGrid(true);
    // Rows read again under an open cell box take the box from the view:
    // it is kept here, with the cell it was open on, until it closes.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (state() != QAbstractItemView::EditingState) return;
        releasedEditors_.removeAll(QPointer<QWidget>());
        for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) releasedEditors_ << w;
        releasedRow_ = currentIndex().row();
        releasedColumn_ = currentIndex().column();
    });
    clock = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    applySecurity();
}

void cgrid::applySecurity() {
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* form = qobject_cast<cbaseform*>(o)) {
            if (form->app()) form->app()->setsecurity(this);
            return;
        }
}

DisplaySettings cgrid::cellDisplaySettings() const {
    DisplaySettings settings = displaySettingsOf(const_cast<cgrid*>(this));
    settings.century = settings.century || lcentury;
    return settings;
}

cgrid::~cgrid() = default;

void cgrid::setRecordSource(db::Cursor* cursor, const QList<cgridcolumn>& columns) {
    bindRows(cursor ? std::make_shared<CursorRowSource>(*cursor) : nullptr, cursor, columns);
}

void cgrid::setRowSource(std::shared_ptr<RowSource> source, const QList<cgridcolumn>& columns) {
    bindRows(std::move(source), nullptr, columns);
}

void cgrid::bindRows(std::shared_ptr<RowSource> source, db::Cursor* cursor,
                     const QList<cgridcolumn>& columns) {
    cursor_ = cursor;
    columns_ = columns;
    if (columns_.isEmpty() && source) {
        for (const db::FieldDecl& f : source->fields()) {
            cgridcolumn c;
            c.field = QString::fromStdString(f.name);
            c.header = QString::fromStdString(f.caption.empty() ? f.name : f.caption);
            columns_ << c;
        }
    }
    applyColumnRules();
    // A column the security layer made read-only stays so.
    cellReadOnly_.clear();
    for (const cgridcolumn& c : columns_) cellReadOnly_.push_back(c.nSecurity >= kReadOnly);
    searchColumn_ = -1;
    lastColumn_ = -1;
    verticalHeader()->setVisible(ldeletemark);
    model_->bind(std::move(source), cursor_);
    const QFontMetrics cells(font());
    const QFontMetrics headers(horizontalHeader()->font());
    // Room for a cell's margins on both sides.
    const int margins = 2 * cells.horizontalAdvance(QLatin1Char(' ')) + 6;
    for (int i = 0; i < columns_.size(); ++i) {
        const cgridcolumn& c = columns_[i];
        if (c.width <= 0) continue;
        horizontalHeader()->resizeSection(
            i, std::max(cells.horizontalAdvance(QString(c.width, QLatin1Char('X'))),
                        headers.horizontalAdvance(c.header)) +
                   margins);
    }
    if (model_->rowCount() > 0) {
        const int row = cursor_ && !cursor_->eof() ? model_->rowOf(cursor_->recno()) : 0;
        setCurrentIndex(model_->index(std::max(row, 0), 0));
    }
}

RowSource* cgrid::rowSource() const {
    return model_->source();
}

const ListRow* cgrid::listRow(int row) const {
    return model_->listRow(row);
}

const ListRow* cgrid::currentListRow() const {
    return currentIndex().isValid() ? model_->listRow(currentIndex().row()) : nullptr;
}

int cgrid::rowOfId(long long id) {
    return model_->rowOf(id);
}

bool cgrid::rowsCounted() const {
    return model_->counted();
}

void cgrid::setKnownCount(long long count) {
    model_->setKnownCount(count);
}

void cgrid::fetchAll() {
    model_->fetchAll();
}

void cgrid::requery() {
    const long long recno = nCurrentRecord();
    model_->reload();
    const int row = model_->rowOf(recno);
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(std::max(row, 0), std::max(currentIndex().column(), 0)));
}

void cgrid::syncToCursor() {
    if (!cursor_) return;
    const long long recno = cursor_->eof() ? 0 : cursor_->recno();
    model_->reload();
    if (model_->rowCount() == 0) return;
    const int row = recno ? model_->rowOf(recno) : -1;
    const QModelIndex target =
        model_->index(std::max(row, 0), std::max(currentIndex().column(), 0));
    if (target == currentIndex())
        model_->moveTo(target.row());
    else
        setCurrentIndex(target);
}

void cgrid::applyColumnRules() {
    if (readOnly_) {
        for (cgridcolumn& c : columns_) c.readOnly = true;
    }
    horizontalHeader()->setSectionsMovable(lmovable);
    horizontalHeader()->setSectionResizeMode(lresizable ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
}

int cgrid::getcolumnnumber(const QString& caption) const {
    if (caption.isEmpty()) return 0;
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].header.toUpper() == caption.toUpper()) return i + 1;
    }
    return 0;
}

void cgrid::setreadonly(bool readOnly) {
    if (readOnly && state() == QAbstractItemView::EditingState) writebuffer();
    readOnly_ = readOnly;
    cellReadOnly_.resize(size_t(columns_.size()), false);
    for (int i = 0; i < columns_.size(); ++i) {
        const cgridcolumn& c = columns_[i];
        // Read-only by design stays so; a level the security layer gave
        // stands.
        if (c.readOnly || c.nSecurity > 0) continue;
        cellReadOnly_[size_t(i)] = readOnly || metadataReadOnly(i);
    }
    viewport()->update();
}

void cgrid::setcolumnreadonly(int number, bool readOnly) {
    const int i = number - 1;
    if (i < 0 || i >= columns_.size()) return;
    const cgridcolumn& c = columns_[i];
    if (c.readOnly || c.nSecurity > 0) return;
    if (readOnly && state() == QAbstractItemView::EditingState && currentIndex().column() == i)
        writebuffer();
    cellReadOnly_.resize(size_t(columns_.size()), false);
    cellReadOnly_[size_t(i)] = readOnly || metadataReadOnly(i);
    viewport()->update();
}

bool cgrid::cellEditable(int column) const {
    if (readOnly_ || column < 0 || column >= columns_.size()) return false;
    const cgridcolumn& c = columns_[column];
    if (c.readOnly) return false;
    return size_t(column) >= cellReadOnly_.size() || !cellReadOnly_[size_t(column)];
}

bool cgrid::metadataReadOnly(int column) const {
    const cgridcolumn& c = columns_[column];
    if (c.iMDXId <= 0) return false;
    dictionary::MetaMgr* meta = metaManager(this);
    return meta &&
           meta->MDXGetProp(dictionary::Var("QXLREADONLY"), dictionary::Var(c.iMDXId)).isTrue();
}

ctextbox* cgrid::getactivecontrol() const {
    return state() == QAbstractItemView::EditingState ? delegate_->active() : nullptr;
}

bool cgrid::writebuffer() {
    const int column = currentIndex().column();
    if (column < 0 || column >= columns_.size() || !model_->editable(column)) return true;
    ctextbox* box = getactivecontrol();
    if (!box) return true;
    if (!delegate_->check(box)) return false;
    delegate_->setModelData(box, model_, currentIndex());
    return true;
}

void cgrid::noteCellEdited(int row, int column) {
    emit cellEdited(row, column);
}

void cgrid::autosize() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    // A page of a page frame sits in the frame's stack of pages.
    auto* frame = parent->parentWidget()
                      ? qobject_cast<QTabWidget*>(parent->parentWidget()->parentWidget())
                      : nullptr;
    if (!frame || frame->indexOf(parent) < 0) {
        const int height = parent->height() - 2 * y();
        const int width = parent->width() - 2 * x();
        if (height > 0) resize(this->width(), height);
        if (width > 0) resize(width, this->height());
        return;
    }
    const QVariant preset = frame->property("PageHeight");
    const int pageHeight = preset.isValid() ? preset.toInt() : parent->height();
    int tabs = 0;
    if (!frame->tabBar()->isHidden()) tabs = pageHeight == 0 ? 26 : frame->height() - pageHeight;
    const QVariant border = frame->property("BorderWidth");
    const int borderWidth = border.isValid() ? border.toInt()
                                             : frame->style()->pixelMetric(
                                                   QStyle::PM_DefaultFrameWidth, nullptr, frame);
    const int height = frame->height() - 2 * y() - tabs;
    const int width = frame->width() - frame->count() * borderWidth * 2 - 2 * x();
    if (height > 0) resize(this->width(), height);
    if (width > 0) resize(width, this->height());
}

void cgrid::setgridproperties() {
    dictionary::MetaMgr* meta = metaManager(this);
    if (!meta || !cursor_) return;
    const QString table = QString::fromStdString(cursor_->tableName());
    for (int i = 0; i < columns_.size(); ++i) {
        cgridcolumn& c = columns_[i];
        if (c.field.isEmpty() || cursor_->fieldIndex(c.field.toStdString()) < 0) continue;
        const long long id =
            meta->DBGetDBCKey(dictionary::Var(), dictionary::Var("Field"),
                              dictionary::Var(table + "." + c.field), dictionary::Var(true));
        if (id <= 0) continue;
        c.iMDXId = id;
        const dictionary::Var prompt =
            meta->MDXGetProp(dictionary::Var("KWCLSTPROMPT"), dictionary::Var(id));
        if (!prompt.isText()) continue;
        c.header = prompt.qtext().trimmed();
        if (c.header.isEmpty()) {
            horizontalHeader()->resizeSection(i, 0);
            setColumnHidden(i, true);
        }
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, int(columns_.size()) - 1));
}

namespace {

// Keys that keep their own meaning in a search: they end it.
bool endsSearch(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;
    switch (key) {
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

// The key expression of the tag in force, empty when none.
std::string orderKey(const db::Cursor& cursor) {
    const std::string tag = cursor.order();
    if (tag.empty()) return {};
    for (const db::TagDecl& t : cursor.structure().tags)
        if (QString::fromStdString(t.name).compare(QString::fromStdString(tag),
                                                   Qt::CaseInsensitive) == 0)
            return t.key;
    return {};
}

}  // namespace

bool cgrid::search(int key, const QString& text) {
    if (nclearsearchbuffer > 0) {
        const double now = clock ? clock() : 0;
        if (std::abs(now - lastKeySeconds_) > nclearsearchbuffer) searchText_.clear();
        lastKeySeconds_ = now;
    }
    if (endsSearch(key)) {
        searchText_.clear();
        return false;
    }
    if (key == Qt::Key_Backspace) {
        if (searchText_.size() <= 1) {
            searchText_.clear();
            return false;
        }
        searchText_.chop(1);
    } else {
        if (text.isEmpty()) return false;
        const std::string expression = cursor_ ? orderKey(*cursor_) : std::string();
        const bool upper = QString::fromStdString(expression).toUpper().contains("UPPER(");
        searchText_ += upper ? text.toUpper() : text;
    }
    if (lshowsearchstring) {
        const int column = currentIndex().column();
        const QString caption =
            column >= 0 && column < columns_.size() ? columns_[column].header : QString();
        for (QObject* o = parent(); o; o = o->parent())
            if (auto* form = qobject_cast<cbaseform*>(o)) {
                form->messages().notice("Search for " + caption + " = " + searchText_, 0);
                break;
            }
    }
    seekSearchText();
    return true;
}

void cgrid::seekSearchText() {
    if (!cursor_) return;
    const std::string expression = orderKey(*cursor_);
    if (expression.empty()) return;
    Type type;
    try {
        type = expr::Expression::parse(expression).bind(*cursor_).resultType();
    } catch (const expr::ExprError&) {
        return;
    }
    std::optional<Value> key;
    if (type == Type::Character) {
        key = Value::character(searchText_.toStdString());
    } else if (type == Type::Numeric || type == Type::Integer) {
        try {
            key = Value::numeric(Decimal::parse(searchText_.trimmed().toStdString()));
        } catch (const std::exception&) {
            key = Value::numeric(Decimal::fromInt(0));
        }
    }
    if (!key) return;
    db::Session& session = cursor_->session();
    const bool near = session.settings().nearSeek;
    session.setNear(true);
    try {
        cursor_->seek(*key);
    } catch (const db::DbError&) {
    }
    session.setNear(near);
    // Past the last key: the last row.
    if (cursor_->eof()) cursor_->goBottom();
    const int row = cursor_->eof() ? -1 : model_->rowOf(cursor_->recno());
    if (row >= 0) setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
}

void cgrid::enterSearchMode(int column) {
    const int before = searchColumn_;
    searchColumn_ = -1;
    if (lsearchgrid && cursor_ && column >= 0 && column < columns_.size() &&
        !model_->editable(column)) {
        const db::FieldDecl* f = model_->field(column);
        const bool searchable =
            f && f->type != Type::Date && f->type != Type::DateTime && f->type != Type::Logical;
        QString tag = columns_[column].cSearchTag.trimmed();
        if (searchable && tag.isEmpty() && columns_[column].iMDXId > 0)
            if (dictionary::MetaMgr* meta = metaManager(this)) {
                const dictionary::Var found = meta->MDXGetProp(
                    dictionary::Var("QXCQFINDTAG"), dictionary::Var(columns_[column].iMDXId));
                if (found.isText()) tag = found.qtext().trimmed();
            }
        if (searchable && tag.isEmpty()) {
            const QString name = columns_[column].field.toUpper();
            for (const db::TagDecl& t : cursor_->structure().tags)
                if (QString::fromStdString(t.name).toUpper() == name ||
                    QString::fromStdString(t.key).trimmed().toUpper() == name) {
                    tag = QString::fromStdString(t.name);
                    break;
                }
        }
        bool isTag = false;
        for (const db::TagDecl& t : cursor_->structure().tags)
            isTag = isTag || QString::fromStdString(t.name).compare(tag, Qt::CaseInsensitive) == 0;
        if (searchable && isTag) {
            if (QString::fromStdString(cursor_->order()).compare(tag, Qt::CaseInsensitive) != 0) {
                const long long recno = cursor_->eof() ? 0 : cursor_->recno();
                cursor_->setOrder(tag.toStdString());
                model_->reload();
                const int row = model_->rowOf(recno);
                if (model_->rowCount() > 0)
                    setCurrentIndex(model_->index(std::max(row, 0), column));
            }
            searchColumn_ = column;
        }
    }
    if (before != searchColumn_) {
        if (before >= 0) emit model_->headerDataChanged(Qt::Horizontal, before, before);
        if (searchColumn_ >= 0)
            emit model_->headerDataChanged(Qt::Horizontal, searchColumn_, searchColumn_);
    }
}

bool cgrid::isRowDeleted(int row) const {
    return model_->isDeleted(row - 1);
}

bool cgrid::toggleDeleteMark() {
    if (readOnly_ || !currentIndex().isValid()) return false;
    return model_->toggleDeleted(currentIndex().row());
}

bool cgrid::appendRow() {
    if (readOnly_ || !cursor_) return false;
    const long long recno = model_->appendBlank();
    if (recno == 0) return false;
    const int row = model_->rowOf(recno);
    if (row >= 0) setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
    return true;
}

int cgrid::nLastRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

long long cgrid::nCurrentRecord() const {
    return model_->recno(currentIndex().row());
}

void cgrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    painted_ = true;
    model_->painted();
}

void cgrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (beenEnabled_) return;
    applySecurity();
    // Screen updates of the form are held while the grid sets itself up.
    QWidget* top = window();
    const bool updates = top->updatesEnabled();
    top->setUpdatesEnabled(false);
    if (!cursor_) takeBizObjSource();
    if (dictionary::MetaMgr* meta = metaManager(this))
        if (auto* qx = dynamic_cast<dictionary::qxmgr*>(meta->member("oQXMgr")))
            qx->SetObjectProperties(this);
    setgridproperties();
    if (lautosize) autosize();
    beenEnabled_ = true;
    top->setUpdatesEnabled(updates);
    lastColumn_ = currentIndex().column();
    lastRecord_ = cursor_ && !cursor_->eof() ? cursor_->recno() : 0;
    enterSearchMode(lastColumn_);
}

void cgrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // On an editable grid Enter is the grid's: passed on, it would press the
    // screen's default button (on a repair order, a line's Delete).
    if (enter && (state() == QAbstractItemView::EditingState || !readOnly_)) {
        event->accept();
        return;
    }
    // On a read-only list Enter chooses the current row, as a double click
    // does, so a pick list can be used from the keyboard alone.
    if (enter && readOnly_ && state() != QAbstractItemView::EditingState &&
        currentIndex().isValid() && !(event->modifiers() & ~Qt::KeypadModifier)) {
        emit doubleClicked(currentIndex());
        event->accept();
        return;
    }
    const int column = currentIndex().column();
    if (state() != QAbstractItemView::EditingState && column == searchColumn_ &&
        searchColumn_ >= 0 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (search(event->key(), event->text())) return;
    }
    QTableView::keyPressEvent(event);
}

bool cgrid::focusNextPrevChild(bool next) {
    if (readOnly_ || !model() || model()->rowCount() == 0) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

bool cgrid::released(QWidget* editor) {
    releasedEditors_.removeAll(QPointer<QWidget>());
    return editor && releasedEditors_.contains(QPointer<QWidget>(editor));
}

void cgrid::commitData(QWidget* editor) {
    if (!released(editor)) QTableView::commitData(editor);
}

void cgrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!released(editor)) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The box stays known until it is gone: its focus leaving closes it
    // once more.
    const QModelIndex current = currentIndex();
    const bool inPlace =
        current.isValid() && current.row() == releasedRow_ && current.column() == releasedColumn_;
    releasedRow_ = releasedColumn_ = -1;
    if (!inPlace || (hint != QAbstractItemDelegate::EditNextItem &&
                     hint != QAbstractItemDelegate::EditPreviousItem))
        return;
    const QModelIndex next = moveCursor(
        hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    setFocus(Qt::TabFocusReason);
    if (!next.isValid()) return;
    setCurrentIndex(next);
    if (next.flags() & Qt::ItemIsEditable) edit(next);
}

void cgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    model_->moveTo(current.row());
    afterrowcolchange(previous.column());
}

void cgrid::afterrowcolchange(int) {
    const int column = currentIndex().column();
    if (column != lastColumn_) {
        searchText_.clear();
        lastColumn_ = column;
        if (beenEnabled_) enterSearchMode(column);
    }
    if (!cursor_) return;
    const long long recno = cursor_->eof() ? 0 : cursor_->recno();
    if (recno == lastRecord_) return;
    lastRecord_ = recno;
    // Under a business object the edit right decides, row by row.
    auto* owner = qobject_cast<vbizobj*>(parentWidget());
    if (!owner || !owner->bizobj()) return;
    const int edit = owner->bizobj()->nEditRight;
    if (edit > 1) setreadonly(true);
    if (edit == 1) setreadonly(false);
}

void cgrid::takeBizObjSource() {
    // The business object the grid sits in, else the form's current one.
    cbizobj* object = nullptr;
    for (QObject* o = parent(); o && !object; o = o->parent()) {
        if (auto* box = qobject_cast<vbizobj*>(o)) object = box->bizobj();
        if (auto* form = qobject_cast<cbaseform*>(o); form && !object) {
            object = form->currentBizObj();
            break;
        }
    }
    db::Session* session = object ? object->dataSession() : nullptr;
    const QString alias = object ? object->getalias() : QString();
    if (!session || alias.isEmpty() || !session->isOpen(alias.toStdString())) return;
    setRecordSource(&session->cursor(alias.toStdString()));
}

}  // namespace torq::framework::ui
