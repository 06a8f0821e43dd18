// Changing a posted batch from the journal entry setup: the batch search
// over the year cycle, the tests that guard a modification or a deletion,
// and the deletion itself, which takes the batch out of the ledger with its
// bank items in one unit of work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// What the batch search learnt of a batch.
struct BatchSearch {
    bool found = false;
    // The year the batch was found in; when not found, the last year tried.
    FiscalYear year = FiscalYear::Current;
    bool whollyInPeriod = true;  // every line lies in the chosen period
    bool removed = false;        // a line carries the removed-from-schedule mark
    int batchPeriod = 0;         // the period of the last line read
    // One lock message per line whose account is locked against the chosen
    // period, in the order read.
    std::vector<LedgerMessage> lockMessages;
};

// The years tried from `chosen`: CY, LY, 2X, 3X, FY and round again, five in
// all. Throws std::invalid_argument for 4X.
std::vector<FiscalYear> searchCycle(FiscalYear chosen);

// The batch search: the years of the cycle from `chosen` are tried until
// one holds a line of the company with `batchNumber` (deleted rows hidden);
// its lines are read in table order. Each line's account is tested for a
// lock against `period` (the chosen period, 1 to 12), not the line's own.
// Throws DbError for table errors.
BatchSearch searchBatch(db::Session& session, std::string_view company, FiscalYear chosen,
                        int period, std::string_view batchNumber);

// The tests before a batch is modified or deleted, in order: every lock
// message; the removed-batch message; the chosen period closed; the batch's
// own period closed in the year it was searched in. Empty when all pass.
std::vector<LedgerMessage> batchRefusals(db::Session& session, FiscalYear chosen, int period,
                                         const BatchSearch& search);

struct DeletionResult {
    bool deleted = false;
    // Why nothing was deleted; empty with deleted false when no line of the
    // batch was found (a second deletion of the same batch).
    std::vector<LedgerMessage> messages;
    FiscalYear year = FiscalYear::Current;  // the year the batch was deleted from
    int linesRemoved = 0;
    int bankItemsRemoved = 0;
};

// Deletes a batch, as one unit of work (the caller's when one is open): the
// search and the tests run again inside it, so that what was asked about is
// what goes. The batch leaves the year it is found in (a batch found in
// another year than `chosen` goes from there, after the screen's question):
// the reversal of reverse_gl_batch with the company set to "....." and the
// remover field to context.userId, the retained-earnings carry included.
// The bank items that go with it are the company's items of `gl006` whose
// batch `gl603` and sync id `gl609` are the batch's; when one of them is
// cleared ("*" in `gl608`) nothing is deleted and the message says so.
// Another user holding a line of the batch (open for modification) refuses
// the deletion with that message. A line whose account is gone from the
// chart stays. No counter is given back. Throws DbError for table errors,
// after undoing its own unit.
DeletionResult delete_gl_batch(db::Session& session, const PostingContext& context,
                               FiscalYear chosen, int period, std::string_view batchNumber);

}  // namespace torq::ledger
