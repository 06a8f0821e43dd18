// The save of the payment entry (misc/pa5_frm): its two checks, then either
// the application of a credit note or on-account item to the supplier's
// documents, or a payment by cheque (queued or written), by card account or
// to a customer's receivable account, with discounts and an on-account
// amount. The screen hands over its values; the currency question goes
// through `ask` and the messages through `tell`, so the routine runs
// headless. Each path is one unit of work holding the company database's
// write lock: inside it every selected document is read again and a
// document whose balance is no longer the one the screen showed refuses
// the save, naming it, with nothing written; so does a typed cheque number
// the supplier has used meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ledger/ledger_messages.h"
#include "payables/payment_entry.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

enum class PaymentApply { None, CreditNote, OnAccount };

// The screen's values at Save. Amounts N(10,2); the payment amount is not
// passed: it is always the selected amounts + on account - discount.
struct PaymentEntryValues {
    std::string company;   // gcdealercode
    std::string supplier;  // lcfilter
    Date date;
    std::string currency;
    std::string cheque;  // as typed; blank: the cheque is queued
    std::string memo;
    std::string bank;  // the bank box
    std::string card;  // the card account ("****1" ...); blank for none
    Decimal discount;  // on the payment as a whole
    Decimal onAccount;
    bool onAccountBox = false;  // "O/A"
    PaymentApply apply = PaymentApply::None;
    bool customerBox = false;        // "Apply PAYMENT to CUSTOMER ACCOUNT in RECEIVABLES"
    std::string customer;            // the customer number chosen then
    Payee payee;                     // cname, caddress1 to caddress3
    std::vector<PaymentItem> items;  // in grid order
    ValueSettings settings;          // the user's date format, for the stub
};

enum class PaymentSaveOutcome {
    Declined,  // the currency question not answered Yes
    Refused,   // nothing written; `refusal` says why
    Stale,     // a document or the cheque number changed meanwhile (messages say which)
    Applied,   // the application path ran
    Stored,    // the payment is stored
};

struct PaymentSaveResult {
    PaymentSaveOutcome outcome = PaymentSaveOutcome::Refused;
    std::string refusal;  // why a Refused save wrote nothing
    std::vector<ledger::LedgerMessage> messages;
    long long syncId = 0;
    std::string onAccountDocument;     // "*nnnnnn" or empty
    std::string cardDocument;          // the card account's "D/N", or empty
    std::string customerDocument;      // the customer's "O/A" in ar001, or empty
    std::vector<std::string> settled;  // documents moved to history, in order
};

using PaymentAsk = std::function<bool(const ledger::LedgerMessage&)>;
using PaymentTell = std::function<void(const ledger::LedgerMessage&)>;

// The currency question and the customer warning.
ledger::LedgerMessage currencyQuestion();
ledger::LedgerMessage customerWarning();

// The cheque stub: per selected row the date text, two blanks, the
// supplier's invoice number in 15, three blanks, the type, three blanks,
// "$" and the amount without sign in 11, a blank and the currency; then
// "  LESS DISCOUNT: $" and the discount when there is one. Lines parted by CR.
std::string paymentStub(const PaymentEntryValues& values);

// True when the values pay the supplier by cheque (no card account, not
// to a customer's account, an amount to pay) with no bank account chosen:
// such a payment could post to no bank.
bool paymentNeedsBank(const PaymentEntryValues& values);

// Why the payment path refuses the values ("" when it takes them), among
// them a cheque without its bank (paymentNeedsBank); the print button
// tests the same before it prints.
std::string paymentRefusal(const PaymentEntryValues& values);
inline bool paymentRefused(const PaymentEntryValues& values) {
    return !paymentRefusal(values).empty();
}

// Saves the screen's values. Throws PayableError for values the records
// refuse (a text or amount too wide) and db::DbError for table errors, with
// nothing of the unit written.
//
// The application (an apply box ticked): with exactly one credit of the
// mode's kind selected and at least one other document, the credit's
// amount (the negated amount of its row) is applied to the other selected
// documents in grid order, each taking its whole balance as far as the
// credit reaches; with a payment amount of 0.00 and several credits, every
// selected credit is applied so, in grid order. Each application leaves a
// line on both (apply_credit); a document or credit at 0.00 moves to
// history. Otherwise nothing is written.
PaymentSaveResult save_payment(db::Session& session, const PaymentEntryValues& values,
                               const PaymentAsk& ask, const PaymentTell& tell);

}  // namespace torq::payables
