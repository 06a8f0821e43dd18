// Payment adjustments and discounts misc/pa4_frm (form frmAP_Adjustment,
// "Payment Adjustments and Discounts"): the supplier look-up, the open
// lines with their ageing, the adjustment entry and its Save, the invoice
// transfer to another supplier, and the adjustments journal pa600 with its
// posting. It writes no table itself: the Save, the transfer and the
// journal are the payables' routines.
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

namespace torq::ledger {
class GlUpdatePanel;
class PanelUi;
}  // namespace torq::ledger
namespace torq::ledger::ui {
struct AdjustmentEntryBoxes;
}
namespace torq::payables {
class PaymentAdjustmentEntryHost;
class PaymentAdjustmentsJournalHost;
}  // namespace torq::payables

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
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

// Opened modally, with an optional supplier code (a text): then the
// supplier is shown and no list is built.
class frmAP_Adjustment : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmAP_Adjustment(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    ~frmAP_Adjustment() override;
    bool Init() override;
    // An adjustment being entered asks before it is dropped.
    bool QueryUnload() override;

    // The supplier.
    framework::ui::ctextbox *txtName = nullptr, *txtAddress = nullptr, *txtPhone = nullptr,
                            *txtFax = nullptr;
    // txtOwing, txtCurrent, txt30Days, txt60Days, txt90Days.
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};
    framework::ui::cgrid* lstResults = nullptr;  // CURRENT, read a window at a time
    framework::ui::clabel* lblTerms = nullptr;   // "Payment Terms" over two of its columns
    // The adjustment entry.
    framework::ui::ctextbox *txtInvoice = nullptr, *txtType = nullptr, *txtBalance = nullptr,
                            *txtInvDate = nullptr, *txtInvCurrency = nullptr, *txtDate = nullptr,
                            *txtAmount = nullptr, *txtRemark = nullptr;
    QSpinBox* spnDate = nullptr;
    QComboBox* cmbCurrency = nullptr;
    // "G/L Code": the chart, read when the box first opens; its value is
    // the account.
    framework::ui::ccombobox* cmbBank = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    // The period of the Save and of the journal's posting.
    QSpinBox* spn_period = nullptr;
    framework::ui::clabel* lbl_period = nullptr;
    framework::ui::ccheckbox* chkPreviousYear = nullptr;
    // The journal.
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    // The transfer.
    framework::ui::ccommandbutton* cmdTransfer = nullptr;
    framework::ui::ctextbox* txtSupplierTXFR = nullptr;
    std::array<framework::ui::ctextbox*, 5> txtInfoTXFR{};
    framework::ui::ccommandbutton *cmdAdd = nullptr, *cmdExit = nullptr;

    std::string lcfilter;  // the chosen supplier
    // The leaving button's role: "Close" (nothing chosen), "Exit" (a
    // supplier chosen), "Cancel" (an entry open).
    std::string exitState() const { return exitState_; }

    // The handlers, as a user's actions run them; rows count from 1.
    void cmdAddClick();
    void refreshlist();
    void doubleClickRow(int row);
    void pickDate();
    void spinDate(int value);
    void cmdSaveClick();
    void cmdTransferClick();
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
    void showMessage(const ledger::LedgerMessage& message);

  private:
    // Shows the chosen supplier's list, read a window at a time, and its
    // ageing; or, not `listed`, an empty list and ageing.
    void showList(bool listed);
    void chooseSupplier(const std::string& code);
    void fillSupplier(const std::string& code, bool withCode);
    ledger::ui::AdjustmentEntryBoxes entryBoxes();
    void setEntryEnabled(bool enabled);
    bool entryOpen() const { return exitState_ == "Cancel"; }
    bool rowKey(int row, std::string* supplier, std::string* invoice);
    void transferRow(int row);
    void openEntry(int row);

    std::unique_ptr<PaymentAdjustmentEntryHost> host_;
    std::unique_ptr<PaymentAdjustmentsJournalHost> journalHost_;
    std::unique_ptr<ledger::PanelUi> panelUi_;
    std::unique_ptr<ledger::GlUpdatePanel> panel_;
    std::unique_ptr<ledger::GlUpdatePanel> journal_;
    QVariant argument_;
    std::string company_;
    std::string exitState_ = "Close";
    int olddatevalue_ = 0;
};

// Adds "misc/pa4_frm" to `forms`, and its journal run by name, "progs/pa600".
void registerPaymentAdjustments(framework::ui::FormRegistry& forms);
// Its main-menu entry in the Accounting group.
void addPaymentAdjustmentsScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
