// The non-customer receipt misc/ar5b_frm (form gl700_frm, "Non-Customer
// Receipt"): the payer, the bank, the distribution lines and their balance
// with the receipt total, the vehicle boxes and checks, and "Update" and
// the two "Receipt" buttons, which post through post_noncustomer_receipt
// and print through print_receipt. It writes no table itself but for the
// remembered choices.
#pragma once

#include <QVariant>
#include <string>

#include "ledger/ledger_messages.h"
#include "ledger/ui/bank_entry_form.h"
#include "receivables/noncustomer_receipt.h"
#include "receivables/receipt_print.h"

class QComboBox;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

class gl700_frm : public ledger::ui::BankEntryForm {
    Q_OBJECT

  public:
    gl700_frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::ccheckbox *chkUpdateBankRec = nullptr, *chkApplyPaymentSupplier = nullptr;
    framework::ui::clabel* lblPAYaccount = nullptr;
    framework::ui::ctextbox* txtPAYaccount = nullptr;  // hidden: the supplier code
    QComboBox* cmbReceiptCopies = nullptr;
    framework::ui::ccommandbutton *cmdPrint = nullptr, *cmdReceipt = nullptr, *cmdPreview = nullptr,
                                  *cmdHistory = nullptr, *cmdRemove = nullptr, *cmdExit = nullptr;

    bool llreceiptprint = false;
    bool llreceiptsave = false;
    std::string receiptnumber;

    // Where the receipt goes; the previewer and the default printer unless
    // a test sets its own.
    ReceiptOutput output;

    bool checkvin(const std::string& text);
    std::string checkstock(const std::string& text);

    // Leaving VIN box i (0-based): a vehicle known to neither the stock nor
    // the deals is emptied without a word.
    bool vinLeft(int i) override;
    void cmdSearchClick();
    void supplierClick();
    void cmdPrintClick();
    void cmdReceiptClick();
    void cmdPreviewClick();

    // The receipt as the screen holds it.
    NonCustomerReceipt receiptValues() const;

  protected:
    void setPostingEnabled(bool on) override;
    char stockStatus(const std::string& text) override;
    bool asksAcv(const std::string& account) const override;
    std::string pickedStockNumber(const std::string& picked) override;

  private:
    bool printReceipt();
    void showMessage(const ledger::LedgerMessage& message);

    ledger::ReceiptVehicleAccounts vehicleAccounts_;
};

// Adds "misc/ar5b_frm" to `registry`.
void registerAr5bForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
