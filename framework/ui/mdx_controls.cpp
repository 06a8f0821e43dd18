// The data-dictionary controls: security at start, the enabling rule, the
// list box over an array property of its business object.
#include "framework/ui/mdx_controls.h"

#include "framework/application.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

namespace {

cbaseform* formOf(const QWidget* w) {
    for (QObject* o = w ? w->parent() : nullptr; o; o = o->parent())
        if (auto* form = qobject_cast<cbaseform*>(o)) return form;
    return nullptr;
}

}  // namespace

void MdxControl::startControl(QWidget* self) {
    if (cbaseform* form = formOf(self); form && form->app()) form->app()->setsecurity(self);
    applyMetadata();
}

void MdxControl::enableWhileVisible(QWidget* self, bool enabled) {
    if (!self->isVisible() || self->isEnabled() == enabled) return;
    self->setEnabled(enabled);
}

void txtmdx::setenabled(bool tlEnabled) {
    if (isReadOnly() && !isEnabled()) return;
    enableWhileVisible(this, tlEnabled);
}

void lstmdx::start() {
    startControl(this);
    if (cbaseform* form = formOf(this); form && form->property("lRequireEdit").toBool())
        setEnabled(false);
    refresh();
}

void lstmdx::refresh() {
    if (cArrayProperty.isEmpty()) {
        clistbox::refresh();
        return;
    }
    const vbizobj* owner = nullptr;
    for (QObject* o = parent(); o && !owner; o = o->parent()) owner = qobject_cast<vbizobj*>(o);
    if (!owner || !owner->bizobj()) return;
    QList<QStringList> rows;
    for (const QVariant& row : owner->bizobj()->property(cArrayProperty.toUtf8()).toList())
        rows << row.toStringList();
    setRows(rows);
}

}  // namespace torq::framework::ui
