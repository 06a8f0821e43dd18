// The company chooser `cons_frm` (misc/cons_frm): the five company locations
// of DE_SETUP, each with its description and a tick; a location that is not
// set up or holds no company of this program cannot be ticked. Opened with
// the current chosen-locations list (a text); OK returns the new list ("*"
// at each ticked position, empty when none is), Cancel, Esc or closing the
// window returns the list it was given unchanged.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::glreports::ui {

class cons_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    cons_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Check1 to Check5, one per location.
    std::array<framework::ui::ccheckbox*, 5> chkLocation{};
    std::array<framework::ui::clabel*, 5> lblLocation{};
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void clickOK();
    void clickCancel();

  private:
    QString given_;
};

void registerConsFrmForm(framework::ui::FormRegistry& forms);

}  // namespace torq::glreports::ui
