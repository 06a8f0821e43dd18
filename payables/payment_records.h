// The records a supplier payment leaves: the payment row `pa004`, its
// applications `pa005`, its discounts `pa006`, the lines it adds to the
// open items (payments and discounts on documents, the on-account item,
// the card account's debit note, the credits applied to documents), the
// customer's on-account item of a payment to a receivable, the numbers and
// sync ids it draws, and the payment memory `pa001h`.
//
// Every writer checks its input before it writes (PayableError, nothing
// written) and runs inside the session's open unit of work, else in one of
// its own; balances and last lines are read inside that unit under the
// company database's write lock, so two writers of one document get
// distinct line numbers. Numbers and sync ids are drawn under the
// counter's row lock. The caller decides each row's form: a payment taken
// at invoice entry passes sync id 0 and signed amounts, a payment of the
// payment screens its sync id and positive amounts.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// --- numbers ------------------------------------------------------------------

// The next payment sync id of the company (counter "022": 1 to 9999999).
long long draw_payment_sync_id(db::Session& session, std::string_view company);
// The next on-account document number: "*" and six digits (counter "014":
// "*100000" first, "*100001" after "*999999").
std::string draw_onaccount_number(db::Session& session, std::string_view company);
// The next card debit note's number: seven digits (counter "011").
std::string draw_card_document_number(db::Session& session, std::string_view company);

// --- rows of the payment tables ----------------------------------------------

struct PaymentRow {  // pa004
    std::string company, supplier;
    Date date;
    Decimal amount;  // positive; negative for a credit note paid at invoice entry
    std::string currency, cheque;
    long long syncId = 0;  // 0 for a payment of 0.00 and at invoice entry
    std::string bank;      // G/L account; blank: the default bank
};
void write_payment_row(db::Session& session, const PaymentRow& row);
// write_payment_row of many rows, in their order, in a few statements: all
// are checked first (nothing written when one is refused).
void write_payment_rows(db::Session& session, const std::vector<PaymentRow>& rows);

struct ApplicationRow {  // pa005
    std::string company, supplier, document;
    Date date;
    Decimal amount;  // positive for an invoice, negative for a credit note taken
    std::string currency, cheque;
    long long syncId = 0;
    std::string reference;  // the document's supplier invoice number; blank on account
    std::string bank;
};
void write_application(db::Session& session, const ApplicationRow& row);
// write_application of many rows, in their order, in a few statements: all
// are checked first (nothing written when one is refused).
void write_applications(db::Session& session, const std::vector<ApplicationRow>& rows);

// A payment's discount in `pa006`: amount negative, remark the cheque number
// and " DISCOUNT", both accounts blank (the adjustments journal posts it).
// A blank document is a discount on the payment as a whole.
struct DiscountRow {
    std::string company, supplier, document;
    Date date;
    Decimal amount;
    std::string currency, cheque;
};
void write_payment_discount(db::Session& session, const DiscountRow& row);
// write_payment_discount of many rows, as write_applications does.
void write_payment_discounts(db::Session& session, const std::vector<DiscountRow>& rows);

// --- open-item lines -------------------------------------------------------------

// What the lines of one payment share.
struct PaymentLines {
    std::string company, supplier;
    Date date;
    std::string currency;
    std::string cheque;    // as entered; blank for a queued cheque
    long long syncId = 0;  // on "PAY", "O/A" and "D/N" lines
    std::string cardName;  // the card account's name on a card payment's lines
};

// Pays one open document: a "PAY" line of −`applied` (a credit note taken
// into the payment gets a positive one) with the document's reference and
// the payment's sync id, then, when `discount` is not zero, an "ADJ" line
// of −`discount` without one; when the document's balance is then exactly
// 0.00 it moves to history. Returns true when it did. Refuses a document
// that is not open (Refusal::DocumentNotOpen) and the line limit.
bool pay_document(db::Session& session, const PaymentLines& payment, std::string_view document,
                  const Decimal& applied, const Decimal& discount = Decimal());

// What one payment puts on one document, for pay_documents.
struct DocumentPayment {
    std::string document;
    Decimal applied;
    Decimal discount;
};
// pay_document of many documents in the list's order, in a few statements
// whatever their number: the same lines with the same numbers, the same
// moves to history and the same refusals (any refusal refuses the whole
// list: nothing is written), the touched document lines locked while the
// lines are written. A document listed again after it moved is not open.
// Element i is true when payments[i] moved its document to history.
std::vector<bool> pay_documents(db::Session& session, const PaymentLines& payment,
                                const std::vector<DocumentPayment>& payments);

