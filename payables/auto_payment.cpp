// The automatic payment selection: the list of what is due and the
// per-supplier payments of "Execute".
#include "payables/auto_payment.h"

#include <algorithm>
#include <map>
#include <set>

#include "cheques/cheque_print.h"
#include "cheques/cheque_records.h"
#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "payables/payment_records.h"
#include "platform/db/cursor.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr const char* kSuppliers = "pa5a_suppliers";
// About how many documents one commit of "Execute" pays.
constexpr size_t kAutoPaymentBatchRows = 200;

// The company's suppliers of `codes` by code, as the list needs them (code,
// name and terms), read under SU001A a few statements for all. A key keeps
// no trailing blanks, so a short code's key begins longer codes' keys too:
// those rows are passed over.
std::map<std::string, Supplier> companySuppliers(db::Session& session, const std::string& company,
                                                 const std::set<std::string>& codes) {
    std::map<std::string, Supplier> out;
    if (codes.empty()) return out;
    std::vector<std::string> keys;
    for (const std::string& code : codes) keys.push_back(padded(company, kCompanyWidth) + code);
    ScopedTable suppliers(session, "su001", "SU001A");
    for (const db::Cursor::KeyedRow& row :
         db::readKeyPrefixes(*suppliers, keys, {"su101", "su102", "su115", "su157"})) {
        Supplier s;
        s.code = detail::trimmedRight(row.values[0].asString());
        if (!codes.count(s.code)) continue;
        s.company = company;
        s.name = detail::trimmedRight(row.values[1].asString());
        s.terms = static_cast<int>(std::stoll(row.values[2].asDecimal().toString(0)));
        s.termsOnDay = row.values[3].asBool();
        s.recno = row.recno;
        out.emplace(s.code, std::move(s));
    }
    return out;
}

// The most days the plain terms (not on a day of the month) of any of the
// company's suppliers bring a due date forward: terms below 0; 0 when none
// do. The least plain terms are the first SU001T finds under the company.
int termsSlack(db::Session& session, const std::string& company) {
    ScopedTable suppliers(session, "su001", kSupplierTermsOrder);
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setNear(false);
    const std::string plain = padded(company, kCompanyWidth) + "0";
    if (!suppliers->seek(plain) || suppliers->padded("su100") != padded(company, kCompanyWidth) ||
        suppliers->logical("su157"))
        return 0;
    return std::max(0, -static_cast<int>(suppliers->integer("su115")));
}

// A "  0" line of a document that may be due.
struct Candidate {
    std::string supplier, document, type, currency, invoice;
    Date date, due, discount;
    Decimal ownLine;
};

Candidate readCandidate(const db::Cursor& c) {
    return {c.text("pa101"), c.text("pa102"), c.text("pa104"), c.text("pa107"),   c.text("pa109"),
            c.date("pa105"), c.date("pa115"), c.date("pa116"), c.decimal("pa106")};
}

