// Modal dialogs: the toolbars go off while one is up.
#include "framework/ui/cbasemodalform.h"

#include "framework/application.h"
#include "framework/collections.h"
#include "framework/ui/form_operations.h"

namespace torq::framework::ui {

// Walks the collection from 1 up to the first null that get returns. Activate passes false and
// Destroy true, both only while lModalParent is false, so a dialog opened from a modal form leaves
// the toolbars as they are.
void setToolbarsEnabled(capplication* app, bool on) {
    ctoolbarcollection* toolbars = app ? app->oToolbars() : nullptr;
    if (!toolbars) return;
    for (int i = 1; QObject* member = toolbars->get(i); ++i) {
        // A member without an invokable setenabled(bool) is passed over.
        if (member->metaObject()->indexOfMethod("setenabled(bool)") >= 0)
            QMetaObject::invokeMethod(member, "setenabled", Q_ARG(bool, on));
    }
}

cbasemodalform::cbasemodalform(const FormContext& context, QWidget* parent)
    : cbaseform(context, parent) {
    setModalForm(true);
    lAutoCenter = true;
    lSavePosition = false;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool cbasemodalform::Init() {
    if (!cbaseform::Init()) return false;
    setSizeGripEnabled(false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    cbaseform* active = activeForm(context());
    // Decided once at start, so that Activate and Destroy take the same branch even though the
    // active form changes in between. With no active form the result is false.
    lModalParent = active && active != this && active->isModalForm();
    return true;
}

void cbasemodalform::Activate() {
    cbaseform::Activate();
    if (!lModalParent) setToolbarsEnabled(app(), false);
}

void cbasemodalform::Destroy() {
    if (!lModalParent) setToolbarsEnabled(app(), true);
    cbaseform::Destroy();
}

}  // namespace torq::framework::ui
