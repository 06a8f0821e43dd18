// The parts side of the payable invoice entry: the forms its purchase-order
// list and its parts import open (PART56x and OE_FRM5x), registered with
// the entry screen.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payables::ui {

// Adds PART56x and OE_FRM5x, both opened by misc/pa3_frm.
void registerPurchaseOrderForms(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
