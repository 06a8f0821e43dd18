// The receipt entry misc/ar5_frm (form frmAR_Adjustment, "Receipt Entry"):
// the customers with open items, the four routes to an account, the open
// items with their ageing, the receipt boxes and the grid's tick and amount
// cells, the credit application modes, "B/F Update", and the Save through
// save_receipt. It writes no table itself.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "receivables/receipt_save.h"
#include "shell/ui/grid_cell_controls.h"

class QComboBox;
class QSpinBox;

namespace torq::ledger {
class GlUpdatePanel;
class PanelUi;
}  // namespace torq::ledger
namespace torq::receivables {
class ReceiptEntryHost;
}

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

class ReceiptPrintPart;

// Opened modally, with an optional customer number (a text): with one the
// screen starts on that customer and closes on Cancel.
class frmAR_Adjustment : public framework::ui::cbaseform, public shell::ui::ReceiptHost {
    Q_OBJECT

  public:
    frmAR_Adjustment(const framework::ui::FormContext& context, QVariant* argument);
    ~frmAR_Adjustment() override;
    bool Init() override;
    bool QueryUnload() override;

    // The ledger boxes are the sub-ledger journal panel's, this screen its
    // entry host (after Init).
    ledger::GlUpdatePanel& ledgerPanel() const { return *panel_; }

    // The customer part.
    framework::ui::cgrid* lstCustomers = nullptr;  // AR001xLST
    framework::ui::ctextbox *txtRONumber = nullptr, *txtMultipleName = nullptr;
    framework::ui::ccheckbox* chkMultipleName = nullptr;
    std::array<framework::ui::ccheckbox*, 4> chkInclude{};  // "[C.I.A.]" ... "[OTHER]"
    framework::ui::ctextbox *txtCustomer = nullptr, *txtName = nullptr;
    framework::ui::clabel* lblInterCompany = nullptr;
    framework::ui::cgrid* Grid1 = nullptr;  // oGrid
    // "Total Due", "Current", "30 Days", "60 Days", "90+ Days".
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};
    // The receipt part.
    framework::ui::ctextbox *txtDate = nullptr, *txtAmount = nullptr, *txtApplied = nullptr;
    framework::ui::ctextbox *txtCheque = nullptr, *txtNotesRemarks = nullptr,
                            *txtAuthorizationCode = nullptr;
    QComboBox *cmbCurrency = nullptr, *cmbBank = nullptr, *cmbReceivable = nullptr;
    // "PLUS, EXPENSE ACCOUNTS" and "PLUS, INCOME ACCOUNTS": rebuild the receivable box.
    framework::ui::ccheckbox *chkPlusExpenseAccounts = nullptr, *chkPlusIncomeAccounts = nullptr;
    // "Cash", "Debit", "Visa", "M/C", "AMEX", "E-Mail", "Other".
    std::array<framework::ui::ccheckbox*, 7> chkPayment{};
    framework::ui::ccheckbox *chkFunding = nullptr, *chkOnAccount = nullptr;
    framework::ui::ccheckbox *chkApplyCreditNote = nullptr, *chkApplyOnAccount = nullptr;
    framework::ui::clabel* lblBanner = nullptr;
    // Shown, never enabled: a receipt goes to a supplier on the non-customer receipt.
    framework::ui::ccheckbox* chkApplyPaymentSupplier = nullptr;
    framework::ui::ctextbox* txtSupplier = nullptr;
    // "Sort By Date", "Sort By RO Number", "Sort By Amount".
    std::array<framework::ui::ccheckbox*, 3> chkSORTFunction{};
    QSpinBox* spnDate = nullptr;
    framework::ui::ccheckbox *chkUpdateLedger = nullptr, *chkPreviousYear = nullptr,
                             *chkFutureYear = nullptr;
    QSpinBox* spn_period = nullptr;
    framework::ui::clabel* lbl_period = nullptr;
    framework::ui::ccommandbutton *cmdAdd = nullptr, *cmdModify = nullptr, *cmdDelete = nullptr,
                                  *cmdDeleteHist = nullptr, *cmdOther1 = nullptr,
                                  *cmdOther2 = nullptr, *cmdReCalc = nullptr, *cmdSave = nullptr,
                                  *cmdExit = nullptr;
    shell::ui::CheckBoxCell* tickCell = nullptr;
    shell::ui::TextBoxCell* amountCell = nullptr;
    // The Receipt and Memory buttons, the copies box and the take-back.
    ReceiptPrintPart* receiptPart = nullptr;

    std::string lcfilter;    // the chosen account; empty: none
    bool lcfilterx = false;  // the chosen customer is in the other company's master
    bool lcfiltery = false;  // opened for one customer

    void refreshcustomers();
    // Double-click on row `row` (1-based) of the customer list.
    void pickListed(int row);
    void cmdAddClick();
    // The right-click on the date box: the date calculator under the
    // customer's name.
    void pickDate();
    // A grid cell entered in column `column` (1-based): the amount and
    // discount columns are editable on a ticked row only.
    void cellEntered(int column);
    void refreshlist();
    // Leaving the amount box.
    void amountLeft();
    void receipt_ready_rule(bool withNegative);
    void clickOnAccount();
    void clickApply(framework::ui::ccheckbox* box);
    void clickPayment(int index);
    void calc_gl_period();
    // Fills the receivable box for the dealer type and the PLUS boxes and
    // shows the remembered account. `whenWanted` (the opening): a list of
    // the chart is read when the user first wants it, the box holding the
    // blank row and the remembered account until then.
    void buildReceivableBox(bool whenWanted = false);
    // A sort box clicked: 0 by date, 1 by reference then date, 2 by the shown balance.
    void sortGrid(int by);
    void spinDate(int value);
    void cmdSaveClick();
    void cmdExitClick();
    void cmdReCalcClick();
    void openOther(const char* form, int permission);
    void clear_fields();
    void clearform();

    // The cells' host.
    Decimal updateamount(bool lskipamount) override;
    Decimal txtamount() const override;
    bool chkapplycreditnote() const override;
    bool chkapplyonaccount() const override;
    QString userId() const override;
    bool position43() const override;
    void setTxtapplied(const Decimal& amount) override;
    void setSaveEnabled(bool enabled) override;
    void setLedgerEnabled(bool enabled) override;

  private:
    friend class ReceiptPrintPart;
    void chooseAccount(const std::string& account, bool interCompany = false);
    std::string interCompanyPrefix() const;
    void idle();
    void setReceiptEnabled(bool enabled);
    bool ledgerAllowed() const;
    std::vector<ReceiptItem> items();

  public:
    void showMessage(const ledger::LedgerMessage& m);

  private:

    std::unique_ptr<ReceiptEntryHost> host_;
    std::unique_ptr<ledger::PanelUi> panelUi_;
    std::unique_ptr<ledger::GlUpdatePanel> panel_;
    QVariant argument_;
    std::string company_;
    bool saveEnabled_ = false;
    QString saveWaits_;  // what a greyed Save waits for, as the status bar says it
    int olddatevalue_ = 0;
};

// The rows of the bank and receivable boxes read "1200  ACCOUNTS
// RECEIVABLE", the account kept as the row's data.
void addAccountRow(QComboBox& box, const std::string& account, const std::string& description);
// The account of the row shown; empty for none or the blank row.
std::string shownAccount(const QComboBox& box);
// Shows `account`, added bare when the box does not list it.
void showAccount(QComboBox& box, const std::string& account);

// Adds "misc/ar5_frm" to `registry`.
void registerAr5Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
