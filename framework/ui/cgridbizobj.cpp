// The grid business object: the grid filling its container, and the add and
// edit levels applied to the grid.
#include "framework/ui/cgridbizobj.h"

#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cchildbizobj.h"
#include "framework/ui/hold_drawing.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// Ties the add and edit levels of a business object to the one grid inside its container. The
// container's start has the business object created and hands its main cursor to the grid. After
// that the two sides work on each other: New, cancel and the edit level reach the grid through
// owner(), while the grid's row change reads the object's levels. Both sides set the grid's
// read-only state, so the order of row moves and setreadonly calls matters.
int directControls(const QWidget* widget) {
    return int(widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

}  // namespace

// --- the business object ---------------------------------------------------------

GridBizObject::GridBizObject(QObject* parent) : framework::vbizobj(parent) {}

// Null when the parent is missing or is not a cgridbizobj, so each caller tests the result before
// touching the grid.
cgridbizobj* GridBizObject::owner() const {
    return qobject_cast<cgridbizobj*>(parent());
}

int GridBizObject::cancel(bool tlAllRows) {
    const int r = framework::vbizobj::cancel(tlAllRows);
    // Runs after the base cancel, whatever code that returned, and reaches nested grids too, not
    // just grdBizObj.
    if (cgridbizobj* box = owner())
        for (cgrid* grid : box->findChildren<cgrid*>()) grid->syncToCursor();
    return r;
}

void GridBizObject::seteditright() {
    framework::vbizobj::seteditright();
    cgridbizobj* box = owner();
    if (!box) return;
    if (nEditRight == 1)
        box->grdBizObj()->setreadonly(false);
    else if (nEditRight >= 2)
        box->grdBizObj()->setreadonly(true);
}

int GridBizObject::New() {
    if (nAddRight > 1) return result::kNothingDone;
    const int r = framework::vbizobj::New();
    cgridbizobj* box = owner();
    if (r == result::kDone && box) {
        // The grid moves onto the new row first: its row change would make
        // it read-only again.
        box->grdBizObj()->syncToCursor();
        // With add level 1 and edit level 2, seteditright has locked the grid, this line unlocks
        // it for the new row, and the next row change locks it again. Add level 0 leaves the state
        // alone.
        if (nAddRight == 1) box->grdBizObj()->setreadonly(false);
    }
    return r;
}

// --- the grid ----------------------------------------------------------------------

GridBizObjGrid::GridBizObjGrid(cgridbizobj* owner) : grddataentry(owner), owner_(owner) {
    setObjectName(QStringLiteral("grdBizObj"));
}

void GridBizObjGrid::afterrowcolchange(int previousColumn) {
    const int row = nLastRow();
    framework::vbizobj* object = owner_->bizobj();
    // Off the row just added, a user who may add but not edit types no more.
    if (object && row != lastRow_ && object->nEditRight > 1 && object->nAddRight <= 1)
        setreadonly(true);
    // Kept on every call, so a move between columns of the same row compares equal above and does
    // not lock the grid.
    lastRow_ = row;
    grddataentry::afterrowcolchange(previousColumn);
}

// --- the container -------------------------------------------------------------------

cgridbizobj::cgridbizobj(QWidget* parent) : vbizobj(parent), grid_(new GridBizObjGrid(this)) {}

bool cgridbizobj::start(const QString& className, const QVariantHash& properties,
                        const QList<cgridcolumn>& columns) {
    // One missing name stands for all three: the test looks for "cgridbizobj" only, then the whole
    // group is added. It must come before the base start, which needs the class.
    if (!objectRegistry().contains(QStringLiteral("cgridbizobj")))
        addGridBizObjClasses(objectRegistry());
    if (!vbizobj::start(className, properties)) return false;
    framework::vbizobj* object = bizobj();
    db::Session* s = object->dataSession();
    const QString alias = object->getalias();
    // Without a session, an alias or an open cursor the grid stays unbound, and start still
    // returns true.
    if (s && !alias.isEmpty() && s->isOpen(toStd(alias)))
        grid_->setRecordSource(&s->cursor(toStd(alias)), columns);
    // The count covers the parent's direct child widgets, this container among them.
    if (QWidget* p = parentWidget(); p && directControls(p) == 3) fit();
    return true;
}

void cgridbizobj::fit() {
    QWidget* p = parentWidget();
    if (!p || directControls(this) > 3) return;
    const HoldDrawing hold(this);
    // A parent 300 high gives 295; one 4 high would give -1, so the full 4 is used.
    const int height = p->height() - 5 > 0 ? p->height() - 5 : p->height();
    const int width = p->width() - 5 > 0 ? p->width() - 5 : p->width();
    setGeometry(0, 0, width, height);
    for (cgrid* grid : findChildren<cgrid*>()) {
        if (auto* entry = qobject_cast<grddataentry*>(grid))
            entry->Resize();
        else
            grid->autosize();
    }
}

void cgridbizobj::refreshControls() {
    vbizobj::refreshControls();
    grid_->syncToCursor();
}

void cgridbizobj::pageActivated() {
    // The flag is set before the work, so a later activation returns here and does not take the
    // focus again.
    if (lbeenenabled) return;
    lbeenenabled = true;
    QWidget* p = parentWidget();
    auto* form = qobject_cast<cbaseform*>(p);
    // Holds only when the form is the direct parent; on a page inside a form the cast gives null
    // and just the focus is set.
    if (form && directControls(form) == 1) {
        form->setSizeGripEnabled(true);
        form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    }
    grid_->setFocus();
}

// Each factory passes its parent on to the new object, which is how GridBizObject later finds its
// container.
void addGridBizObjClasses(framework::ObjectRegistry& registry) {
    registry.add(QStringLiteral("cgridbizobj"),
                 [](QObject* parent) { return new GridBizObject(parent); });
    registry.add(QStringLiteral("cchildbizobj"),
                 [](QObject* parent) { return new ChildBizObject(parent); });
    registry.add(QStringLiteral("cchildgridbizobj"),
                 [](QObject* parent) { return new ChildGridBizObject(parent); });
}

}  // namespace torq::framework::ui
