// The invoice save of the invoice entry: the document on the screen becomes
// its register row, its document line, a payment taken at entry (a "REC"
// line and the receipt rows), the salesperson's commission record and the
// close of a paid-off document, as one unit of work; then, when asked, the
// document's direct posting through ar510 as a unit of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "receivables/invoice_posting.h"
#include "receivables/receivable_register.h"
#include "receivables/sales_tax.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The payment kinds of the entry screen; Invoice takes no payment.
enum class PaymentKind { Invoice, Cash, Check, Debit, Visa, MasterCard, Amex, Other };

// The payment reference of `ar108`, `ar405` and `ar506`: the cheque number
// for Check ("CHECK" when it is blank), else "CASH", "DEBIT", "VISA", "M/C",
// "AMEX", "OTHER"; empty for Invoice.
std::string paymentReference(PaymentKind kind, std::string_view chequeNumber);

// The document as the screen holds it: figures as shown (positive for a
// credit note), before the save's last recalculation.
struct InvoiceEntry {
    // The register row's fields other than the figures, the reference and
    // the receivable account; the row's figures are taken from `figures`.
    RegisterDocument document;
    DocumentFigures figures;
    Overrides overrides;
    TaxContext tax;
    PaymentKind payment = PaymentKind::Invoice;
    Decimal amountPaid;  // as shown
    // The direct posting: "Update Ledger", the period box and the
    // previous-year box.
    bool updateLedger = false;
    int period = 1;
    bool previousYear = false;
};

enum class SaveOutcome {
    Saved,
    NegativeAmount,       // check 1: the focus goes to the amount
    DistributionDiffers,  // check 2: the focus goes to the first distribution account
    ZeroDistribution,     // check 3 answered No: the focus goes there too
    PaidWithZeroTotal,    // check 4: the save ends silently
    PaymentDeclined,      // check 5 answered No
};

enum class SaveFocus { None, Amount, FirstDistributionAccount };

struct InvoiceSaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    SaveFocus focus = SaveFocus::None;
    long long recno = 0;   // the register row written
    RegisterRow stored;    // as stored (signed)
    long long syncId = 0;  // drawn when a payment was taken
    // The direct posting: whether it ran, what it did, and the messages to
    // show (the closed period, the posting rule's refusals). "Update Ledger"
    // stays ticked unless the posting went through.
    bool postingRan = false;
    Ar510Result posting;
    std::vector<ledger::LedgerMessage> messages;
    bool keepUpdateLedger = false;
};

// The two questions of the save, title "Update Warning", Yes/No with No the
// default, the warning icon.
ledger::LedgerMessage zeroDistributionQuestion();
ledger::LedgerMessage includesPaymentQuestion();

// Saves the document: a last recalc_amounts, checks 1 to 5 in order (`ask`
// answers the two questions, true for Yes), then, as one unit of work, the
// register row and the document line (credit notes negated), the close of
// a document whose total is 0.00, the payment taken at entry (a sync id;
// with an amount paid its "REC" line "  1", `ar004` and `ar005` rows and
// the close when paid in full), the commission record (`cm116` "*") when a
// salesperson is chosen. A refused or failed save writes nothing. After the
// commit, with `updateLedger`: a closed period (gl008) refuses with its
// message; an open one runs ar510 on the new row. Throws ReceivableError
// for input the register refuses and db::DbError for table errors, with
// nothing of the save written.
InvoiceSaveResult save_invoice(db::Session& session, const InvoiceEntry& entry,
                               const InvoicePostingCompany& company,
                               const std::function<bool(const ledger::LedgerMessage&)>& ask);

}  // namespace torq::receivables
