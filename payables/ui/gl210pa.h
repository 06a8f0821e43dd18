// The card-account reconciliation misc/gl210pa (form frmGL_CardReconcile),
// opened with a card account's code ("****1" to "****9"): the account's
// open lines with their marks; a tick marks a line "+" (ticked), "Clear"
// turns the ticked lines "*" (cleared), which then stay as they are. It
// writes only the mark `pa120`, through card_reconciliation; it returns
// nothing.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace torq::framework::ui {
class ccommandbutton;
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
    QTreeWidget* lstLines = nullptr;
    framework::ui::ccommandbutton *cmdClear = nullptr, *cmdExit = nullptr;
    std::string card;

    // Rebuilds the list from the account's open lines.
    void refreshlist();
    // Ticks or unticks the line of list row `row` (0-based).
    void tick(int row, bool on);
    void cmdClearClick();

  private:
    void itemChanged(QTreeWidgetItem* item, int column);
    std::string company_;
    bool filling_ = false;
};

// Adds "misc/gl210pa" to `registry`.
void registerCardReconciliation(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
