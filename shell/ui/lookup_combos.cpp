// The look-up combos.
#include "shell/ui/lookup_combos.h"

#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/empty_list_hint.h"

namespace torq::shell::ui {

LookupCombo::LookupCombo(LookupList list, QWidget* parent)
    : framework::ui::ccombobox(parent), list_(list) {}

namespace {

// Fills `combo` with `list` from the data session of the form it is on; a
// list over a table that can grow large is read when it is first wanted,
// the chosen entry read alone until then. `kept` are entries the list
// holds after its own.
bool fill(framework::ui::ccombobox& combo, LookupList list, const ListRows& kept = {}) {
    framework::ui::cbaseform* form = nullptr;
    for (QObject* o = combo.parent(); o && !form; o = o->parent())
        form = qobject_cast<framework::ui::cbaseform*>(o);
    if (!form || !form->session()) return false;
    db::Session* session = form->session();
    const std::string company =
        form->app() ? form->app()->globals().gcdealercode.toStdString() : std::string();
    combo.boundColumn = 1;
    if (readsLookupListAlone(list)) {
        combo.setColumnCount(lookupListShape(list).columns);
        framework::ui::ccombobox::RowReader reader;
        reader.all = [session, list, company, kept] {
            return fillLookupList(*session, list, company) + kept;
        };
        reader.one = [session, list, kept](const QString& code) -> std::optional<QStringList> {
            if (auto row = lookupListRow(*session, list, code)) return row;
            for (const QStringList& row : kept)
                if (row.value(0) == code) return row;
            return std::nullopt;
        };
        combo.setRowReader(reader);
        return true;
    }
    combo.setRows(fillLookupList(*session, list, company) + kept);
    combo.setColumnCount(lookupListShape(list).columns);
    if (list == LookupList::Make)
        framework::ui::hintWhenEmpty(
            combo, QStringLiteral("No makes on file: they are kept in the Makes and models table "
                                  "(mt002)."));
    return true;
}

}  // namespace

bool LookupCombo::Init() {
    return fill(*this, list_, kept_);
}

void LookupCombo::keepChoice(const QString& code) {
    QStringList row(std::max(1, lookupListShape(list_).columns));
    row[0] = code;
    kept_.append(row);
    fill(*this, list_, kept_);
    setValue(code);
}

ColourCombo::ColourCombo(LookupList list, QWidget* parent)
    : framework::ui::cbomdx(parent), list_(list) {}

bool ColourCombo::Init() {
    return fill(*this, list_);
}

}  // namespace torq::shell::ui
