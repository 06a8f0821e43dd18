// The payables' line texts and invoice ageing.
#include "payables/payable_texts.h"

#include <map>
#include <utility>

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {

namespace {

// A stored percent wins over the amount. Otherwise a discount of -2.00 on 115.00 with 15.00 of
// taxes gives 2.00 / 100.00, shown as "  2.00". The test for a zero base also prevents a division
// by zero. Only the discount loses its sign, so a negative base gives a negative percent.
std::string discountText(const PayableLine& l) {
    if (!l.discountPercent.isZero()) return str(l.discountPercent, 6, 2);
    const Decimal beforeTaxes = l.amount - l.gst - l.pst - l.salesTax;
    if (l.discountAmount.isZero() || beforeTaxes.isZero()) return std::string(6, ' ');
    return str(l.discountAmount.abs() / beforeTaxes * Decimal::parse("100"), 6, 2);
}

}  // namespace

PayableLineTexts format_payable_line(const PayableLine& l) {
    PayableLineTexts t;
    // Negating turns a credit of -50.00 into "     50.00CR".
    t.amount =
        isDebitLine(l.type, l.amount) ? str(l.amount, 10, 2) + "  " : str(-l.amount, 10, 2) + "CR";
    const std::string code = utf8::trimmed(l.currency);
    t.currency = code.empty() ? std::string(4, ' ') : utf8::padLeft(code, 3) + "$";
    t.memo = lineNumberOf(l.line) == kDocumentLineNumber ? l.reference : l.cheque;
    const std::string type = utf8::trimmed(l.type);
    if (type == "INV" || type == "D/N")
        t.paymentDate = l.discountDate.isEmpty() ? l.due : l.discountDate;
    t.discount = discountText(l);
    return t;
}

// Zero counts as not negative and ends in two blanks.
std::string balanceText(const Decimal& balance) {
    return str(balance.abs(), 10, 2) + (balance.sign() < 0 ? "CR" : "  ");
}

std::vector<PayableInvoice> payableInvoices(const std::vector<PayableLine>& lines) {
    std::vector<PayableInvoice> invoices;
    std::map<std::pair<std::string, std::string>, size_t> at;
    for (const PayableLine& l : lines) {
        // The map stores an index because push_back may move the invoices in memory. Lines need
        // not be sorted or adjacent, but supplier and document must match exactly, padding
        // included.
        auto [it, added] = at.try_emplace({l.supplier, l.document}, invoices.size());
        if (added) {
            invoices.push_back({l.supplier, l.document, l.date, l.amount});
            continue;
        }
        PayableInvoice& i = invoices[it->second];
        if (l.date < i.date) i.date = l.date;
        i.balance += l.amount;
    }
    return invoices;
}

ledger::AgedAmounts age_payable_invoices(const std::vector<PayableLine>& lines, Date asOf,
                                         const ledger::BucketSwitches& buckets) {
    ledger::AgedAmounts aged;
    for (const PayableInvoice& i : payableInvoices(lines))
        aged.add(i.balance, asOf, i.date, buckets);
    return aged;
}

}  // namespace torq::payables
