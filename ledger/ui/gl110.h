// The general transaction entry `misc/gl110` (form gl_frm2): the
// accountant's batch editor. Lines are typed into a data entry box, listed
// with running debit and credit totals, printed as a batch list and posted
// as one batch; a posted batch opened for modification is replaced when the
// edited batch is saved.
#pragma once

#include <QVariant>
#include <memory>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::ledger {
struct BatchRow;
struct LedgerMessage;
}  // namespace torq::ledger

namespace torq::ledger::ui {

// Opened modally with DoForm and one argument, the list of its parameters:
// the year code ("CY", "LY", "FY", "2X" or "3X"; anything else is "CY"), the
// period (1 to 12; anything else is 1), and to modify a posted batch its
// batch number and the year code it was posted under (the first code when
// left out). Returns nothing.
//
// A new batch touches the ledger only when "Update" posts it. A batch opened
// for modification stays in the ledger, its lines reserved against a second
// user's modification, until "Update" replaces it in one unit of work;
// "Cancel" leaves it as it was. The screen refuses to open (with the
// closed-period message) for a closed period, and when another user has the
// batch open for modification.
class gl_frm2 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_frm2(const framework::ui::FormContext& context, QVariant* argument);
    ~gl_frm2() override;

    bool Init() override;
    // Asks the cancel question; Yes lets the screen close.
    bool QueryUnload() override;

    // The methods behind the buttons, as a user's click runs them.
    void newLine();
    void acceptLine();
    void cancelLine();
    void modifyLine();
    void deleteLines();
    void recallBatch();
    void printBatch();
    void updateBatch();
    void cancelBatch();
    void chooseCustomer();
    void chooseSupplier();
    // Recomputes the totals, "BALANCE" and the Print and Update buttons.
    void recall_totals();

  protected:
    // Enter on an empty type, description or control number takes the last
    // accepted line's value; notes whether an account was chosen in the open
    // list of its box or stepped to in the closed box; "Accept" reached with
    // "Check No." ticked and no cheque number passes the focus to the number.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clearBox();
    void closeBox();
    BatchRow boxRow() const;
    bool dateAccepted(Date date);
    std::vector<long long> listedRecnos() const;
    std::vector<BatchRow> listedRows() const;
    std::vector<long long> selectedRecnos() const;
    void selectLastRow();
    void showMessage(const LedgerMessage& message);
    bool askYesNo(const QString& question, int icon);

    struct State;
    std::unique_ptr<State> d_;
};

// Adds "misc/gl110" to `registry`; the journal entry setup (gl100) opens it.
void registerGl110Form(framework::ui::FormRegistry& registry);

}  // namespace torq::ledger::ui
