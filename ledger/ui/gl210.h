// The reconcile screen misc/gl210 (form frm_gl210, "Bank Reconciliation"),
// opened by misc/gl200 with its period, as-of date, year flags, bank
// account and bank statement balance: the bank items of the account in a
// debit, a credit and a history list with their ticks, the six figures
// recomputed every second, the sorts and resets of the lists, Update and
// Close of the ticks as item states, the batch view of an item and the door
// to an earlier reconciliation's history. Returns `lrefresh`: true when
// Update or Close wrote the state of an item. The state and the writes are
// the ledger's `Reconciliation`.
#pragma once

#include <QVariant>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/bank_item_previews.h"
#include "ledger/bank_reconcile.h"
#include "ledger/ui/bank_screen_parts.h"

class QTimer;

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class ColumnFit;
class ctextbox;
class FormRegistry;
class ListSort;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

// The figure boxes (txtBankBalance .. txtDifference) are its FigureBoxes.
class frm_gl210 : public framework::ui::cbaseform, public FigureBoxes {
    Q_OBJECT

  public:
    frm_gl210(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // Ticks changed since the lists were read are an edit: closing asks
    // before dropping them.
    bool QueryUnload() override;

    // The lists: debit, credit, history.
    framework::ui::cgrid *Grid1 = nullptr, *Grid2 = nullptr, *Grid3 = nullptr;
    framework::ui::ccommandbutton *cmdReCalculate = nullptr, *cmdUpdate = nullptr,
                                  *cmdClose = nullptr, *cmdPrint1A = nullptr,
                                  *cmdPrint1B = nullptr, *cmdPrint1 = nullptr;
    // The sort boxes of the debit and the credit list: by amount, cheque
    // number, date, description and reference.
    std::array<framework::ui::ccheckbox*, 5> sortDebits{}, sortCredits{};
    framework::ui::ccheckbox *chkReSetDebits = nullptr, *chkReSetCredits = nullptr;
    framework::ui::ctextbox* txtASOFdate = nullptr;
    QTimer* Timer1 = nullptr;

    const Reconciliation& reconciliation() const { return *state_; }
    bool lrefresh = false;

    // The lists read (again) and the opening figures shown.
    void calc_display();
    // The recalculation: the book balance read again and the figures shown.
    void cmdReCalculateClick();
    // Ticks or unticks the row `row` (0-based) of `list`, as a click in its
    // box does.
    void tick(ReconcileList list, int row, bool on);
    // A click on sort box `box` (0 to 4) of the debit or the credit list,
    // its state already changed. sorted() follows once the sorted list shows.
    void clickSort(ReconcileList list, int box);
    bool sorting() const;
    // A click on a reset box: the question, then every row of the list
    // unticked.
    void resetClick(ReconcileList list);
    void cmdUpdateClick();
    void cmdCloseClick();
    // The batch view of row `row` of `list` (nothing without a Ref. No.).
    void showBatch(ReconcileList list, int row);
    void cmdPrint1Click();
    // The ticked or the unticked items' preview on GL200.
    void previewItems(ItemPreview which);

    framework::ui::cgrid* grid(ReconcileList list) const;
    // The rows `list` shows now (read through its windows).
    int listed(ReconcileList list) const;

  signals:
    void sorted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Destroy() override;

  private:
    void showList(ReconcileList list);
    void showFigures();
    // Ends the write: the screen closes with what it wrote, or, when other
    // users changed items meanwhile, says so and reads the lists again.
    void finishWrite(const ReconcileWrite& written, bool closing);
    void endSort(ReconcileList list);
    std::array<framework::ui::ccheckbox*, 5>& sortBoxes(ReconcileList list);
    // A recalculation waits while another action of the screen runs.
    struct Busy;
    int busy_ = 0;

    std::string company_;
    ReconciliationChoice choice_;
    Decimal bankBalance_;
    std::unique_ptr<Reconciliation> state_;
    // Each list's column fit, made with its first rows.
    std::map<const framework::ui::cgrid*, framework::ui::ColumnFit*> fits_;
    framework::ui::ListSort* sorts_[2] = {nullptr, nullptr};
};

// Adds "misc/gl210" to `registry`.
void registerGl210Form(framework::ui::FormRegistry& registry);

}  // namespace torq::ledger::ui
