// The automatic payment selection: the list of what is due and the
// per-supplier payments of "Execute".
#include "payables/auto_payment.h"

#include <algorithm>
#include <map>

#include "framework/marlock.h"
#include "payables/cheque_print.h"
#include "payables/cheque_records.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr const char* kDue = "pa5a_due";
constexpr const char* kSums = "pa5a_sums";
constexpr const char* kSuppliers = "pa5a_suppliers";
// About how many documents one commit of "Execute" pays.
constexpr size_t kAutoPaymentBatchRows = 200;

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The company's suppliers by code, read at once.
std::map<std::string, Supplier> companySuppliers(db::Session& session, const std::string& company) {
    std::map<std::string, Supplier> out;
    db::Cursor& c = db::Query(session)
                        .from("su001", "s")
                        .where("s.su100", db::CompareOp::Equal, Value::character(company))
                        .into(kSuppliers);
    for (c.goTop(); !c.eof(); c.skip()) {
        Supplier s = readSupplier(c);
        out.emplace(s.code, std::move(s));
    }
    session.close(kSuppliers);
    return out;
}

// The "  0" lines of the company's documents that may be due by `by`: a
// due or discount date on or before it, or no due date and a document date
// on or before it plus `slack` days (the most that plain terms below 0
// bring a due date forward). The exact test is made per row afterwards.
db::Query candidates(db::Session& session, const std::string& company, Date by, int slack,
                     int part) {
    db::Query q(session);
    q.from("pa001", "a")
        .where("a.pa100", db::CompareOp::Equal, Value::character(company))
        .where("a.pa103", db::CompareOp::Equal, Value::character(lineNumberText(0)));
    const Value empty = Value::date(Date());
    if (part == 0) {
        q.where("a.pa115", db::CompareOp::Greater, empty)
            .where("a.pa115", db::CompareOp::LessEqual, Value::date(by));
    } else if (part == 1) {
        q.where("a.pa116", db::CompareOp::Greater, empty)
            .where("a.pa116", db::CompareOp::LessEqual, Value::date(by));
    } else {
        q.where("a.pa115", db::CompareOp::Equal, empty)
            .where("a.pa105", db::CompareOp::LessEqual, Value::date(by.addDays(slack)));
    }
    for (const char* f :
         {"pa101", "pa102", "pa104", "pa105", "pa106", "pa107", "pa109", "pa115", "pa116"})
        q.select(std::string("a.") + f, f);
    return q;
}

std::string money2(const Decimal& d) {
    return d.rounded(2).toString(2);
}

ledger::LedgerMessage refusedMessage(const std::vector<std::string>& suppliers) {
    std::string text =
        " [WARNING] \nTHESE SUPPLIERS HAVE NOT BEEN PAID: A DOCUMENT OF EACH HAS BEEN PAID, "
        "ADJUSTED OR MOVED BY ANOTHER USER SINCE THE LIST WAS MADE";
    for (const std::string& s : suppliers) text += "\n" + s;
    return {text, 16, "Warning", false};
}

// One supplier's payment as one unit; false, with nothing written, when a
// ticked document's balance is not the listed one any more or the supplier
// has left the file.
// The open balances of the documents of `suppliers`, by supplier and
// document, in one walk of each supplier's lines; called inside the unit
// that pays them.
using Balances = std::map<std::pair<std::string, std::string>, Decimal>;
Balances openBalances(db::Session& session, const std::string& company,
                      const std::vector<std::string>& suppliers) {
    Balances out;
    ScopedTable items(session, "pa001", kOpenItemOrder);
    for (const std::string& s : suppliers) {
        const std::string key = padded(company, kCompanyWidth) + padded(s, kSupplierWidth);
        for (items->seek(key);
             !items->eof() && items->padded("pa100") + items->padded("pa101") == key; items->skip())
            out[{s, items->text("pa102")}] += items->decimal("pa106");
    }
    return out;
}

