// The payable invoice delete list misc/pa3a_frm (form frm_pa3a), "Invoice
// Entry - Delete": the connected company's unposted invoices whose
// document line is their only open line; "Delete" removes the ticked ones
// with their vehicle cost lines.
#pragma once

#include "payables/ui/payable_pick_form.h"

namespace torq::framework::ui {
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

// Opened modally without argument; returns lrefresh: true when a row was
// ticked at the confirmed delete.
class frm_pa3a : public PayablePickForm {
    Q_OBJECT

  public:
    frm_pa3a(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccommandbutton* cmdDelete = nullptr;

    // "ARE YOU SURE YOU WANT TO UPDATE?": No keeps the window and its
    // ticks; Yes deletes the ticked rows as one unit, names in a message
    // the rows changed meanwhile, and closes the window.
    void deleteTicked();
};

// Adds misc/pa3a_frm and misc/pa3b_frm.
void registerPayablePickForms(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
