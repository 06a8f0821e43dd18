// The array list box, the mover lists and container, the mover dialog.
#include "framework/ui/mover.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/form_registry.h"

namespace torq::framework::ui {

namespace {

// A backslash in front of a row's first column marks the row as dimmed: "\Apple" is shown as Apple
// but cannot be selected. The mark lives in the array itself, so it travels with copies and
// backups, and taking off one character makes the row available again.
const QChar kDim = QLatin1Char('\\');

// Climbs the parents to the nearest form and uses its message service; a control outside a form
// falls back to the default one.
MessageService& messagesOf(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (auto* form = qobject_cast<const cbaseform*>(w)) return form->messages();
    return defaultMessageService();
}

// A column count of zero or less counts as one, so a row built here has a first column to carry
// the dim mark.
int rowWidth(const ItemArray& a) {
    return std::max(1, a.columns);
}

QStringList emptyRow(const ItemArray& a) {
    return QStringList(rowWidth(a), QString());
}

// Cuts or extends the array to `rows` rows of its columns.
void resizeTo(ItemArray& a, int rows) {
    while (a.rows.size() > rows) a.rows.removeLast();
    while (a.rows.size() < rows) a.rows.append(emptyRow(a));
}

// The format carries no data; it only tells a mover drag apart, and the drop reads the rows from
// the event's source list.
const char* kMoverMime = "application/x-torq-mover-list";

}  // namespace

// --- carraylistbox ------------------------------------------------------------

carraylistbox::carraylistbox(QWidget* parent) : clistbox(parent), array_(&arowsourcebackup) {
    // Until setrowsource binds an array, array_ points at the list's own arowsourcebackup, so the
    // methods below need no null check.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// The number of the last row whose first column is not blank. Blank rows before it count, those
// after it do not: "A", "", "B", "" gives 3.
int carraylistbox::numrows() const {
    for (int n = int(array_->rows.size()); n >= 1; --n)
        if (!array_->rows[n - 1].value(0).trimmed().isEmpty()) return n;
    return 0;
}

int carraylistbox::availableelements() const {
    int count = 0;
    for (int n = 1; n <= numrows(); ++n)
        if (!isdimmed(n)) ++count;
    return count;
}

// Row numbers are 1-based throughout, one more than the index in the array; a number out of range
// is simply not dimmed.
bool carraylistbox::isdimmed(int n) const {
    return n >= 1 && n <= array_->rows.size() && array_->rows[n - 1].value(0).startsWith(kDim);
}

// A copy padded or cut to the column count, so that AddItem's size check passes for a list of
// equal width. A dim mark is copied too, which is why callers test isdimmed first.
QStringList carraylistbox::duperow(int n) const {
    QStringList row = n >= 1 && n <= array_->rows.size() ? array_->rows[n - 1] : QStringList();
    while (row.size() < rowWidth(*array_)) row.append(QString());
    return row.mid(0, rowWidth(*array_));
}

// Drops the blank rows at the end before adding one, so the new row follows the last filled row.
// In an empty list this reuses the placeholder row and returns 1.
int carraylistbox::addrow() {
    resizeTo(*array_, numrows() + 1);
    return int(array_->rows.size());
}

void carraylistbox::delrow(int n) {
    if (n < 1 || n > array_->rows.size()) return;
    array_->rows.removeAt(n - 1);
    --nelementsavailable;
    resize();
}

// The row keeps its place, so row numbers collected earlier stay valid. A dimmed row is left
// alone: a second backslash would survive enableall, which removes one.
void carraylistbox::markrow(int n) {
    if (n < 1 || n > array_->rows.size() || isdimmed(n)) return;
    array_->rows[n - 1][0].prepend(kDim);
    --nelementsavailable;
}

void carraylistbox::packlist() {
    // Runs from the end so that a removal does not shift rows still to be tested. The available
    // count stays, since markrow took these rows off it already.
    for (int n = int(array_->rows.size()); n >= 1; --n)
        if (isdimmed(n)) array_->rows.removeAt(n - 1);
    resize();
}

void carraylistbox::resize() {
    const int rows = numrows();
    // With no filled row the array is left as it is, which keeps the placeholder row of an empty
    // list.
    if (rows > 0) resizeTo(*array_, rows);
}

void carraylistbox::enableall() {
    for (QStringList& row : array_->rows)
        if (!row.isEmpty() && row[0].startsWith(kDim)) row[0].remove(0, 1);
    nelementsavailable = numrows();
    Requery();
}

void carraylistbox::disableall() {
    // Stops at the last filled row: a backslash on a blank row at the end would make it count as
    // filled.
    for (int n = 1; n <= numrows(); ++n)
        if (!isdimmed(n)) array_->rows[n - 1][0].prepend(kDim);
    nelementsavailable = 0;
    Requery();
}

// Replaces the whole array, dim marks included, and therefore recounts. It does not rebuild the
// shown entries; the caller has to bring about a Requery.
bool carraylistbox::arraycopy(const ItemArray& source) {
    if (source.columns != numcols()) {
        showMessage("MVR_DIFFERENTSTRUCT_LOC");
        return false;
    }
    *array_ = source;
    nelementsavailable = availableelements();
    return true;
}

void carraylistbox::backup(bool show) {
    // Here the bound array and the backup are the same object, so there is nothing separate to
    // save; revert stops for the same reason.
    if (boundToOwnArray()) {
        if (show) showMessage("MVR_CANNOTBACKUP_LOC");
        return;
    }
    arowsourcebackup = *array_;
    if (arowsourcebackup.rows.isEmpty()) arowsourcebackup.rows.append(emptyRow(arowsourcebackup));
}

// Restores the array only. The available count and the shown entries stay as they were until the
// list is bound or requeried.
void carraylistbox::revert(bool show) {
    if (boundToOwnArray()) {
        if (show) showMessage("MVR_CANNOTREVERT_LOC");
        return;
    }
    *array_ = arowsourcebackup;
}

// The array is borrowed and edited in place, so it must outlive the binding. Null returns the list
// to its own array. bind comes first because Requery needs the available count.
void carraylistbox::setrowsource(ItemArray* source) {
    array_ = source ? source : &arowsourcebackup;
    bind();
    Requery();
}

void carraylistbox::bind() {
    // The backup comes before trimming and sorting, so revert gives back the rows in the order the
    // caller had them. Binding again replaces the backup.
    if (lbackup && !boundToOwnArray()) backup();
    resize();
    nelementsavailable = availableelements();
    if (nelementsavailable == 0) setEnabled(false);
    if (lsorted) sortRows();
}

void carraylistbox::sortRows() {
    const int rows = numrows();
    // The dim mark takes part in the comparison: "\Apple" sorts after "Zebra" and before "apple",
    // because the backslash lies between the capitals and the small letters. Blank rows at the end
    // stay outside the range.
    std::stable_sort(array_->rows.begin(), array_->rows.begin() + rows,
                     [](const QStringList& a, const QStringList& b) {
                         return QString::compare(a.value(0), b.value(0), Qt::CaseSensitive) < 0;
                     });
}

void carraylistbox::showMessage(const QString& key) const {
    const QString title = key == "MVR_MUSTBESAMECLASS_LOC" ? getstring("MVR_MOVERLISTBOXHDR_LOC")
                                                           : getstring("MVR_ARRAYLISTBOXHDR_LOC");
    messagesOf(this).messageBox(getstring(key), mb::kOk + mb::kStop, title);
}

void carraylistbox::AddItem(const QString& item, bool noRequery) {
    add({item}, true, noRequery);
}

void carraylistbox::AddItem(const QStringList& item, bool noRequery) {
    if (item.size() != rowWidth(*array_)) {
        showMessage("MVR_INVALID_ADDITEM_PARMARRAY_LOC");
        return;
    }
    add(item, false, noRequery);
}

// NOCHECK appends without looking. CHECK first searches for the value: a row that has it is not
// added twice, and a dimmed one is made available again in its old place. This is how an entry
// moved back reappears in a list that dims.
void carraylistbox::add(const QStringList& values, bool isText, bool noRequery) {
    const QString type = caddtype.trimmed().toUpper();
    if (type != "CHECK" && type != "NOCHECK") {
        showMessage("MVR_INVALID_CADDTYPE_LOC");
        return;
    }
    bool adding = true;
    if (type == "CHECK") {
        // boundColumn is 1-based and held within the row: 3 with two values becomes 2. A plain
        // text is compared by itself.
        const int column = isText ? 1 : std::clamp(boundColumn, 1, int(values.size()));
        const QString key = values[column - 1];
        int foundRow = -1;
        int dimmedRow = -1;
        int dimmedColumn = -1;
        // Searches every column, not just the bound one. An exact match ends the search, while the
        // first dimmed match is only remembered, so an exact match further down still wins.
        for (int r = 0; r < array_->rows.size() && foundRow < 0; ++r)
            for (int c = 0; c < array_->rows[r].size(); ++c) {
                if (array_->rows[r][c] == key) {
                    foundRow = r;
                    break;
                }
                if (dimmedRow < 0 && array_->rows[r][c] == kDim + key) {
                    dimmedRow = r;
                    dimmedColumn = c;
                }
            }
        if (foundRow < 0 && dimmedRow >= 0) {
            array_->rows[dimmedRow][dimmedColumn].remove(0, 1);
            ++nelementsavailable;
            adding = false;
        } else if (foundRow >= 0) {
            adding = false;
            // A key outside the first column matches exactly even when its row is dimmed. With
            // boundColumn 2, adding "Apple", "A1" finds "A1" in the row "\Apple", "A1", and the
            // mark is then taken off its first column.
            if (!isText && multidimensional() && array_->rows[foundRow][0].startsWith(kDim)) {
                array_->rows[foundRow][0].remove(0, 1);
                ++nelementsavailable;
            }
        }
    }
    if (adding) {
        const int n = addrow();
        QStringList& row = array_->rows[n - 1];
        for (int c = 0; c < row.size() && c < values.size(); ++c) row[c] = values[c];
        ++nelementsavailable;
        if (lsorted) sortRows();
    }
    if (!noRequery) Requery();
}

// DELETE takes the row out and DIM marks it in place; with another cdeltype the list shows a
// message and stays unchanged.
void carraylistbox::RemoveItem(int n, bool noRequery) {
    const QString type = cdeltype.trimmed().toUpper();
    if (type == "DELETE")
        delrow(n);
    else if (type == "DIM")
        markrow(n);
    else {
        showMessage("MVR_INVALID_CDELTYPE_LOC");
        return;
    }
    if (!noRequery) Requery();
}

void carraylistbox::Clear() {
    array_->rows = {emptyRow(*array_)};
    nelementsavailable = 0;
    Requery();
}

// Rebuilds the entries from the array, entry i standing for row i + 1. The selection is lost, so
// callers read selectedRows before they requery.
void carraylistbox::Requery() {
    clear();
    const int rows = numrows();
    for (int n = 1; n <= rows; ++n) {
        QString shown = array_->rows[n - 1].value(0);
        const bool dimmed = shown.startsWith(kDim);
        if (dimmed) shown.remove(0, 1);
        auto* item = new QTreeWidgetItem(QStringList{shown});
        if (dimmed) item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        addTopLevelItem(item);
    }
    if (rows == 0) {
        if (array_->rows.isEmpty()) array_->rows.append(emptyRow(*array_));
        // The blank keeps one row in the array, while numrows trims it and still reports the list
        // as empty.
        array_->rows[0][0] = QStringLiteral(" ");
        setEnabled(false);
    } else {
        setEnabled(nelementsavailable > 0);
    }
    // Sent after the count and entries are final, because the container sets its buttons from
    // them.
    emit requeried();
}

QList<int> carraylistbox::selectedRows() const {
    QList<int> rows;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected()) rows.append(i + 1);
    return rows;
}

void carraylistbox::selectRow(int n, bool on) {
    if (QTreeWidgetItem* item = topLevelItem(n - 1))
        if (item->flags() & Qt::ItemIsSelectable) item->setSelected(on);
}

// --- moverlistbox -------------------------------------------------------------

moverlistbox::moverlistbox(QWidget* parent) : carraylistbox(parent) {
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void moverlistbox::Requery() {
    carraylistbox::Requery();
    // Undoes the disabling of an empty list: a disabled widget receives no drops, so nothing could
    // be dragged into it. Only the keyboard focus depends on available rows.
    setEnabled(true);
    setFocusPolicy(nelementsavailable > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void moverlistbox::dropFrom(carraylistbox* source) {
    if (!source || source == this) return;
    // The class names must be equal; a list of a derived class is refused as well.
    if (qstrcmp(source->metaObject()->className(), metaObject()->className()) != 0) {
        messagesOf(this).messageBox(getstring("MVR_MUSTBESAMECLASS_LOC"), mb::kOk + mb::kStop,
                                    getstring("MVR_MOVERLISTBOXHDR_LOC"));
        return;
    }
    // Works on the row numbers taken before the loop, so rows are only marked here, even in a list
    // that deletes. With rows 2 and 4 selected, removing 2 at once would turn 4 into 3; packlist
    // removes both afterwards.
    for (int n : source->selectedRows()) {
        if (source->isdimmed(n)) continue;
        AddItem(source->duperow(n), true);
        source->markrow(n);
    }
    if (source->cdeltype.trimmed().toUpper() == "DELETE") source->packlist();
    source->Requery();
    Requery();
}

void moverlistbox::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position().toPoint();
    carraylistbox::mousePressEvent(event);
}

void moverlistbox::mouseMoveEvent(QMouseEvent* event) {
    // With Shift, Ctrl or Alt held, the movement goes to the base class, which extends the
    // selection instead of starting a drag.
    const bool plainLeft =
        (event->buttons() & Qt::LeftButton) &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!plainLeft || (event->position().toPoint() - pressedAt_).manhattanLength() <
                          QApplication::startDragDistance()) {
        carraylistbox::mouseMoveEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(kMoverMime, QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void moverlistbox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kMoverMime) || qobject_cast<carraylistbox*>(event->source()))
        event->acceptProposedAction();
}

void moverlistbox::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void moverlistbox::dropEvent(QDropEvent* event) {
    // A source that is not an array list, or lies in another application, casts to null, and
    // dropFrom then does nothing.
    dropFrom(qobject_cast<carraylistbox*>(event->source()));
    event->acceptProposedAction();
}

// --- movercontainer -------------------------------------------------------------

movercontainer::movercontainer(QWidget* parent)
    : ccontainer(parent),
      lstFullList(new moverlistbox(this)),
      lstSelected(new moverlistbox(this)),
      cmdMove(new ccommandbutton("Move", this)),
      cmdMoveall(new ccommandbutton("Move All", this)),
      cmdRemove(new ccommandbutton("Remove", this)),
      cmdRemoveall(new ccommandbutton("Remove All", this)) {
    lstFullList->setObjectName("lstFullList");
    lstSelected->setObjectName("lstSelected");
    // The full list dims what is moved and so keeps its order, while the selected list deletes
    // what is taken back. Both flags must be set before create, which takes the backups.
    lstFullList->lbackup = true;
    lstFullList->cdeltype = "DIM";
    lstSelected->lbackup = true;
    lstSelected->cdeltype = "DELETE";
    auto* layout = new QGridLayout(this);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QWidget* b : {cmdMove, cmdMoveall, cmdRemove, cmdRemoveall}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addWidget(lstFullList, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(lstSelected, 0, 2);
    connect(cmdMove, &QPushButton::clicked, this, &movercontainer::moveone);
    connect(cmdMoveall, &QPushButton::clicked, this, &movercontainer::moveall);
    connect(cmdRemove, &QPushButton::clicked, this, &movercontainer::removeone);
    connect(cmdRemoveall, &QPushButton::clicked, this, &movercontainer::removeall);
    connect(lstFullList, &carraylistbox::requeried, this, &movercontainer::fullRequeried);
    connect(lstSelected, &carraylistbox::requeried, this, &movercontainer::selectedRequeried);
    connect(lstFullList, &QTreeWidget::itemDoubleClicked, this,
            [this] { doubleClicked(lstFullList, lstSelected); });
    connect(lstSelected, &QTreeWidget::itemDoubleClicked, this,
            [this] { doubleClicked(lstSelected, lstFullList); });
    // Comes after the connections, so that the first Requery already sets the buttons.
    create();
}

void movercontainer::create() {
    lstFullList->setrowsource(cfulllistrowsource);
    lstSelected->setrowsource(cselectedlistrowsource);
}

void movercontainer::moveone() {
    lstSelected->dropFrom(lstFullList);
}

void movercontainer::removeone() {
    lstFullList->dropFrom(lstSelected);
}

void movercontainer::moveall() {
    // Both column counts are checked before either list changes.
    if (!lstSelected->arraycopy(lstFullList->array())) return;
    // The copy may bring rows that were dimmed in the full list, so the marks come off here. The
    // full list is dimmed only after it has been copied.
    lstSelected->enableall();
    lstFullList->disableall();
}

void movercontainer::removeall() {
    // Nothing is copied back: the full list still has its rows and only loses the marks.
    lstFullList->enableall();
    lstSelected->Clear();
}

void movercontainer::revert(bool showMessage) {
    lstFullList->revert(showMessage);
    lstSelected->revert(showMessage);
}

void movercontainer::fullRequeried() {
    const bool any = lstFullList->nelementsavailable > 0;
    cmdMove->setEnabled(any);
    cmdMoveall->setEnabled(any);
    // With nothing left to move, the focus goes to the other list.
    if (!any) {
        if (QTreeWidgetItem* first = lstFullList->topLevelItem(0)) first->setSelected(false);
        lstSelected->setFocus();
    }
}

void movercontainer::selectedRequeried() {
    const bool any = lstSelected->nelementsavailable > 0;
    cmdRemove->setEnabled(any);
    cmdRemoveall->setEnabled(any);
    if (!any) {
        if (QTreeWidgetItem* first = lstSelected->topLevelItem(0)) first->setSelected(false);
        lstFullList->setFocus();
    }
}

// Moves the current row alone, whatever else is selected. The row is copied before RemoveItem dims
// or deletes it.
void movercontainer::doubleClicked(carraylistbox* from, carraylistbox* to) {
    QTreeWidgetItem* item = from->currentItem();
    if (!item) return;
    const int n = from->indexOfTopLevelItem(item) + 1;
    if (from->isdimmed(n)) return;
    to->AddItem(from->duperow(n));
    from->RemoveItem(n);
}

movercontainer_dialog::movercontainer_dialog(QWidget* parent)
    : movercontainer(parent),
      cmdOK(new ccommandbutton("\\<OK", this)),
      cmdCancel(new ccommandbutton("\\<Cancel", this)) {
    cmdOK->setDefault(true);
    // Relies on the base constructor having installed a grid layout; the buttons take its second
    // row across all three columns.
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    grid->addLayout(row, 1, 0, 1, 3);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdCancel, &QPushButton::click);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (auto* form = qobject_cast<cbaseform*>(window())) form->release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Puts the callers' arrays back before the form goes; false keeps unbound lists from
        // showing a message.
        revert(false);
        if (auto* form = qobject_cast<cbaseform*>(window())) form->release();
    });
}

