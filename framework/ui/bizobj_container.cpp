// The business-object container: the business object's controls, focus,
// enabling and read-only mode, and its rights on focus and page activation.
#include "framework/ui/bizobj_container.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "framework/object_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/qvxapplication.h"
#include "framework/vbizness.h"

namespace torq::framework::ui {

namespace {

// Labels and scroll areas (lists, grids, text editors) also derive from QFrame, so they are ruled
// out by name; otherwise focusFirst() would pass over them as mere frames.
bool isContainerWidget(const QWidget* w) {
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
           !qobject_cast<const QLabel*>(w);
}

// The business-object container a widget belongs to (its nearest one).
const vbizobj* ownerOf(const QWidget* w) {
    // The walk starts at the parent, so a nested container belongs to the one around it, never to
    // itself. refresh() relies on this.
    for (const QObject* o = w->parent(); o; o = o->parent())
        if (auto* c = qobject_cast<const vbizobj*>(o)) return c;
    return nullptr;
}

// Case and outer spaces are ignored. A source "gs001.gs101" matches field "GS101" only with alias
// "gs001", while a bare "gs101" matches under whatever alias is asked for.
bool hasFieldMatch(const QString& source, const QString& field, const QString& alias) {
    const QString s = source.trimmed().toUpper();
    if (s.isEmpty()) return false;
    if (s.contains(QLatin1Char('.')))
        return s == (alias.trimmed() + QLatin1Char('.') + field.trimmed()).toUpper();
    return s == field.trimmed().toUpper();
}

}  // namespace

QString controlSourceOf(const QWidget* control) {
    return control->property("ControlSource").toString();
}

vbizobj::vbizobj(QWidget* parent) : ccontainer(parent) {
    // The container must be able to take the focus itself, since focusInEvent() is where it
    // applies rights and passes the focus on.
    setFocusPolicy(Qt::StrongFocus);
}

namespace {

// The pad of the application menu named `name`, when the container sits on
// a form and the menu exists; null otherwise.
cpad* menuPad(const QWidget* container, const QString& name) {
    if (name.trimmed().isEmpty()) return nullptr;
    cbaseform* form = nullptr;
    for (QObject* o = container->parent(); o && !form; o = o->parent())
        form = qobject_cast<cbaseform*>(o);
    auto* app = form ? qobject_cast<qvxapplication*>(form->app()) : nullptr;
    cmenu* menu = app ? app->oMenu() : nullptr;
    return menu ? menu->pad(name.trimmed()) : nullptr;
}

}  // namespace

vbizobj::~vbizobj() {
    // The QPointer is null if the menu's pad went first, and the cast then gives null too.
    if (auto* pad = qobject_cast<cpad*>(pad_.data())) pad->hide();
    // Deleted here rather than left to QObject's child clean-up, which runs after this class's
    // members are gone. If the form's destructor has already deleted the object, the pointer is
    // null and nothing happens.
    delete bizobj_.data();
}

bool vbizobj::start(const QString& className, const QVariantHash& properties) {
    QObject* created =
        objectRegistry().create(className, QStringLiteral("o") + objectName(), this, properties);
    // An object of another class casts to null; it is deleted below so that a failed start leaves
    // no stray child.
    bizobj_ = qobject_cast<framework::vbizobj*>(created);
    if (!bizobj_) {
        delete created;
        return false;
    }
    // Read only now, so the caller must set cmenupad before start().
    bizobj_->cmenupad = cmenupad;
    if (cpad* pad = menuPad(this, cmenupad)) {
        pad->show();
        pad_ = pad;
    }
    // The ancestors are looked up once, as they stand now, so the container must already be in its
    // page.
    watchPage();
    return true;
}

QList<QPointer<cbizobj>>& vbizobj::bizObjs() {
    return bizobj_ ? bizobj_->bizObjs() : none_;
}

// The child search works because start() passes this container as the new object's parent.
const cbizobj* vbizobj::hostedObject() const {
    // Asked while the object is still being created, before start() holds it.
    return bizobj_ ? bizobj_.data()
                   : findChild<framework::vbizobj*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QWidget*> vbizobj::dataControls() const {
    QList<QWidget*> out;
    // The search goes to every depth, so it also returns labels, frames and widgets inside nested
    // containers. The owner test drops the last of these; callers sort out the rest.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (ownerOf(w) != this || qobject_cast<vbizobj*>(w)) continue;
        out << w;
    }
    return out;
}

bool vbizobj::focusFirst() {
    for (QWidget* w : dataControls()) {
        // Push buttons hold no data, but check boxes and radio buttons are buttons too and must
        // stay eligible.
        if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) &&
            !qobject_cast<QRadioButton*>(w))
            continue;
        if (isContainerWidget(w) || qobject_cast<QTabWidget*>(w)) continue;
        // Only a control the user sees: one on a page behind the shown one
        // would bring its own page forward and take what is typed.
        if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        w->setFocus();
        return true;
    }
    return false;
}

