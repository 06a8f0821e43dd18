// What the three vehicle inventory report screens share: the company as a
// run needs it, the rule that a set of boxes keeps one ticked, the yard and
// wholesaler lists, the "Analysis" loop, and the screens that answer "form
// not available".
#pragma once

#include <QList>
#include <QStringList>
#include <string>
#include <vector>

#include "vehicles/inventory_reports.h"

namespace torq::framework {
struct AppGlobals;
}
namespace torq::framework::ui {
class cbaseform;
class ccheckbox;
class ccombobox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// The connected company from the globals and the session's date settings.
InventoryCompany inventoryCompany(const framework::AppGlobals& globals, db::Session& session);

// Ticks `clicked` again when the click left none of `boxes` ticked.
void keepOneTicked(const std::vector<framework::ui::ccheckbox*>& boxes,
                   framework::ui::ccheckbox* clicked);

// Fills `combo` with the distinct non-blank values of `field` of the stock
// rows (deleted rows aside) in table order, then one blank entry; nothing
// is chosen.
void fillDistinct(framework::ui::ccombobox* combo, db::Session& session,
                  const std::string& stockPrefix, const char* field, int width);

// "Analysis": for "SUPERVISOR" and users with position 40 only; the form
// hides, misc/gl206in is opened for as long as it returns true, and the
// form shows again.
void runAnalysis(framework::ui::cbaseform& form);

// Adds misc/ve101a and misc/gl206in, screens this system does not have:
// opening either answers "form not available" and returns false.
void registerUnavailableForms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
