// The payment entry misc/pa5_frm (form frmPA_Payment, "Payment Entry"): the
// suppliers with open items, the supplier panel and payee, the open
// documents with their ageing and the grid's tick and amount cells, the
// payment boxes, the apply modes, and the Save through save_payment; the
// cheque printed from the screen, the payment memory, and the buttons to
// the cheque history, the payment reversal and the card accounts. It
// writes no table itself.
#pragma once

#include <QVariant>
#include <array>
#include <string>
#include <vector>

#include "cheques/ui/cheque_output.h"
#include "framework/ui/cbaseform.h"
#include "payables/payment_save.h"
#include "shell/ui/grid_cell_controls.h"

class QComboBox;
class QSpinBox;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// Opened modally from the main menu; a text argument is taken and has no
// effect.
class frmPA_Payment : public framework::ui::cbaseform, public shell::ui::PaymentHost {
    Q_OBJECT

  public:
    frmPA_Payment(const framework::ui::FormContext& context, QVariant* argument);
    ~frmPA_Payment() override;
    bool Init() override;
    void Destroy() override;
    // Closing with a payment begun and edited asks before dropping it.
    bool QueryUnload() override;

    // Cancel with a payment begun and edited asks this: Yes clears the
    // payment and the screen stays open for the next one.
    static constexpr const char* kCancelQuestion = "Discard this payment and start a new one?";

    // The normal height and the height with the banner line.
    static constexpr int kNormalHeight = 675;
    static constexpr int kBannerHeight = 715;
    int nHeight = kNormalHeight;

    // --- controls ------------------------------------------------------
    framework::ui::cgrid* lstSuppliers = nullptr;  // PA001xLST
    std::array<framework::ui::ctextbox*, 8>
        txtPanel{};  // name, address 1, 2, city, prov, postal, tel, fax
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};  // owing, current, 30, 60, 90+
    framework::ui::cgrid* Grid1 = nullptr;                // oGrid
    framework::ui::ctextbox *txtDate = nullptr, *txtAmount = nullptr, *txtCheque = nullptr,
                            *txtMemo = nullptr, *txtCardNumber = nullptr, *txtDiscount = nullptr,
                            *txtOnAccount = nullptr, *txtDueDate = nullptr;
    QSpinBox *spnDate = nullptr, *spnDueDate = nullptr;
    QComboBox *cmbCurrency = nullptr, *cmbBank = nullptr, *cmbCard = nullptr, *cmbCopies = nullptr;
    framework::ui::ccheckbox *chkOnAccount = nullptr, *chkAutoPayment = nullptr,
                             *chkApplyCreditNote = nullptr, *chkApplyOnAccount = nullptr,
                             *chkApplyPaymentCustomer = nullptr;
    framework::ui::clabel *lblCustomer = nullptr, *lblBanner = nullptr;
    framework::ui::ccommandbutton *cmdSave = nullptr, *cmdExit = nullptr, *cmdPrint = nullptr,
                                  *cmdMemory = nullptr, *cmdEnable = nullptr, *cmdDisable = nullptr,
                                  *cmdHistory = nullptr, *cmdReverseCurrent = nullptr,
                                  *cmdReverseHistory = nullptr, *cmdReverseCard = nullptr,
                                  *cmdModify = nullptr, *cmdCardUpdate = nullptr,
                                  *cmdCardReconcile = nullptr;
    shell::ui::CheckBoxCell* tickCell = nullptr;
    shell::ui::TextBoxCell* amountCell = nullptr;

    // --- state -----------------------------------------------------------
    std::string lcfilter;                          // the supplier loaded
    Payee payee;                                   // cname, caddress1 to caddress3
    std::string customer;                          // the customer of the receivable application
    cheques::ui::ChequeDestinations destinations;  // where prints go; the tests send them to files
    // Single sheets at "MULTIPLE COPIES": the printer with its dialog.
    report::OutputRequest sheetsToPrinter = cheques::ui::outputTo(report::Destination::Printer);
    std::string printedLayout;  // the layout of the last print; empty for continuous forms

    // --- the form's procedures ------------------------------------------
    void refreshsuppliers();
    void refreshlist();
    void getsupplierinfo(const std::string& code);
    void custsearch();
    void clear_fields();
    void clearform();
    // The Save button: "Add" starts the choice of a supplier, "Save" saves.
    void cmdSaveClick();
    void cmdExitClick();
    // A double-click on row `row` (1-based) of the pick list.
    void pickListed(int row);
    // A grid cell entered in `column` (1-based).
    void cellEntered(int column);
    void enableAll();
    void disableAll();
    void pickDate();
    void spinDate(int value);
    void spinDueDate(int value);
    bool chequeLeft();
    // Asks before the payment is drawn on another bank than the one the box
    // started on; false when the clerk keeps the starting bank instead.
    bool bankChosen();
    void bankLeft();
    void cardLeft();
    void discountLeft();
    void onAccountLeft();
    void clickOnAccount();
    void clickAutoPayment();
    void clickApply(framework::ui::ccheckbox* box);
    void clickApplyCustomer();
    void printCheque();
    void cmdMemoryClick();
    void openAside(const char* form, const QString& argument = {});
    void cardUpdate();
    void cardReconcile();

    // The grid's rows as the save reads them, in grid order.
    std::vector<PaymentItem> items();
    PaymentEntryValues entryValues();
    // Shows why a save or print of `v` is refused, and focuses the bank when
    // that is what is missing.
    void refuse(const PaymentEntryValues& v, const std::string& why);

    // --- the cells' host -------------------------------------------------
    Decimal updateamount(bool lskipamount) override;
    void setTxtamount(const Decimal& amount) override;
    bool chkapplycreditnote() const override;
    bool chkapplyonaccount() const override;
    bool chkapplypaymentcustomer() const override;
    void setApplyBoxesEnabled(bool enabled) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool save();
    void addState();
    void setPaymentEnabled(bool enabled);
    void setAddButtonsEnabled(bool enabled);
    void showBanner(const char* text);
    void hideBanner();
    void tell(const ledger::LedgerMessage& m);
    // The bank the box starts on: the company's stored payment bank, or the
    // first bank of the list for a company that has stored none.
    std::string startingBank() const;

    std::string company_;
    std::string defaultBank_;
    // A change of bank the clerk confirmed that could not be stored.
    std::string confirmedBank_;
    int olddatevalue_ = 0;
    int olddatevalue2_ = 0;
};

// Adds misc/pa5_frm to the registry and "Payment Entry" to the main menu.
void registerPaymentEntry(framework::ui::FormRegistry& forms);
void addPaymentEntryScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