// --- moverform ------------------------------------------------------------------

moverform::moverform(const FormContext& context, QWidget* parent)
    : cbasemodalform(context, parent), Movercontainer_dialog1(new movercontainer_dialog(this)) {
    setWindowTitle("Mover");
    // Without a close button the user leaves through OK or Cancel, and Cancel is where the arrays
    // are reverted.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Escape is the Cancel button's: it reverts before the form goes.
    lReleaseOnEsc = false;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Movercontainer_dialog1);
}

// Binds the lists again, which also takes new backups: Cancel returns to the state at the latest
// call.
void moverform::Refresh() {
    Movercontainer_dialog1->cfulllistrowsource = cfulllistrowsource;
    Movercontainer_dialog1->cselectedlistrowsource = cselectedlistrowsource;
    Movercontainer_dialog1->create();
}

// Both arrays are edited in place as rows move, so they must outlive the form, which holds their
// addresses.
void mover(const FormContext& context, ItemArray& fullList, ItemArray& selectedList, bool noSort) {
    auto* form = new moverform(context);
    form->cfulllistrowsource = &fullList;
    form->cselectedlistrowsource = &selectedList;
    // Has to be set before Refresh, since sorting happens while binding. The selected list's own
    // setting is left alone.
    form->Movercontainer_dialog1->lstFullList->lsorted = !noSort;
    form->Refresh();
    form->setFormClass("MOVERFORM");
    if (!form->start()) {
        dropForm(form);
        return;
    }
    runModal(form);
}

}  // namespace torq::framework::ui
