// The payable Invoice Inquiry misc/pa3c_frm (form frmPA_Inquiry, "Invoice
// Inquiry"): one invoice or credit note of the register shown read-only in
// the layout of the invoice entry, for the supplier inquiry. Amounts show
// exactly as stored (a credit note's negative); each drop-down holds its
// stored value as its only entry; nothing is ever saved and no lock taken.
#pragma once

#include "payables/ui/pa3_frm.h"

namespace torq::payables::ui {

// Opened modally with the item string `citem`: the supplier code
// right-justified in positions 1-5, the control number in 6-12, the
// document type in 13-15 and the supplier's invoice number from 16 on.
// Returns nothing.
class frmPA_InvoiceInquiry : public frmPA_Inquiry {
    Q_OBJECT

  public:
    frmPA_InvoiceInquiry(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The expand button: 755 pixels wide gives 947, any other width 755.
    void expand();
    // "ALL History": every reference of the supplier's documents, open ones
    // first, each table from the highest control number; then disabled.
    void allHistory();

    framework::ui::ccommandbutton *cmdDisplay, *cmdPrint;

  private:
    QString citem_;
    std::string supplier_;
};

// Adds misc/pa3c_frm.
void registerPayableInvoiceInquiry(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui
