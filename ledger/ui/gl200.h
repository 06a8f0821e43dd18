// The bank reconciliation misc/gl200 (form gl_frm3, "Bank Reconciliation"):
// one bank account's book balance at an as-of date beside the balance per
// bank statement, the outstanding items that explain the gap, read a window
// at a time, the reconciliation statement previewed or written as a
// spreadsheet, and the doors to the reconcile, analysis and sub-ledger
// screens. The figures, the list and the statement come from the ledger's
// rules; the screen remembers its four choices per company.
#pragma once

#include <QString>
#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/bank_item_entry.h"
#include "ledger/bank_items.h"
#include "ledger/bank_reconciliation.h"
#include "ledger/ui/bank_screen_parts.h"

class QGroupBox;

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class cgrid;
struct ListRow;
class coptiongroup;
class cspinner;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::ledger::ui {

// The figure boxes (txtBankBalance .. txtDifference) are its FigureBoxes.
class gl_frm3 : public framework::ui::cbaseform, public FigureBoxes {
    Q_OBJECT

  public:
    gl_frm3(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // An entry not accepted yet is an edit: closing asks before dropping it.
    bool QueryUnload() override;

    // Main area.
    framework::ui::ccombobox *cmbBank = nullptr, *cmbBankX = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::ccheckbox *chkPreviousYear = nullptr, *chkFutureYear = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::cgrid* lstResults = nullptr;
    framework::ui::coptiongroup* Optiongroup1 = nullptr;
    framework::ui::ccommandbutton *cmdPrint = nullptr, *cmdExport = nullptr,
                                  *cmdReconcile = nullptr, *cmdAnalysis = nullptr,
                                  *Command1 = nullptr, *Command2 = nullptr, *cmdModify = nullptr,
                                  *cmdDelete = nullptr;
    // The data entry box.
    QGroupBox* entryBox = nullptr;
    framework::ui::ctextbox *txt100 = nullptr, *txt102 = nullptr, *txt103 = nullptr,
                            *txt104 = nullptr, *txt105 = nullptr;
    framework::ui::ccombobox *cmb101 = nullptr, *cmbGLaccount = nullptr;
    framework::ui::ccommandbutton *cmdNew = nullptr, *cmdAccept = nullptr, *cmdCancel = nullptr;

    // The choices the figures are made of, as the boxes hold them.
    ReconciliationChoice choice() const;
    Decimal bankBalance() const;

    // The list rebuild: every outstanding item of the bank account in the
    // state tag's order; Delete only with a row, Preview and Reconcile on;
    // the figures recomputed and the filter back on "ALL".
    void recalc_transactions();
    // The figures into their boxes.
    void get_reconciliation();
    // A filter button (1 deposits, 2 cheques, 3 other, 4 all).
    void filterClick(int button);
    // The user picked another bank account in cmbBank.
    void bankChanged();
    // The user changed the period.
    void periodChanged();
    // A click on either fiscal-year box; `future` tells which.
    void yearClicked(bool future);
    // The as-of date and the bank balance as they are validated; false
    // refuses (nothing stored or recomputed). A bank balance stored anew
    // is the closing's note: it is kept, not discarded.
    bool asOfValid();
    bool bankBalanceValid();
    // True when a bank account is chosen; otherwise the status bar says
    // that `button` needs one and where to choose it (the focus goes to
    // Bank), and the button does nothing.
    bool bankChosen(const char* button);
    void cmdNewClick();
    // The entry box's item added and, with integration on, posted; or
    // refused with the box left open as it is.
    void cmdAcceptClick();
    // The entry box reset and closed; nothing is written.
    void cmdCancelClick();
    // The selected item taken away, after the questions its batch calls
    // for; a posted batch is opened in misc/gl110 first, and a deposit or
    // cheque opens its sub-ledger screen after.
    void cmdDeleteClick();
    // The selected item moved to the bank of cmbBankX, then the ledger's
    // side told or opened in misc/gl110.
    void cmdModifyClick();
    // The batch view of the first selected item with a Ref # other than
    // blank or "PAY".
    void listDoubleClick();
    // The entry as the boxes hold it, with the screen's year and period.
    BankItemEntry entry() const;
    // The statement in the preview, and as a spreadsheet file.
    void cmdPrintClick();
    void cmdExportClick();
    // The reconcile, analysis and sub-ledger screens, this one hidden.
    void cmdReconcileClick();
    void cmdAnalysisClick();
    // A sub-ledger screen (`form`) with an empty text, this one hidden.
    void openAside(const char* form);
    // The batch view of `reference` in the preview (nothing without lines).
    void display_glbatch(const std::string& reference);

    // The rows the list shows now (read through its windows).
    int listed() const;
    // The last accepted entry, as New starts from it.
    struct Accepted {
        Date date = Date::today();
        std::string kind, description, reference, account;
    } accepted;
    int newCount = 0;

  protected:
    // Enter in an empty Type or Description box takes the last accepted
    // item's kind or description.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showList(BankItemFilter filter, BankItemOrder order);
    void buildEntryBox();
    void closeEntryBox();
    void setFilterQuietly(int button);
    void showMessage(const LedgerMessage& message);
    bool ask(const std::string& question);
    // The selected list row (the current one when none is selected).
    const framework::ui::ListRow* selectedItem() const;
    // misc/gl110 on the batch, this screen hidden meanwhile.
    void openBatchEntry(const ItemBatch& batch, const std::string& number);

    std::string company_;
    int currentPeriod_ = 1;
    Decimal storedBalance_;  // the balance per bank statement as last stored
    QString saidNoBank_;     // what the bar was told of a button that wanted a bank
    bool filling_ = false;   // the code is setting the boxes: no change is the user's
};

// Adds "misc/gl200" to `registry`.
void registerGl200Form(framework::ui::FormRegistry& registry);
// Puts "Bank Reconciliation" on the Accounting page.
void registerGl200Screen(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