bool paySupplier(db::Session& session, const AutoPaymentRun& run, const std::string& supplier,
                 const std::vector<const AutoPaymentRow*>& rows, const Decimal& sum,
                 const Balances* balances, AutoPaidSupplier& paid) {
    const std::string country = trimmed(run.country);
    const std::string bank = trimmed(run.bank);
    return detail::inUnit(session, [&] {
        for (const AutoPaymentRow* r : rows) {
            Decimal now;
            if (balances) {
                const auto at = balances->find({supplier, r->document});
                if (at != balances->end()) now = at->second;
            } else {
                now = document_balance(session, run.company, supplier, r->document);
            }
            if (now != r->balance) return false;
        }
        const auto found = find_supplier(session, run.company, supplier);
        if (!found) return false;
        {
            ScopedTable suppliers(session, "su001");
            suppliers->go(found->recno);
            framework::marlock(*suppliers);
            suppliers->replace("su167", (suppliers->decimal("su167") + sum).rounded(2));
            suppliers->unlock();
        }
        const long long syncId = draw_payment_sync_id(session, run.company);
        write_payment_row(session,
                          {run.company, supplier, run.today, sum, country, "", syncId, bank});
        PaymentLines lines{run.company, supplier, run.today, country, "", syncId, ""};
        std::vector<ApplicationRow> applications;
        std::vector<DocumentPayment> payments;
        std::vector<DiscountRow> discounts;
        applications.reserve(rows.size());
        payments.reserve(rows.size());
        for (const AutoPaymentRow* r : rows) {
            applications.push_back({run.company, supplier, r->document, run.today, r->amount,
                                    country, "", syncId, trimmed(r->invoice), bank});
            const Decimal discount = r->discount.sign() > 0 ? r->discount : Decimal();
            payments.push_back({r->document, r->amount, discount});
            if (discount.sign() > 0)
                discounts.push_back(
                    {run.company, supplier, r->document, run.today, -discount, country, ""});
        }
        write_applications(session, applications);
        const std::vector<bool> moved = pay_documents(session, lines, payments);
        for (size_t k = 0; k < payments.size(); ++k)
            if (moved[k]) paid.settled.push_back(payments[k].document);
        write_payment_discounts(session, discounts);
        const std::array<std::string, 3> address = addressLines(ordinaryChequeAddress(*found));
        ChequeRecord c;
        c.company = run.company;
        c.supplier = supplier;
        c.date = run.today;
        c.payee = trimmed(found->name);
        c.address1 = address[0];
        c.address2 = address[1];
        c.address3 = address[2];
        c.amount = sum;
        c.currency = country;
        c.stub = autoPaymentStub(rows, run.settings);
        c.syncId = syncId;
        c.bank = bank;
        write_queued_cheque(session, c);
        paid.supplier = supplier;
        paid.amount = sum;
        paid.syncId = syncId;
        return true;
    });
}

}  // namespace

bool autoPaymentDue(const Supplier& supplier, Date documentDate, Date due, Date discount, Date by) {
    if (by.isEmpty()) return false;
    if (!discount.isEmpty() && discount <= by) return true;
    if (!due.isEmpty()) return due <= by;
    return dueDate(supplier, documentDate) <= by;
}

std::string autoCurrencyText(std::string_view currency) {
    const std::string c = trimmed(currency);
    if (c.empty()) return "    ";
    return detail::rightAligned(c, 3) + "$";
}

std::string autoCreditMark(std::string_view type, const Decimal& ownLine) {
    const std::string t = trimmed(type);
    if (t == "INV" || t == "D/N" || t == "SRV" || t == "NSF") return "";
    if (t == "ADJ" && ownLine.sign() >= 0) return "";
    return "CR";
}

std::vector<AutoPaymentRow> auto_payment_list(db::Session& session, std::string_view company,
                                              Date by) {
    const std::string c = detail::checkedCompany(company);
    std::vector<AutoPaymentRow> out;
    if (by.isEmpty()) return out;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    const std::map<std::string, Supplier> suppliers = companySuppliers(session, c);
    int slack = 0;
    for (const auto& [code, s] : suppliers)
        if (!s.termsOnDay) slack = std::max(slack, -s.terms);

    db::Query due = candidates(session, c, by, slack, 0);
    due.unionWith(candidates(session, c, by, slack, 1));
    due.unionWith(candidates(session, c, by, slack, 2));
    due.into(kDue);
    // The balances of the candidates: every line of each.
    std::map<std::pair<std::string, std::string>, Decimal> balances;
    {
        db::Cursor& sums =
            db::Query(session)
                .from("pa001", "l")
                .join(db::JoinKind::Inner, kDue, "d", "d.pa101 == l.pa101 AND d.pa102 == l.pa102")
                .where("l.pa100", db::CompareOp::Equal, Value::character(c))
                .select("l.pa101", "sup")
                .select("l.pa102", "doc")
                .select(db::Aggregate::Sum, "l.pa106", "bal")
                .groupBy("l.pa101")
                .groupBy("l.pa102")
                .into(kSums);
        for (sums.goTop(); !sums.eof(); sums.skip())
            balances[{sums.text("sup"), sums.text("doc")}] = sums.decimal("bal");
        session.close(kSums);
    }
    db::Cursor& d = session.cursor(kDue);
    for (d.goTop(); !d.eof(); d.skip()) {
        const auto s = suppliers.find(d.text("pa101"));
        if (s == suppliers.end()) continue;
        if (!autoPaymentDue(s->second, d.date("pa105"), d.date("pa115"), d.date("pa116"), by))
            continue;
        const auto b = balances.find({d.text("pa101"), d.text("pa102")});
        if (b == balances.end() || b->second.sign() <= 0) continue;
        AutoPaymentRow r;
        r.document = d.text("pa102");
        r.type = d.text("pa104");
        r.date = d.date("pa105");
        r.invoice = d.text("pa109");
        r.balance = b->second;
        r.currencyText = autoCurrencyText(d.text("pa107"));
        r.amount = b->second;
        r.creditMark = autoCreditMark(r.type, d.decimal("pa106"));
        r.supplierName = s->second.name;
        r.supplier = s->second.code;
        out.push_back(std::move(r));
    }
    session.close(kDue);
    std::sort(out.begin(), out.end(), [](const AutoPaymentRow& a, const AutoPaymentRow& b) {
        return std::pair(padded(a.supplier, kSupplierWidth), a.document) <
               std::pair(padded(b.supplier, kSupplierWidth), b.document);
    });
    return out;
}