namespace detail {
class LinesInHand;
}
// pay_documents of many suppliers' payments in one unit of work, for a run
// that pays suppliers by the hundred: made inside the session's open unit
// (DbError 2052 otherwise), it takes the company database's write lock and
// reads the open lines of the listed documents (supplier, document) in a
// few statements; `balance` gives a listed document's open balance now;
// each `pay` adds one payment's lines in memory with pay_documents'
// numbers, checks and refusals; `write` stores every payment's lines and
// moves the documents that closed, a few statements for all. A refusal
// (at `pay` or `write`) leaves the caller to roll its unit back.
class DocumentPaymentRun {
  public:
    DocumentPaymentRun(db::Session& session, std::string_view company,
                       const std::vector<std::pair<std::string, std::string>>& documents);
    ~DocumentPaymentRun();
    DocumentPaymentRun(const DocumentPaymentRun&) = delete;
    DocumentPaymentRun& operator=(const DocumentPaymentRun&) = delete;

    // The sum of the document's open lines, with the lines paid here;
    // 0.00 for a document not listed, not open or closed here.
    Decimal balance(std::string_view supplier, std::string_view document) const;
    // As pay_documents for `payment`'s supplier, without writing; element
    // i is true when payments[i] closes its document.
    std::vector<bool> pay(const PaymentLines& payment,
                          const std::vector<DocumentPayment>& payments);
    void write();

  private:
    db::Session& session_;
    std::string company_;
    std::unique_ptr<detail::LinesInHand> hand_;
};

// An on-account item of `amount` (positive as typed): a new document
// ("*" from counter "014") with its "  0" line "O/A" of −amount. Returns
// the document number.
std::string add_onaccount_item(db::Session& session, const PaymentLines& payment,
                               const Decimal& amount);

// The debit note of a card payment on the card account `card` ("****1" to
// "****9"): a new document (counter "011") with its "  0" line "D/N" of
// +amount, `paidName` (the supplier paid) in `pa110`, the payment's sync
// id, no cheque number. Returns the document number.
std::string add_card_debit_note(db::Session& session, const PaymentLines& payment,
                                std::string_view card, const Decimal& amount,
                                std::string_view paidName);

// Applies `taken` (positive, at most what the credit has left) of the
// supplier's credit `credit` (a credit note or an on-account item) to the
// open document `document`: the document gets a line of −taken ("C/N"
// with `pa108` "{credit}" for a credit note; "PAY" with the item's cheque
// number for an on-account item) dated and in the currency of the credit,
// with the credit's reference (its `pa109`, else its number unless it is
// on account); the credit gets a line of +taken of the same type with
// `pa108` "{document}"; neither carries a sync id. Each of the two moves
// to history when its balance is then 0.00. Returns true when the credit
// was used up. Refuses a credit that is not a credit (Refusal::BadPayment)
// or has less left than `taken`.
bool apply_credit(db::Session& session, std::string_view company, std::string_view supplier,
                  std::string_view credit, std::string_view document, const Decimal& taken);

// apply_credit of many credits and documents in the list's order, in a few
// statements whatever their number: the same lines, moves to history and
// refusals (any refusal refuses the whole list: nothing is written), the
// touched document lines locked while the lines are written. Element i
// tells what taken[i] closed.
struct CreditTaken {
    std::string credit, document;
    Decimal taken;
};
struct CreditUse {
    bool documentClosed = false;
    bool creditUsedUp = false;
};
std::vector<CreditUse> apply_credits(db::Session& session, std::string_view company,
                                     std::string_view supplier,
                                     const std::vector<CreditTaken>& taken);

// A payment applied to a customer's receivable account: the customer's
// on-account item in `ar001` (document "*" from counter "013", line "  0",
// "O/A" of −amount, "*TSFR" in `ar108`, the receivables sync id from
// counter "025" in `ar113`). Returns the document number.
std::string add_customer_onaccount_item(db::Session& session, std::string_view company,
                                        std::string_view customer, const Date& date,
                                        std::string_view currency, const Decimal& amount);

// --- payment memory ---------------------------------------------------------------

struct RememberedPayment {
    Decimal amount;
    Decimal discount;
};
// Remembers an amount to pay and a discount for a document (`pa001h`).
void remember_payment(db::Session& session, std::string_view company, std::string_view supplier,
                      std::string_view document, const Decimal& amount, const Decimal& discount);
// Takes the supplier's remembered payments: for each document the first
// row, which is removed (company blanked, deleted) in the same unit, so
// that of two screens loading the supplier one gets it. By document number.
// With `only`, the rows of those documents alone are taken; the others stay.
std::map<std::string, RememberedPayment> restore_payment_memory(
    db::Session& session, std::string_view company, std::string_view supplier,
    const std::set<std::string>* only = nullptr);

}  // namespace torq::payables
