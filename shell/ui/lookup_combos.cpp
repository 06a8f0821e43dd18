// The look-up combos.
#include "shell/ui/lookup_combos.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/empty_list_hint.h"

namespace torq::shell::ui {

LookupCombo::LookupCombo(LookupList list, QWidget* parent)
    : framework::ui::ccombobox(parent), list_(list) {}

namespace {

// Fills `combo` with `list` from the data session of the form it is on.
bool fill(framework::ui::ccombobox& combo, LookupList list) {
    framework::ui::cbaseform* form = nullptr;
    for (QObject* o = combo.parent(); o && !form; o = o->parent())
        form = qobject_cast<framework::ui::cbaseform*>(o);
    if (!form || !form->session()) return false;
    const std::string company =
        form->app() ? form->app()->globals().gcdealercode.toStdString() : std::string();
    combo.setRows(fillLookupList(*form->session(), list, company));
    combo.setColumnCount(lookupListShape(list).columns);
    combo.boundColumn = 1;
    if (list == LookupList::Make)
        framework::ui::hintWhenEmpty(
            combo, QStringLiteral("No makes on file: they are kept in the Makes and models table "
                                  "(mt002)."));
    return true;
}

}  // namespace

bool LookupCombo::Init() {
    return fill(*this, list_);
}

ColourCombo::ColourCombo(LookupList list, QWidget* parent)
    : framework::ui::cbomdx(parent), list_(list) {}

bool ColourCombo::Init() {
    return fill(*this, list_);
}

}  // namespace torq::shell::ui
