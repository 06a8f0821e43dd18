// Payable open-item lines: types, numbering, readers, the line writers, the
// payment at entry, the close to history and the removal.
#include "payables/payable_lines.h"

#include <algorithm>

#include "ledger/open_item_lines.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "platform/db/batch_delete.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;

// The line table as the shared walk sees it, and the key of a document's
// lines in PA001A / PA002A.
using Walk = ledger::items::LineWalk<
    ledger::items::LineTable<PayableLine, PayableError, kCompanyWidth, lineField, lineTable,
                             detail::readLine, detail::lineValues>>;
using DocumentKey =
    ledger::items::DocumentKey<PayableError, kSupplierWidth, detail::checkedSupplier>;
constexpr auto documentKey = &DocumentKey::of;
constexpr auto checkedKey = &DocumentKey::checked;

// The checks every line writer makes before it writes; returns the row to
// write with its key fields trimmed on the right.
PayableLine checkedLine(const PayableLine& line, bool documentLine) {
    PayableLine row = line;
    const DocumentKey k = checkedKey(line.company, line.supplier, line.document);
    row.company = k.company;
    row.supplier = k.account;
    row.document = k.document;
    row.type = ledger::items::listedLineType<PayableError>(findLineType(line.type), line.type,
                                                           documentLine, "payable line")
                   .code;
    detail::checkAmount(line.amount, "The amount");
    detail::checkWidth(line.currency, 3, "The currency");
    detail::checkWidth(line.cheque, kChequeWidth, "The cheque number");
    detail::checkWidth(line.reference, kReferenceWidth, "The reference");
    detail::checkWidth(line.remark, kRemarkWidth, "The remark");
    detail::checkWidth(line.spare, 7, "Field pa111");
    detail::checkAmount(line.gst, "The GST");
    detail::checkAmount(line.pst, "The PST");
    detail::checkAmount(line.salesTax, "The sales tax");
    detail::checkAmount(line.discountPercent, "The terms discount percent", 6, 2);
    detail::checkAmount(line.discountAmount, "The terms discount amount");
    detail::checkSyncId(line.syncId);
    detail::checkWidth(line.mark, 1, "The mark");
    detail::checkWidth(line.kept, 10, "Field pa121");
    return row;
}

// add_line on an open cursor of `pa001` in PA001A order, inside the unit.
std::string addLineAt(db::Cursor& items, const PayableLine& row) {
    return Walk::addLineAt(items, row, documentKey(row.company, row.supplier, row.document),
                           "Document " + row.document + " of supplier " + row.supplier);
}

// Moves (history given) or removes (none) the document's open lines.
int takeOutAt(db::Cursor& items, db::Cursor* history, const std::string& key) {
    return Walk::takeOutAt(items, history, key);
}

std::vector<PayableLine> linesAt(db::Cursor& c, bool history, const std::string& key) {
    return Walk::linesAt(c, history, key);
}

Decimal balanceAt(db::Cursor& items, const std::string& key) {
    return Walk::balanceAt(items, key);
}

}  // namespace

// --- types --------------------------------------------------------------------

const std::vector<LineType>& lineTypes() {
    static const std::vector<LineType> types = {
        {"INV", "supplier invoice", true, false},
        {"C/N", "credit note, or a credit note applied to this document", true, true},
        {"D/N", "debit note", true, false},
        {"PAY", "payment, or an on-account item applied to the document", false, true},
        {"O/A", "on-account payment", true, false},
        {"ADJ", "adjustment or discount", false, true},
        {"SRV", "service charge", true, true},
        {"NSF", "returned payment", true, true},
    };
    return types;
}

const LineType* findLineType(std::string_view code) {
    return ledger::items::listedType(lineTypes(), detail::trimmedRight(code));
}

bool isDebitLine(std::string_view type, const Decimal& amount) {
    const std::string t = detail::trimmed(type);
    if (t == "INV" || t == "D/N" || t == "SRV" || t == "NSF") return true;
    return t == "ADJ" && amount.sign() >= 0;
}

// --- numbers ------------------------------------------------------------------

std::string maskCardNumber(std::string_view card) {
    std::string digits;
    for (char c : card)
        if (c != ' ' && c != '-') digits += c;
    return digits.size() <= 4 ? digits : digits.substr(digits.size() - 4);
}

bool isCardAccount(std::string_view supplier) {
    const std::string s = detail::trimmedRight(supplier);
    return s.size() == 5 && s.compare(0, 4, "****") == 0 && s[4] >= '1' && s[4] <= '9';
}

std::string storedAccountNumber(std::string_view supplier, std::string_view number) {
    return isCardAccount(supplier) ? maskCardNumber(number) : std::string(number);
}

// --- reading and writing one row -----------------------------------------------

