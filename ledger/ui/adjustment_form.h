// The form the payment and the receipt adjustment screens are: the
// adjustment entry's boxes with their checks and Save, the period and
// journal box with its Print, the transfer's question and method lines,
// the Add and leaving buttons with the leaving button's roles ("Close",
// "Exit", "Cancel"), and the entry and journal panels. Each screen adds
// its own party (supplier or customer), its open lines, its layout and the
// routines that store; where the two screens behave apart, the difference
// is a setting of this form or one of its hooks.
#pragma once

#include <QVariant>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "ledger/adjustment_entry.h"
#include "ledger/ledger_messages.h"
#include "ledger/ui/adjustment_boxes.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QSpinBox;

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccheckbox;
class cgrid;
class ccommandbutton;
class clabel;
}  // namespace torq::framework::ui
namespace torq::ledger {
class CountingJournalHost;
class GlUpdatePanel;
class JournalHost;
class PanelUi;
}  // namespace torq::ledger

namespace torq::ledger::ui {

class AdjustmentForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    ~AdjustmentForm() override;
    // An adjustment being typed asks before the window's closing drops it.
    bool QueryUnload() override;

    // Their owing, current, 30, 60 and 90-day boxes.
    std::array<framework::ui::ctextbox*, 5> txtAgeing{};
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
    // The future year's box only where the screen posts into it.
    framework::ui::ccheckbox *chkPreviousYear = nullptr, *chkFutureYear = nullptr;
    // The journal.
    framework::ui::ctextbox *txtStart = nullptr, *txtEnd = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdTransfer = nullptr;
    framework::ui::ccommandbutton *cmdAdd = nullptr, *cmdExit = nullptr;

    std::string lcfilter;  // the chosen supplier or customer
    // The leaving button's role: "Close" (nothing chosen), "Exit" (a
    // party chosen), "Cancel" (an entry open).
    std::string exitState() const { return exitState_; }

    // The handlers each screen runs its own way.
    virtual void cmdAddClick() = 0;
    virtual void cmdSaveClick() = 0;
    // The handlers both screens run alike.
    void pickDate();
    void spinDate(int value);
    void cmdExitClick();
    void cmdPrintClick();
    // checkfield on leaving a journal date: false when the box was emptied
    // (the focus stays).
    bool leaveStart();
    bool leaveEnd();
    void calc_gl_period();
    virtual void refreshlist() = 0;
    virtual void clear_fields() = 0;
    virtual void clearform() = 0;

    GlUpdatePanel& ledgerPanel() const { return *panel_; }
    GlUpdatePanel& journalPanel() const { return *journal_; }
    void showMessage(const LedgerMessage& message);

  protected:
    // How one screen differs from the other.
    struct Behaviour {
        // The journal box's caption over "and Discounts Journal".
        const char* journalCaption = "";
        bool futureYear = false;  // the box "FUTURE FISCAL YEAR"
        // Print runs only with nothing chosen; else it runs while no
        // entry is open.
        bool printOnlyClosed = false;
        // The journal's outcome is said on the status bar as it closes.
        bool noteJournal = false;
        // An empty "To:" counts as earlier than a given "From:".
        bool emptyEndRefused = false;
        // Whom the journal lists, all of them: "customer" or "supplier".
        const char* party = "";
    };
    AdjustmentForm(const framework::ui::FormContext& context, QVariant* argument,
                   Behaviour behaviour);

    // Makes the invoice's boxes of the entry in `entry`: control number,
    // type, balance, date and currency, each shown only.
    void makeInvoiceBoxes(QWidget* entry);
    // Then the adjustment's: date with its spinner, amount, currency,
    // remark of `remarkWidth`, "G/L Code" and the Save, the date and the
    // amount checked as they are left.
    void makeAdjustmentBoxes(QWidget* entry, int remarkWidth);
    // The invoice's boxes in `grid` from `row`, each after its caption: the
    // number (`numberCaption`), "Type" and "Balance" on that row, the date
    // and the currency (`dateCaption`, `currencyCaption`) on the next.
    void layInvoiceBoxes(QGridLayout* grid, int row, const char* numberCaption,
                         const char* dateCaption, const char* currencyCaption);
    // The adjustment's boxes in `grid` from `row`: "Date" with its spinner
    // and "Amount" from the fifth column; "Currency" and "Remarks" on the
    // next row; "G/L Code" across `glSpan` columns on the third.
    void layAdjustmentBoxes(QGridLayout* grid, int row, int glSpan);
    // The box "General Ledger Update on:" with the period, the year boxes,
    // From and To and Print, laid out.
    QGroupBox* makeJournalBox();
    // The four lines that say how a transfer is done, from `row` across
    // `span` columns; `party` is "supplier" or "customer".
    static void addTransferMethod(QGridLayout* layout, int row, int span, const char* party);
    // The question before an invoice is transferred: true on Yes.
    bool transferConfirmed();
    // Add and the leaving button, at the right of the returned row.
    QHBoxLayout* makeLeavingButtons();

