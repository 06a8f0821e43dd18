// The chart of accounts' screens by the names the rest of the system opens
// them with, and their main-menu entries.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::ledger::ui {

// Adds "misc/gl_frm" (the account master), "GL_SRCH" (the account picker),
// "misc/gl_frm1" (the new-code prompt) and "misc/gl800" (the sub-account
// screen) to `registry`, replacing classes of those names.
void registerChartForms(framework::ui::FormRegistry& registry);

// Adds the account master and the sub-account screen to the main menu's
// "Accounting" group, open to every user.
void addChartScreens(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
