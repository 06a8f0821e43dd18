// The non-customer receipt misc/ar5b_frm (form gl700_frm, "Non-Customer
// Receipt"): the payer, the bank, the distribution lines and their balance
// with the receipt total, the vehicle boxes and checks, and "Update" and
// the two "Receipt" buttons, which post through post_noncustomer_receipt
// and print through print_receipt. It writes no table itself but for the
// remembered choices.
#pragma once

#include <QVariant>
#include <array>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "ledger/ledger_messages.h"
#include "receivables/noncustomer_receipt.h"
#include "receivables/receipt_print.h"

class QComboBox;
class QSpinBox;
class QTreeWidget;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

class gl700_frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl700_frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    framework::ui::ctextbox *txtDate = nullptr, *txtName = nullptr, *txtAddr1 = nullptr,
                            *txtAddr2 = nullptr, *txtCity = nullptr, *txtPostal = nullptr;
    QComboBox *cmbProv = nullptr, *cmbCountry = nullptr;
    framework::ui::ccommandbutton* cmdSearch = nullptr;
    QComboBox* cmbBank = nullptr;
    framework::ui::ctextbox *txtCheque = nullptr, *txtTotalAmt = nullptr;
    QComboBox* cmbCurrency = nullptr;
    QSpinBox* spn_period = nullptr;
    framework::ui::clabel* lbl_period = nullptr;
    framework::ui::ccheckbox *chkUpdateBankRec = nullptr, *chkApplyPaymentSupplier = nullptr;
    framework::ui::clabel* lblPAYaccount = nullptr;
    framework::ui::ctextbox* txtPAYaccount = nullptr;  // hidden: the supplier code
    // The G/L data entry box.
    QComboBox* cmb103 = nullptr;
    framework::ui::ctextbox *txt102 = nullptr, *txt110 = nullptr, *txt104 = nullptr;
    QTreeWidget* lstResults = nullptr;
    framework::ui::ctextbox* txtAmt1 = nullptr;
    // The vehicle cost box.
    framework::ui::ccheckbox* chkCost = nullptr;
    std::array<framework::ui::ctextbox*, 7> txtVIN{}, txtAMOUNT{};
    std::array<framework::ui::ccommandbutton*, 7> Command{};
    QComboBox* cmbReceiptCopies = nullptr;
    framework::ui::ccommandbutton *cmdNew = nullptr, *cmdAccept = nullptr, *cmdCancel = nullptr,
                                  *cmdModify = nullptr, *cmdDelete = nullptr, *cmdPrint = nullptr,
                                  *cmdReceipt = nullptr, *cmdPreview = nullptr,
                                  *cmdHistory = nullptr, *cmdRemove = nullptr, *cmdExit = nullptr;

    // One distribution line of tmp_listing.
    struct Line {
        std::string t103;   // account
        std::string t102;   // description
        std::string t104x;  // the amount as listed, 13 characters
        int tid = 0;
        Decimal t104;
        std::string t110;  // control number
    };
    std::vector<Line> tmp_listing;
    int lnseqno = 0;
    std::string lcrecall1;
    bool llmodify = false;
    int lnitem = 0;
    bool llreceiptprint = false;
    bool llreceiptsave = false;
    std::string receiptnumber;

    // Where the receipt goes; the previewer and the default printer unless
    // a test sets its own.
    ReceiptOutput output;

    void recall_totals();
    void calc_gl_period();
    bool checkvin(const std::string& text);
    std::string checkstock(const std::string& text);

    void cmdNewClick();
    void cmdAcceptClick();
    void cmdCancelClick();
    void cmdModifyClick();
    void cmdDeleteClick();
    // Enter in the description box.
    void descriptionEnter();
    // Leaving the control number box (company option 5); false keeps the focus.
    bool controlNumberLeft();
    // Leaving VIN box i (0-based).
    void vinLeft(int i);
    void pickVehicle(int i);
    void chkCostClick();
    void cmdSearchClick();
    void supplierClick();
    void cmdPrintClick();
    void cmdReceiptClick();
    void cmdPreviewClick();

    // The receipt as the screen holds it.
    NonCustomerReceipt receiptValues() const;

  private:
    void setEntering(bool on);
    void setPostingEnabled(bool on);
    void clearEntry();
    void vehicleQuestion(const Line& line);
    bool printReceipt();
    void showMessage(const ledger::LedgerMessage& message);
    bool ask(const std::string& text);
    int selectedLine() const;
    void refreshListing();

    std::string company_;
    bool supervisor_ = false;
    bool option5_ = false;
    ledger::ReceiptVehicleAccounts vehicleAccounts_;
    bool noBanks_ = false;
};

// Adds "misc/ar5b_frm" to `registry`.
void registerAr5bForm(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
