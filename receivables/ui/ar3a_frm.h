// The invoice delete list misc/ar3a_frm (form frm_ar3a), "Invoice Entry -
// Delete": the connected company's unposted invoices whose document line
// is their only open line; "Delete" removes the ticked ones.
#pragma once

#include "receivables/ui/invoice_pick_form.h"

namespace torq::framework::ui {
class ccommandbutton;
}

namespace torq::receivables::ui {

// Opened modally without argument; returns true when "Delete" removed at
// least one invoice, else false.
class frm_ar3a : public InvoicePickForm {
    Q_OBJECT

  public:
    frm_ar3a(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccommandbutton* cmdDelete = nullptr;

    // "ARE YOU SURE YOU WANT TO UPDATE?"; on Yes the delete of the ticked
    // rows as one unit, the rows changed meanwhile named in a message; then
    // the screen closes.
    void deleteTicked();
};

}  // namespace torq::receivables::ui
