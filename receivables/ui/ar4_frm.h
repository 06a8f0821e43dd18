// Receipt adjustments and discounts misc/ar4_frm (form frmAR_Adjustment,
// "Receipt Adjustments and Discounts"): the customer pick list and look-up,
// the open lines with their ageing and sorts, the adjustment entry and its
// Save, the invoice transfer to another customer, the SUPERVISOR's
// receivable-account panel, and the adjustments journal. It writes no table
// itself: the Save, the transfer, the account change and the journal are
// the receivables' routines.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

class QComboBox;
class QSpinBox;
class QGroupBox;

namespace torq::ledger {
class GlUpdatePanel;
class PanelUi;
}  // namespace torq::ledger
namespace torq::ledger::ui {
struct AdjustmentEntryBoxes;
}
namespace torq::receivables {
class AdjustmentEntryHost;
class AdjustmentsJournalHost;
}  // namespace torq::receivables

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::receivables::ui {

// Opened modally, with an optional customer number (a text).
class ar4frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    ar4frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~ar4frm() override;
    bool Init() override;

    // The width fits a small screen; the receivable-account panel widens it.
    static constexpr int kNormalWidth = 1000;
    static constexpr int kWideWidth = 1175;

    // The customer part.
    framework::ui::cgrid* lstResults1 = nullptr;  // AR001xLST
    framework::ui::ctextbox *txtCustNo = nullptr, *txtVIN = nullptr, *txtName = nullptr,
                            *txtRes = nullptr, *txtBus = nullptr;
    framework::ui::cgrid* lstResults = nullptr;  // CURRENT
    // txtOwning ("Total Due"), txtCurrent, txt30Days, txt60Days, txt90Days.
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};
    // The adjustment entry.
    framework::ui::ctextbox *txtInvoice = nullptr, *txtType = nullptr, *txtBalance = nullptr,
                            *txtInvDate = nullptr, *txtInvCurrency = nullptr,
                            *txtRecAccount = nullptr, *txtDate = nullptr, *txtAmount = nullptr,
                            *txtRemark = nullptr;
    QSpinBox* spnDate = nullptr;
    QComboBox* cmbCurrency = nullptr;
    // "G/L Code": the chart, read when the box first opens; its value is
    // the account.
    framework::ui::ccombobox* cmbBank = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    // The period of the Save and the journal.
    QSpinBox* spn_period = nullptr;
    framework::ui::clabel* lbl_period = nullptr;
    framework::ui::ccheckbox *chkPreviousYear = nullptr, *chkFutureYear = nullptr;
    // The journal.
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    // The transfer.
    framework::ui::ccommandbutton* cmdTransfer = nullptr;
    framework::ui::ctextbox* txtCustNoTXFR = nullptr;
    std::array<framework::ui::ctextbox*, 5> txtCustInfoTXFR{};
    framework::ui::ccheckbox *chkOther = nullptr, *chkTransferAmt = nullptr;
    framework::ui::ctextbox* txtTransferAmt = nullptr;
    // The receivable-account panel.
    QGroupBox* fraReceivable = nullptr;
    QComboBox* cmbReceivable = nullptr;
    framework::ui::ccheckbox *chkPlusExpenseAccounts = nullptr, *chkPlusIncomeAccounts = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton *cmdAdd = nullptr, *cmdExit = nullptr;

    std::string lcfilter;    // the chosen customer
    bool lcfilterx = false;  // it belongs to the other company's customer table
    long long nrecno = 0;    // the line whose receivable account is being changed
    // "Close" (no customer), "Exit" (a customer chosen), "Cancel" (an entry open).
    std::string exitState() const { return exitState_; }

    // The handlers, as a user's actions run them; rows count from 1.
    void refreshcustomers();
    void sortCustomersByName();
    void cmdAddClick();
    void pickListed(int row);
    void refreshlist();
    // A click on the heading "Amount" (0), "Reference" (1) or "Invoice #" (2).
    void sortList(int by);
    void clickRow(int row);
    void doubleClickRow(int row);
    void rightClickRow(int row);
    void pickDate();
    void spinDate(int value);
    void cmdSaveClick();
    void cmdTransferClick();
    void leaveTransferAmount();
    void buildReceivableBox();
    void cmdAcceptClick();
    void cmdExitClick();
    void cmdPrintClick();
    // checkfield on leaving a journal date: false when the box was emptied
    // (the focus stays).
    bool leaveStart();
    bool leaveEnd();
    void calc_gl_period();
    void clear_fields();
    void clearform();

    ledger::GlUpdatePanel& ledgerPanel() const { return *panel_; }
    ledger::GlUpdatePanel& journalPanel() const { return *journal_; }
    void showMessage(const ledger::LedgerMessage& message);

  private:
    void chooseCustomer(const std::string& number, bool otherCompany);
    void fillCustomer(const std::string& number, bool otherCompany);
    ledger::ui::AdjustmentEntryBoxes entryBoxes();
    void setEntryEnabled(bool enabled);
    void setTransferEnabled(bool enabled);
    bool entryOpen() const { return exitState_ == "Cancel"; }
    std::string interCompanyPrefix() const;
    Decimal rowBalance(int row, std::string* customer = nullptr, std::string* invoice = nullptr);
    void transferRow(int row);
    void openEntry(int row);

    std::unique_ptr<AdjustmentEntryHost> host_;
    std::unique_ptr<AdjustmentsJournalHost> journalHost_;
    std::unique_ptr<ledger::PanelUi> panelUi_;
    std::unique_ptr<ledger::GlUpdatePanel> panel_;
    std::unique_ptr<ledger::GlUpdatePanel> journal_;
    QVariant argument_;
    std::string company_;
    std::string exitState_ = "Close";
    bool targetChosen_ = false;
    int olddatevalue_ = 0;
};

// Adds "misc/ar4_frm" to `registry`.
void registerAr4Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
