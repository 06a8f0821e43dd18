// The base grid: a table model over a cursor, the cell delegate that edits
// with text boxes and refuses values on leaving, and incremental search.
#include "framework/ui/cgrid.h"

#include "framework/application.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbaseform.h"
#include "platform/db/session.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <unordered_map>

#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"

namespace torq::framework::ui {

// Rows of the cursor in its order, by record number; row values are read
// on demand and cached, and the cursor's pointer is put back after a read.
class CursorTableModel : public QAbstractTableModel {
  public:
    explicit CursorTableModel(cgrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    void bind(db::Cursor* cursor) {
        beginResetModel();
        cursor_ = cursor;
        fieldIndex_.clear();
        if (cursor_) {
            for (const cgridcolumn& c : grid_->columns_)
                fieldIndex_.push_back(cursor_->fieldIndex(c.field.toStdString()));
        }
        loadRows();
        endResetModel();
    }

    void reload() {
        beginResetModel();
        loadRows();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(recnos_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(grid_->columns_.size());
    }

    const db::FieldDecl* field(int column) const {
        if (!cursor_ || column < 0 || column >= int(fieldIndex_.size())) return nullptr;
        const int index = fieldIndex_[size_t(column)];
        return index < 0 ? nullptr : &cursor_->structure().fields[size_t(index)];
    }

    Value value(int row, int column) const {
        const int index =
            column >= 0 && column < int(fieldIndex_.size()) ? fieldIndex_[size_t(column)] : -1;
        if (index < 0 || row < 0 || row >= int(recnos_.size())) return Value::character("");
        return rowValues(row)[size_t(index)];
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
        if (role == Qt::TextAlignmentRole) {
            if (c.alignment) return int(c.alignment | Qt::AlignVCenter);
            const bool number = f->type == Type::Numeric || f->type == Type::Integer;
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal && section < grid_->columns_.size())
            return grid_->columns_[section].header;
        if (orientation == Qt::Vertical && grid_->ldeletemark)
            return isDeleted(section) ? QStringLiteral("X") : QStringLiteral(" ");
        return {};
    }

    bool isDeleted(int row) const {
        return row >= 0 && row < int(deleted_.size()) && deleted_[size_t(row)];
    }

    // Marks the row deleted or recalls it; false when the table refuses.
    bool toggleDeleted(int row) {
        if (!cursor_ || row < 0 || row >= int(recnos_.size())) return false;
        try {
            Restore restore(*this);
            cursor_->go(recnos_[size_t(row)]);
            if (cursor_->isDeleted())
                cursor_->recall();
            else
                cursor_->markDeleted();
            deleted_[size_t(row)] = cursor_->isDeleted();
        } catch (const db::DbError&) {
            return false;
        }
        emit headerDataChanged(Qt::Vertical, row, row);
        return true;
    }

    // Appends a blank row; its record number, or 0 when the table refuses.
    long long appendBlank() {
        if (!cursor_) return 0;
        long long recno = 0;
        try {
            Restore restore(*this);
            cursor_->appendBlank();
            recno = cursor_->recno();
        } catch (const db::DbError&) {
            return 0;
        }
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

    bool setData(const QModelIndex& index, const QVariant& data, int role) override {
        if (role != Qt::CheckStateRole) return false;
        return write(index.row(), index.column(), Value::logical(data.toInt() == Qt::Checked));
    }

    bool editable(int column) const {
        return !grid_->readOnly_ && column >= 0 && column < grid_->columns_.size() &&
               !grid_->columns_[column].readOnly && field(column) != nullptr;
    }

    // Writes a value into the row's field; false when the field refuses it.
    bool write(int row, int column, const Value& v) {
        const db::FieldDecl* f = field(column);
        if (!f || row < 0 || row >= int(recnos_.size())) return false;
        try {
            Restore restore(*this);
            cursor_->go(recnos_[size_t(row)]);
            cursor_->replace(f->name, v);
        } catch (const db::DbError&) {
            return false;
        }
        cache_.erase(recnos_[size_t(row)]);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return true;
    }

    long long recno(int row) const {
        return row >= 0 && row < int(recnos_.size()) ? recnos_[size_t(row)] : 0;
    }

    int rowOf(long long recno) const {
        for (size_t i = 0; i < recnos_.size(); ++i) {
            if (recnos_[i] == recno) return int(i);
        }
        return -1;
    }

    void moveTo(int row) {
        if (cursor_ && row >= 0 && row < int(recnos_.size())) cursor_->go(recnos_[size_t(row)]);
    }

  private:
    // Puts the cursor's pointer back where it was, end of file included.
    class Restore {
      public:
        explicit Restore(const CursorTableModel& m)
            : cursor_(*m.cursor_), atEnd_(m.cursor_->eof()), recno_(m.cursor_->recno()) {}
        ~Restore() {
            if (!atEnd_) {
                cursor_.go(recno_);
            } else if (!cursor_.eof()) {
                cursor_.goBottom();
                if (!cursor_.eof()) cursor_.skip(1);
            }
        }

      private:
        db::Cursor& cursor_;
        bool atEnd_;
        long long recno_;
    };

    void loadRows() {
        recnos_.clear();
        deleted_.clear();
        cache_.clear();
        if (!cursor_) return;
        Restore restore(*this);
        for (cursor_->goTop(); !cursor_->eof(); cursor_->skip(1)) {
            recnos_.push_back(cursor_->recno());
            if (grid_->ldeletemark) deleted_.push_back(cursor_->isDeleted());
        }
    }

    const std::vector<Value>& rowValues(int row) const {
        const long long recno = recnos_[size_t(row)];
        auto it = cache_.find(recno);
        if (it != cache_.end()) return it->second;
        if (cache_.size() > 4096) cache_.clear();
        Restore restore(*this);
        cursor_->go(recno);
        return cache_.emplace(recno, cursor_->rowValues()).first->second;
    }

    cgrid* grid_;
    db::Cursor* cursor_ = nullptr;
    std::vector<int> fieldIndex_;
    std::vector<long long> recnos_;
    std::vector<bool> deleted_;  // by row, kept only with ldeletemark
    mutable std::unordered_map<long long, std::vector<Value>> cache_;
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
        if (c.valid) {
            box->valid = [check = c.valid](ctextbox& b) {
                const auto v = b.value();
                return v && check(*v);
            };
        }
        active_ = box;
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<ctextbox*>(editor))
            box->setValue(model_->value(index.row(), index.column()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        auto* box = qobject_cast<ctextbox*>(editor);
        if (!box) return;
        if (const auto v = box->value()) model_->write(index.row(), index.column(), *v);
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
            if (!box->validate()) {
                QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
                return true;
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
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    setShowGrid(true);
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
    cursor_ = cursor;
    columns_ = columns;
    if (columns_.isEmpty() && cursor_) {
        for (const db::FieldDecl& f : cursor_->structure().fields) {
            cgridcolumn c;
            c.field = QString::fromStdString(f.name);
            c.header = QString::fromStdString(f.caption.empty() ? f.name : f.caption);
            columns_ << c;
        }
    }
    applyColumnRules();
    verticalHeader()->setVisible(ldeletemark);
    model_->bind(cursor_);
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

void cgrid::requery() {
    const long long recno = nCurrentRecord();
    model_->reload();
    const int row = model_->rowOf(recno);
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(std::max(row, 0), std::max(currentIndex().column(), 0)));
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
    viewport()->update();
}

ctextbox* cgrid::getactivecontrol() const {
    return state() == QAbstractItemView::EditingState ? delegate_->active() : nullptr;
}

bool cgrid::writebuffer() {
    ctextbox* box = getactivecontrol();
    if (!box) return true;
    if (!box->validate()) return false;
    delegate_->setModelData(box, model_, currentIndex());
    return true;
}

void cgrid::autosize() {
    if (QWidget* parent = parentWidget()) setGeometry(parent->contentsRect());
}

bool cgrid::search(const QString& text) {
    if (!lsearchgrid || model_->rowCount() == 0) return false;
    if (!lastKey_.isValid() || lastKey_.elapsed() > nclearsearchbuffer * 1000) searchText_.clear();
    lastKey_.restart();
    searchText_ += text;
    const int column = std::max(currentIndex().column(), 0);
    const QString sought = searchText_.toUpper();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString shown = model_->data(model_->index(row, column), Qt::DisplayRole).toString();
        if (shown.trimmed().toUpper().startsWith(sought)) {
            setCurrentIndex(model_->index(row, column));
            return true;
        }
    }
    return false;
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

void cgrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (beenEnabled_) return;
    applySecurity();
    if (!cursor_) takeBizObjSource();
    if (lautosize) autosize();
    beenEnabled_ = true;
}

void cgrid::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && state() != QAbstractItemView::EditingState &&
        !model_->editable(currentIndex().column())) {
        search(typed);
        return;
    }
    QTableView::keyPressEvent(event);
}

void cgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.column() != previous.column()) searchText_.clear();
    if (current.row() == previous.row()) return;
    const long long before = cursor_ ? cursor_->recno() : 0;
    model_->moveTo(current.row());
    // Under a business object the edit right decides, row by row.
    auto* owner = qobject_cast<vbizobj*>(parentWidget());
    if (!cursor_ || cursor_->recno() == before || !owner || !owner->bizobj()) return;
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
