// The shell's shared forms by the names other screens open them with:
// the message form, the date picker, the amount calculator and the invoice
// numbers form.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell::ui {

// Adds "MESSAGEBOXHALVEX", "calc_dt", "calc_frm" and "misc/invnum" to
// `registry` (replacing classes of those names).
void registerSharedForms(framework::ui::FormRegistry& registry);

}  // namespace torq::shell::ui
