// The look-up combos.
#include "shell/ui/lookup_combos.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"

namespace torq::shell::ui {

LookupCombo::LookupCombo(LookupList list, QWidget* parent)
    : framework::ui::ccombobox(parent), list_(list) {}

bool LookupCombo::Init() {
    framework::ui::cbaseform* form = nullptr;
    for (QObject* o = parent(); o && !form; o = o->parent())
        form = qobject_cast<framework::ui::cbaseform*>(o);
    if (!form || !form->session()) return false;
    const std::string company =
        form->app() ? form->app()->globals().gcdealercode.toStdString() : std::string();
    setRows(fillLookupList(*form->session(), list_, company));
    setColumnCount(lookupListShape(list_).columns);
    boundColumn = 1;
    return true;
}

}  // namespace torq::shell::ui
