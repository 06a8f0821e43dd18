// The payroll year-end screen `misc/py_yr` ("Year-End Procedure"): OK sets
// the year-to-date statutory totals of the company's employees for the new
// payroll year, outside January for "SUPERVISOR" only; Cancel closes
// without doing anything.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, centred, neither maximised nor minimised; no arguments, no result.
// Closes after OK, also after the stop message; the status bar says what
// was done.
class frm_PyYrEnd : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_PyYrEnd(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    void clickOk();

    Date today = Date::today();  // the date of the run
};

void registerPyYrForm(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Payroll page, for payroll managers.
void registerPyYrScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
