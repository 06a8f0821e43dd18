// The payable invoice entry misc/pa3_frm (form frmPA_Inquiry, "Invoice
// Entry"): the clerk's screen for a supplier invoice or credit note. It
// builds its lists when it opens, sets itself up for the company's country,
// takes a control number when Add has chosen the supplier, keeps the header
// figures consistent as boxes are left, checks the invoice date and the
// entry checks, and gives the number back (or voids it) when the entry is
// abandoned. The distribution lines, the save, the payment at entry and
// the credit note applied to receivables are built on top of it; Inquire,
// Modify, Copy, Delete and the history list live in pa3_frm_modify.cpp.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payables/distribution_entry.h"
#include "payables/invoice_amounts.h"
#include "payables/invoice_entry_lists.h"
#include "payables/invoice_modify.h"

class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ceditbox;
class clistbox;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally without an argument (Idle) or with a supplier code (text;
// opened for that supplier). Returns nothing.
class frmPA_Inquiry : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    enum class State { Idle, OpenedForSupplier, Add, Inquire, Modify };

    // Cancel with an invoice begun and edited asks this: Yes drops the
    // invoice and the screen stays open for the next one.
    static constexpr const char* kCancelQuestion = "Discard this invoice and start a new one?";

    frmPA_Inquiry(const framework::ui::FormContext& context, QVariant* argument);
    ~frmPA_Inquiry() override;

    bool Init() override;
    // Closing the window in Add gives the control number back or voids it.
    bool QueryUnload() override;

    // --- the form's methods ---------------------------------------------
    void cmdSave_click();  // "Add" when Idle; "Save" in Add and for a supplier
    void cmdExit_click();  // "Exit", "Cancel"
    void cmdEXPANDscreen_click();
    void localize();
    void field_enabled(bool active);
    void recalc_amounts(const QString& caller = {});

    State state() const { return state_; }
    const AmountOverrides& overrides() const { return overrides_; }
    const PayableEntryLists& lists() const { return lists_; }
    const QString& lcfilter() const { return lcfilter_; }
    bool duplicateInvoice() const { return duplicate_; }
    const EntryLines& entryLines() const { return lines_; }
    const InvoiceFigures& figures() const { return figures_; }

    // --- the distribution lines ------------------------------------------
    void accountChanged(int line);  // the user chose a row of line n's list
    void amountEntered(int line);
    void amountLeft(int line);
    // The VIN box of line n (1 to 15) is left: false keeps the focus there.
    bool vinValid(int line);
    void vehicleSearch(int line);  // Command1 ... Command15
    void paymentTicked(size_t kind);  // one of the eight payment boxes clicked

    // --- the credit note applied to receivables ---------------------------
    // The type box confirmed (chosen, or left): "C/N" enables the apply box
    // and asks whether to apply it; "INV" clears and disables it.
    void typeConfirmed();
    // The apply box clicked: ticked, the customer look-up "AR-RECEIPT".
    void applyCustomerClicked();
    QString receivableCustomer() const;

    // --- Inquire, Modify, Copy, Delete, the history list -------------------
    void cmdInquire_click();
    void cmdModify_click();
    void cmdDelete_click();
    void chkCopy_click();
    void chkALLHistory_click();
    // The selector's result loaded for Inquire or Modify (nothing for a
    // result without a pick).
    void loadPicked(const QString& result, State mode);
    // Accept: Modify writes, Inquire does not; both return to idle.
    void accept();
    const QString& lastfilter() const { return lastfilter_; }
    // --- the purchase orders and the parts import (pa3_frm_orders.cpp) ----
    // Fills lstPurchaseNo with the supplier's orders no invoice has taken:
    // Add and Copy, once the supplier is known.
    void fillPurchaseOrders();
    // The general switch: the list emptied, nrecno 0 and sresults empty.
    void clearPurchaseOrders();
    void lstPurchaseNo_dblclick();  // takes the selected order through PART56x
    void cmdPartImport_click();     // the header from OE_FRM5x "PARTS_IMPORT"
    framework::ui::clistbox* lstPurchaseNo = nullptr;
    framework::ui::ccommandbutton* cmdPartImport = nullptr;
    long long nrecno = 0;  // the po001 row taken; 0 for none
    QString sresults;      // its pricing result; empty for none

    // --- controls ---------------------------------------------------------
    framework::ui::ctextbox *txtCustNo, *txtPA302, *txtPA303, *txtReference, *txtDesc, *txtPA304,
        *txtPer1, *txtPA305, *txtPA306, *txtPer2, *txtPA307, *txtPer3, *txtPA308, *txtPer2itc,
        *txtPA3B7, *txtPA309, *txtPer4, *txtPA327, *txtDueDate, *txtDiscountDate, *txtPA3B6;
    framework::ui::ccombobox *cmbType, *cmbPA310, *cmbPA311, *cmbProjectsMasterFile;
    framework::ui::clabel *lblName, *lblMode, *lblFExchange1, *lblFExchange2, *lblGst, *lblPst,
        *lblPstPercent, *lblProvince;
    // "Cash", "Check", "Debit", "Visa", "M/C", "AMEX", "Other", "Invoice".
    std::array<framework::ui::ccheckbox*, 8> paymentKinds{};
    // The payment taken with the invoice: amount paid, cheque number, card
    // number and expiry, the bank and the card account.
    framework::ui::ctextbox *txtAmount, *txtNumber, *txtCard, *txtExpiry;
    framework::ui::ccombobox *cmbBank, *cmbCard;
    framework::ui::ccheckbox* chkCopy;
    // The history list, "ALL History", the vehicle-cost switch.
    framework::ui::ceditbox* txtHistory;
    framework::ui::ccheckbox *chkALLHistory, *chkCost;
    // "Apply CREDIT NOTE to CUSTOMER ACCOUNT in RECEIVABLES", the chosen
    // customer (hidden) and its name.
    framework::ui::ccheckbox* chkApplyPaymentCustomer;
    framework::ui::ctextbox* txtRECaccount;
    framework::ui::clabel* lblRECaccount;
    // The 38 account boxes and amount boxes (cmbPA312, txtPA313 ...), the 15
    // VIN boxes and search buttons, and the distribution total _TempA.
    std::array<framework::ui::ccombobox*, kDistributionLines> lineAccounts{};
    std::array<framework::ui::ctextbox*, kDistributionLines> lineAmounts{};
    std::array<framework::ui::ctextbox*, kVehicleLines> lineVins{};
    std::array<framework::ui::ccommandbutton*, kVehicleLines> lineSearches{};
    framework::ui::ctextbox* txtTempA;
    framework::ui::ccommandbutton *cmdSave, *cmdExit, *cmdInquire, *cmdModify, *cmdDelete,
        *cmdEXPANDscreen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* historyBox_ = nullptr;  // the frame of the history list
    void build();
    void wire();
    void enterIdle();
    // Add's supplier step for `code`: false, with the screen Idle again, when
    // the code is not a supplier of the company.
    bool startAdd(const QString& code);
    void giveNumberBack();
    // The entry checks of a box being entered; false when the focus moved.
    bool entryChecks(QWidget* box);
    InvoiceTaxContext taxContext() const;
    void readFigures();
    void showFigures();
    void buildLines(QHBoxLayout* panels);
    void buildModifyControls(QVBoxLayout* side);
    void wireModify();
    // The history list of the supplier being added, at most 18 or all.
    void fillHistory(bool all);
    void clearModifyControls();
    void clearReceivableCustomer();
    // A save that failed midway: nothing landed; the entry stays in [ADD].
    void saveFailed(const QString& what);
    void showLines();
    void save();
    // The list and the import button in the header's free cells, wired.
    void buildPurchaseOrders(QWidget* header, QGridLayout* grid);

    std::string company_;
    State state_ = State::Idle;
    PayableEntryLists lists_;
    InvoiceFigures figures_;
    AmountOverrides overrides_;
    PercentFill fill_;
    EntryLines lines_;
    InvoiceTerms terms_;
    QString lcfilter_, suppliercode_, suppliername_, lastfilter_;
    QString defaultCurrency_;
    bool duplicate_ = false;
    bool usa_ = false;
    bool loading_ = false;
    bool typeChosen_ = false;  // the type box was confirmed by a choice since it was entered
    QList<QWidget*> entryBoxes_;
    // The invoice Inquire or Modify loaded.
    ModifyValues loaded_;
};

// Adds misc/pa3_frm.
void registerPayableInvoiceEntry(framework::ui::FormRegistry& forms);
// Puts it on the Accounting menu.
void addPayableInvoiceEntryScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
