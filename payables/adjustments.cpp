// The payment adjustment screen's rules: its supplier boxes, its list, the
// Save with its posting, and the posting lines of a pa006 row.
#include "payables/adjustments.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ledger/integration_record.h"
#include "ledger/period_checks.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

constexpr size_t kAdjustmentRemarkWidth = 30;  // pa606
constexpr size_t kAccountWidth = 8;

// Empty parts are skipped together with their separator, so "12 ELM ST", "" and "ON" give "12 ELM
// ST, ON" with no doubled comma.
std::string joined(std::initializer_list<std::string> parts, const char* between) {
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : between) + p;
    return out;
}

}  // namespace

// Finds one supplier and lays out its texts for the screen. A blank code, one wider than the key
// field and one not on file all give nullopt, so the caller cannot tell them apart by the result.
std::optional<AdjustmentSupplier> adjustment_supplier(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view code) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = trimmedRight(code);
    if (s.empty() || s.size() > kSupplierWidth) return std::nullopt;
    ScopedTable su(session, "su001", "SU001A");
    // The guard puts the session's settings back on every way out, including the early return
    // below. Exact matching must be on before the seek, so that a key matches only in full.
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    // The index key is company and supplier run together, so both are padded to full width.
    // Otherwise a short company code would shift the supplier part.
    if (!su->seek(padded(c, kCompanyWidth) + padded(s, kSupplierWidth))) return std::nullopt;
    const auto f = [&](const char* field) { return trimmed(su->text(field)); };
    AdjustmentSupplier k;
    k.code = s;
    k.name = f("su102");
    k.address = joined({f("su103"), f("su105"), f("su106")}, ", ");
    if (!f("su108").empty()) k.address += "   " + f("su108");
    k.telephone = f("su109");
    k.fax = f("su110");
    // Unlike the address above, these lines keep their separators and labels when a field is
    // blank: without a telephone or fax number the fourth still reads "TEL:    FAX: ".
    k.info[0] = k.name;
    k.info[1] = trimmed(f("su103") + " " + f("su104"));
    k.info[2] = f("su105") + ", " + f("su106") + "   " + f("su108");
    k.info[3] = "TEL: " + f("su109") + "   FAX: " + f("su110");
    k.info[4] = "E-MAIL: " + f("su112");
    return k;
}

// A stored percentage wins. Otherwise it is worked out from the discount amount on the amount
// before taxes: 2.00 on 113.00 with 13.00 taxes is 2.00 / 100.00, shown as 2.00. With no discount,
// or a base of zero that could not be divided by, the text is empty.
std::string adjustmentDiscountText(const Decimal& percent, const Decimal& discountAmount,
                                   const Decimal& amount, const Decimal& taxes) {
    if (!percent.isZero()) return percent.toString(2);
    const Decimal base = amount - taxes;
    if (discountAmount.isZero() || base.isZero()) return "";
    // The sign is dropped so that a credit, whose amounts may be negative, still shows a positive
    // percentage.
    return (discountAmount / base * Decimal::fromInt(100)).abs().rounded(2).toString(2);
}

// Both forms end in two extra characters, blanks or CR, so the figures line up in the list. A
// credit is negated first: -25.50 shows as 25.50CR.
std::string adjustmentAmountText(std::string_view type, const Decimal& amount) {
    if (isDebitLine(type, amount)) return str(amount, 10, 2) + "  ";
    return str(-amount, 10, 2) + "CR";
}

// The result is four characters wide for codes of up to three: "CAN" gives "CAN$", "US" gives "
// US$", and a blank code gives four blanks.
std::string adjustmentCurrencyText(std::string_view currency) {
    const std::string code = trimmed(currency);
    if (code.empty()) return "    ";
    return detail::rightAligned(code, 3) + "$";
}

