// The inverse of the posting rule: a posted batch leaves the ledger line by
// line, its amounts taken back out of the period totals, brought-forward
// values and retained earnings, its rows marked deleted.
#pragma once

#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

struct ReversalResult {
    bool reversed = false;
    std::vector<LedgerMessage> messages;  // why nothing was reversed
    int linesRemoved = 0;
    // Lines whose account the company no longer has: they stay in the table
    // untouched, as they would otherwise leave totals behind.
    int linesKept = 0;
};

// Removes the company's lines of `batchNumber` from the table of `year` (CY,
// LY, 2X, 3X or FY): each line's amount is subtracted from its account's
// total of the line's own period; in LY, 2X and 3X a balance-sheet account
// also has it subtracted from the later years' brought-forward values and
// the income and expense lines' net from those of the retained-earnings
// account (context.retainedEarnings). Each removed row gets `removalMark`
// (blank for a batch modification, "....." for a batch deletion) in its
// company field (and `removedBy`, when given, in its remover field) and is
// marked deleted. FY lines touch no account. Line
// counters and the counters "002" and "021" are not given back: sequence
// numbers of removed lines are never handed out again.
//
// When the earnings of a prior-year batch are not zero and the
// retained-earnings account is not assigned or not found, nothing is
// reversed and the message says why. The reversal is one unit of work (the
// caller's when one is open). Throws std::invalid_argument for 4X and
// db::DbError for table errors, after undoing its own unit.
ReversalResult reverse_gl_batch(db::Session& session, const PostingContext& context,
                                FiscalYear year, std::string_view batchNumber,
                                std::string_view removalMark, std::string_view removedBy = {});

}  // namespace torq::ledger
