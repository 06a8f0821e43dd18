// The reversal of receipts still waiting in `ar004`: reverse and cancel
// (the receipt's lines go, the invoices it paid are owed again) or NSF (a
// returned cheque: its lines stay and each document it touched is charged
// again). Either way its rows leave `ar004` and `ar005` and the invoices it
// paid off come back from history; a non-customer receipt also has its
// ledger batch, its vehicle changes and its debit note undone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "ledger/post_gl_batch.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// One receipt of the reversal screen's list.
struct WaitingReceipt {
    long long syncId = 0;  // ar406
    std::string payment;   // ar405
    Date date;             // ar402
    std::string currency;  // ar404
    Decimal amount;        // ar403, signed
    std::string name;      // the customer's name, cut to 45
    std::string account;   // ar401, the customer number
    std::string flag;      // ar407, one character
    long long recno = 0;   // the receipt's record number in ar004
};

// The company's receipts of `ar004` in row order that have a cheque number
// or payment kind and whose customer is on file in the company's own
// master; with record type "*" only those flagged "*" (non-customer).
std::vector<WaitingReceipt> waiting_receipts(db::Session& session, std::string_view company,
                                             std::string_view recordType);
// The same list a window at a time, as the screen reads it, at the cost of
// its rows rather than of the table: up to `n` receipts after the record number
// `recno` (0: from the first), or before it (0: from the last), nearest
// first; fewer than `n` where the list ends.
std::vector<WaitingReceipt> waiting_receipts_after(db::Session& session, std::string_view company,
                                                   std::string_view recordType, long long recno,
                                                   int n);
std::vector<WaitingReceipt> waiting_receipts_before(db::Session& session, std::string_view company,
                                                    std::string_view recordType, long long recno,
                                                    int n);

// A receipt the user ticked.
struct ReceiptToReverse {
    std::string account;
    long long syncId = 0;
    std::string payment;
    std::string flag;
};

struct ReversalRequest {
    // The company, the user and the retained-earnings account for the
    // batch of a non-customer receipt.
    ledger::PostingContext ledger;
    bool nsf = false;
    Date nsfDate;  // may be empty: the NSF lines then carry an empty date
    std::vector<ReceiptToReverse> receipts;
};

struct ReversalResult {
    bool reversed = false;
    std::vector<ledger::LedgerMessage> messages;  // why nothing changed
    int receipts = 0;
    std::vector<std::string> batches;  // the ledger batches taken out
};

// Reverses every ticked receipt or none, as one unit of work under the
// company database's write lock. Each receipt is checked inside it first:
// still waiting (else a journal or the deposit took it meanwhile: refused),
// its applications add up to its deposit row, its own lines ("REC"/"O/A"
// with its cheque and sync id) to minus that (none for a non-customer
// receipt), each paid-off invoice in history sums to 0.00, and its
// on-account item is not applied since. Then per receipt: its `ar005` and
// `ar004` rows go; each document of its own lines in history comes back to
// the open items (its own lines dropped, or with NSF kept); its open own
// lines go (NSF: stay); with NSF one "NSF" line per document charges the
// sum of its own lines again on the NSF date; a non-customer receipt's
// changes record is undone and its batch deleted from the year that holds
// it (refused when its period is closed or an account locked). Discount
// lines and `ar006` stay. Throws ReceivableError or DbError after undoing
// its unit.
ReversalResult reverse_receipts(db::Session& session, const ReversalRequest& request);

// The check message of a receipt whose rows do not agree.
ledger::LedgerMessage reversalCheckMessage();
// Company option 104 and a user other than "SUPERVISOR".
ledger::LedgerMessage receiptDeletionDisabledMessage();

}  // namespace torq::receivables
