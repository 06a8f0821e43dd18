// The receivable screens by the names the rest of the system opens them with.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::receivables::ui {

// Adds "misc/ar3_frm" (the invoice entry), "misc/ar3a_frm" (the invoice
// delete list), "misc/ar3b_frm" (the invoice selector), the customer
// inquiry "ar1_frm", the receipt entry "misc/ar5_frm", and the journals
// "misc/ar500" and "misc/ar300", to `registry`.
void registerReceivableForms(framework::ui::FormRegistry& registry);
// Adds the main menu's entries of the group "Accounting": "Invoice Entry"
// (misc/ar3_frm), "Receipt Entry" (misc/ar5_frm), "Invoice Journal"
// (misc/ar500) and "Receipt Journal" (misc/ar300), among others.
void registerReceivableScreens(shell::ScreenRegistry& screens);

}  // namespace torq::receivables::ui
