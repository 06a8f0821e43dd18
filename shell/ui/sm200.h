// The system year-end `sm200_frm` (module misc/sm200): "Year-End Procedure"
// closes the calendar year of every company of the folder (cheques to the
// earlier-years register, suppliers' amounts paid this year to zero, the
// parts histories one year back), once a year; "Re-Calculate Sales &
// Purchases" rebuilds the connected company's parts histories instead.
// Only an administrator opens it, and it runs while nobody else is signed
// in.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell::ui {

// Modal, centred, neither maximised nor minimised; no arguments, no result.
class sm200_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    sm200_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // OK: the ticked run, or the reminder to tick one; closes the form once
    // a run ran.
    void clickOk();

    framework::ui::ccheckbox* Check1;
    framework::ui::ccheckbox* chkReCalculate1;
    framework::ui::clabel* lblReCalculate;
    framework::ui::ccommandbutton* Command1;
    framework::ui::ccommandbutton* cmdExit;
};

void registerSm200Form(framework::ui::FormRegistry& registry);

}  // namespace torq::shell::ui