namespace {

// The list's row of the line the cursor stands on; `newInvoice` when the
// line before it in key order is of another control number.
AdjustmentListRow openItemRow(const db::Cursor& items, const std::string& account,
                              bool newInvoice) {
    const std::string type = trimmedRight(items.text("pa104"));
    const std::string document = trimmedRight(items.text("pa102"));
    // The line number keeps its padding, in contrast to the document and type, and goes into the
    // row that way.
    const std::string line = items.padded("pa103");
    const Decimal amount = items.decimal("pa106");
    AdjustmentListRow row;
    row.recno = items.recno();
    row.invoice = newInvoice ? document : std::string();
    row.transtype = type;
    row.transdate = items.date("pa105");
    // Only invoices and debit notes get a payment date: the discount date when there is one,
    // otherwise pa115. On other types the field stays at its default.
    if (type == "INV" || type == "D/N") {
        const Date discountDate = items.date("pa116");
        row.paymentdate = discountDate.isEmpty() ? items.date("pa115") : discountDate;
    }
    // The three tax fields are added up because the percentage is taken on the amount without
    // them.
    row.discount = adjustmentDiscountText(
        items.decimal("pa117"), items.decimal("pa118"), amount,
        items.decimal("pa112") + items.decimal("pa113") + items.decimal("pa114"));
    const bool documentLine = lineNumberOf(line) == kDocumentLineNumber;
    // The document's own line takes its memo from pa109, the others from pa108. The cut at 15
    // counts characters and not bytes, so an accented letter is never split.
    row.transmemo = std::string(
        utf8::leftChars(trimmedRight(items.text(documentLine ? "pa109" : "pa108")), 15));
    row.amount = adjustmentAmountText(type, amount);
    row.currencycd = adjustmentCurrencyText(items.text("pa107"));
    row.remarks = trimmedRight(items.text("pa110"));
    row.pa101 = account;
    row.pa102 = document;
    row.pa103 = line;
    return row;
}

// The supplier's open lines from the line at `from` on (0: from the first,
// or the last), in key order or against it, each with the control number
// of the line before it in key order, read from the index.
std::vector<AdjustmentListRow> openItemsFrom(db::Session& session, std::string_view company,
                                             std::string_view supplier, long long from, int n,
                                             bool backward) {
    std::vector<AdjustmentListRow> rows;
    const std::string c = detail::checkedCompany(company);
    const std::string account = trimmedRight(supplier);
    // A count of zero or less, or an unusable supplier code, gives an empty list instead of an
    // error.
    if (n <= 0 || account.empty() || account.size() > kSupplierWidth) return rows;
    ScopedTable items(session, "pa001", "PA001A");
    items->setOrder("PA001A", backward);
    const std::string key = padded(c, kCompanyWidth) + padded(account, kSupplierWidth);
    // Both ends of the table are tested because the scan may run either way, and the key
    // comparison stops it at the next supplier or company.
    const auto ofSupplier = [&] {
        return !items->eof() && !items->bof() &&
               items->padded("pa100") + items->padded("pa101") == key;
    };
    // Against the order one more line is read: the line before the last row.
    const int wanted = backward ? n + 1 : n;
    std::vector<std::string> documents;
    std::optional<std::string> before;
    try {
        // The line at `from` was already delivered, so it is read only for its control number and
        // then stepped over. If that record no longer belongs to this supplier, the window is
        // empty.
        if (from <= 0) {
            items->seek(key);
        } else {
            items->go(from);
            if (!ofSupplier()) return rows;
            before = trimmedRight(items->text("pa102"));
            items->skip();
        }
        for (; ofSupplier() && int(rows.size()) < wanted; items->skip()) {
            const std::string document = trimmedRight(items->text("pa102"));
            // Going forward, the line before is already known, so the number is blanked at once
            // when it repeats. Going backward it has not been read yet, so each row keeps its
            // number for now.
            rows.push_back(
                openItemRow(*items, account, backward || !before || *before != document));
            before = document;
            documents.push_back(document);
        }
    } catch (const db::DbError&) {
        // A line gone meanwhile (a pack) ends the window here.
    }
    // In descending order the row after this one is its predecessor in key order. Lines read as B,
    // B, A lose the number on the first B and keep it on the second, where invoice B begins. The
    // extra line served only to settle the last wanted row and is then cut off.
    if (backward) {
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (documents[i + 1] == documents[i]) rows[i].invoice.clear();
        if (int(rows.size()) > n) rows.resize(size_t(n));
    }
    return rows;
}

}  // namespace

