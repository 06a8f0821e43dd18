// The receivable screens by the names the rest of the system opens them with.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::receivables::ui {

// Adds "misc/ar3a_frm" (the invoice delete list) and "misc/ar3b_frm" (the
// invoice selector) to `registry`, and the customer inquiry "ar1_frm".
void registerReceivableForms(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
