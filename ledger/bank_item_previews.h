// The reconcile screen's two item previews on layout GL200: the ticked
// ("Reconciled Items") or the unticked ("Non-Reconciled Items") rows of the
// debit and credit lists, each list in its own section with its total, and
// the BALANCE of the two. The history screen prints the items a closed
// reconciliation took with the same form. The lines are built here; the
// layout only prints them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/bank_reconcile.h"
#include "ledger/reconciliation_statement.h"

namespace torq::ledger {

enum class ItemPreview {
    Reconciled,     // the ticked rows
    NonReconciled,  // the unticked rows; the as-of line says so
};

// What the previews' page header names.
struct ItemPreviewHeader {
    std::string dealerName;  // gcdealername, cut to 45
    std::string address;     // gcaddress, cut to 100
    std::string bank;        // the bank account shown
    Date asOf;
};

// The preview of `items` (in the order the lists show them): the debit
// list's printed rows, then the credit list's; the history list is never
// printed. Each row's date as " 5 Mar 2025", two blanks, its Ref # in six
// places, two blanks and its description, cut to 58 characters; its cheque
// number on the debit side only; its amount as the list shows it. Every
// line is on page 1. BALANCE is the debit total minus the credit total.
// `dates` gives the as-of date's form in rpt103 (with a four-digit year).
// The statement's two reconciled balances stay 0.00: a preview has none.
ReconciliationStatement bankItemPreview(const ItemPreviewHeader& header,
                                        const std::vector<ReconcileItem>& items, ItemPreview which,
                                        const ValueSettings& dates);

// Makes `header1` (rpt100 C(60), rpt101 C(45), rpt102 C(100), rpt103
// C(100), rpt104 C(8)) and `rept` of the session from `preview`, as
// fillStatementCursors does with the previews' wider header.
void fillItemPreviewCursors(db::Session& session, const ReconciliationStatement& preview);

}  // namespace torq::ledger