// `from` is the record number of the last row already held and is not returned again; 0 starts at
// the supplier's first line.
std::vector<AdjustmentListRow> adjustment_open_items_after(db::Session& session,
                                                           std::string_view company,
                                                           std::string_view supplier,
                                                           long long from, int n) {
    return openItemsFrom(session, company, supplier, from, n, false);
}

// The rows come back nearest first, in descending key order, so a caller that shows them ascending
// has to reverse them.
std::vector<AdjustmentListRow> adjustment_open_items_before(db::Session& session,
                                                            std::string_view company,
                                                            std::string_view supplier,
                                                            long long from, int n) {
    return openItemsFrom(session, company, supplier, from, n, true);
}

// Walks all the supplier's open lines in one pass and tells the ageing where each invoice begins,
// so that its lines are taken together. An unusable supplier code gives an empty ageing.
AdjustmentAgeing adjustment_ageing(db::Session& session, std::string_view company,
                                   std::string_view supplier, Date today) {
    const std::string c = detail::checkedCompany(company);
    const std::string account = trimmedRight(supplier);
    if (account.empty() || account.size() > kSupplierWidth) return {};
    // The lines of one control number stand together in key order.
    ledger::InvoiceAgeing invoices;
    ScopedTable items(session, "pa001", "PA001A");
    const std::string key = padded(c, kCompanyWidth) + padded(account, kSupplierWidth);
    std::string previous;
    bool first = true;
    for (items->seek(key); !items->eof(); items->skip()) {
        if (items->padded("pa100") + items->padded("pa101") != key) break;
        const std::string document = items->padded("pa102");
        // `first` makes the very first line begin an invoice whatever its control number is, since
        // `previous` holds nothing real yet.
        invoices.add(first || document != previous, items->date("pa105"), items->decimal("pa106"));
        previous = document;
        first = false;
    }
    return invoices.aged(today);
}

// Collects the whole list in windows of 500, each starting after the last record of the one
// before. A short window ends the loop; with exactly 1000 lines the third read comes back empty
// and ends it. The ageing is a separate pass and does not use the collected rows.
AdjustmentList adjustment_open_items(db::Session& session, std::string_view company,
                                     std::string_view supplier, Date today) {
    AdjustmentList list;
    constexpr int kWindow = 500;
    for (long long from = 0;;) {
        std::vector<AdjustmentListRow> part =
            adjustment_open_items_after(session, company, supplier, from, kWindow);
        if (part.empty()) break;
        from = part.back().recno;
        for (AdjustmentListRow& r : part) list.rows.push_back(std::move(r));
        if (int(part.size()) < kWindow) break;
    }
    list.ageing = adjustment_ageing(session, company, supplier, today);
    return list;
}

// --- the Save ----------------------------------------------------------------------

