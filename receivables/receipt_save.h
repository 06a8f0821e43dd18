// The receipt entry's Save: the receipt date window, the checks made before
// anything is written, the application of a credit note or on-account item
// to invoices, the store of a receipt (deposit, applications, "REC" lines,
// discounts, the rest on account) as one unit of work, and its direct
// posting through the receipt posting routine; and the move of customers
// whose open items net to 0.00 to history ("B/F Update").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "receivables/receipt_posting.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The receipt date box's window: not empty, not after today + 120 days;
// for "SUPERVISOR" not before the year 2000, for every other user not
// before today - 60 days.
bool receiptDateAccepted(Date date, Date today, std::string_view userId);

// One row of the open-item list as the Save reads it.
struct ReceiptItem {
    bool ticked = false;            // c1
    std::string document;           // c2
    std::string type;               // c3: "INV", "C/N", "O/A" ...
    Date date;                      // c4
    std::string reference;          // c5
    std::string currency;           // c7's first three characters
    Decimal applied;                // c8: the amount applied (a credit row: its negative balance)
    Decimal discount;               // c11
    std::string payment;            // c12: the item's ar108
    std::string account;            // c13: the item's customer or pseudo-account
    std::string receivableAccount;  // c14
};

enum class CreditApplication { None, CreditNote, OnAccount };

// The receipt screen's values.
struct ReceiptEntryValues {
    std::string company;  // gcdealercode
    std::string userId;   // gcid
    std::string account;  // the chosen customer or pseudo-account
    bool interCompany = false;
    Date date;
    Decimal amount;   // below zero: a cancelled deposit
    Decimal toApply;  // "Amount to be Applied"
    std::string currency;
    std::string payment;  // cheque number or payment kind word
    std::string bankAccount;
    std::string receivableAccount;  // may be empty
    std::string notes;              // at most 15 characters
    std::string authorisation;      // at most 10 characters
    std::string multipleName;       // at most 60 characters
    std::string receiptNumber;      // "REC#" + 7 digits when printed, else empty
    bool funding = false;
    bool onAccount = false;  // "O/A"
    CreditApplication credit = CreditApplication::None;
    bool updateLedger = false;
    // With "Update Ledger": false leaves the posting of the stored receipt
    // to the caller (the sub-ledger journal panel); the lock check stays.
    bool postAfterStore = true;
    int period = 1;
    bool previousYear = false;
    bool futureYear = false;
    bool notesRequired = false;      // company option 102
    std::vector<ReceiptItem> items;  // in list order
};

enum class ReceiptSaveOutcome {
    NotesMissing,    // check 1: the notes box turns red and takes the focus
    Declined,        // a warning of checks 2 to 4 not answered Yes
    LedgerLocked,    // check 5: an account is locked (messages say which)
    NothingToStore,  // the amount to apply does not fit the "O/A" box: silent
    PaymentMissing,  // no cheque number or payment kind
    ItemNotOpen,     // a ticked item left the open items meanwhile: nothing written
    CreditApplied,   // (A) ran; it may have applied nothing
    Stored,          // the receipt is stored (posted or waiting: see the result)
};

struct ReceiptSaveResult {
    ReceiptSaveOutcome outcome = ReceiptSaveOutcome::Stored;
    // Messages to show, in order (lock messages, the item that left the
    // open items, the closed period, the posting routine's refusals).
    std::vector<ledger::LedgerMessage> messages;
    long long syncId = 0;
    long long depositRecno = 0;
    std::string onAccountDocument;  // "*nnnnnn" of the rest, or empty
    bool postingRan = false;        // oe615 was called
    Oe615Result posting;
    // The documents closed to history by this Save, in the order closed.
    std::vector<std::string> closed;
};

// The three warnings of checks 2 to 4 (Yes and No, No preset, warning icon).
ledger::LedgerMessage currencyDiffersQuestion();
ledger::LedgerMessage noReceivableAccountQuestion();
ledger::LedgerMessage receivableDiffersQuestion();
// " [WARNING] " and the mandatory payment message (stop icon).
ledger::LedgerMessage paymentMandatoryMessage();

// Saves the receipt screen's values. Checks 1 to 5 come first (`ask`
// answers the three warnings, true for Yes); nothing is written by a stop.
// Then, with a credit application chosen, the passes of the credit
// application as one unit of work; otherwise the receipt in one unit of
// work holding the company's write lock: every ticked item is read again
// from its open lines inside the unit (an item no longer open refuses the
// Save, naming it, with nothing written), the receipt rows through
// append_receipt, each discount as an "ADJ" line and an `ar006` row, and
// the close to history of each item whose balance is now 0.00. After that
// unit, with "Update Ledger", a closed period leaves the receipt waiting
// with its message; an open one posts the new `ar004` row through oe615 in
// that routine's own unit (a refusal leaves the receipt waiting).
// A credit note's application writes lines only: on each invoice served a
// "C/N" line (a "REC" line for an on-account item) of minus the amount
// applied, and on the credit item a line of the same type and plus that
// amount whose `ar108` is "{" + the invoice + "}"; a credit used up closes
// to history. Throws ReceivableError for values the records refuse and
// db::DbError for table errors, with nothing of the unit written.
ReceiptSaveResult save_receipt(db::Session& session, const ReceiptEntryValues& values,
                               const ReceiptPostingCompany& company,
                               const std::function<bool(const ledger::LedgerMessage&)>& ask);

// "B/F Update": every customer of the company (only `account` when given)
// whose open items sum to exactly 0.00 has all its open documents moved to
// history, one unit of work per customer. Returns the customers moved.
std::vector<std::string> clear_zero_balance_customers(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view account = {});

}  // namespace torq::receivables
