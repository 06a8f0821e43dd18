// Reconciling a bank account as of a date: the items the reconcile screen
// lists (the debit and credit lists of the outstanding and saved items,
// the history list of the closed ones), Update, which saves the ticks as
// item states, and Close, which closes the ticked items as of the date and
// keeps the reconciliation in `gl006h`. Headless: the screen holds the
// ticks and asks the question.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/bank_reconciliation.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

enum class ReconcileList { Debit, Credit, History };

// One listed item, with what it was listed with.
struct ReconcileItem {
    long long recno = 0;  // its gl006 row
    ReconcileList list = ReconcileList::Debit;
    bool ticked = false;
    std::string state;  // gl608 as listed: " ", "+" or "*"
    std::string bank;   // gl607, trimmed
    Date date;          // gl602
    Decimal amount;     // gl605 as stored, sign included
    std::string kind, reference, description, cheque;
    // The amount a list shows: a "TRANSFERS" item of the debit or credit
    // list without its sign, every other as stored.
    Decimal shownAmount() const;
};

// The company's live items of `bank` (every bank when blank) dated on or
// before `asOf`, in three passes over `GL006B`: state " " unticked, then
// "+" ticked, each to the debit or the credit list by its direction; then
// "*" ticked to the history list.
std::vector<ReconcileItem> reconcileItems(db::Session& session, std::string_view company,
                                          std::string_view bank, Date asOf);

// What Close keeps of the reconciliation in `gl006h`.
struct ReconcileClosing {
    std::string bank;
    Date asOf;
    int period = 1;
    Decimal bankBalance;    // "Balance per Bank Statement"
    Decimal ledgerBalance;  // "Balance per General Ledger" as last computed
};

struct ReconcileWrite {
    bool written = false;
    // Listed items another user changed (state, bank, date or amount) or
    // deleted since they were listed; nothing is written when not 0.
    int changedByOthers = 0;
    int items = 0;   // the items whose state was written
    int closed = 0;  // of them, the items Close closed as of the date
};

// Update: the debit and credit lists' ticked items "+", unticked " "; the
// history list's ticked "*", unticked "+". Only gl608 is written. One unit
// of work, written only when every listed item is still as it was listed.
ReconcileWrite update_reconciliation(db::Session& session, const std::vector<ReconcileItem>& items);

// Close: the gl006h row of `closing`, then the debit and credit lists'
// ticked items "*" with gl611 the as-of date, unticked " "; the history
// list as Update. Only gl608 and gl611 are written. One unit of work with
// the same rule as Update.
ReconcileWrite close_reconciliation(db::Session& session, std::string_view company,
                                    const std::vector<ReconcileItem>& items,
                                    const ReconcileClosing& closing);

// The Close question: "ARE YOU SURE ..." and, when the difference is not
// 0.00, the line "   (+/- Difference: $-12.50)".
std::string closeQuestion(const Decimal& difference);

// "n ITEMS WERE CHANGED BY OTHER USERS."
std::string changedByOthersText(int count);

// Whether `gl006h` holds a live reconciliation of the company's `bank`
// closed as of `asOf` (order GL006A).
bool reconciliationOnFile(db::Session& session, std::string_view company, std::string_view bank,
                          Date asOf);

// The reconcile screen's state, headless: the three lists as they were
// listed at opening, the user's ticks kept by record number, and the sums
// of the unticked rows, which follow each tick as it changes. The figures
// are those sums and the book balance read again from the ledger; no list
// is walked for them.
class Reconciliation {
  public:
    Reconciliation(std::string company, ReconciliationChoice choice, Decimal bankBalance);

    // Lists the items (reconcileItems) and takes the opening sums from one
    // aggregate read of the outstanding items (get_reconciliation); the
    // ticks start as listed. A second load starts afresh.
    void load(db::Session& session);

    // The rows of a list in its current order.
    const std::vector<ReconcileItem>& rows(ReconcileList list) const;
    // The item listed as `recno`, or null.
    const ReconcileItem* item(long long recno) const;
    // Ticks or unticks the item `recno`; false when it is not listed.
    bool setTick(long long recno, bool on);
    // Unticks every row of `list`.
    void untickAll(ReconcileList list);
    // Puts `list` in the order of `recnos` (each of its rows once).
    void reorder(ReconcileList list, const std::vector<long long>& recnos);
    // Whether any tick differs from the state the item was listed with.
    bool ticksChanged() const { return changedTicks_ > 0; }
    bool empty() const;

    // The figures: the book balance read again, the sums of the unticked
    // rows and the difference to the bank statement. Kept as the last
    // computed ones.
    const ReconciliationFigures& recalculate(db::Session& session);
    const ReconciliationFigures& figures() const { return figures_; }

    // Update and Close over every listed row, the debit list first, then
    // the credit and the history list. Close keeps the bank balance and the
    // last computed book balance in gl006h.
    ReconcileWrite update(db::Session& session) const;
    ReconcileWrite close(db::Session& session) const;

    const ReconciliationChoice& choice() const { return choice_; }
    const Decimal& bankBalance() const { return bankBalance_; }

  private:
    // The sums an unticked row of `item` counts in, by `sign` (+1 or -1).
    void count(const ReconcileItem& item, int sign);
    void setFigures();
    std::vector<ReconcileItem> all() const;

    std::string company_;
    ReconciliationChoice choice_;
    Decimal bankBalance_;
    std::vector<ReconcileItem> lists_[3];
    std::unordered_map<long long, std::pair<int, size_t>> where_;  // recno: list, row
    int changedTicks_ = 0;
    Decimal outstanding_, deposits_, addedDeducted_;
    ReconciliationFigures figures_;
};

}  // namespace torq::ledger