AdjustmentSaveResult save_adjustment(db::Session& session, const AdjustmentCompany& company,
                                     const AdjustmentEntry& e, Date today) {
    // All the entry's fields are checked before the posting is started at the end, and the trimmed
    // or checked forms are what the steps below work with.
    const std::string c = detail::checkedCompany(company.code);
    const std::string supplier = detail::checkedSupplier(e.supplier);
    const std::string invoice = detail::checkedDocument(e.invoice);
    detail::checkWidth(e.remark, kAdjustmentRemarkWidth, "The remark");
    detail::checkWidth(e.currency, 3, "The currency");
    detail::checkWidth(e.glCode, kAccountWidth, "The G/L code");
    detail::checkAmount(e.amount, "The amount");
    ledger::AdjustmentSave save =
        ledger::adjustmentSave(paymentAdjustments(), company, c, supplier, invoice, e, today);
    // One choice on the entry sets both years, so the year posted to and the year guarded cannot
    // differ.
    save.year = save.guard =
        e.previousYear ? ledger::FiscalYear::Previous : ledger::FiscalYear::Current;
    save.offsetLockedFirst = true;
    // The steps from here on are callbacks that hold this function's locals by reference. They are
    // valid only because saveAdjustment runs before it returns, so `save` must not be kept. The
    // balance is read when asked for, not when the entry is checked.
    save.openBalance = [&] {
        return ledger::openBalance(document_lines(session, c, supplier, invoice));
    };
    save.addLine = [&](const AdjustmentRow& row) {
        PayableLine adj;
        // The shared routine fills the line from the row first; the supplier and remark, which
        // have their own fields on a payable line, are set after it.
        ledger::adjustmentLine(adj, row);
        adj.supplier = row.party;
        adj.remark = row.remark;
        return add_line(session, adj);
    };
    // The count of lines moved to history becomes a yes or no: false means that nothing was moved.
    save.closeInvoice = [&] { return close_invoice_to_history(session, c, supplier, invoice) > 0; };
    save.entryLines = [&](const AdjustmentRow& row) {
        return adjustment_entry_lines(supplier_names(session, c, {row}), {row});
    };
    return ledger::saveAdjustment(session, save);
}

// --- the posting lines ---------------------------------------------------------------

std::map<std::string, std::string> supplier_names(db::Session& session, std::string_view company,
                                                  const std::vector<AdjustmentRow>& rows) {
    const std::string c = detail::checkedCompany(company);
    std::vector<std::string> codes;
    for (const AdjustmentRow& r : rows) codes.push_back(r.party);
    std::sort(codes.begin(), codes.end());
    // unique() removes only neighbouring duplicates, so the sort above has to come first.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::vector<Value> keys;
    keys.reserve(codes.size());
    for (const std::string& code : codes)
        keys.push_back(Value::character(padded(c, kCompanyWidth) + padded(code, kSupplierWidth)));
    std::map<std::string, std::string> names;
    ScopedTable su(session, "su001", "SU001A");
    const std::vector<db::Cursor::KeyedRow> found = su->seekEach(keys, {"su102"});
    // The results answer the keys position by position, so found[i] belongs to codes[i]; neither
    // list may be reordered in between. A record number of 0 marks a key without a row.
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].recno > 0) names.emplace(codes[i], trimmed(found[i].values[0].asString()));
    return names;
}

// The description is the supplier's name and the invoice, as in "ACME SUPPLY - 1001". A supplier
// missing from `names` shows its code in braces, "{SUP1} - 1001", so the posting line is still
// made.
std::vector<ledger::EntryLine> adjustment_entry_lines(
    const std::map<std::string, std::string>& names, const std::vector<AdjustmentRow>& rows) {
    return ledger::adjustmentEntryLines(
        rows, false, [&](const AdjustmentRow& r, ledger::EntryLine& l) {
            const auto name = names.find(r.party);
            l.description =
                (name != names.end() ? name->second : "{" + r.party + "}") + " - " + r.invoice;
        });
}

// Reads through the same table description as the Save, so both work on the same adjustment rows.
std::vector<AdjustmentRow> adjustment_rows(db::Session& session, std::string_view company,
                                           long long bound, Date from, Date to) {
    return ledger::adjustmentRows(session, paymentAdjustments(), detail::checkedCompany(company),
                                  bound, from, to);
}

const ledger::AdjustmentTable& paymentAdjustments() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for callers that hold on to it.
    static const ledger::AdjustmentTable table{"pa006", "pa001", "gl523", "gl521", false, false};
    return table;
}

}  // namespace torq::payables
