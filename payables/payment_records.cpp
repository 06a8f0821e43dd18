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
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/prefix_reads.h"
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

// The checked fields of a payment row (pa004).
db::FieldValues paymentValues(const PaymentRow& r) {
    checkParty(r.company, r.supplier);
    checkCommon(r.amount, r.currency, r.cheque, r.syncId);
    detail::checkWidth(r.bank, kGlAccountWidth, "The bank account");
    return {{"pa400", Value::character(r.company)},
            {"pa401", Value::character(r.supplier)},
            {"pa402", Value::date(r.date)},
            {"pa403", Value::numeric(r.amount)},
            {"pa404", Value::character(r.currency)},
            {"pa405", Value::character(r.cheque)},
            {"pa406", Value::numeric(Decimal::fromInt(r.syncId))},
            {"pa407", Value::character(r.bank)}};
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

// The line of −taken that a credit (its document line `zero`) puts on the
// document it serves.
PayableLine servedLine(const std::string& company, const std::string& supplier,
                       const std::string& credit, const std::string& document,
                       const PayableLine& zero, const Decimal& taken) {
    const bool onAccount = zero.type == "O/A";
    PayableLine served;
    served.company = company;
    served.supplier = supplier;
    served.document = document;
    served.type = onAccount ? "PAY" : "C/N";
    served.date = zero.date;
    served.amount = -taken;
    served.currency = zero.currency;
    served.cheque = onAccount ? zero.cheque : "{" + credit + "}";
    served.reference = !detail::trimmed(zero.reference).empty() ? zero.reference
                       : onAccount                              ? std::string()
                                                                : credit;
    return served;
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

namespace detail {

// The open lines of some documents, read together inside the caller's
// unit (one supplier's lines in one walk when there are many documents,
// else a seek each; several suppliers' documents in a few queries), the
// later lines added to them in memory, and the writes that store those
// lines and move the documents that close, a few statements for all. A
// routine over many documents checks and numbers every line here first,
// so a refusal writes nothing.
class LinesInHand {
  public:
    using Ref = std::pair<std::string, std::string>;  // supplier, document

    LinesInHand(db::Session& session, const std::string& company, const std::string& supplier,
                const std::vector<std::string_view>& documents)
        : session_(session), company_(company), items_(session, "pa001", kOpenItemOrder) {
        for (std::string_view d : documents) {
            try {
                open_.emplace(Ref{supplier, detail::checkedDocument(d)}, Open{});
            } catch (const PayableError&) {
                // refused by the caller, in its order
            }
        }
        const std::string supplierKey =
            padded(company, kCompanyWidth) + padded(supplier, kSupplierWidth);
        constexpr size_t kWalkFrom = 32;
        if (open_.size() >= kWalkFrom) {
            for (items_->seek(supplierKey);
                 !items_->eof() && items_->padded("pa100") + items_->padded("pa101") == supplierKey;
                 items_->skip()) {
                const auto at = open_.find({supplier, items_->text("pa102")});
                if (at != open_.end()) take(at->second, detail::readLine(*items_, false));
            }
        } else {
            for (auto& [ref, o] : open_) {
                const std::string key = detail::documentKeyText(company, supplier, ref.second);
                for (items_->seek(key);
                     !items_->eof() &&
                     items_->padded("pa100") + items_->padded("pa101") + items_->padded("pa102") ==
                         key;
                     items_->skip())
                    take(o, detail::readLine(*items_, false));
            }
        }
        settle();
    }

    // Several suppliers' documents (supplier and document, checked).
    LinesInHand(db::Session& session, const std::string& company, const std::vector<Ref>& documents)
        : session_(session), company_(company), items_(session, "pa001", kOpenItemOrder) {
        for (const Ref& r : documents) open_.emplace(r, Open{});
        std::vector<std::string> prefixes, fields;
        for (const auto& [ref, o] : open_)
            prefixes.push_back(detail::documentKeyText(company, ref.first, ref.second));
        constexpr int kLineFields = 22;
        for (int p = 0; p < kLineFields; ++p) fields.push_back(lineField(p));
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        for (const db::Cursor::KeyedRow& row : db::readKeyPrefixes(*items_, prefixes, fields)) {
            PayableLine l = detail::readLine(row.values, row.recno);
            const auto at = open_.find({l.supplier, l.document});
            if (at != open_.end()) take(at->second, std::move(l));
        }
        settle();
    }

    // The document's "  0" line while it is open, as a seek of its key finds it.
    const PayableLine* documentLine(const std::string& supplier,
                                    const std::string& document) const {
        const Open* o = find(supplier, document);
        if (!o) return nullptr;
        for (const PayableLine& l : o->lines)
            if (l.line == lineNumberText(kDocumentLineNumber)) return &l;
        return nullptr;
    }
    // The sum of its open lines (0.00 once it is closed, or never open).
    Decimal balance(const std::string& supplier, const std::string& document) const {
        const Open* o = find(supplier, document);
        return o ? o->balance : Decimal();
    }
    // add_line of a later line, in memory: the same checks, number and
    // refusals (but the lock, taken by write()).
    void add(const PayableLine& line) {
        PayableLine row = detail::checkedLaterLine(line);
        const std::string named = "Document " + row.document + " of supplier " + row.supplier;
        auto at = open_.find({row.supplier, row.document});
        if (row.company != company_ || at == open_.end() || at->second.lines.empty() ||
            at->second.gone)
            throw PayableError(Refusal::DocumentNotOpen, named + " is not open.");
        Open& o = at->second;
        if (o.last >= kLastLineNumber)
            throw PayableError(Refusal::LineLimit,
                               named + " has its last line \"999\"; no further line can be added.");
        row.line = lineNumberText(++o.last);
        row.recno = 0;
        o.balance += row.amount;
        o.lines.push_back(row);
        o.touched = true;
        added_.push_back(row);
    }
    // The close to history of a document whose open lines sum to 0.00;
    // true when it closed.
    bool closeIfZero(const std::string& supplier, const std::string& document) {
        auto at = open_.find({supplier, document});
        if (at == open_.end() || at->second.lines.empty() || at->second.gone ||
            at->second.balance.sign() != 0)
            return false;
        at->second.gone = true;
        closed_.push_back(at->first);
        return true;
    }

    // Writes what was added and moves what closed: the touched document
    // lines are locked first (Refusal::InUse naming a document another
    // user holds), the new lines appended in their order, and every line
    // of the closed documents moved, the documents in the order they closed.
    void write() {
        std::vector<long long> documentLines;
        for (const auto& [ref, o] : open_)
            if (o.touched && o.lockable) documentLines.push_back(o.lines.front().recno);
        const std::vector<long long> held = items_->lockRows(documentLines);
        if (!held.empty())
            for (const auto& [ref, o] : open_)
                if (o.touched && o.lockable &&
                    std::find(held.begin(), held.end(), o.lines.front().recno) != held.end())
                    throw PayableError(Refusal::InUse, "Document " + ref.second + " of supplier " +
                                                           ref.first +
                                                           " is in use by another user.");
        if (!added_.empty()) {
            std::vector<std::vector<Value>> rows;
            rows.reserve(added_.size());
            for (const PayableLine& l : added_)
                rows.push_back(detail::valuesByPosition(*items_, detail::lineValues(l, false)));
            items_->appendRows(rows);
        }
        if (closed_.empty()) return;
        // The added lines of the closed documents are found by their keys
        // for their record numbers.
        std::vector<Value> keys;
        std::vector<PayableLine*> found;
        for (const Ref& ref : closed_)
            for (PayableLine& l : open_.at(ref).lines)
                if (l.recno == 0) {
                    keys.push_back(Value::character(
                        detail::documentKeyText(company_, ref.first, ref.second) + l.line));
                    found.push_back(&l);
                }
        const auto at = items_->seekEach(keys, {});
        for (size_t k = 0; k < at.size(); ++k) {
            if (at[k].recno == 0)
                throw db::DbError(db::err::kRecordOutOfRange, "pa001 " + keys[k].asString());
            found[k]->recno = at[k].recno;
        }
        std::vector<PayableLine> leaving;
        for (const Ref& ref : closed_) {
            // In key order, as a close walks them: by line, equal lines in
            // the order they were written.
            std::vector<PayableLine>& lines = open_.at(ref).lines;
            std::stable_sort(
                lines.begin(), lines.end(),
                [](const PayableLine& a, const PayableLine& b) { return a.line < b.line; });
            leaving.insert(leaving.end(), lines.begin(), lines.end());
        }
        ScopedTable history(session_, "pa002");
        detail::moveLinesToHistory(*items_, *history, leaving);
    }

  private:
    struct Open {
        std::vector<PayableLine> lines;  // in key order, then the added ones
        int last = -1;
        Decimal balance;
        bool lockable = false;  // its first line is the document line
        bool touched = false;
        bool gone = false;  // closed here
    };
    static void take(Open& o, PayableLine line) {
        o.last = std::max(o.last, lineNumberOf(line.line));
        o.balance += line.amount;
        o.lines.push_back(std::move(line));
    }
    void settle() {
        for (auto& [ref, o] : open_)
            o.lockable =
                !o.lines.empty() && lineNumberOf(o.lines.front().line) == kDocumentLineNumber;
    }
    const Open* find(const std::string& supplier, const std::string& document) const {
        const auto at = open_.find({supplier, document});
        if (at == open_.end() || at->second.lines.empty() || at->second.gone) return nullptr;
        return &at->second;
    }

    db::Session& session_;
    std::string company_;
    ScopedTable items_;
    std::map<Ref, Open> open_;
    std::vector<PayableLine> added_;
    std::vector<Ref> closed_;
};

}  // namespace detail

namespace {

// pay_documents' lines of one payment, added to `hand` in the list's order.
std::vector<bool> payInHand(detail::LinesInHand& hand, const std::string& company,
                            const std::string& supplier, const PaymentLines& p,
                            const std::vector<DocumentPayment>& payments) {
    std::vector<bool> moved(payments.size(), false);
    for (size_t i = 0; i < payments.size(); ++i) {
        const DocumentPayment& d = payments[i];
        PayableLine pay = lineOf(p, d.document, "PAY", -d.applied);
        pay.remark = p.cardName;
        pay.syncId = p.syncId;
        PayableLine adj = lineOf(p, d.document, "ADJ", -d.discount);
        detail::checkAmount(d.applied, "The amount applied");
        detail::checkAmount(d.discount, "The discount");
        const std::string doc = detail::checkedDocument(d.document);
        pay.company = adj.company = company;
        pay.supplier = adj.supplier = supplier;
        if (const PayableLine* zero = hand.documentLine(supplier, doc))
            pay.reference = adj.reference = zero->reference;
        hand.add(pay);
        if (d.discount.sign() != 0) hand.add(adj);
        moved[i] = hand.closeIfZero(supplier, doc);
    }
    return moved;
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
    append(session, "pa004", paymentValues(r));
}

void write_payment_rows(db::Session& session, const std::vector<PaymentRow>& rows) {
    appendAll(session, "pa004", rows, paymentValues);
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
    if (payments.empty()) return {};
    return detail::inUnit(session, [&] {
        std::vector<std::string_view> documents;
        for (const DocumentPayment& d : payments) documents.push_back(d.document);
        detail::LinesInHand hand(session, company, supplier, documents);
        std::vector<bool> moved = payInHand(hand, company, supplier, p, payments);
        hand.write();
        return moved;
    });
}

DocumentPaymentRun::DocumentPaymentRun(
    db::Session& session, std::string_view company,
    const std::vector<std::pair<std::string, std::string>>& documents)
    : session_(session), company_(detail::checkedCompany(company)) {
    if (!session.inTransaction())
        throw db::DbError(2052, "the payments of several suppliers need an open unit of work");
    db::holdWriteLock(session, "pa001");
    std::vector<detail::LinesInHand::Ref> refs;
    refs.reserve(documents.size());
    for (const auto& [supplier, document] : documents)
        refs.emplace_back(detail::checkedSupplier(supplier), detail::checkedDocument(document));
    hand_ = std::make_unique<detail::LinesInHand>(session, company_, refs);
}

DocumentPaymentRun::~DocumentPaymentRun() = default;

Decimal DocumentPaymentRun::balance(std::string_view supplier, std::string_view document) const {
    return hand_->balance(detail::trimmedRight(supplier), detail::trimmedRight(document));
}

std::vector<bool> DocumentPaymentRun::pay(const PaymentLines& p,
                                          const std::vector<DocumentPayment>& payments) {
    if (detail::checkedCompany(p.company) != company_)
        throw PayableError(Refusal::BadCode, "The payment is not of company " + company_ + ".");
    return payInHand(*hand_, company_, detail::checkedSupplier(p.supplier), p, payments);
}

void DocumentPaymentRun::write() {
    hand_->write();
}

std::vector<CreditUse> apply_credits(db::Session& session, std::string_view company,
                                     std::string_view supplier,
                                     const std::vector<CreditTaken>& taken) {
    const std::string c = detail::checkedCompany(company);
    const std::string s = detail::checkedSupplier(supplier);
    std::vector<CreditUse> uses(taken.size());
    if (taken.empty()) return uses;
    return detail::inUnit(session, [&] {
        std::vector<std::string_view> documents;
        for (const CreditTaken& t : taken) {
            documents.push_back(t.credit);
            documents.push_back(t.document);
        }
        detail::LinesInHand hand(session, c, s, documents);
        for (size_t i = 0; i < taken.size(); ++i) {
            const CreditTaken& t = taken[i];
            const std::string cr = detail::checkedDocument(t.credit);
            const std::string doc = detail::checkedDocument(t.document);
            detail::checkAmount(t.taken, "The amount taken");
            if (t.taken.sign() <= 0)
                throw PayableError(Refusal::BadPayment,
                                   "The amount taken from a credit must be positive.");
            const PayableLine* found = hand.documentLine(s, cr);
            const std::string named = "Document " + cr + " of supplier " + s;
            if (!found) throw PayableError(Refusal::DocumentNotOpen, named + " is not open.");
            const PayableLine zero = *found;
            const bool onAccount = zero.type == "O/A";
            if (!onAccount && zero.type != "C/N")
                throw PayableError(Refusal::BadPayment, named + " is not a credit.");
            const Decimal left = -hand.balance(s, cr);
            if (t.taken > left)
                throw PayableError(Refusal::BadPayment,
                                   named + " has only " + left.toString(2) + " left to apply.");
            PayableLine served = servedLine(c, s, cr, doc, zero, t.taken);
            PayableLine used = served;
            used.document = cr;
            used.amount = t.taken;
            used.cheque = "{" + doc + "}";
            used.reference = zero.reference;
            hand.add(served);
            hand.add(used);
            uses[i].documentClosed = hand.closeIfZero(s, doc);
            uses[i].creditUsedUp = hand.closeIfZero(s, cr);
        }
        hand.write();
        return uses;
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
        PayableLine served = servedLine(c, s, cr, doc, *zero, taken);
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
