// The payment records: numbers, the payment, application and discount
// rows, the open-item lines of a payment and of a credit applied, and the
// payment memory.
#include "payables/payment_records.h"

#include <algorithm>
#include <vector>

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "shell/counters.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;

void checkParty(std::string_view company, std::string_view supplier) {
    detail::checkedCompany(company);
    detail::checkedSupplier(supplier);
}

void checkCommon(const Decimal& amount, const std::string& currency, const std::string& cheque,
                 long long syncId) {
    detail::checkAmount(amount, "The amount");
    detail::checkWidth(currency, 3, "The currency");
    detail::checkWidth(cheque, kChequeWidth, "The cheque number");
    detail::checkSyncId(syncId);
}

void append(db::Session& session, const char* table, const db::FieldValues& values) {
    detail::inUnit(session, [&] {
        ScopedTable t(session, table);
        t->append(values);
    });
}

// The checked fields of an application row (pa005).
db::FieldValues applicationValues(const ApplicationRow& r) {
    checkParty(r.company, r.supplier);
    detail::checkedDocument(r.document);
    checkCommon(r.amount, r.currency, r.cheque, r.syncId);
    detail::checkWidth(r.reference, kReferenceWidth, "The reference");
    detail::checkWidth(r.bank, kGlAccountWidth, "The bank account");
    return {{"pa500", Value::character(r.company)},
            {"pa501", Value::character(r.supplier)},
            {"pa502", Value::character(r.document)},
            {"pa503", Value::date(r.date)},
            {"pa504", Value::numeric(r.amount)},
            {"pa505", Value::character(r.currency)},
            {"pa506", Value::character(r.cheque)},
            {"pa507", Value::numeric(Decimal::fromInt(r.syncId))},
            {"pa508", Value::character(r.reference)},
            {"pa509", Value::character(r.bank)}};
}

// The checked fields of a discount row (pa006).
db::FieldValues discountValues(const DiscountRow& r) {
    checkParty(r.company, r.supplier);
    checkCommon(r.amount, r.currency, r.cheque, 0);
    detail::checkWidth(r.document, kDocumentWidth, "The document number");
    return {{"pa600", Value::character(r.company)},
            {"pa601", Value::character(r.supplier)},
            {"pa602", Value::character(r.document)},
            {"pa603", Value::date(r.date)},
            {"pa604", Value::numeric(r.amount)},
            {"pa605", Value::character(r.currency)},
            {"pa606", Value::character(detail::trimmed(r.cheque) + " DISCOUNT")},
            {"pa607", Value::character("")},
            {"pa608", Value::character("")}};
}

// Every row checked first, then all appended in a few statements.
template <typename Row, typename ValuesOf>
void appendAll(db::Session& session, const char* table, const std::vector<Row>& rows,
               ValuesOf valuesOf) {
    std::vector<db::FieldValues> checked;
    checked.reserve(rows.size());
    for (const Row& r : rows) checked.push_back(valuesOf(r));
    if (checked.empty()) return;
    detail::inUnit(session, [&] {
        ScopedTable t(session, table);
        std::vector<std::vector<Value>> values;
        values.reserve(checked.size());
        for (const db::FieldValues& v : checked) values.push_back(detail::valuesByPosition(*t, v));
        t->appendRows(values);
    });
}

PayableLine lineOf(const PaymentLines& p, std::string_view document, const char* type,
                   const Decimal& amount) {
    PayableLine l;
    l.company = p.company;
    l.supplier = p.supplier;
    l.document = std::string(document);
    l.type = type;
    l.date = p.date;
    l.amount = amount;
    l.currency = p.currency;
    l.cheque = p.cheque;
    return l;
}

// The document's "  0" line, read through `items` (PA001A).
std::optional<PayableLine> documentLine(db::Cursor& items, const std::string& company,
                                        const std::string& supplier, const std::string& document) {
    if (!items.seek(detail::documentKeyText(company, supplier, document) +
                    lineNumberText(kDocumentLineNumber)))
        return std::nullopt;
    return detail::readLine(items, false);
}

bool settleIfZero(db::Session& session, db::Cursor& items, const std::string& company,
                  const std::string& supplier, const std::string& document) {
    if (detail::balanceOf(items, detail::documentKeyText(company, supplier, document)).sign() != 0)
        return false;
    return close_invoice_to_history(session, company, supplier, document) > 0;
}

}  // namespace

long long draw_payment_sync_id(db::Session& session, std::string_view company) {
    return shell::draw_counter(session, detail::checkedCompany(company), "022");
}

std::string draw_onaccount_number(db::Session& session, std::string_view company) {
    return "*" + detail::zeroFilled(
                     shell::draw_counter(session, detail::checkedCompany(company), "014"), 6);
}

