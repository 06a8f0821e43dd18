// Registration of the chart of accounts' screens.
#include "ledger/ui/chart_forms.h"

#include "framework/ui/form_registry.h"
#include "ledger/ui/gl800.h"
#include "ledger/ui/gl_frm.h"
#include "ledger/ui/gl_frm1.h"
#include "ledger/ui/gl_srch.h"
#include "shell/screen_registry.h"

namespace torq::ledger::ui {

// Ties the chart of accounts' form classes to the names they are opened by, and puts two of them
// on the main menu.
void registerChartForms(framework::ui::FormRegistry& registry) {
    registry.add<GL_FRM>("misc/gl_frm");
    registry.add<GL_SRCH>("GL_SRCH");
    registry.add<gl_frm1>("misc/gl_frm1");
    registry.add<gl800_frm>("misc/gl800");
}

// The last value must match a name registered above; the picker and the new-code prompt get no
// entry.
void addChartScreens(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Chart of Accounts", 0, "misc/gl_frm"});
    screens.add({"Accounting", "G/L Sub-Accounts", 0, "misc/gl800"});
}

}  // namespace torq::ledger::ui