ledger::LedgerMessage autoPaymentQuestion() {
    return {"ARE YOU SURE YOU WANT TO UPDATE?", 48, "Warning", false};
}

std::string autoPaymentNote(const AutoPaymentResult& result) {
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const std::string refused =
        result.refused.empty() ? ""
                               : "; " + count(result.refused.size(), "supplier", "suppliers") +
                                     " refused";
    if (result.paid.empty()) return "Nothing paid" + refused + ".";
    Decimal total;
    for (const AutoPaidSupplier& p : result.paid) total = total + p.amount;
    return count(result.paid.size(), "payment", "payments") + " saved, " + total.toString(2) +
           " in all" + refused + "; " +
           (result.paid.size() == 1 ? "its cheque waits" : "their cheques wait") +
           " in the print queue.";
}

std::string autoPaymentStub(const std::vector<const AutoPaymentRow*>& rows,
                            const ValueSettings& settings) {
    std::string stub;
    for (const AutoPaymentRow* r : rows) {
        if (!stub.empty()) stub += "\r";
        stub += chequeDate(r->date, settings) + "  " + padded(r->invoice, 15) + "   " +
                padded(r->type, 3) + "   $" + detail::rightAligned(money2(r->amount), 11) + " " +
                r->currencyText;
    }
    return stub;
}

AutoPaymentResult execute_auto_payment(db::Session& session, const AutoPaymentRun& run) {
    detail::checkedCompany(run.company);
    struct Due {
        std::string supplier;
        std::vector<const AutoPaymentRow*> rows;
        Decimal sum;
    };
    std::map<std::string, std::vector<const AutoPaymentRow*>> bySupplier;
    for (const AutoPaymentRow& r : run.rows)
        if (r.ticked) bySupplier[padded(r.supplier, kSupplierWidth)].push_back(&r);
    std::vector<Due> due;
    for (auto& [key, rows] : bySupplier) {
        Decimal sum;
        for (const AutoPaymentRow* r : rows) sum += r->amount;
        if (sum.sign() > 0) due.push_back({trimmed(key), std::move(rows), sum});
    }
    AutoPaymentResult result;
    db::Session::SettingsGuard keep(session);
    const auto pay = [&](const Due& d, AutoPaymentResult& into, const Balances* balances) {
        AutoPaidSupplier paid;
        if (paySupplier(session, run, d.supplier, d.rows, d.sum, balances, paid))
            into.paid.push_back(std::move(paid));
        else
            into.refused.push_back(d.supplier);
    };
    // Suppliers are paid a few at a time in one commit, which keeps each
    // supplier's payment whole or absent while saving a commit per supplier.
    // When a write of the batch fails, the batch is undone and its
    // suppliers are paid again one unit each, so that those before the
    // failing one stay paid.
    const bool ownUnits = !session.inTransaction();
    for (size_t first = 0; first < due.size();) {
        size_t last = first, documents = 0;
        while (last < due.size() && (last == first || documents < kAutoPaymentBatchRows))
            documents += due[last++].rows.size();
        if (ownUnits) {
            AutoPaymentResult batch;
            try {
                detail::inUnit(session, [&] {
                    std::vector<std::string> suppliers;
                    for (size_t i = first; i < last; ++i) suppliers.push_back(due[i].supplier);
                    const Balances balances = openBalances(session, run.company, suppliers);
                    for (size_t i = first; i < last; ++i) pay(due[i], batch, &balances);
                });
            } catch (const PayableError&) {
                for (size_t i = first; i < last; ++i) pay(due[i], result, nullptr);
                first = last;
                continue;
            }
            for (auto& p : batch.paid) result.paid.push_back(std::move(p));
            for (auto& r : batch.refused) result.refused.push_back(std::move(r));
        } else {
            for (size_t i = first; i < last; ++i) pay(due[i], result, nullptr);
        }
        first = last;
    }
    if (!result.refused.empty()) result.messages.push_back(refusedMessage(result.refused));
    return result;
}

}  // namespace torq::payables
