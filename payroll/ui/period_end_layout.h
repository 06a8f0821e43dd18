// What the payroll month-end and year-end screens share: their warning
// texts over an OK and a Cancel button; and the way the payroll screens
// show a rule's message.
#pragma once

#include <initializer_list>

#include "ledger/ledger_messages.h"

namespace torq::framework::ui {
class cbaseform;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

struct PeriodEndButtons {
    framework::ui::ccommandbutton* ok = nullptr;
    framework::ui::ccommandbutton* cancel = nullptr;
};

// Lays out `lines` (centred labels "Label1", "Label2" ...) and the buttons
// "cmdOK" and "cmdCancel" on `form`; Cancel releases it.
PeriodEndButtons layOutPeriodEnd(framework::ui::cbaseform& form,
                                 std::initializer_list<const char*> lines);

// Shows a rule's message through the form's message service, or through
// the message form MESSAGEBOXHALVEX when the message asks for it.
void showMessage(framework::ui::cbaseform& form, const ledger::LedgerMessage& message);

}  // namespace torq::payroll::ui
