// The receipt memory: put aside and take back.
#include "receivables/receipt_memory.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_print.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using F = db::FieldDecl;
using detail::padded;
using detail::trimmed;

// Stores receipts that are put aside and hands them back one document at a time. Putting aside
// writes one row per item, each repeating the whole receipt heading, so any single row is enough
// to rebuild the receipt with that item. Taking back finds a row by company, account and document,
// locks it, copies it out and removes it in the same unit of work. The table declaration, the rows
// written and the key sought must therefore agree on columns and widths.
constexpr const char* kMemoryTable = "ar001h";
// Named both in the table declaration and when a row is taken back; the seek depends on this
// order's key.
constexpr const char* kMemoryOrder = "AR001A";

// Together with the two helpers below, stamps each column with the same schema step as the table
// itself.
F money(std::string name, std::string caption) {
    return F::numeric(std::move(name), kAmountWidth, kAmountDecimals, std::move(caption))
        .addedIn(kReceiptPrintStep);
}
F text(std::string name, size_t width, std::string caption) {
    return F::character(std::move(name), width, std::move(caption)).addedIn(kReceiptPrintStep);
}
F tick(std::string name, std::string caption) {
    return F::logical(std::move(name), std::move(caption)).addedIn(kReceiptPrintStep);
}

Value str(std::string_view s) {
    return Value::character(std::string(s));
}

}  // namespace

// The order's expression joins company, account and document at their column widths. Changing a
// width or the sequence here also changes the key that taking back must build.
db::TableDecl receiptMemoryTable() {
    db::TableDecl table{kMemoryTable,
                        {text("ar100", kCompanyWidth, "Company"),
                         text("ar101", kAccountWidth, "Account"),
                         text("ar102", kDocumentWidth, "Invoice"),
                         money("ar103", "Amount applied"),
                         money("ar104", "Discount"),
                         money("ar105", "Receipt amount"),
                         F::date("ar106", "Receipt date").addedIn(kReceiptPrintStep),
                         money("ar107", "Receipt amount (again)"),
                         text("ar108", 3, "Currency"),
                         text("ar109", 10, "Cheque or payment kind"),
                         text("ar110", kGlAccountWidth, "Bank account"),
                         tick("ar111", "Cash"),
                         tick("ar112", "Unused"),
                         tick("ar113", "Debit"),
                         tick("ar114", "Visa"),
                         tick("ar115", "M/C"),
                         tick("ar116", "AMEX"),
                         tick("ar117", "Other"),
                         tick("ar118", "Funding received from bank"),
                         text("ar119", 10, "Authorisation code"),
                         tick("ar120", "E-Mail")},
                        {{kMemoryOrder, "ar100+ar101+ar102"}},
                        kReceiptPrintStep};
    table.caption = "Receipts put aside";
    table.companyField = "ar100";
    return table;
}

void put_aside_receipt(db::Session& session, std::string_view company, const MemoryReceipt& r,
                       const std::vector<MemoryItem>& items) {
    // The company is checked even when there are no items; an empty list then writes nothing.
    const std::string code = detail::checkedCompany(company);
    if (items.empty()) return;
    detail::checkWidth(r.currency, 3, "The currency");
    detail::checkWidth(r.cheque, 10, "The cheque number");
    detail::checkWidth(r.bank, kGlAccountWidth, "The bank account");
    detail::checkWidthUnquoted(r.authorisation, 10, "The authorisation code");
    detail::checkAmount(r.amount, "The receipt amount");
    // All items are checked before the unit of work opens, so the append loop starts only once the
    // whole list has been gone through.
    for (const MemoryItem& i : items) {
        detail::checkedAccount(i.account);
        detail::checkedDocument(i.document);
        detail::checkAmount(i.applied, "The amount applied");
        detail::checkAmount(i.discount, "The discount");
    }
    db::Session::Transaction unit(session);
    detail::ScopedTable ar001h(session, kMemoryTable);
    // Each row carries the full receipt amount beside its own applied amount. A receipt of 150.00
    // over items of 100.00 and 50.00 gives two rows with ar103 100.00 and 50.00, and ar105 150.00
    // in both, so ar105 must not be summed over rows.
    for (const MemoryItem& i : items)
        ar001h->append({{"ar100", str(code)},
                        {"ar101", str(trimmed(i.account))},
                        {"ar102", str(trimmed(i.document))},
                        {"ar103", Value::numeric(i.applied)},
                        {"ar104", Value::numeric(i.discount)},
                        {"ar105", Value::numeric(r.amount)},
                        {"ar106", Value::date(r.date)},
                        {"ar107", Value::numeric(r.amount)},
                        {"ar108", str(r.currency)},
                        {"ar109", str(r.cheque)},
                        {"ar110", str(r.bank)},
                        {"ar111", Value::logical(r.cash)},
                        {"ar112", Value::logical(false)},
                        {"ar113", Value::logical(r.debit)},
                        {"ar114", Value::logical(r.visa)},
                        {"ar115", Value::logical(r.masterCard)},
                        {"ar116", Value::logical(r.amex)},
                        {"ar117", Value::logical(r.other)},
                        {"ar118", Value::logical(r.funding)},
                        {"ar119", str(r.authorisation)},
                        {"ar120", Value::logical(r.email)}});
    unit.commit();
}