namespace detail {

std::vector<PayableLine> supplierLines(db::Session& session, const std::string& company,
                                       const std::string& supplier, bool history) {
    std::vector<PayableLine> lines;
    if (utf8::trimmed(company).empty() || utf8::trimmed(supplier).empty()) return lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth);
    // The 22 fields of every line, read together in a few statements.
    std::vector<std::string> fields;
    for (int p = 0; p < 22; ++p) fields.push_back(lineField(p, history));
    if (const auto read = db::rowsOfPrefixes(*table, {key}, fields)) {
        lines.reserve(read->front().size());
        for (const db::Cursor::KeyedRow& r : read->front()) {
            lines.push_back(readLine(r.values, r.recno));
            lines.back().table = std::string(lineTable(history));
        }
        return lines;
    }
    if (!table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const std::string supplierField = lineField(1, history);
    const db::Condition same([&](const db::Cursor& c) {
        return c.padded(companyField) + c.padded(supplierField) == key;
    });
    table->scan({{}, same, true}, [&](db::Cursor& c) { lines.push_back(readLine(c, history)); });
    return lines;
}

PayableLine readLine(const db::Cursor& c, bool history) {
    const auto f = [&](int p) { return lineField(p, history); };
    PayableLine l;
    ledger::items::readLineHead(c, f, lineTable(history), l, l.supplier);
    l.cheque = c.text(f(8));
    l.reference = c.text(f(9));
    l.remark = c.text(f(10));
    l.spare = c.text(f(11));
    l.gst = c.decimal(f(12));
    l.pst = c.decimal(f(13));
    l.salesTax = c.decimal(f(14));
    l.due = c.date(f(15));
    l.discountDate = c.date(f(16));
    l.discountPercent = c.decimal(f(17));
    l.discountAmount = c.decimal(f(18));
    l.syncId = c.integer(f(19));
    l.mark = c.text(f(20));
    l.kept = c.text(f(21));
    return l;
}

PayableLine readLine(const std::vector<Value>& v, long long recno) {
    const auto text = [&](int p) { return detail::trimmedRight(v[p].asString()); };
    PayableLine l;
    l.company = text(0);
    l.supplier = text(1);
    l.document = text(2);
    l.line = v[3].asString();
    l.type = text(4);
    l.date = v[5].asDate();
    l.amount = v[6].asDecimal();
    l.currency = text(7);
    l.cheque = text(8);
    l.reference = text(9);
    l.remark = text(10);
    l.spare = text(11);
    l.gst = v[12].asDecimal();
    l.pst = v[13].asDecimal();
    l.salesTax = v[14].asDecimal();
    l.due = v[15].asDate();
    l.discountDate = v[16].asDate();
    l.discountPercent = v[17].asDecimal();
    l.discountAmount = v[18].asDecimal();
    l.syncId = v[19].asDecimal().scaled(0);
    l.mark = text(20);
    l.kept = text(21);
    l.table = std::string(lineTable(false));
    l.recno = recno;
    return l;
}

db::FieldValues lineValues(const PayableLine& l, bool history) {
    const auto f = [&](int p) { return lineField(p, history); };
    return ledger::items::lineValuesWith(l, f, l.supplier,
                                         {{f(8), Value::character(l.cheque)},
                                          {f(9), Value::character(l.reference)},
                                          {f(10), Value::character(l.remark)},
                                          {f(11), Value::character(l.spare)},
                                          {f(12), Value::numeric(l.gst)},
                                          {f(13), Value::numeric(l.pst)},
                                          {f(14), Value::numeric(l.salesTax)},
                                          {f(15), Value::date(l.due)},
                                          {f(16), Value::date(l.discountDate)},
                                          {f(17), Value::numeric(l.discountPercent)},
                                          {f(18), Value::numeric(l.discountAmount)},
                                          {f(19), Value::numeric(Decimal::fromInt(l.syncId))},
                                          {f(20), Value::character(l.mark)},
                                          {f(21), Value::character(l.kept)}});
}

std::string documentKeyText(std::string_view company, std::string_view supplier,
                            std::string_view document) {
    return documentKey(company, supplier, document);
}

std::string addLineTo(db::Cursor& items, const PayableLine& line) {
    return addLineAt(items, checkedLine(line, false));
}

Decimal balanceOf(db::Cursor& items, const std::string& key) {
    return balanceAt(items, key);
}

PayableLine checkedLaterLine(const PayableLine& line) {
    return checkedLine(line, false);
}

void moveLinesToHistory(db::Cursor& items, db::Cursor& history,
                        const std::vector<PayableLine>& lines) {
    if (lines.empty()) return;
    std::vector<std::vector<Value>> rows;
    std::vector<long long> recnos;
    rows.reserve(lines.size());
    recnos.reserve(lines.size());
    for (const PayableLine& l : lines) {
        rows.push_back(valuesByPosition(history, lineValues(l, true)));
        recnos.push_back(l.recno);
    }
    history.appendRows(rows);
    db::removeRows(items, recnos, {{"pa100", Value::character(std::string(kCompanyWidth, ' '))}});
}

}  // namespace detail

