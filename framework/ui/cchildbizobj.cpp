// The child business objects: the framed one-record child with its buttons
// and the child grid that follows its parent and saves with it.
#include "framework/ui/cchildbizobj.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/cursor_procedures.h"
#include "framework/keymgr.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cgridbizobj.h"
#include "framework/ui/hold_drawing.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// The search begins at the parent, so a form passed in is not its own result. Null when the widget
// is null or sits on no form; the helpers below each have a fallback for that.
cbaseform* formOf(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) return form;
    return nullptr;
}

// The active form of the program: the one in the main window's area, else
// the form the widget is on.
cbaseform* activeFormOf(const QWidget* widget) {
    cbaseform* form = formOf(widget);
    if (form && form->context().host)
        if (cbaseform* active = form->context().host->activeForm()) return active;
    return form;
}

MessageService& messagesOf(const QWidget* widget) {
    cbaseform* form = formOf(widget);
    return form ? form->messages() : defaultMessageService();
}

// The main window's caption, titling the questions of the buttons.
QString mainCaption(const QWidget* widget) {
    cbaseform* form = formOf(widget);
    // The host is reached through the form's context and need not be a widget, hence the cast.
    // Without a form or a widget host the application's name is the title.
    if (form)
        if (auto* main = dynamic_cast<QWidget*>(form->context().host)) return main->windowTitle();
    return applicationName();
}

bool askDelete(const QWidget* widget) {
    YesNoOptions options;
    options.dialogType = mb::kQuestion;
    options.title = mainCaption(widget);
    return YesNo(messagesOf(widget), getstring(QStringLiteral("ASKDELETE_LOC")), options);
}

// One class name stands for the whole set: when it is registered the others are taken to be there
// too, so repeated starts add nothing.
void ensureClasses() {
    if (!objectRegistry().contains(QStringLiteral("cchildgridbizobj")))
        addGridBizObjClasses(objectRegistry());
}

}  // namespace

// --- the one-record child ------------------------------------------------------------

ChildBizObject::ChildBizObject(QObject* parent) : framework::vbizobj(parent) {}

// Done is returned even with no session or main cursor, so a caller cannot tell from the result
// whether the record pointer moved.
int ChildBizObject::first() {
    db::Session* s = dataSession();
    if (s && mainCursor()) GoTop(*s, getalias());
    return result::kDone;
}

int ChildBizObject::last() {
    db::Session* s = dataSession();
    if (s && mainCursor()) GoBottom(*s, getalias());
    return result::kDone;
}

