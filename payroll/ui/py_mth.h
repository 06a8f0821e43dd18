// The payroll month-end screen `misc/py_mth` ("Month-End Procedure"): OK
// packs the payroll tables of every company of the data folder, or names
// the tables in use and packs none; Cancel closes without doing anything.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, centred, neither maximised nor minimised; no arguments, no result.
// Closes after OK; the status bar says what was done.
class frm_PyMthEnd : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_PyMthEnd(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    void clickOk();
};

void registerPyMthForm(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Payroll page, for payroll managers.
void registerPyMthScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