std::string draw_card_document_number(db::Session& session, std::string_view company) {
    return detail::zeroFilled(shell::draw_counter(session, detail::checkedCompany(company), "011"),
                              kDocumentWidth);
}

void write_payment_row(db::Session& session, const PaymentRow& r) {
    checkParty(r.company, r.supplier);
    checkCommon(r.amount, r.currency, r.cheque, r.syncId);
    detail::checkWidth(r.bank, kGlAccountWidth, "The bank account");
    append(session, "pa004",
           {{"pa400", Value::character(r.company)},
            {"pa401", Value::character(r.supplier)},
            {"pa402", Value::date(r.date)},
            {"pa403", Value::numeric(r.amount)},
            {"pa404", Value::character(r.currency)},
            {"pa405", Value::character(r.cheque)},
            {"pa406", Value::numeric(Decimal::fromInt(r.syncId))},
            {"pa407", Value::character(r.bank)}});
}

void write_application(db::Session& session, const ApplicationRow& r) {
    append(session, "pa005", applicationValues(r));
}

void write_applications(db::Session& session, const std::vector<ApplicationRow>& rows) {
    appendAll(session, "pa005", rows, applicationValues);
}

void write_payment_discount(db::Session& session, const DiscountRow& r) {
    append(session, "pa006", discountValues(r));
}

void write_payment_discounts(db::Session& session, const std::vector<DiscountRow>& rows) {
    appendAll(session, "pa006", rows, discountValues);
}

bool pay_document(db::Session& session, const PaymentLines& p, std::string_view document,
                  const Decimal& applied, const Decimal& discount) {
    PayableLine pay = lineOf(p, document, "PAY", -applied);
    pay.remark = p.cardName;
    pay.syncId = p.syncId;
    PayableLine adj = lineOf(p, document, "ADJ", -discount);
    detail::checkAmount(applied, "The amount applied");
    detail::checkAmount(discount, "The discount");
    const std::string company = detail::checkedCompany(p.company);
    const std::string supplier = detail::checkedSupplier(p.supplier);
    const std::string doc = detail::checkedDocument(document);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        const auto zero = documentLine(*items, company, supplier, doc);
        if (zero) pay.reference = adj.reference = zero->reference;
        detail::addLineTo(*items, pay);
        if (discount.sign() != 0) detail::addLineTo(*items, adj);
        return settleIfZero(session, *items, company, supplier, doc);
    });
}

