// The company screens by the names other screens and the main menu open
// them with: the Connect form, the additional-companies form, the company
// settings screen and the two main-menu forms; and the shell's own entries
// of the main menu.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::shell::ui {

// Adds "misc/de_setup", "misc/co_setup", "DE_FORM", "KOVI_FORM",
// "MAIN_FORM", the administration utilities "misc/brw_frm", "misc/usr100",
// "misc/usr110", "misc/cnt100", "progs/cnt100" to "progs/cnt300" and the
// program "backdata" to `registry` (replacing classes of those names).
void registerCompanyForms(framework::ui::FormRegistry& registry);

// Adds the shell's main-menu entries in the group "System": "Connect...",
// "Company Settings", "Invoice Numbers" (the shared form "misc/invnum") and
// the administration utilities (browse, backup, user lists, credit forms);
// and in the group "Sales" the consumer and the company credit request
// (misc/cnt100 with "CONSUMER" and with "COMPANY").
void registerCompanyScreens(ScreenRegistry& screens);

// True when the signed-in user holds the administrator right: an
// administrator of APPUSERS, or "SUPERVISOR". False without an application
// object.
bool administratorSignedIn(const framework::ui::FormContext& context);

}  // namespace torq::shell::ui
