// A closed bank reconciliation looked at again (misc/gl210hist): the
// `gl006h` row Close kept and the items that Close took, read a window at
// a time. Read only.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ledger/bank_reconcile.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The company's reconciliation of `bank` as of `asOf` in `gl006h`, not
// deleted: the last one appended when the bank was closed twice that day;
// nullopt when there is none.
std::optional<ReconcileClosing> findReconcileClosing(db::Session& session, std::string_view company,
                                                     std::string_view bank, Date asOf);

// The items a reconciliation closed: the company's live items of `bank`
// (every bank when blank) in state "*" whose `gl611` is `asOf`, in record
// order. Each comes ticked, in the debit or the credit list by its
// direction, as it was when it was closed.
struct ClosedItems {
    std::string company, bank;
    Date asOf;
};

// Up to `n` items after record number `recno` (0: from the first), or
// before it (0: from the last), nearest first; each window one statement.
std::vector<ReconcileItem> closedItemsAfter(db::Session& session, const ClosedItems& which,
                                            long long recno, int n);
std::vector<ReconcileItem> closedItemsBefore(db::Session& session, const ClosedItems& which,
                                             long long recno, int n);
// How many there are, in one count.
long long closedItemCount(db::Session& session, const ClosedItems& which);
// All of them, for the preview.
std::vector<ReconcileItem> closedItems(db::Session& session, const ClosedItems& which);

}  // namespace torq::ledger
