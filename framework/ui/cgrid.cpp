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
#include "platform/db/session.h"

#include <QAbstractTableModel>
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
        if (role == Qt::BackgroundRole && orientation == Qt::Horizontal &&
            section == grid_->searchColumn_)
            return grid_->searchColor;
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
        return grid_->cellEditable(column) && field(column) != nullptr;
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
        if (rowByRecno_.empty() && !recnos_.empty()) {
            rowByRecno_.reserve(recnos_.size());
            for (size_t i = 0; i < recnos_.size(); ++i) rowByRecno_.emplace(recnos_[i], int(i));
        }
        const auto it = rowByRecno_.find(recno);
        return it == rowByRecno_.end() ? -1 : it->second;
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
        rowByRecno_.clear();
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
    mutable std::unordered_map<long long, int> rowByRecno_;  // built on demand
    std::vector<bool> deleted_;                              // by row, kept only with ldeletemark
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
        if (grid_->lsyncfonts) box->setFont(grid_->font());
        if (grid_->lhideborders) box->setFrame(false);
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
    verticalHeader()->setDefaultSectionSize(23);
    verticalHeader()->hide();
    setShowGrid(true);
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
    // A column the security layer made read-only stays so.
    cellReadOnly_.clear();
    for (const cgridcolumn& c : columns_) cellReadOnly_.push_back(c.nSecurity >= kReadOnly);
    searchColumn_ = -1;
    lastColumn_ = -1;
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
    if (!box->validate()) return false;
    delegate_->setModelData(box, model_, currentIndex());
    return true;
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
    const int column = currentIndex().column();
    if (state() != QAbstractItemView::EditingState && column == searchColumn_ &&
        searchColumn_ >= 0 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (search(event->key(), event->text())) return;
    }
    QTableView::keyPressEvent(event);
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
