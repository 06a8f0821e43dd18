// The direct cheque screen misc/gl700 (form gl700_frm, "Check Printing"):
// one cheque that pays no payable invoice, with its payee from the supplier,
// customer or employee file or the payee address book (or typed), its date,
// period, bank, number, amount and memo, its distribution lines balanced
// against the amount, the supplier's default split, the vehicle lines and
// their checks, VOID and the customer account of the receivable side. It
// writes no table itself but for the remembered date and bank and the
// cheque counter's row when it is missing. Closing hands back "INIT" after
// "Re-Start" (the menu then opens a fresh screen), "EXIT" otherwise.
#pragma once

#include <QVariant>
#include <functional>
#include <string>

#include "ledger/ui/bank_entry_form.h"
#include "ledger/receipt_vehicle_cost.h"
#include "payables/cheque_split.h"
#include "payables/direct_cheque_entry.h"
#include "payables/direct_cheque_save.h"

class QComboBox;

namespace torq::framework::ui {
class ctextbox;
class ccheckbox;
class ccommandbutton;
class clabel;
class coptiongroup;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

class gl700_frm : public ledger::ui::BankEntryForm {
    Q_OBJECT

  public:
    gl700_frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~gl700_frm() override;
    bool Init() override;
    bool QueryUnload() override;

    // The payee's book: 1 "Supplier File", 2 "Customer File", 3 "Employee
    // File", 4 "Other".
    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    framework::ui::ccheckbox *chkAddMasterFile = nullptr, *chkPreviousYear = nullptr,
                             *chkFutureYear = nullptr, *chkVOID = nullptr,
                             *chkApplyPaymentCustomer = nullptr;
    framework::ui::ctextbox* txtMemo = nullptr;
    framework::ui::clabel* lblRECaccount = nullptr;
    framework::ui::ctextbox* txtRECaccount = nullptr;  // hidden: the customer number
    framework::ui::clabel* txtBalance = nullptr;
    QComboBox* cmbCopies = nullptr;
    framework::ui::ccommandbutton *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdHistory = nullptr,
                                  *cmdRemove = nullptr, *cmdRegister = nullptr, *cmdExit = nullptr;

    std::string lcexit = "EXIT";
    std::string lcsupplier;  // the payee's supplier code, when picked from the supplier file

    // Saves the cheque (the Save button; the print calls it after printing
    // on cheque types 2 and 3). Shows the refusals or questions; when the
    // cheque is recorded it says on the status bar which cheque and batch,
    // sets "INIT" and closes the screen, and gives true.
    bool saveCheque();
    // What Print does with the screen: printDirectCheque (gl700_print.h);
    // a test may put its own in its place.
    std::function<void(gl700_frm&)> printCheque;
    // The screen's values as the save takes them.
    DirectChequeValues chequeValues() const;

    void cmdSearchClick();
    void optionChosen();
    void chkAddMasterFileClick();
    void yearClick(framework::ui::ccheckbox* ticked);
    void chkVOIDClick();
    void chkApplyPaymentCustomerClick();
    void cmdExitClick();
    bool dateLeft();
    bool vinLeft(int i) override;

  protected:
    void setPostingEnabled(bool on) override;
    bool postingAllowed(bool balanced) const override;
    void showBalance(const Decimal& lines, const Decimal& amount) override;
    char stockStatus(const std::string& text) override;
    bool fillsVehicleLine(const std::string& account) const override;
    bool asksAcv(const std::string& account) const override;
    std::string pickedStockNumber(const std::string& picked) override;
    bool openingLines() override;
    std::string yearCode() const override;

  private:
    // Fills the payee boxes from a pick.
    void fillPayee(const PayeeAddress& payee);
    bool needsNumberAndBank();
    void showMessage(const ledger::LedgerMessage& message);

    // A stock number on a line of one of the four inventory accounts fills
    // a vehicle line; a control number on a line of any of the seven brings
    // the ACV question.
    ledger::ReceiptVehicleAccounts vehicleAccounts_;
};

// Adds "misc/gl700" to `registry`.
void registerDirectChequeForm(framework::ui::FormRegistry& registry);
// The main-menu entry "Direct Check Entry".
void addDirectChequeScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