std::vector<bool> pay_documents(db::Session& session, const PaymentLines& p,
                                const std::vector<DocumentPayment>& payments) {
    const std::string company = detail::checkedCompany(p.company);
    const std::string supplier = detail::checkedSupplier(p.supplier);
    std::vector<bool> moved(payments.size(), false);
    if (payments.empty()) return moved;
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        // Each document's open lines in key order, read together: the
        // supplier's lines in one walk when many documents are paid, else a
        // seek each.
        struct Open {
            std::vector<PayableLine> lines;
            int last = -1;
            Decimal balance;
            bool lockable = false;  // its first line is the document line
            bool touched = false;
            bool gone = false;  // moved to history by an earlier payment of the list
        };
        std::map<std::string, Open> open;
        for (const DocumentPayment& d : payments) {
            try {
                open.emplace(detail::checkedDocument(d.document), Open{});
            } catch (const PayableError&) {
                // refused below, in the list's order
            }
        }
        const std::string supplierKey =
            padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth);
        const auto take = [&](Open& o) {
            o.lines.push_back(detail::readLine(*items, false));
            o.last = std::max(o.last, lineNumberOf(o.lines.back().line));
            o.balance += o.lines.back().amount;
        };
        constexpr size_t kWalkFrom = 32;
        if (open.size() >= kWalkFrom) {
            for (items->seek(supplierKey);
                 !items->eof() && items->padded("pa100") + items->padded("pa101") == supplierKey;
                 items->skip()) {
                const auto at = open.find(items->text("pa102"));
                if (at != open.end()) take(at->second);
            }
        } else {
            for (auto& [document, o] : open) {
                const std::string key = detail::documentKeyText(company, supplier, document);
                for (items->seek(key);
                     !items->eof() && items->padded("pa100") + items->padded("pa101") +
                                              items->padded("pa102") ==
                                          key;
                     items->skip())
                    take(o);
            }
        }
        for (auto& [document, o] : open)
            o.lockable = !o.lines.empty() && lineNumberOf(o.lines.front().line) == kDocumentLineNumber;

        // The lines to add, checked and numbered in the list's order as
        // pay_document would one by one; nothing is written before all pass.
        std::vector<PayableLine> added;
        std::vector<std::string> settled;  // the documents moved, in the order they close
        for (size_t i = 0; i < payments.size(); ++i) {
            const DocumentPayment& d = payments[i];
            PayableLine pay = lineOf(p, d.document, "PAY", -d.applied);
            pay.remark = p.cardName;
            pay.syncId = p.syncId;
            PayableLine adj = lineOf(p, d.document, "ADJ", -d.discount);
            detail::checkAmount(d.applied, "The amount applied");
            detail::checkAmount(d.discount, "The discount");
            const std::string doc = detail::checkedDocument(d.document);
            Open& o = open.at(doc);
            std::string reference;
            for (const PayableLine& l : o.lines)
                if (lineNumberOf(l.line) == kDocumentLineNumber) {
                    reference = l.reference;
                    break;
                }
            pay.reference = adj.reference = reference;
            const std::string named = "Document " + doc + " of supplier " + supplier;
            const auto add = [&](const PayableLine& line) {
                PayableLine row = detail::checkedLaterLine(line);
                if (o.lines.empty() || o.gone)
                    throw PayableError(Refusal::DocumentNotOpen, named + " is not open.");
                if (o.last >= kLastLineNumber)
                    throw PayableError(Refusal::LineLimit, named +
                                                               " has its last line \"999\"; no "
                                                               "further line can be added.");
                row.line = lineNumberText(++o.last);
                o.balance += row.amount;
                o.lines.push_back(row);
                o.touched = true;
                added.push_back(row);
            };
            add(pay);
            if (d.discount.sign() != 0) add(adj);
            if (o.balance.sign() == 0) {
                o.gone = true;
                moved[i] = true;
                settled.push_back(doc);
            }
        }

        // The document lines stay locked while the lines are written.
        std::vector<long long> documentLines;
        for (const auto& [document, o] : open)
            if (o.touched && o.lockable) documentLines.push_back(o.lines.front().recno);
        if (!items->lockRows(documentLines))
            for (const auto& [document, o] : open) {
                if (!o.touched || !o.lockable) continue;
                items->go(o.lines.front().recno);
                if (!items->lock())
                    throw PayableError(Refusal::InUse, "Document " + document + " of supplier " +
                                                           supplier + " is in use by another user.");
            }
        std::vector<std::vector<Value>> rows;
        rows.reserve(added.size());
        for (const PayableLine& l : added)
            rows.push_back(detail::valuesByPosition(*items, detail::lineValues(l, false)));
        items->appendRows(rows);
        if (settled.empty()) return moved;

        // The added lines of the documents that close, found by their keys
        // for their record numbers; then every line of those documents
        // moves, in the order the documents closed.
        std::vector<Value> keys;
        std::vector<PayableLine*> found;
        for (const std::string& doc : settled)
            for (PayableLine& l : open.at(doc).lines)
                if (l.recno == 0) {
                    keys.push_back(Value::character(
                        detail::documentKeyText(company, supplier, doc) + l.line));
                    found.push_back(&l);
                }
        const auto at = items->seekEach(keys, {});
        for (size_t k = 0; k < at.size(); ++k) {
            if (at[k].recno == 0)
                throw db::DbError(db::err::kRecordOutOfRange, "pa001 " + keys[k].asString());
            found[k]->recno = at[k].recno;
        }
        std::vector<PayableLine> leaving;
        for (const std::string& doc : settled) {
            // In key order, as a close walks them: by line, equal lines in
            // the order they were written.
            std::vector<PayableLine>& lines = open.at(doc).lines;
            std::stable_sort(lines.begin(), lines.end(),
                             [](const PayableLine& a, const PayableLine& b) { return a.line < b.line; });
            leaving.insert(leaving.end(), lines.begin(), lines.end());
        }
        ScopedTable history(session, "pa002");
        detail::moveLinesToHistory(*items, *history, leaving);
        return moved;
    });
}

std::string add_onaccount_item(db::Session& session, const PaymentLines& p, const Decimal& amount) {
    checkParty(p.company, p.supplier);
    detail::checkAmount(amount, "The on-account amount");
    return detail::inUnit(session, [&] {
        const std::string number = draw_onaccount_number(session, p.company);
        PayableLine l = lineOf(p, number, "O/A", -amount);
        l.remark = p.cardName;
        l.syncId = p.syncId;
        add_document_line(session, l);
        return number;
    });
}

std::string add_card_debit_note(db::Session& session, const PaymentLines& p, std::string_view card,
                                const Decimal& amount, std::string_view paidName) {
    detail::checkedCompany(p.company);
    if (!isCardAccount(card))
        throw PayableError(Refusal::BadCode,
                           "\"" + std::string(card) + "\" is not a card account (****1 to ****9).");
    detail::checkAmount(amount, "The amount");
    detail::checkWidth(paidName, kRemarkWidth, "The supplier's name");
    return detail::inUnit(session, [&] {
        const std::string number = draw_card_document_number(session, p.company);
        PayableLine l = lineOf(p, number, "D/N", amount);
        l.supplier = detail::trimmedRight(card);
        l.cheque.clear();
        l.remark = detail::trimmedRight(paidName);
        l.syncId = p.syncId;
        add_document_line(session, l);
        return number;
    });
}

