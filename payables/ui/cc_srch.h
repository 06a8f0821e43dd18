// The card-account look-up misc/cc_srch (form frmCC_Search), opened by the
// payment entry with "AP-PAYMENT_ENTRY": the company's card accounts
// "****1" to "****9" with their names; "Select" (or a double click)
// returns the chosen code, "Exit" and closing the window return "EXIT".
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class frmCC_Search : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmCC_Search(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The card accounts: code and name (nine at most, held whole).
    framework::ui::cgrid* lstCards = nullptr;
    // Shown when no card account is on file: what one is and where it is set up.
    framework::ui::clabel* lblNone = nullptr;
    framework::ui::ccommandbutton *cmdSelect = nullptr, *cmdExit = nullptr;
    std::string mode;  // the caller's word, as given

    void cmdSelectClick();
    // The accounts listed.
    int listed() const;
};

// Adds "misc/cc_srch" to `registry`.
void registerCardAccountLookup(framework::ui::FormRegistry& registry);

}  // namespace torq::payables::ui