std::optional<TakenBack> take_back_receipt(db::Session& session, std::string_view company,
                                           std::string_view account, std::string_view document) {
    const std::string code = trimmed(company);
    // Each part must be non-blank and fit its column, because the key below is joined by position.
    // Unusable input gives an empty result before the table is opened.
    if (code.empty() || code.size() > kCompanyWidth || trimmed(account).empty() ||
        trimmed(account).size() > kAccountWidth || trimmed(document).empty() ||
        trimmed(document).size() > kDocumentWidth)
        return std::nullopt;
    // Padding keeps the parts apart: account "A1" with document "2" cannot give the same key as
    // account "A" with document "12".
    const std::string key = padded(code, kCompanyWidth) + padded(trimmed(account), kAccountWidth) +
                            padded(trimmed(document), kDocumentWidth);
    db::Session::Transaction unit(session);
    detail::ScopedTable ar001h(session, kMemoryTable, kMemoryOrder);
    db::Cursor& c = *ar001h;
    // Exact matching makes the seek accept the full key only, not a row that merely begins like
    // it.
    session.setExact(true);
    if (!c.seek(key)) return std::nullopt;
    // The lock re-reads the row: a list that took it meanwhile has blanked
    // its company and removed it.
    if (!c.lock()) return std::nullopt;
    // Tests the locked row again, as it may have changed between the seek and the lock. Every
    // early return comes before the first write, so a failed attempt leaves the row as it was.
    if (c.isDeleted() || padded(c.text("ar100"), kCompanyWidth) != padded(code, kCompanyWidth) ||
        trimmed(c.text("ar101")) != trimmed(account) ||
        trimmed(c.text("ar102")) != trimmed(document))
        return std::nullopt;
    // Everything is copied out before the row is altered. ar107 and ar112 are not read: the first
    // repeats ar105 and the second is written as false.
    TakenBack t;
    t.item.account = c.text("ar101");
    t.item.document = c.text("ar102");
    t.item.applied = c.decimal("ar103");
    t.item.discount = c.decimal("ar104");
    MemoryReceipt& r = t.receipt;
    r.amount = c.decimal("ar105");
    r.date = c.date("ar106");
    r.currency = c.text("ar108");
    r.cheque = c.text("ar109");
    r.bank = c.text("ar110");
    r.cash = c.logical("ar111");
    r.debit = c.logical("ar113");
    r.visa = c.logical("ar114");
    r.masterCard = c.logical("ar115");
    r.amex = c.logical("ar116");
    r.other = c.logical("ar117");
    r.funding = c.logical("ar118");
    r.authorisation = c.text("ar119");
    r.email = c.logical("ar120");
    // Blanking the company takes the row out of reach of its old key, so a second caller waiting
    // for the lock fails the company test above even apart from the deletion mark.
    c.replace("ar100", std::string_view(""));
    c.markDeleted();
    // Removal is committed before the receipt is returned, so the caller gets it only once the row
    // is gone from the table.
    unit.commit();
    return t;
}

}  // namespace torq::receivables
