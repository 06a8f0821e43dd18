// The payable invoice selector misc/pa3b_frm (form frm_pa3b): every
// invoice of the connected company, posted or not, for the invoice entry
// to inquire into or modify. It changes no data.
#pragma once

#include "payables/ui/payable_pick_form.h"

namespace torq::framework::ui {
class ccommandbutton;
}

namespace torq::payables::ui {

// Opened modally with the caption word ("Inquire" or "Modify"; none:
// "Inquire"). Returns the 80-character text of invoiceSelectorResult: the
// current row on "Select", zeros and blanks when closed without a pick or
// over an empty list.
class frm_pa3b : public PayablePickForm {
    Q_OBJECT

  public:
    frm_pa3b(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccommandbutton* cmdPick = nullptr;

    // Hands back the current row and closes.
    void pick();
};

}  // namespace torq::payables::ui
