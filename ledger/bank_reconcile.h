// Reconciling a bank account as of a date: the items the reconcile screen
// lists (the debit and credit lists of the outstanding and saved items,
// the history list of the closed ones), Update, which saves the ticks as
// item states, and Close, which closes the ticked items as of the date and
// keeps the reconciliation in `gl006h`. Headless: the screen holds the
// ticks and asks the question.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    int items = 0;  // the items whose state was written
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

}  // namespace torq::ledger