cchildbizobj::cchildbizobj(QWidget* parent) : vbizobj(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    cmdNew = new ccommandbutton(QStringLiteral("Add"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cntNavigate = new ccontainer(this);
    cntNavigate->setObjectName(QStringLiteral("cntNavigate"));
    auto* row = new QHBoxLayout(cntNavigate);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes one navigation button inside cntNavigate and adds it to the row, so the calls below
    // fix the order from left to right. The captures are by reference, which holds because the
    // lambda is used within this constructor alone.
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new ccommandbutton(QString::fromLatin1(caption), cntNavigate);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    cmdFirst = button("cmdFirst", "First");
    cmdPrior = button("cmdPrior", "Prior");
    cmdNext = button("cmdNext", "Next");
    cmdLast = button("cmdLast", "Last");
    cmdDelete = new ccommandbutton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    connect(cmdNew, &QPushButton::clicked, this, &cchildbizobj::clickNew);
    connect(cmdDelete, &QPushButton::clicked, this, &cchildbizobj::clickDelete);
    connect(cmdFirst, &QPushButton::clicked, this, &cchildbizobj::clickFirst);
    connect(cmdPrior, &QPushButton::clicked, this, &cchildbizobj::clickPrior);
    connect(cmdNext, &QPushButton::clicked, this, &cchildbizobj::clickNext);
    connect(cmdLast, &QPushButton::clicked, this, &cchildbizobj::clickLast);
}

// The registry must hold the child classes before the base start receives className, so they are
// added first.
bool cchildbizobj::start(const QString& className, const QVariantHash& properties) {
    ensureClasses();
    return vbizobj::start(className, properties);
}

void cchildbizobj::clickNew() {
    if (!bizobj()) return;
    bizobj()->New();
    refresh();
}

void cchildbizobj::clickDelete() {
    // The question comes after the check for an object, so no box appears when there is nothing to
    // delete. Answering no leaves both data and buttons untouched.
    if (!bizobj() || !askDelete(this)) return;
    bizobj()->Delete();
    refresh();
}

void cchildbizobj::clickFirst() {
    if (!bizobj()) return;
    bizobj()->first();
    refresh();
}

void cchildbizobj::clickPrior() {
    if (!bizobj()) return;
    bizobj()->prior();
    refresh();
}

void cchildbizobj::clickNext() {
    if (!bizobj()) return;
    bizobj()->next();
    refresh();
}

void cchildbizobj::clickLast() {
    if (!bizobj()) return;
    bizobj()->last();
    refresh();
}

// The buttons come last because they depend on the record the base refresh leaves the cursor on.
void cchildbizobj::refreshControls() {
    vbizobj::refreshControls();
    refreshButtons();
}

// Finds out whether the record is the first or last by stepping off it and back. With three
// records and the pointer on the third, the step back reaches the second, so First and Prior stay
// on; the step forward meets the end, so Next and Last go off. When both end flags are set at the
// start, neither step runs and all four go off.
void cchildbizobj::refreshButtons() {
    cbaseform* active = activeFormOf(this);
    cmdNew->setEnabled(!active || active->allowsNew());
    framework::vbizobj* object = bizobj();
    db::Session* s = object ? object->dataSession() : nullptr;
    const QString alias = object ? object->getalias() : QString();
    if (!s || alias.isEmpty() || !s->isOpen(toStd(alias))) return;
    const HoldDrawing hold(this);
    const cselect keep(*s, alias);
    db::Cursor& c = s->cursor(toStd(alias));
    bool atLast = c.eof();
    bool atFirst = c.bof();
    // The tests below move the record pointer, which must not happen while the child has unsaved
    // changes. The navigation buttons then keep the state they had; cmdNew has already been set.
    if (object->ischanged()) return;
    if (!atFirst && !c.eof()) {
        const long long at = c.recno();
        // Returning by record number works even if the step ran into the beginning of the file,
        // where a step forward would not be a sure way back.
        c.skip(-1);
        atFirst = c.bof();
        c.go(at);
    }
    if (!atLast && !c.eof()) {
        c.skip(1);
        atLast = c.eof();
        if (!c.bof()) c.skip(-1);
    }
    cmdNext->setEnabled(!atLast);
    cmdLast->setEnabled(!atLast);
    cmdFirst->setEnabled(!atFirst);
    cmdPrior->setEnabled(!atFirst);
}

// --- the child grid ------------------------------------------------------------------

ChildGridBizObject::ChildGridBizObject(QObject* parent) : framework::vbizobj(parent) {
    lUseKeyMgr = true;
    // The automatic filter is off because the box applies the parent's key itself, once, in its
    // first refresh.
    lAutoFilterChild = false;
}

// Null when the parent is not a child grid box; each method that reaches for the box's controls
// checks this first.
cchildgridbizobj* ChildGridBizObject::owner() const {
    return qobject_cast<cchildgridbizobj*>(parent());
}

bool ChildGridBizObject::init() {
    // The loader makes the environment without the default order.
    const QString tag = cDefaultTag;
    cDefaultTag.clear();
    const bool made = framework::vbizobj::init();
    // Put back before the result is looked at, so a failed init keeps the default order's name as
    // well.
    cDefaultTag = tag;
    if (!made) return false;
    // A buffering mode of 4 or more is kept as it was set; a lower one is replaced by
    // nDefaultBufferMode.
    if (db::Cursor* c = mainCursor(); c && c->buffering() < 4) c->setBuffering(nDefaultBufferMode);
    return true;
}

// 1 shows the button enabled, 2 shows it greyed, 3 and above hide it. A value below 1 leaves it as
// it is.
void ChildGridBizObject::setaddright() {
    cchildgridbizobj* box = owner();
    if (!box) return;
    if (nAddRight == 1) {
        box->cmdAdd->setVisible(true);
        box->cmdAdd->setEnabled(true);
    } else if (nAddRight == 2) {
        box->cmdAdd->setVisible(true);
        box->cmdAdd->setEnabled(false);
    } else if (nAddRight >= 3) {
        box->cmdAdd->setVisible(false);
        box->cmdAdd->setEnabled(false);
    }
}

// Read-only hides the button whatever the right says. Unlike the add right, a value below 1 ends
// in the last branch and enables it. refreshDeleteButton() calls this again whenever the grid is
// on a record.
void ChildGridBizObject::setdeleteright() {
    cchildgridbizobj* box = owner();
    if (!box) return;
    if (nDeleteRight >= 3 || lReadOnly) {
        box->cmdDelete->setVisible(false);
        box->cmdDelete->setEnabled(false);
    } else if (nDeleteRight == 2) {
        box->cmdDelete->setVisible(true);
        box->cmdDelete->setEnabled(false);
    } else {
        box->cmdDelete->setVisible(true);
        box->cmdDelete->setEnabled(true);
    }
}

// 1 opens the grid for editing and 2 or more locks it; below 1 its state is unchanged. clickAdd()
// lifts the lock for a new record.
void ChildGridBizObject::seteditright() {
    cchildgridbizobj* box = owner();
    if (!box) return;
    if (nEditRight == 1)
        box->grdBizObj()->setreadonly(false);
    else if (nEditRight >= 2)
        box->grdBizObj()->setreadonly(true);
}

bool ChildGridBizObject::setfocustofirst() {
    cchildgridbizobj* box = owner();
    if (!box) return false;
    cgrid* grid = box->grdBizObj();
    for (int column = 1; column <= grid->columnCount(); ++column) {
        // A read-only grid fails this test for each column, so the method ends with false and the
        // focus stays where it was.
        if (grid->isGridReadOnly() || grid->column(column).readOnly) continue;
        // No current row gives -1, which becomes row 0. Columns count from 1 in the grid but from
        // 0 in the model, hence column - 1 below.
        const int row = std::max(grid->currentIndex().row(), 0);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column - 1));
        return true;
    }
    return false;
}

