// The receivable step of the repair-order closing.
#include "receivables/ro_close_receivable.h"

#include "service/ro_close_stock.h"

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "service/ro_closing.h"

namespace torq::receivables {
namespace {

using detail::ScopedTable;

// Writes what a closed repair order owes and what was paid on it. closing_receivable works out the
// signed amounts, then in one unit of work adds the invoice line, appends the receipt and adjusts
// its rows, and moves settled lines to history. closingKind supplies the payment text and cash
// account, and moveAllBut handles a receipt on a document that owes nothing. The order matters:
// the receipt's record numbers and line number are needed by the steps after it.
constexpr const char* kPaidInFull = "PAYMENT IN FULL";
constexpr const char* kCustomerPay = "CUSTOMER PAY";

// Moves the document's open lines to history, all but the line `keep`: the
// receipt line of a document with nothing owing stays open alone.
void moveAllBut(db::Session& session, const ReceivableLine& document, const std::string& keep) {
    ScopedTable items(session, "ar001");
    ScopedTable history(session, "ar002");
    for (const ReceivableLine& l :
         document_lines(session, document.company, document.account, document.document)) {
        if (l.line == keep) continue;
        items->go(l.recno);
        // The full record is read again at its position and copied under the history field names
        // before the open row is blanked, since the copy needs the company that is erased next.
        history->append(detail::lineValues(detail::readLine(*items, false), true));
        if (!items->lock()) throw db::DbError(db::err::kRecordInUse, "ar001 " + l.document + l.line);
        // Blanking the company takes the row out of the unique live-line key, so its line number
        // no longer blocks a new live line; the deletion mark alone is not what that key goes by.
        items->replace("ar100", std::string(kCompanyWidth, ' '));
        items->markDeleted();
    }
}

}  // namespace

// Walks the boxes in the chosen order and stops at the first ticked one. With boxes 0 and 1 both
// ticked, chequeFirst picks box 1 and the other order picks box 0, so one payment can show
// different kinds on its line and its receipt row.
ClosingKind closingKind(const service::ClosingReceivable& closing, bool chequeFirst) {
    static const int lineOrder[] = {1, 0, 2, 3, 4, 5, 6};
    static const int rowOrder[] = {0, 1, 2, 3, 4, 5, 6};
    for (int box : chequeFirst ? lineOrder : rowOrder) {
        if (!closing.payment.ticked[box]) continue;
        ClosingKind k;
        k.cashAccount = closing.accounts.cash[box];
        if (box == static_cast<int>(service::PaymentBox::Cheque)) {
            k.text = detail::trimmed(closing.payment.chequeNumber);
            if (k.text.empty()) k.text = "CHECK";
        } else {
            k.text = service::paymentKind(static_cast<service::PaymentBox>(box));
        }
        return k;
    }
    return {};
}

void closing_receivable(db::Session& session, const service::ClosingReceivable& closing) {
    const bool credit = closing.credit;
    const Decimal sign = Decimal::fromInt(credit ? -1 : 1);
    // Leaves before the unit of work starts, so such a document writes no line and uses no sync
    // id.
    if (closing.internal && !closing.updateInternal) return;

    const Decimal total = sign * closing.invoiceTotal;
    // The sign applies to every part, so a credit mirrors an invoice. With a total of 100 and an
    // internal share of 30, 70 is owing, or -70 on a credit; when internal orders update, the full
    // 100 or -100 is.
    const Decimal owing =
        closing.updateInternal ? total : total - sign * closing.internalShare;
    const Decimal paid = sign * closing.payment.amount;
    const bool paying = service::paysAtClosing(closing.payment);

    detail::inUnit(session, [&] {
        ReceivableLine invoice;
        invoice.company = closing.company;
        invoice.account = closing.customer;
        invoice.document = closing.number;
        invoice.type = credit ? "C/N" : "INV";
        invoice.date = closing.closed;
        invoice.amount = owing;
        invoice.currency = closing.currency;
        invoice.receivableAccount = closing.accounts.receivable;
        if (owing.isZero()) invoice.remarks = kPaidInFull;
        // Comes first because both paths below work on this document's lines, whether to close
        // them or to apply a receipt to them.
        add_document_line(session, invoice);

        if (!paying || paid.isZero()) {
            if (paying) service::get_sync_id(session, closing.company);  // used up, on no row
            if (owing.isZero())
                close_invoice_to_history(session, closing.company, closing.customer,
                                         closing.number);
            return;
        }
        // The cheque-first kind gives the receipt its payment text, the cash-first kind its bank
        // account and, further down, the receipt row's kind.
        const ClosingKind lineKind = closingKind(closing, true);
        const ClosingKind rowKind = closingKind(closing, false);
        NewReceipt receipt;
        receipt.writer = ReceiptWriter::RepairOrderClosing;
        receipt.company = closing.company;
        receipt.account = closing.customer;
        receipt.date = closing.closed;
        receipt.amount = paid;
        receipt.currency = closing.currency;
        receipt.payment = lineKind.text;
        receipt.bankAccount = rowKind.cashAccount;
        // Both amounts carry the sign, so a credit of -70 refunded in full compares equal as well.
        receipt.receiptNumber = paid == owing ? kPaidInFull : kCustomerPay;
        receipt.applications.push_back(
            {closing.customer, closing.number, paid, "", closing.accounts.receivable});
        const WrittenReceipt written = append_receipt(session, receipt);

        // The receipt row takes its kind Cash first; the application row
        // names no bank account.
        {
            // append_receipt takes a single payment text, so the rows that differ are changed
            // afterwards by the record numbers it returned, each locked before it is written.
            ScopedTable ar004(session, "ar004");
            ar004->go(written.depositRecno);
            if (!ar004->lock()) throw db::DbError(db::err::kRecordInUse, "ar004");
            ar004->replace("ar405", rowKind.text);
            ScopedTable ar005(session, "ar005");
            for (long long recno : written.applicationRecnos) {
                ar005->go(recno);
                if (!ar005->lock()) throw db::DbError(db::err::kRecordInUse, "ar005");
                ar005->replace("ar513", "");
            }
        }
        // Owing 0 with 50 paid, the invoice line goes to history and the receipt line stays open.
        // Owing 80 with 80 paid, the whole document goes. Owing 80 with 50 paid, neither branch
        // runs and its lines stay open. The zero case is tested first so that the receipt line is
        // kept.
        if (owing.isZero())
            moveAllBut(session, invoice, written.recLines.front());
        else if (paid == owing)
            close_invoice_to_history(session, closing.company, closing.customer, closing.number);
    });
}

// Hands closing_receivable to the service side as its receivable step, so the closing calls it
// without depending on this module.
service::ClosingSteps repairOrderClosingSteps() {
    return service::closingStepsWith(closing_receivable);
}

}  // namespace torq::receivables
