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

#include "ledger/ui/adjustment_form.h"
#include "platform/value/value.h"

namespace torq::receivables {
class AdjustmentEntryHost;
class AdjustmentsJournalHost;
}  // namespace torq::receivables

namespace torq::framework::ui {
class FormRegistry;
}

class QComboBox;
class QGroupBox;

namespace torq::receivables::ui {

// Opened modally, with an optional customer number (a text).
class ar4frm : public ledger::ui::AdjustmentForm {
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
    // txtAgeing: txtOwning ("Total Due"), txtCurrent, txt30Days, txt60Days, txt90Days.
    // The entry's receivable account, beside the invoice's boxes.
    framework::ui::ctextbox* txtRecAccount = nullptr;
    // The transfer.
    framework::ui::ctextbox* txtCustNoTXFR = nullptr;
    std::array<framework::ui::ctextbox*, 5> txtCustInfoTXFR{};
    framework::ui::ccheckbox *chkOther = nullptr, *chkTransferAmt = nullptr;
    framework::ui::ctextbox* txtTransferAmt = nullptr;
    // The receivable-account panel.
    QGroupBox* fraReceivable = nullptr;
    QComboBox* cmbReceivable = nullptr;
    framework::ui::ccheckbox *chkPlusExpenseAccounts = nullptr, *chkPlusIncomeAccounts = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;

    bool lcfilterx = false;  // lcfilter belongs to the other company's customer table
    long long nrecno = 0;    // the line whose receivable account is being changed

    // The handlers, as a user's actions run them; rows count from 1.
    void refreshcustomers();
    void sortCustomersByName();
    void cmdAddClick() override;
    void pickListed(int row);
    void refreshlist() override;
    // A click on the heading "Amount" (0), "Reference" (1) or "Invoice #" (2).
    void sortList(int by);
    void clickRow(int row);
    void doubleClickRow(int row);
    void rightClickRow(int row);
    void cmdSaveClick() override;
    void cmdTransferClick();
    void leaveTransferAmount();
    void buildReceivableBox();
    void cmdAcceptClick();
    void clear_fields() override;
    void clearform() override;

  private:
    void chooseCustomer(const std::string& number, bool otherCompany);
    void fillCustomer(const std::string& number, bool otherCompany);
    void setTransferEnabled(bool enabled);
    std::string interCompanyPrefix() const;
    Decimal rowBalance(int row, std::string* customer = nullptr, std::string* invoice = nullptr);
    void transferRow(int row);
    void openEntry(int row);
    void partyDropped() override { lcfilterx = false; }
    // The pick list's columns at the widths that show them whole.
    void fitCustomerColumns();

    // The pick list's columns: name, customer number, inter-company mark.
    std::array<int, 3> customerWidths_{};
    std::unique_ptr<AdjustmentEntryHost> host_;
    std::unique_ptr<AdjustmentsJournalHost> journalHost_;
};

// Adds "misc/ar4_frm" to `registry`.
void registerAr4Form(framework::ui::FormRegistry& registry);

}  // namespace torq::receivables::ui