ChildGridGrid::ChildGridGrid(cchildgridbizobj* owner) : csetordergrid(owner), owner_(owner) {
    setObjectName(QStringLiteral("grdBizObj"));
    lsearchgrid = false;
    lmovable = false;
}

// The row passed in is not used: the box compares the grid's own position with the one it stored
// last.
void ChildGridGrid::afterrowcolchange(int) {
    owner_->rowColChanged();
}

cchildgridbizobj::cchildgridbizobj(QWidget* parent) : vbizobj(parent) {
    auto* layout = new QVBoxLayout(this);
    grid_ = new ChildGridGrid(this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    cmdAdd = new ccommandbutton(QStringLiteral("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new ccommandbutton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &cchildgridbizobj::clickAdd);
    connect(cmdDelete, &QPushButton::clicked, this, &cchildgridbizobj::clickDelete);
}

// Null when there is no business object or it is of another class.
ChildGridBizObject* cchildgridbizobj::childObject() const {
    return qobject_cast<ChildGridBizObject*>(bizobj());
}

bool cchildgridbizobj::start(const QString& className, const QVariantHash& properties,
                             const QList<cgridcolumn>& columns) {
    ensureClasses();
    if (!vbizobj::start(className, properties)) return false;
    framework::vbizobj* object = bizobj();
    db::Session* s = object->dataSession();
    const QString alias = object->getalias();
    // Without an open alias the grid stays unbound and the start still succeeds, so later code
    // must allow for a null record source.
    if (s && !alias.isEmpty() && s->isOpen(toStd(alias))) {
        // The grid binds with the rows it shows now; the filter comes with
        // the first refresh.
        grid_->setRecordSource(&s->cursor(toStd(alias)), columns);
        grid_->horizontalHeader()->setSectionsMovable(false);
    }
    return true;
}

void cchildgridbizobj::clickAdd() {
    framework::vbizobj* object = bizobj();
    if (!object) return;
    const int r = object->New();
    if (r == result::kDone) {
        // The order matters: the grid first moves to the new record, then a grid locked by an edit
        // right of 2 or more is opened, and then the focus is set. setfocustofirst() skips
        // read-only columns, so in a locked grid it would find no cell.
        grid_->syncToCursor();
        if (object->nEditRight > 1) grid_->setreadonly(false);
        object->setfocustofirst();
    }
    refreshDeleteButton();
}

void cchildgridbizobj::clickDelete() {
    framework::vbizobj* object = bizobj();
    if (!object || !askDelete(this)) return;
    object->Delete();
    refresh();
    grid_->setFocus();
}

void cchildgridbizobj::refreshDeleteButton() {
    framework::vbizobj* object = bizobj();
    if (!object) return;
    const db::Cursor* c = grid_->recordSource();
    // At either end of the cursor there is no record to delete, so the button is greyed whatever
    // the right. Otherwise setdeleteright() decides afresh, which also brings the button back
    // after the first record is added.
    if (c && (c->eof() || c->bof())) {
        cmdDelete->setEnabled(false);
        return;
    }
    object->setdeleteright();
}

void cchildgridbizobj::refreshControls() {
    framework::vbizobj* object = bizobj();
    // The flag stops a refresh from starting another: syncing the grid can change its current
    // cell, and rowColChanged() returns at once while the flag is set.
    if (!object || refreshing_) return;
    refreshing_ = true;
    // The key handler was made by this refresh (it restricts nothing as it
    // is made): the child is filtered to the parent's key now.
    if (!filtered_ && object->oRelation()) {
        db::Session* s = object->dataSession();
        if (s) {
            const cselect keep(*s, object->getalias());
            object->oRelation()->GoToTarget();
        }
        // Set once and not cleared in this file, so the filtering step is not repeated by later
        // refreshes.
        filtered_ = true;
    }
    vbizobj::refreshControls();
    grid_->syncToCursor();
    // Stored while the flag is still up, so the next row or column change is measured from where
    // this refresh left the grid.
    nLastRow = grid_->nLastRow();
    nLastCol = grid_->currentIndex().column() + 1;
    refreshing_ = false;
    refreshDeleteButton();
}

// Refreshes the box when the grid's position differs from the stored one and the matching setting
// asks for it. Moving from row 3, column 1 to row 4, column 2 with both settings on gives one
// refresh, since the column test is skipped once the row has caused one.
void cchildgridbizobj::rowColChanged() {
    framework::vbizobj* object = bizobj();
    db::Cursor* c = grid_->recordSource();
    if (!object || !c || refreshing_) return;
    db::Session* s = object->dataSession();
    if (!s) return;
    const cselect keep(*s, toQt(c->alias()));
    const bool atEnd = c->eof();
    const long long at = atEnd ? 0 : c->recno();
    const int row = grid_->nLastRow();
    const int column = grid_->currentIndex().column() + 1;
    bool refreshed = false;
    if (lRefreshAfterRowChange && row != nLastRow) {
        refresh();
        refreshed = true;
    }
    if (lRefreshAfterColChange && column != nLastCol && !refreshed) {
        refresh();
        refreshed = true;
    }
    // A refresh may move the record pointer, so the record the user went to is restored. Nothing
    // is restored when the cursor was at its end, as there was no record number to keep.
    if (refreshed && !atEnd && (c->eof() || c->recno() != at)) c->go(at);
    refreshDeleteButton();
    // Stored again here because a move that caused no refresh has not updated them.
    nLastRow = grid_->nLastRow();
    nLastCol = grid_->currentIndex().column() + 1;
}

}  // namespace torq::framework::ui
