// What the three vehicle inventory report screens share: the company as a
// run needs it, the heading, boxes, days list and button row of their
// control panels, the rule that a set of boxes keeps one ticked, the yard
// and wholesaler lists, the "Analysis" loop, and the screens that answer
// "form not available".
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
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
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
class QVBoxLayout;
class QWidget;

namespace torq::vehicles::ui {

// The connected company from the globals and the session's date settings.
InventoryCompany inventoryCompany(const framework::AppGlobals& globals, db::Session& session);

// A check box of a control panel, ticked or not, and a button that is
// never the default one.
framework::ui::ccheckbox* panelBox(const char* caption, QWidget* parent, bool ticked = false);
framework::ui::ccommandbutton* panelButton(const char* caption, const char* name, QWidget* parent);

// The top of a report screen's control panel: its title, "Control Panel"
// and the greyed note on ticking boxes.
void addPanelHeading(QVBoxLayout* layout, const char* title, QWidget* parent);

// The "cmbDays" list of the days codes, two columns, nothing chosen.
framework::ui::ccombobox* daysCombo(QWidget* parent);

// The button row "Print", "Preview", "Cancel" (closes the form) and
// "Analysis", added to `layout` and wired to the given actions.
struct PanelButtons {
    framework::ui::ccommandbutton* print = nullptr;
    framework::ui::ccommandbutton* preview = nullptr;
    framework::ui::ccommandbutton* cancel = nullptr;
    framework::ui::ccommandbutton* analysis = nullptr;
};
PanelButtons addPanelButtons(framework::ui::cbaseform& form, QVBoxLayout* layout,
                             const std::function<void()>& print,
                             const std::function<void()>& preview,
                             const std::function<void()>& analysis);
// The same for a screen with the members cmdPrint, cmdPreview, cmdCancel and
// cmdAnalysis and the actions printClicked, previewClicked and
// analysisClicked.
template <class Screen>
void addPanelButtons(Screen& screen, QVBoxLayout* layout) {
    const PanelButtons b = addPanelButtons(
        screen, layout, [&screen] { screen.printClicked(); },
        [&screen] { screen.previewClicked(); }, [&screen] { screen.analysisClicked(); });
    screen.cmdPrint = b.print;
    screen.cmdPreview = b.preview;
    screen.cmdCancel = b.cancel;
    screen.cmdAnalysis = b.analysis;
}

// The start of a report screen's Init: false without the application
// object or a data session, or when the base form refuses; else the title
// is the dealer's name, removed rows stay out of sight and `company` is read.
bool startInventoryScreen(framework::ui::cbaseform& form, InventoryCompany& company);

// The inventory report cursors of a run, closed however it ends.
class InventoryRun {
  public:
    explicit InventoryRun(db::Session& session) : session_(session) {}
    ~InventoryRun() { closeInventoryCursors(session_); }
    InventoryRun(const InventoryRun&) = delete;
    InventoryRun& operator=(const InventoryRun&) = delete;

  private:
    db::Session& session_;
};

// Ticks `clicked` again when the click left none of `boxes` ticked.
void keepOneTicked(const std::vector<framework::ui::ccheckbox*>& boxes,
                   framework::ui::ccheckbox* clicked);

// Fills `combo` with the distinct non-blank values of `field` of the stock
// rows (deleted rows aside) in table order, then one blank entry, read
// when the list is first wanted; nothing is chosen.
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