bool vbizobj::focusField(const QString& field, const QString& alias) {
    const QList<QWidget*> controls = dataControls();
    if (controls.isEmpty()) return focusFirst();
    for (QWidget* w : controls) {
        if (!hasFieldMatch(controlSourceOf(w), field, alias)) continue;
        w->setFocus();
        return true;
    }
    return false;
}

void vbizobj::setControlsEnabled(bool enabled) {
    for (QWidget* w : dataControls()) {
        // indexOfMethod() sees only methods known to the meta-object system. A control with its
        // own setenabled decides for itself, even when hidden or without a control source.
        const int own = w->metaObject()->indexOfMethod("setenabled(bool)");
        if (own >= 0) {
            QMetaObject::invokeMethod(w, "setenabled", Q_ARG(bool, enabled));
            continue;
        }
        // isHidden() tells the control's own state, not its ancestors', so lying on a page behind
        // the shown one is no reason to skip it.
        if (w->isHidden() || controlSourceOf(w).trimmed().isEmpty()) continue;
        const QVariant readOnly = w->property("readOnly");
        // A read-only control keeps its enabled state whichever way the call goes.
        if (readOnly.isValid() && readOnly.toBool()) continue;
        w->setEnabled(enabled);
    }
}

void vbizobj::setControlsReadOnly(bool readOnly) {
    for (QWidget* w : dataControls()) {
        const int own = w->metaObject()->indexOfMethod("setreadonly(bool)");
        if (own >= 0) {
            QMetaObject::invokeMethod(w, "setreadonly", Q_ARG(bool, readOnly));
            continue;
        }
        if (controlSourceOf(w).trimmed().isEmpty()) continue;
        // Setting a property the control lacks would create a dynamic one, which
        // setControlsEnabled() would then take for real.
        if (w->property("readOnly").isValid()) w->setProperty("readOnly", readOnly);
    }
}

void vbizobj::refreshControls() {
    // If a caller already holds updates off, they stay off at the end, and releasing them is left
    // to that caller.
    const bool wasLocked = window() && !window()->updatesEnabled();
    if (window()) window()->setUpdatesEnabled(false);
    for (QWidget* w : dataControls()) {
        if (auto* box = qobject_cast<ctextbox*>(w))
            box->refresh();
        else if (w->metaObject()->indexOfMethod("refresh()") >= 0)
            QMetaObject::invokeMethod(w, "refresh");
    }
    if (window() && !wasLocked) window()->setUpdatesEnabled(true);
}

void vbizobj::refresh() {
    if (bizobj_) {
        // The relation to the parent comes first, visible or not, so that the controls and nested
        // containers refreshed afterwards follow the new parent row.
        if (bizobj_->lUseKeyMgr) bizobj_->getrelation();
        if (isVisible()) bizobj_->refreshobjects();
    }
    for (vbizobj* nested : findChildren<vbizobj*>()) {
        // Only direct nestings are called, as each refreshes its own. With A holding B and B
        // holding C, A finds both but calls B alone, so C is refreshed once.
        if (ownerOf(nested) == this) nested->refresh();
    }
}

qvxlistbizobj::qvxlistbizobj(QWidget* parent) : vbizobj(parent), list_(new lstmdx(this)) {
    list_->setObjectName(QStringLiteral("lstBizObj"));
}

void vbizobj::focusInEvent(QFocusEvent* event) {
    ccontainer::focusInEvent(event);
    // A container placed directly on a page takes its rights when the page
    // becomes active instead.
    QWidget* page = parentWidget();
    QWidget* stack = page ? page->parentWidget() : nullptr;
    // QTabWidget keeps its pages in an inner stack, so the chain is container, page, stack, tab
    // widget.
    const bool onPage = stack && qobject_cast<QTabWidget*>(stack->parentWidget());
    if (bizobj_ && !onPage) bizobj_->refreshsecurity();
    if (bizobj_) bizobj_->setfocustofirst();
}

void vbizobj::pageActivated() {
    // There is no null test here: a caller must check bizobj_ first, as the handler in watchPage()
    // does.
    bizobj_->refreshsecurity();
}

void vbizobj::watchPage() {
    // The page holding the container: the nearest ancestor whose parent is
    // the stack of a page frame.
    for (QWidget* w = this; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* frame = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!frame) continue;
        QPointer<QWidget> page = w;
        // Naming this as context ends the connection with the container. The signal comes only on
        // a change, so a page already in front at start() causes no call.
        connect(frame, &QTabWidget::currentChanged, this, [this, frame, page](int index) {
            if (page && frame->widget(index) == page && bizobj_) pageActivated();
        });
        // Only the nearest page frame is watched; turning a page of an outer frame does not reach
        // pageActivated().
        return;
    }
}

}  // namespace torq::framework::ui
