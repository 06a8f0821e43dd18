// What the system month-end and year-end forms share: the instruction box,
// the administrator's right, the check that nobody else is signed in, the
// run's setting from the signed-in user, and their entries on the System
// page of the main menu.
#pragma once

#include <QString>

#include "framework/ui/ccontrls.h"
#include "shell/period_end.h"

namespace torq::framework::ui {
class cbaseform;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::shell::ui {

// The read-only box "Check off the appropriate boxes for the items you
// wish to clear and/or update".
framework::ui::ceditbox* instructionBox(QWidget* form);

// False, after telling the user why, when the signed-in user is no
// administrator.
bool refuseAllButAdministrators(framework::ui::cbaseform& form);

// False, after naming the others signed in, when another running copy of
// the program is signed in to the installation.
bool nobodyElseSignedIn(framework::ui::cbaseform& form, const QString& procedure);

// Says in a box titled `caption` what a run did or, cancelled, what it did
// before the Cancel: its note, which the status bar shows too.
void sayWhatItDid(framework::ui::cbaseform& form, const framework::RunResult& result,
                  const QString& caption);

// The run of `form`'s session and signed-in company and user, today.
PeriodEndRun periodEndRun(framework::ui::cbaseform& form, framework::RunProgress& progress);

// misc/sm100 and misc/sm200.
void registerPeriodEndForms(framework::ui::FormRegistry& registry);
// "Month-End Procedure" and "Year-End Procedure" on the System page.
void addPeriodEndScreens(ScreenRegistry& screens);

}  // namespace torq::shell::ui
