// The invoice selector misc/ar3b_frm (form frm_ar3b): every invoice of the
// connected company, posted or not, for the invoice entry to inquire into
// or modify.
#pragma once

#include "receivables/ui/invoice_pick_form.h"

namespace torq::framework::ui {
class ccommandbutton;
}

namespace torq::receivables::ui {

// Opened modally with the mode "Modify" or "Inquire" (anything else, or
// none: "Inquire"), which only names the caption. Returns the 107-character
// text of selectorResult: the picked row on "Select", zeros and blanks when
// closed without.
class frm_ar3b : public InvoicePickForm {
    Q_OBJECT

  public:
    frm_ar3b(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccommandbutton* cmdPick = nullptr;

    // Hands back the current row and closes.
    void pick();
};

}  // namespace torq::receivables::ui
