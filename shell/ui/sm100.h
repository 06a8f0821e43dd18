// The system month-end `sm100_frm` (module misc/sm100): the ticked
// "Month-End Procedure" box is the confirmation; OK retires the inactive
// sales and service customers when asked, closes out the repair orders,
// moves the cheques of earlier years, renews the dated messages and packs
// the company's tables, under the run progress with Cancel. Only an
// administrator opens it, and it runs while nobody else is signed in.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::shell::ui {

// Modal, centred, neither maximised nor minimised; no arguments, no result.
class sm100_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    sm100_frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // OK: the steps of the month-end; closes the form once they ran.
    void clickOk();

    framework::ui::ccheckbox* Check1;
    framework::ui::ccheckbox* chkSales;
    framework::ui::ctextbox* txtDate1;
    framework::ui::ccheckbox* chkService;
    framework::ui::ctextbox* txtDate2;
    framework::ui::ctextbox* txtAppointments;
    framework::ui::ccommandbutton* Command1;
    framework::ui::ccommandbutton* cmdExit;

  private:
    // A click on chkSales or chkService: its date box and the appointments
    // follow it, the date emptied when unticked.
    void followBox(framework::ui::ccheckbox* box, framework::ui::ctextbox* date);
};

void registerSm100Form(framework::ui::FormRegistry& registry);

}  // namespace torq::shell::ui