bool apply_credit(db::Session& session, std::string_view company, std::string_view supplier,
                  std::string_view credit, std::string_view document, const Decimal& taken) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    const std::string cr = detail::checkedDocument(credit);
    const std::string doc = detail::checkedDocument(document);
    detail::checkAmount(taken, "The amount taken");
    if (taken.sign() <= 0)
        throw PayableError(Refusal::BadPayment, "The amount taken from a credit must be positive.");
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "pa001", kOpenItemOrder);
        const auto zero = documentLine(*items, c, s, cr);
        const std::string named = "Document " + cr + " of supplier " + s;
        if (!zero) throw PayableError(Refusal::DocumentNotOpen, named + " is not open.");
        const bool onAccount = zero->type == "O/A";
        if (!onAccount && zero->type != "C/N")
            throw PayableError(Refusal::BadPayment, named + " is not a credit.");
        const Decimal left = -detail::balanceOf(*items, detail::documentKeyText(c, s, cr));
        if (taken > left)
            throw PayableError(Refusal::BadPayment,
                               named + " has only " + left.toString(2) + " left to apply.");
        PayableLine served;
        served.company = c;
        served.supplier = s;
        served.document = doc;
        served.type = onAccount ? "PAY" : "C/N";
        served.date = zero->date;
        served.amount = -taken;
        served.currency = zero->currency;
        served.cheque = onAccount ? zero->cheque : "{" + cr + "}";
        served.reference = !detail::trimmed(zero->reference).empty() ? zero->reference
                           : onAccount                               ? std::string()
                                                                     : cr;
        PayableLine used = served;
        used.document = cr;
        used.amount = taken;
        used.cheque = "{" + doc + "}";
        used.reference = zero->reference;
        detail::addLineTo(*items, served);
        detail::addLineTo(*items, used);
        settleIfZero(session, *items, c, s, doc);
        return settleIfZero(session, *items, c, s, cr);
    });
}

std::string add_customer_onaccount_item(db::Session& session, std::string_view company,
                                        std::string_view customer, const Date& date,
                                        std::string_view currency, const Decimal& amount) {
    const std::string c = detail::checkedCompany(company);
    detail::checkAmount(amount, "The amount");
    return detail::inUnit(session, [&] {
        receivables::ReceivableLine l;
        l.company = c;
        l.account = std::string(customer);
        l.document = receivables::get_onaccount_number(session, c);
        l.type = "O/A";
        l.date = date;
        l.amount = -amount;
        l.currency = std::string(currency);
        l.payment = "*TSFR";
        l.syncId = receivables::getchq_sync_id(session, c);
        receivables::add_document_line(session, l);
        return l.document;
    });
}

void remember_payment(db::Session& session, std::string_view company, std::string_view supplier,
                      std::string_view document, const Decimal& amount, const Decimal& discount) {
    checkParty(company, supplier);
    detail::checkedDocument(document);
    detail::checkAmount(amount, "The amount to pay");
    detail::checkAmount(discount, "The discount");
    append(session, "pa001h",
           {{"pa100", Value::character(std::string(company))},
            {"pa101", Value::character(std::string(supplier))},
            {"pa102", Value::character(std::string(document))},
            {"pa103", Value::numeric(amount)},
            {"pa104", Value::numeric(discount)}});
}

std::map<std::string, RememberedPayment> restore_payment_memory(
    db::Session& session, std::string_view company, std::string_view supplier,
    const std::set<std::string>* only) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    const std::string key = padded(c, kCompanyWidth) + padded(s, kSupplierWidth);
    return detail::inUnit(session, [&] {
        ScopedTable memory(session, "pa001h", "PA001A");
        std::map<std::string, RememberedPayment> found;
        std::vector<long long> used;
        for (memory->seek(key);
             !memory->eof() && memory->padded("pa100") + memory->padded("pa101") == key;
             memory->skip()) {
            const std::string document = memory->text("pa102");
            if (found.count(document) || (only && !only->count(document))) continue;
            found[document] = {memory->decimal("pa103"), memory->decimal("pa104")};
            used.push_back(memory->recno());
        }
        for (long long recno : used) {
            memory->go(recno);
            memory->replace("pa100", std::string(kCompanyWidth, ' '));
            memory->markDeleted();
        }
        return found;
    });
}

}  // namespace torq::payables
