// The invoice save: checks, the one unit of its records, the direct posting.
#include "receivables/invoice_save.h"

#include "customers/commission_records.h"
#include "ledger/fiscal_year.h"
#include "ledger/period_checks.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"

namespace torq::receivables {
namespace {

constexpr int kWarningIcon = 48;

ledger::LedgerMessage updateQuestion(const char* detail) {
    ledger::LedgerMessage m;
    m.text = std::string("DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ") + detail;
    m.icon = kWarningIcon;
    m.title = "Update Warning";
    return m;
}

// Takes the text from the ledger's own message and replaces its icon and title for this screen.
ledger::LedgerMessage closedPeriodMessage(int period) {
    ledger::LedgerMessage m = ledger::periodClosedMessage(period);
    m.icon = 0;
    m.title = "Warning";
    return m;
}

// The register row's figures from the recalculated ones, as shown.
void takeFigures(RegisterRow& row, const DocumentFigures& f) {
    // The row saved and later posted takes these recalculated figures in place of those it came
    // with, so it carries the same numbers the checks in save_invoice were made on.
    row.amount = f.amount;
    row.discount = f.discount;
    row.freight = f.freight;
    row.gst = f.gst;
    row.pst = f.pst;
    row.total = f.total;
    row.commission = f.commission;
    row.distributionAmounts = f.distribution;
}

}  // namespace

std::string paymentReference(PaymentKind kind, std::string_view chequeNumber) {
    switch (kind) {
        case PaymentKind::Invoice:
            return {};
        case PaymentKind::Cash:
            return "CASH";
        case PaymentKind::Check: {
            // A cheque number of " 1042 " gives "1042"; a blank one falls back to the word, so a
            // cheque payment still has a reference.
            const std::string number = detail::trimmed(chequeNumber);
            return number.empty() ? "CHECK" : number;
        }
        case PaymentKind::Debit:
            return "DEBIT";
        case PaymentKind::Visa:
            return "VISA";
        case PaymentKind::MasterCard:
            return "M/C";
        case PaymentKind::Amex:
            return "AMEX";
        case PaymentKind::Other:
            return "OTHER";
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return {};
}

ledger::LedgerMessage zeroDistributionQuestion() {
    return updateQuestion("( G/L APPLICATION = $0.00 )");
}

ledger::LedgerMessage includesPaymentQuestion() {
    return updateQuestion("( INVOICE, INCLUDES PAYMENT )");
}

// Works in three stages: checks that write nothing, one unit that stores the invoice with its
// receipt and commission, and then the optional ledger posting. The posting runs after the unit is
// committed, so a closed period or a refusal there leaves the invoice saved, and the caller must
// not save it again. ask must be callable: it is invoked for the two questions, and a false answer
// ends the save.
InvoiceSaveResult save_invoice(db::Session& session, const InvoiceEntry& entry,
                               const InvoicePostingCompany& company,
                               const std::function<bool(const ledger::LedgerMessage&)>& ask) {
    InvoiceSaveResult result;
    const DocumentFigures f =
        recalc_amounts(entry.figures, entry.overrides, ChangedFigure::None, entry.tax);
    bool accountChosen = false;
    for (const std::string& account : entry.document.row.distributionAccounts)
        accountChosen = accountChosen || !detail::trimmed(account).empty();

    // Applies to credit notes as well: they are entered with positive figures.
    if (f.amount.sign() < 0) {
        result.outcome = SaveOutcome::NegativeAmount;
        result.focus = SaveFocus::Amount;
        return result;
    }
    // A distribution that does not add up is refused whatever its sign: a
    // negative total on a zero amount would post an unbalanced batch.
    if (f.distributionTotal != f.amount && !f.distributionTotal.isZero()) {
        result.outcome = SaveOutcome::DistributionDiffers;
        result.focus = SaveFocus::FirstDistributionAccount;
        return result;
    }
    // Asked only when an account was picked but the amounts come to zero. After a yes, an invoice
    // with a nonzero amount posts to the default sales account, because SheetWriter::rowLines
    // finds that the distribution does not match.
    if (accountChosen && f.distributionTotal.isZero() && !ask(zeroDistributionQuestion())) {
        result.outcome = SaveOutcome::ZeroDistribution;
        result.focus = SaveFocus::FirstDistributionAccount;
        return result;
    }
    // With nothing owing there is no balance a payment could be applied to.
    if (f.total.isZero() && !entry.amountPaid.isZero()) {
        result.outcome = SaveOutcome::PaidWithZeroTotal;
        return result;
    }
    // A payment kind counts as taken even when the amount paid is zero. That case skips the
    // question but still gets a sync id inside the unit.
    const bool paymentTaken = entry.payment != PaymentKind::Invoice && !f.total.isZero();
    if (paymentTaken && !entry.amountPaid.isZero() && !ask(includesPaymentQuestion())) {
        result.outcome = SaveOutcome::PaymentDeclined;
        return result;
    }

    RegisterDocument document = entry.document;
    takeFigures(document.row, f);
    const bool credit = document.kind == DocumentKind::CreditNote;
    // A credit note's payment runs the other way: 50.00 entered becomes a receipt of -50.00.
    const Decimal paid = credit ? -entry.amountPaid : entry.amountPaid;
    // The receipt, the commission record and the posting date below all take their values from
    // this row and not from the entry, so the records agree on key, date and signs.
    const RegisterRow stored = storedRow(document);
    const std::string reference = paymentReference(entry.payment, document.row.cheque);
    {
        db::Session::Transaction unit(session);
        // The document must be added first: closing it to history and applying the receipt both
        // refer to it by its key.
        result.recno = add_register_document(session, document);
        // A zero total also makes paymentTaken false, so this close and the one after a full
        // payment cannot both run.
        if (f.total.isZero())
            close_invoice_to_history(session, stored.company, stored.customer, stored.document);
        if (paymentTaken) {
            if (paid.isZero()) {
                result.syncId = getchq_sync_id(session, stored.company);
            } else {
                NewReceipt receipt;
                receipt.writer = ReceiptWriter::InvoiceEntry;
                receipt.company = stored.company;
                receipt.account = stored.customer;
                receipt.date = stored.date;
                receipt.amount = paid;
                receipt.currency = stored.currency;
                receipt.payment = reference;
                receipt.receivableAccount = document.receivableAccount;
                receipt.receiptNumber = "PAYMENT";
                receipt.applications.push_back(
                    {stored.customer, stored.document, paid, {}, document.receivableAccount});
                result.syncId = append_receipt(session, receipt).syncId;
                // Compares the two figures as entered, before the sign change, so a credit note of
                // 50.00 paid with 50.00 is closed too. A payment of 30.00 on 50.00 leaves the
                // invoice open.
                if (entry.amountPaid == f.total)
                    close_invoice_to_history(session, stored.company, stored.customer,
                                             stored.document);
            }
        }
        // An invoice without a salesperson gets no commission record.
        if (!detail::trimmed(stored.salesperson).empty()) {
            customers::CommissionRecord c;
            c.company = stored.company;
            c.salesperson = stored.salesperson;
            c.document = stored.document;
            c.sequence = lineNumberText(1);
            c.customer = stored.customer;
            c.type = documentType(document.kind);
            c.date = stored.date;
            c.total = stored.total;
            c.currency = stored.currency;
            c.province = stored.province;
            c.commission = stored.commission;
            c.amount = stored.amount;
            c.discount = stored.discount;
            c.freight = stored.freight;
            c.gst = stored.gst;
            c.pst = stored.pst;
            // Set whether or not the ledger posting below is asked for or succeeds.
            c.posted = "*";
            customers::append_commission_record(session, c);
        }
        // Commits before ar510 opens a unit of its own, so the posting finds the row already
        // stored.
        unit.commit();
    }
    result.stored = stored;
    result.stored.recno = result.recno;

    if (!entry.updateLedger) return result;
    const ledger::FiscalYear year =
        entry.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;
    // Checked ahead of the posting so that the user gets this screen's warning; postingRan keeps
    // its initial value, and the ledger option stays on for another try.
    if (ledger::isPeriodClosed(session, year, entry.period)) {
        result.messages.push_back(closedPeriodMessage(entry.period));
        result.keepUpdateLedger = true;
        return result;
    }
    Ar510Arguments arguments;
    arguments.period = entry.period;
    arguments.previousYear = entry.previousYear ? 1 : 0;
    // Giving the new record as both row and bound limits the posting to this invoice, and a
    // nonzero recno means no journal number is drawn.
    arguments.recno = result.recno;
    arguments.bound = result.recno;
    arguments.receivableAccount = document.receivableAccount;
    arguments.invoiceDate = stored.date;
    result.postingRan = true;
    result.posting = ar510(session, company, arguments);
    result.messages = result.posting.messages;
    // Any refusal keeps the option on, while a posting without messages clears it.
    result.keepUpdateLedger = !result.posting.messages.empty();
    return result;
}

}  // namespace torq::receivables
