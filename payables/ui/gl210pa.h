// The card-account reconciliation misc/gl210pa (form frmGL_CardReconcile),
// opened with a card account's code ("****1" to "****9"): the account's
// open lines with their marks; a tick marks a line "+" (ticked), "Clear"
// turns the ticked lines "*" (cleared), which then stay as they are. It
// writes only the mark `pa120`, through card_reconciliation; it returns
// nothing.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class frmGL_CardReconcile : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmGL_CardReconcile(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::clabel* lblAccount = nullptr;
    // The lines, read a window at a time; its first column is the tick.
    framework::ui::cgrid* lstLines = nullptr;
    framework::ui::ccommandbutton *cmdClear = nullptr, *cmdExit = nullptr;
    std::string card;

    // Rebuilds the list from the account's open lines.
    void refreshlist();
    // Ticks or unticks the line of list row `row` (0-based), as a click in
    // its box does; a cleared line, or one changed meanwhile, keeps its box.
    void tick(int row, bool on);
    // The rows the grid holds now (read through its windows).
    int listed() const;
    void cmdClearClick();

  private:
    std::string company_;
};

// Adds "misc/gl210pa" to `registry`.
void registerCardReconciliation(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
