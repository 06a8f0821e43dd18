// Taking supplier payments back (misc/pa5b_frm): the three lists of
// payments that may be taken back (waiting in `pa004`, posted runs of
// `pa005`, card payments on a card account), and the take-back of ticked
// payments, each in its own unit of work: its payment rows, its lines on
// the invoices (paid-off invoices reopened), its cheque rows and its
// outstanding bank item.
//
// A payment's rows are found by its sync id; only a payment without one
// (paid at invoice entry) is found by supplier, cheque number and date.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payables {

enum class ReversalMode { Current, History, Card, Modify };

// The mode of the screen's text parameter ("CURRENT", "HISTORY", "CREDIT
// CARD", "MODIFY"); any other text is MODIFY, which lists nothing.
ReversalMode reversalModeOf(std::string_view text);

// One payment of a list.
struct ListedPayment {
    long long id = 0;  // its place in the list: the record number of its pa004 row,
                       // of its last pa005 row, or of the card account's debit line
    long long syncId = 0;
    std::string cheque;
    Date date;
    std::string currency;
    Decimal amount;        // signed; a card payment's is negative
    std::string supplier;  // the supplier paid
    std::string name;      // su102, empty when the supplier is not on file
    // Card payments: the last supplier line found and its table.
    long long paymentLine = 0;
    std::string paymentTable;
};

// True when every one of the ten places of the cheque number is a blank
// or a digit: the payments listed without the non-cheque box.
bool isChequeNumber(std::string_view cheque);

// What a list is asked for.
struct ReversalListRequest {
    std::string company;
    ReversalMode mode = ReversalMode::Current;
    bool nonCheques = false;  // "INCLUDE NON-CHEQUES {ie BANK TRANSFERS}"
    Date today;               // the HISTORY window ends 182 days before it
};

// Up to `n` payments of the list after the one whose id is `id` (0: from
// the first), or before it (0: from the last), in list order, nearest
// first for `before`. Each window is read in a few statements, whatever
// the number of rows before it.
//  - CURRENT: the company's pa004 rows in stored order with a cheque number,
//    an amount of 0.00 or more and the cheque-number rule.
//  - HISTORY: runs of the company's consecutive pa005 rows with one
//    supplier, date, cheque number and sync id, dated at most 182 days
//    before `today`, non-blank cheque number, sum 0.00 or more, the
//    cheque-number rule, and not still waiting in pa004; newest first
//    (the reverse of stored order).
//  - CREDIT CARD: the card accounts' debit notes ("  0", "D/N", no later
//    line, no mark "+" or "*", a sync id) whose supplier lines ("PAY" or
//    "O/A" of the same sync id and date, open or settled) sum to minus the
//    debit; the supplier is the one those lines belong to.
//  - MODIFY: nothing.
std::vector<ListedPayment> reversal_list_after(db::Session& session,
                                               const ReversalListRequest& request, long long id,
                                               int n);
std::vector<ListedPayment> reversal_list_before(db::Session& session,
                                                const ReversalListRequest& request, long long id,
                                                int n);
// The whole list.
std::vector<ListedPayment> reversal_list(db::Session& session, const ReversalListRequest& request);

// A payment ticked for taking back, as listed.
struct PaymentToTakeBack {
    std::string supplier;
    long long syncId = 0;
    std::string cheque;
    Date date;
    Decimal amount;          // as listed, absolute
    long long cardLine = 0;  // CREDIT CARD: the debit line's record number
};

struct TakeBackRequest {
    std::string company, user;
    ReversalMode mode = ReversalMode::Current;
    bool voidCheques = false;  // "VOID": cheque rows kept, named "{VOID} - " and marked "*"
    std::vector<PaymentToTakeBack> payments;
    // Called inside each payment's unit after its rows are written, before
    // the commit (tests stop a process there).
    std::function<void()> midway;
};

struct TakeBackResult {
    ReversalMode mode = ReversalMode::Current;
    bool voidCheques = false;
    int taken = 0;
    std::vector<std::string> cheques;             // of the payments taken back, trimmed
    std::vector<ledger::LedgerMessage> refusals;  // one per payment left as it was
    // What the payments taken back changed besides their own rows: the
    // queued and written cheque rows voided or removed, the outstanding
    // bank items removed, and (HISTORY) the sum of the reversing rows the
    // payment journal is left to post, as a positive amount.
    int chequeRows = 0;
    int bankItems = 0;
    Decimal toPost;
};

// Takes back each payment in the list's order, each one unit of work under
// the company database's write lock, its checks made again inside it. A
// payment is refused, with a message naming it, when it is no longer there
// as listed (taken back, posted or changed meanwhile), when its outstanding
// cheque item is ticked or cleared, when its on-account document has a
// line after the payment's, or (card) when the debit note got a later line
// or a mark; the others go on. Per payment:
//  - CURRENT, HISTORY: its pa004 and pa005 rows go (HISTORY: one pa004 row
//    of minus the applications' sum, sync id 0, with the first
//    application's date, currency, cheque number and bank account); each
//    settled invoice it paid comes back whole to the open items without
//    the payment's lines; its open "PAY" and "O/A" lines go; its pa007 and
//    pa008 rows go, or with "VOID" are kept named "{VOID} - " and marked
//    "*"; its outstanding "OUTSTANDING CHECK" item goes.
//  - CREDIT CARD: the debit note goes, the supplier's open lines of the
//    sync id go, and each settled invoice holding one comes back without
//    them.
//  - MODIFY: nothing.
// Every payment taken back lowers the supplier's `su167` by its amount and
// writes one audit row (user, mode, supplier, cheque, amount). Discount
// lines and `pa006` stay. Throws PayableError or DbError after undoing the
// unit of the payment at hand; the payments before it stay taken back.
TakeBackResult take_back_payments(db::Session& session, const TakeBackRequest& request);

// What the status bar says after a take-back: the payments taken back,
// their cheques kept as VOID or removed, the bank items removed, and what
// it means for the ledger ("1 payment taken back: 101; its check kept as
// VOID, 1 bank item removed; the Payment Journal posts the reversal of
// 800.00").
std::string takeBackSummary(const TakeBackResult& result);

// The routine that writes a take-back's audit row into APPAUDIT: the row is
// owed to the system database by the take-back's unit (declared with the
// payables tables).
void declareTakeBackWork(db::Catalogue& catalogue);

}  // namespace torq::payables