// --- readers --------------------------------------------------------------------

std::vector<PayableLine> document_lines(db::Session& session, std::string_view company,
                                        std::string_view supplier, std::string_view document,
                                        bool history) {
    const DocumentKey k = checkedKey(company, supplier, document);
    ScopedTable t(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    return linesAt(*t, history, k.key());
}

std::optional<PayableLine> find_document_line(db::Session& session, std::string_view company,
                                              std::string_view supplier,
                                              std::string_view document) {
    const DocumentKey k = checkedKey(company, supplier, document);
    const std::string key = k.key() + lineNumberText(kDocumentLineNumber);
    for (bool history : {false, true}) {
        ScopedTable t(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
        if (t->seek(key)) return detail::readLine(*t, history);
    }
    return std::nullopt;
}

std::string next_line_number(db::Session& session, std::string_view company,
                             std::string_view supplier, std::string_view document) {
    return Walk::nextLineNumber(document_lines(session, company, supplier, document));
}

Decimal document_balance(db::Session& session, std::string_view company, std::string_view supplier,
                         std::string_view document) {
    const DocumentKey k = checkedKey(company, supplier, document);
    ScopedTable items(session, "pa001", kOpenItemOrder);
    return balanceAt(*items, k.key());
}

std::optional<PayableLine> find_by_reference(db::Session& session, std::string_view company,
                                             std::string_view supplier,
                                             std::string_view reference) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    const std::string r = detail::upper(detail::trimmedRight(reference));
    if (detail::trimmed(r).empty()) return std::nullopt;
    detail::checkWidth(r, kReferenceWidth, "The reference");
    const std::string key =
        padded(c, kCompanyWidth) + padded(s, kSupplierWidth) + padded(r, kReferenceWidth);
    for (bool history : {false, true}) {
        ScopedTable t(session, lineTable(history), history ? "PA002B" : "PA001B");
        if (t->seek(key)) return detail::readLine(*t, history);
    }
    return std::nullopt;
}

// --- writers --------------------------------------------------------------------

long long add_document_line(db::Session& session, const PayableLine& line) {
    PayableLine row = checkedLine(line, true);
    row.line = lineNumberText(kDocumentLineNumber);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        if (items->seek(documentKey(row.company, row.supplier, row.document) + row.line))
            throw PayableError(Refusal::DocumentExists, "Document " + row.document +
                                                            " of supplier " + row.supplier +
                                                            " already has its document line.");
        items->append(detail::lineValues(row, false));
        return items->recno();
    });
}

std::string add_line(db::Session& session, const PayableLine& line) {
    const PayableLine row = checkedLine(line, false);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        return addLineAt(*items, row);
    });
}

bool add_entry_payment_line(db::Session& session, const EntryPayment& payment) {
    PayableLine line;
    line.company = payment.company;
    line.supplier = payment.supplier;
    line.document = payment.document;
    line.type = "PAY";
    line.date = payment.date;
    detail::checkAmount(payment.paid, "The amount paid");
    line.amount = -payment.paid;
    line.currency = payment.currency;
    line.cheque = payment.kind;
    line.remark = maskCardNumber(payment.cardNumber);
    const PayableLine row = checkedLine(line, false);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        addLineAt(*items, row);
        const std::string key = documentKey(row.company, row.supplier, row.document);
        if (balanceAt(*items, key).sign() != 0) return false;
        ScopedTable history(session, "pa002");
        takeOutAt(*items, &*history, key);
        return true;
    });
}

int close_invoice_to_history(db::Session& session, std::string_view company,
                             std::string_view supplier, std::string_view document) {
    const DocumentKey k = checkedKey(company, supplier, document);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        ScopedTable history(session, "pa002");
        return takeOutAt(*items, &*history, k.key());
    });
}

int settle_if_paid(db::Session& session, std::string_view company, std::string_view supplier,
                   std::string_view document) {
    const DocumentKey k = checkedKey(company, supplier, document);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        const std::string key = k.key();
        if (!items->seek(key) || balanceAt(*items, key).sign() != 0) return 0;
        ScopedTable history(session, "pa002");
        return takeOutAt(*items, &*history, key);
    });
}

int remove_document_lines(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view document) {
    const DocumentKey k = checkedKey(company, supplier, document);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        return takeOutAt(*items, nullptr, k.key());
    });
}

}  // namespace torq::payables