    // The session as both screens open it (years with four digits, deleted
    // rows hidden) and the company; false when the form cannot open.
    bool openAdjustmentSession();
    // The company of the screen's routines as the user's globals give it:
    // its code, the user, the dealer type and the vehicle stock's folder.
    template <class Company>
    Company adjustmentCompany() const;
    // Nothing chosen: the entry cleared, the leaving button "Close", Add
    // and Print enabled.
    void showNothingChosen();
    // The party the screen was opened with (its argument's text, trimmed);
    // empty when none.
    std::string givenParty() const;
    // The party picked in the picker `form` opened in `mode`, trimmed; empty
    // when none was picked.
    std::string pickParty(const char* form, const char* mode);
    // The entry's panel on `entry` and the journal's on `journal`, named
    // by their programs, the period shown.
    void openPanels(JournalHost& entry, CountingJournalHost& journal, const char* entryProgram,
                    const char* journalProgram);

    // Greys Print while a party is chosen or an entry is open, the journal
    // being one of every party: the greyed button's tip, a click on it and
    // the status bar say why and how to print; ungreyed, the tip says what
    // Print does.
    void holdPrint(bool held);

    AdjustmentEntryBoxes entryBoxes();
    void setEntryEnabled(bool enabled);
    bool entryOpen() const { return exitState_ == "Cancel"; }
    // Opens the entry on `invoice` with Print held back; what the user types
    // into it from now on is an edit, until the screen's clear_fields.
    void openEntryOn(const AdjustedInvoice& invoice);
    // The entry's values as the Save takes them: the invoice, date, amount,
    // currency, remark, "G/L Code", and the period and previous year of the
    // panel; the screen adds its party.
    template <class Entry>
    Entry enteredAdjustment() const;
    // The panel's Save of what the screen's host was given: an `Error` (input
    // too wide for its field) is said in a warning and false returned.
    template <class Error>
    bool savedThroughPanel();
    // After a Save: its messages, and when saved the status bar's note of
    // adjustment `number`, the entry cleared and the list read again.
    void showSaved(const AdjustmentSaveResult& result, const std::string& number);

    // The Cancel of an open entry: true when nothing was typed into it or
    // the user agrees to drop it ("Discard this adjustment?").
    bool mayCancelEntry();
    // The chosen party is let go (after lcfilter is emptied).
    virtual void partyDropped() {}

    std::unique_ptr<PanelUi> panelUi_;
    std::unique_ptr<GlUpdatePanel> panel_;
    std::unique_ptr<GlUpdatePanel> journal_;
    QVariant argument_;
    std::string company_;
    std::string exitState_ = "Close";
    int olddatevalue_ = 0;

  private:
    void readCompany(std::string& code, std::string& userId, std::string& dealerType,
                     std::string& vehicleInventory) const;
    void readEntry(std::string& invoice, Date& date, Decimal& amount, std::string& currency,
                   std::string& remark, std::string& glCode, int& period, bool& previousYear) const;
    void warn(const char* what);
    bool saveEntry();

    Behaviour behaviour_;
    QString printHeld_;  // why Print is greyed; empty while it is not
};

template <class Company>
Company AdjustmentForm::adjustmentCompany() const {
    Company c;
    readCompany(c.code, c.userId, c.dealerType, c.vehicleInventory);
    return c;
}

template <class Entry>
Entry AdjustmentForm::enteredAdjustment() const {
    Entry e;
    readEntry(e.invoice, e.date, e.amount, e.currency, e.remark, e.glCode, e.period,
              e.previousYear);
    return e;
}

template <class Error>
bool AdjustmentForm::savedThroughPanel() {
    try {
        return saveEntry();
    } catch (const Error& error) {
        warn(error.what());
        return false;
    }
}

}  // namespace torq::ledger::ui