// The "  0" lines of the company's documents that may be due by `by`: a
// due or discount date on or before it, or no due date and a document date
// on or before it plus `slack` days (the most that plain terms below 0
// bring a due date forward), each once. Each range is walked on its tag
// (PA001U, PA001V) from its first key to the first line past it. The exact
// test is made per row afterwards.
std::vector<Candidate> candidates(db::Session& session, const std::string& company, Date by,
                                  int slack) {
    std::vector<Candidate> out;
    std::set<long long> seen;
    ScopedTable lines(session, "pa001", kOpenItemDueOrder);
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setNear(true);
    const std::string head = padded(company, kCompanyWidth) + lineNumberText(0);
    const auto ours = [&](const db::Cursor& c) {
        return c.padded("pa100") + c.padded("pa103") == head;
    };
    const auto walk = [&](const char* tag, const std::string& from, const auto& inRange) {
        lines->setOrder(tag);
        lines->seek(from);
        for (; !lines->eof() && ours(*lines) && inRange(*lines); lines->skip())
            if (seen.insert(lines->recno()).second) out.push_back(readCandidate(*lines));
    };
    // A filled date's DTOS begins with a digit; the empty date's is blank.
    walk(kOpenItemDueOrder, head + "0", [&](const db::Cursor& c) {
        const Date due = c.date("pa115");
        return !due.isEmpty() && due <= by;
    });
    walk(kOpenItemDiscountOrder, head + "0", [&](const db::Cursor& c) {
        const Date discount = c.date("pa116");
        return !discount.isEmpty() && discount <= by;
    });
    const Date latest = by.addDays(slack);
    walk(kOpenItemDueOrder, head + std::string(8, ' '), [&](const db::Cursor& c) {
        return c.date("pa115").isEmpty() && c.date("pa105") <= latest;
    });
    return out;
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

// A supplier due a payment: its ticked rows and their sum (above 0.00).
struct Due {
    std::string supplier;
    std::vector<const AutoPaymentRow*> rows;
    Decimal sum;
};

// The suppliers of `codes` on file, by code, with their record numbers;
// read together inside the unit that pays them.
std::map<std::string, Supplier> suppliersOnFile(db::Session& session, const std::string& company,
                                                const std::vector<std::string>& codes) {
    std::map<std::string, Supplier> out;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    std::vector<Value> keys, wanted;
    for (const std::string& code : codes) {
        keys.push_back(
            Value::character(padded(company, kCompanyWidth) + padded(code, kSupplierWidth)));
        wanted.push_back(Value::character(code));
    }
    db::Cursor& c = db::Query(session)
                        .from("su001", "s")
                        .where("s.su100", db::CompareOp::Equal, Value::character(company))
                        .whereIn("s.su101", wanted)
                        .into(kSuppliers);
    for (c.goTop(); !c.eof(); c.skip()) {
        Supplier s = readSupplier(c);
        s.recno = 0;
        out.emplace(s.code, std::move(s));
    }
    session.close(kSuppliers);
    // The record numbers, as a seek of each code finds them.
    ScopedTable table(session, "su001", "SU001A");
    const auto rows = table->seekEach(keys, {});
    for (size_t k = 0; k < codes.size(); ++k) {
        const auto at = out.find(codes[k]);
        if (at == out.end()) continue;
        if (rows[k].recno == 0)
            out.erase(at);
        else
            at->second.recno = rows[k].recno;
    }
    return out;
}

// su167 raised by each paid sum: one supplier as every writer locks a
// shared row (waiting, then asking), several in one call to the lock
// server, a row another user holds refusing the lot. The sums of several
// are the ones read with them, in this unit.
void raiseOwed(db::Session& session,
               const std::vector<std::pair<const Supplier*, Decimal>>& raises) {
    ScopedTable suppliers(session, "su001");
    if (raises.size() == 1) {
        suppliers->go(raises.front().first->recno);
        framework::marlock(*suppliers);
        suppliers->replace("su167",
                           (suppliers->decimal("su167") + raises.front().second).rounded(2));
        suppliers->unlock();
        return;
    }
    std::vector<long long> recnos;
    std::vector<std::pair<long long, db::FieldValues>> changes;
    for (const auto& [supplier, sum] : raises) {
        recnos.push_back(supplier->recno);
        changes.push_back({supplier->recno,
                           {{"su167", Value::numeric((supplier->paidThisYear + sum).rounded(2))}}});
    }
    if (!suppliers->lockRows(recnos).empty())
        throw PayableError(Refusal::InUse, "A supplier is in use by another user.");
    suppliers->replaceEach(changes);
}

// The payments of some suppliers as one unit: the open lines of their
// ticked documents and the suppliers read together, a supplier whose
// ticked document's balance is not the listed one any more, or who has
// left the file, refused with nothing written for it, the others paid
// with a few statements for all. Into `into` once the unit is whole.
void payGroup(db::Session& session, const AutoPaymentRun& run, const Due* first, const Due* last,
              AutoPaymentResult& into) {
    const std::string country = trimmed(run.country);
    const std::string bank = trimmed(run.bank);
    AutoPaymentResult group;
    detail::inUnit(session, [&] {
        std::vector<std::pair<std::string, std::string>> documents;
        std::vector<std::string> codes;
        for (const Due* d = first; d != last; ++d) {
            codes.push_back(d->supplier);
            for (const AutoPaymentRow* r : d->rows)
                documents.emplace_back(d->supplier, r->document);
        }
        DocumentPaymentRun open(session, run.company, documents);
        const std::map<std::string, Supplier> onFile = suppliersOnFile(session, run.company, codes);
        std::vector<std::pair<const Due*, const Supplier*>> paying;
        for (const Due* d = first; d != last; ++d) {
            bool same = true;
            for (const AutoPaymentRow* r : d->rows)
                if (open.balance(d->supplier, r->document) != r->balance) same = false;
            const auto found = onFile.find(d->supplier);
            if (!same || found == onFile.end())
                group.refused.push_back(d->supplier);
            else
                paying.emplace_back(d, &found->second);
        }
        if (paying.empty()) return;
        std::vector<std::pair<const Supplier*, Decimal>> raises;
        for (const auto& [d, supplier] : paying) raises.emplace_back(supplier, d->sum);
        raiseOwed(session, raises);
        std::vector<PaymentRow> payments;
        std::vector<ApplicationRow> applications;
        std::vector<DiscountRow> discounts;
        std::vector<cheques::ChequeRecord> cheques;
        for (const auto& [d, supplier] : paying) {
            const long long syncId = draw_payment_sync_id(session, run.company);
            payments.push_back(
                {run.company, d->supplier, run.today, d->sum, country, "", syncId, bank});
            PaymentLines lines{run.company, d->supplier, run.today, country, "", syncId, ""};
            std::vector<DocumentPayment> paid;
            paid.reserve(d->rows.size());
            for (const AutoPaymentRow* r : d->rows) {
                applications.push_back({run.company, d->supplier, r->document, run.today, r->amount,
                                        country, "", syncId, trimmed(r->invoice), bank});
                const Decimal discount = r->discount.sign() > 0 ? r->discount : Decimal();
                paid.push_back({r->document, r->amount, discount});
                if (discount.sign() > 0)
                    discounts.push_back(
                        {run.company, d->supplier, r->document, run.today, -discount, country, ""});
            }
            const std::vector<bool> moved = open.pay(lines, paid);
            AutoPaidSupplier done;
            for (size_t k = 0; k < paid.size(); ++k)
                if (moved[k]) done.settled.push_back(paid[k].document);
            const std::array<std::string, 3> address =
                addressLines(ordinaryChequeAddress(*supplier));
            cheques::ChequeRecord c;
            c.company = run.company;
            c.supplier = d->supplier;
            c.date = run.today;
            c.payee = trimmed(supplier->name);
            c.address1 = address[0];
            c.address2 = address[1];
            c.address3 = address[2];
            c.amount = d->sum;
            c.currency = country;
            c.stub = autoPaymentStub(d->rows, run.settings);
            c.syncId = syncId;
            c.bank = bank;
            cheques.push_back(std::move(c));
            done.supplier = d->supplier;
            done.amount = d->sum;
            done.syncId = syncId;
            group.paid.push_back(std::move(done));
        }
        write_payment_rows(session, payments);
        write_applications(session, applications);
        open.write();
        write_payment_discounts(session, discounts);
        detail::asPayable([&] { cheques::write_queued_cheques(session, cheques); });
    });
    for (auto& p : group.paid) into.paid.push_back(std::move(p));
    for (auto& r : group.refused) into.refused.push_back(std::move(r));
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
    const int slack = termsSlack(session, c);
    // A document's "  0" line listed twice would be one row, as a union
    // of the three ranges gives it.
    std::vector<Candidate> due;
    {
        std::set<std::string> rows;
        for (Candidate& d : candidates(session, c, by, slack)) {
            const std::string row = padded(d.supplier, kSupplierWidth) + "|" + d.document + "|" +
                                    d.type + "|" + d.date.toDtos() + "|" + d.ownLine.toString(2) +
                                    "|" + d.currency + "|" + d.invoice + "|" + d.due.toDtos() +
                                    "|" + d.discount.toDtos();
            if (rows.insert(row).second) due.push_back(std::move(d));
        }
    }
    // The suppliers of the candidates alone.
    std::set<std::string> codes;
    for (const Candidate& d : due) codes.insert(d.supplier);
    const std::map<std::string, Supplier> suppliers = companySuppliers(session, c, codes);
    // The balances of the candidates: every line of each, read under
    // PA001A by the document's key.
    std::map<std::pair<std::string, std::string>, Decimal> balances;
    {
        std::set<std::string> documents;
        for (const Candidate& d : due)
            documents.insert(detail::documentKeyText(c, d.supplier, d.document));
        ScopedTable lines(session, "pa001", kOpenItemOrder);
        for (const db::Cursor::KeyedRow& row : db::readKeyPrefixes(
                 *lines, std::vector<std::string>(documents.begin(), documents.end()),
                 {"pa101", "pa102", "pa106"})) {
            Decimal& sum = balances[{detail::trimmedRight(row.values[0].asString()),
                                     detail::trimmedRight(row.values[1].asString())}];
            sum = sum + row.values[2].asDecimal();
        }
    }
    for (const Candidate& d : due) {
        const auto s = suppliers.find(d.supplier);
        if (s == suppliers.end()) continue;
        if (!autoPaymentDue(s->second, d.date, d.due, d.discount, by)) continue;
        const auto b = balances.find({d.supplier, d.document});
        if (b == balances.end() || b->second.sign() <= 0) continue;
        AutoPaymentRow r;
        r.document = d.document;
        r.type = d.type;
        r.date = d.date;
        r.invoice = d.invoice;
        r.balance = b->second;
        r.currencyText = autoCurrencyText(d.currency);
        r.amount = b->second;
        r.creditMark = autoCreditMark(r.type, d.ownLine);
        r.supplierName = s->second.name;
        r.supplier = s->second.code;
        out.push_back(std::move(r));
    }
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
        result.refused.empty()
            ? ""
            : "; " + count(result.refused.size(), "supplier", "suppliers") + " refused";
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
        stub += cheques::chequeDate(r->date, settings) + "  " + padded(r->invoice, 15) + "   " +
                padded(r->type, 3) + "   $" + detail::rightAligned(money2(r->amount), 11) + " " +
                r->currencyText;
    }
    return stub;
}

AutoPaymentResult execute_auto_payment(db::Session& session, const AutoPaymentRun& run) {
    detail::checkedCompany(run.company);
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
            try {
                payGroup(session, run, due.data() + first, due.data() + last, result);
            } catch (const PayableError&) {
                for (size_t i = first; i < last; ++i)
                    payGroup(session, run, due.data() + i, due.data() + i + 1, result);
            }
        } else {
            for (size_t i = first; i < last; ++i)
                payGroup(session, run, due.data() + i, due.data() + i + 1, result);
        }
        first = last;
    }
    if (!result.refused.empty()) result.messages.push_back(refusedMessage(result.refused));
    return result;
}

}  // namespace torq::payables
