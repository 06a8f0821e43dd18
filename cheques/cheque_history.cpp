#include "cheques/cheque_history.h"

#include <algorithm>
#include <cstdio>

#include "cheques/cheque_access.h"
#include "cheques/cheque_records.h"
#include "cheques/cheque_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::cheques {

namespace {

using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;
using detail::upper;


// A field of a register or the queue by its position: "pa8" + "04".
std::string field(const std::string& prefix, int n) {
    return prefix + (n < 10 ? "0" : "") + std::to_string(n);
}

std::string text(const db::Cursor& c, const std::string& name) {
    return trimmedRight(c.value(name).asString());
}

// The key of a row in `order`, as the register's tags order it: the
// supplier code, the cheque number, or the cheque date as yyyymmdd.
std::string orderKey(const db::Cursor& c, const std::string& p, ChequeOrder order) {
    switch (order) {
        case ChequeOrder::Supplier:
            return detail::padded(c.value(field(p, 1)).asString(), kSupplierWidth);
        case ChequeOrder::Number:
            return detail::padded(c.value(field(p, 2)).asString(), kChequeWidth);
        case ChequeOrder::Date: {
            const Date d = c.value(field(p, 3)).asDate();
            if (d.isEmpty()) return std::string(8, ' ');
            char text[16];
            std::snprintf(text, sizeof text, "%04d%02d%02d", d.year(), d.month(), d.day());
            return text;
        }
    }
    return {};
}

// The screens' sorts: by supplier ascending, by number and by date newest first.
bool descendingOnScreen(ChequeOrder order) { return order != ChequeOrder::Supplier; }

// The rows `take` gives (nullopt passes a row over) of the table under
// `c`, in `order`: read in record order, which is many times quicker than
// a walk of the table's tag, then sorted as the tag orders them (equal keys
// in record order; a descending order reverses the whole).
template <class Item, class Take>
std::vector<Item> inOrder(db::Cursor& c, const std::string& p, std::optional<ChequeOrder> order,
                          bool descending, Take take) {
    std::vector<std::pair<std::string, Item>> rows;
    for (c.goTop(); !c.eof(); c.skip()) {
        std::optional<Item> item = take(c);
        if (!item) continue;
        rows.emplace_back(order ? orderKey(c, p, *order) : std::string(), std::move(*item));
    }
    if (order)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Item> out;
    out.reserve(rows.size());
    if (order && descending)
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.push_back(std::move(it->second));
    else
        for (auto& r : rows) out.push_back(std::move(r.second));
    return out;
}

ChequeListRow listRow(const db::Cursor& c, const std::string& p) {
    ChequeListRow r;
    r.date = c.value(field(p, 3)).asDate();
    r.number = text(c, field(p, 2));
    r.amount = c.value(field(p, 8)).asDecimal();
    r.currency = text(c, field(p, 9));
    r.payee = payeeText(text(c, field(p, 1)), text(c, field(p, 4)));
    r.recno = c.recno();
    r.place = r.recno;
    return r;
}

// `text` as a text of the expression language, between the first of its
// quotes it holds none of; nothing when it holds them all.
std::optional<std::string> quotedText(const std::string& text) {
    for (const auto& [open, close] : {std::pair{'"', '"'}, std::pair{'\'', '\''}, std::pair{'[', ']'}})
        if (text.find(close) == std::string::npos) return open + text + close;
    return std::nullopt;
}

// A condition the database applies to the register before the list's own
// tests: it holds for every row of the company (its code within pa800) and
// leaves the other companies' rows in the database. Empty: none.
std::string companyNarrowing(const std::string& company) {
    const auto c = quotedText(company);
    return c && !company.empty() ? *c + " $ pa800" : std::string();
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string payeeText(const std::string& supplier, const std::string& payee) {
    const std::string code = trimmed(supplier);
    return code.empty() ? payee : "(" + code + ") " + payee;
}

bool isPayrollCheque(const std::string& stub) {
    return stub.find("SALARY") != std::string::npos && stub.find("NET PAY") != std::string::npos;
}

bool chequeKeyMatches(const std::string& key, const std::string& payee, const std::string& address1,
                      const std::string& address2, const std::string& address3) {
    const std::string wanted = upper(trimmed(key));
    if (wanted.empty()) return true;
    const std::string hay = upper(payee + "|" + address1 + "|" + address2 + "|" + address3);
    return hay.find(wanted) != std::string::npos;
}

std::vector<ChequeListRow> currentYearCheques(db::Session& session, const std::string& company,
                                              ChequeOrder order, const std::string& key,
                                              PayrollView view) {
    const std::string wanted = trimmed(company);
    const bool seesPayroll = view.companyOption || view.userOption || view.supervisor;
    ScopedTable t(session, "pa008");
    if (const std::string narrowing = companyNarrowing(wanted); !narrowing.empty())
        t->setFilter(db::Condition(narrowing));
    return inOrder<ChequeListRow>(
        *t, "pa8", order, descendingOnScreen(order), [&](const db::Cursor& c) -> std::optional<ChequeListRow> {
            if (trimmed(c.value("pa800").asString()) != wanted) return std::nullopt;
            if (!key.empty() && !chequeKeyMatches(key, text(c, "pa804"), text(c, "pa805"),
                                                  text(c, "pa806"), text(c, "pa807")))
                return std::nullopt;
            ChequeListRow r = listRow(c, "pa8");
            if (!seesPayroll && isPayrollCheque(c.value("pa811").asString())) {
                r.amount = Decimal::fromInt(0);
                r.payee = "* PAYROLL *";
                r.recno = 0;
            }
            return r;
        });
}

std::vector<ChequeListRow> currentYearChequesAfter(db::Session& session, const std::string& company,
                                                   ChequeOrder order, const std::string& key,
                                                   PayrollView view, const ChequeListRow* after,
                                                   int n) {
    std::vector<ChequeListRow> rows;
    if (n <= 0) return rows;
    const std::string wanted = trimmed(company);
    const std::string ours = detail::padded(wanted, kCompanyWidth);
    const bool seesPayroll = view.companyOption || view.userOption || view.supervisor;
    ScopedTable t(session, "pa008");
    db::Session::SettingsGuard guard(session);
    session.setExact(false);
    session.setNear(true);
    const bool bySupplier = order == ChequeOrder::Supplier;
    t->setOrder(bySupplier ? "PA008A" : order == ChequeOrder::Number ? "PA008B" : "PA008C",
                descendingOnScreen(order));
    // PA008A begins with the company: its rows are sought; the other tags
    // hold every company's rows, narrowed by the database first.
    if (const std::string narrowing = companyNarrowing(wanted); !bySupplier && !narrowing.empty())
        t->setFilter(db::Condition(narrowing));
    try {
        if (after) {
            t->go(after->place);
            t->skip(1);
        } else if (bySupplier) {
            t->seek(ours);
        } else {
            t->goTop();
        }
        for (; !t->eof() && static_cast<int>(rows.size()) < n; t->skip(1)) {
            const std::string owner = detail::padded(t->value("pa800").asString(), kCompanyWidth);
            if (owner != ours) {
                if (bySupplier && owner > ours) break;  // past the company's rows
                continue;
            }
            if (!key.empty() && !chequeKeyMatches(key, text(*t, "pa804"), text(*t, "pa805"),
                                                  text(*t, "pa806"), text(*t, "pa807")))
                continue;
            ChequeListRow r = listRow(*t, "pa8");
            if (!seesPayroll && isPayrollCheque(t->value("pa811").asString())) {
                r.amount = Decimal::fromInt(0);
                r.payee = "* PAYROLL *";
                r.recno = 0;
            }
            rows.push_back(std::move(r));
        }
    } catch (const db::DbError&) {
        // The row read on from is gone (a pack): the window ends here.
    }
    return rows;
}

std::vector<ChequeListRow> chequesByNumberAfter(db::Session& session, const std::string& company,
                                                const ChequeListRow* after, int n,
                                                PayrollView view) {
    std::vector<ChequeListRow> rows;
    if (n <= 0) return rows;
    const std::string wanted = trimmed(company);
    const bool seesPayroll = view.companyOption || view.userOption || view.supervisor;
    ScopedTable t(session, "pa008");
    t->setOrder("PA008B", true);
    if (const std::string narrowing = companyNarrowing(wanted); !narrowing.empty())
        t->setFilter(db::Condition(narrowing));
    try {
        if (after) {
            t->go(after->place);
            t->skip(1);
        } else {
            t->goTop();
        }
        for (; !t->eof() && static_cast<int>(rows.size()) < n; t->skip(1)) {
            if (trimmed(t->value("pa800").asString()) != wanted) continue;
            ChequeListRow r = listRow(*t, "pa8");
            if (!seesPayroll && isPayrollCheque(t->value("pa811").asString())) {
                r.amount = Decimal::fromInt(0);
                r.payee = "* PAYROLL *";
                r.recno = 0;
            }
            rows.push_back(std::move(r));
        }
    } catch (const db::DbError&) {
        // The row read on from is gone (a pack): the window ends here.
    }
    return rows;
}

SupplierCheques supplierCheques(db::Session& session, const std::string& company,
                                const std::string& supplier, ChequeOrder order) {
    const std::string c = trimmed(company), s = trimmed(supplier);
    SupplierCheques out;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    {
        // The queue has no tag: the database picks the supplier's rows.
        db::Query q(session);
        q.from("pa007")
            .where("pa700", db::CompareOp::Equal, Value::character(c))
            .where("pa701", db::CompareOp::Equal, Value::character(s))
            .selectRecordNumber("recno");
        for (int n : {1, 2, 3, 4, 8, 9, 10}) q.select(field("pa7", n));
        q.orderBy("recno");
        q.each([&](const std::vector<Value>& v) {
            if (trimmedRight(v[7].asString()) == "Y") return;
            ChequeListRow r;
            r.recno = v[0].asDecimal().scaled(0);
            r.place = r.recno;
            r.payee = payeeText(trimmedRight(v[1].asString()), trimmedRight(v[4].asString()));
            r.number = trimmedRight(v[2].asString());
            r.date = v[3].asDate();
            r.amount = v[5].asDecimal();
            r.currency = trimmedRight(v[6].asString());
            out.pending.push_back(std::move(r));
        });
    }
    // The registers' rows of the supplier are sought on their company and
    // supplier tag, then sorted as inOrder sorts the whole register.
    const std::string key = detail::padded(c, kCompanyWidth) + detail::padded(s, kSupplierWidth);
    const auto ofSupplier = [&](const char* table, const char* tag, const std::string& p) {
        ScopedTable t(session, table, tag);
        std::vector<std::pair<std::string, ChequeListRow>> rows;
        for (t->seek(key); !t->eof() && t->padded(field(p, 0)) + t->padded(field(p, 1)) == key;
             t->skip())
            rows.emplace_back(orderKey(*t, p, order), listRow(*t, p));
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.recno < b.second.recno;
        });
        std::vector<ChequeListRow> list;
        list.reserve(rows.size());
        for (auto& r : rows) list.push_back(std::move(r.second));
        if (descendingOnScreen(order)) std::reverse(list.begin(), list.end());
        return list;
    };
    out.currentYear = ofSupplier("pa008", "PA008A", "pa8");
    out.earlierYears = ofSupplier("pa009", "PA009A", "pa9");
    return out;
}

std::optional<ChequeSource> reprintSource(db::Session& session, long long recno) {
    ScopedTable t(session, "pa008");
    if (recno <= 0 || recno > t->recordCount()) return std::nullopt;
    t->go(recno);
    if (t->isDeleted()) return std::nullopt;
    ChequeSource s;
    s.date = t->value("pa803").asDate();
    s.number = text(*t, "pa802");
    s.amount = t->value("pa808").asDecimal();
    s.payee = text(*t, "pa804");
    s.address1 = text(*t, "pa805");
    s.address2 = text(*t, "pa806");
    s.address3 = text(*t, "pa807");
    s.memo = text(*t, "pa816");
    s.stub = t->value("pa811").asString();
    s.batch = text(*t, "pa814");
    if (s.payee.rfind(kVoidPayeePrefix, 0) == 0 && s.amount.isZero()) return std::nullopt;
    return s;
}

int compareChequeNumbers(const std::string& a, const std::string& b) {
    const std::string x = trimmed(a), y = trimmed(b);
    if (allDigits(x) && allDigits(y)) {
        const std::string nx = x.substr(std::min(x.find_first_not_of('0'), x.size() - 1));
        const std::string ny = y.substr(std::min(y.find_first_not_of('0'), y.size() - 1));
        if (nx.size() != ny.size()) return nx.size() < ny.size() ? -1 : 1;
        return nx.compare(ny) < 0 ? -1 : (nx == ny ? 0 : 1);
    }
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::vector<RegisterLine> historyRegisterLines(db::Session& session, const std::string& company,
                                               const RegisterRange& range) {
    const std::string c = trimmed(company);
    std::vector<RegisterLine> lines;
    for (const auto& [table, prefix] : {std::pair{"pa009", "pa9"}, std::pair{"pa008", "pa8"}}) {
        const std::string p = prefix;
        ScopedTable t(session, table);
        // In cheque-number order, ascending.
        std::vector<RegisterLine> found = inOrder<RegisterLine>(
            *t, p, ChequeOrder::Number, false, [&](const db::Cursor& row) -> std::optional<RegisterLine> {
                if (trimmed(row.value(field(p, 0)).asString()) != c) return std::nullopt;
                const Date date = row.value(field(p, 3)).asDate();
                if (!range.from.isEmpty() && date < range.from) return std::nullopt;
                if (!range.to.isEmpty() && date > range.to) return std::nullopt;
                const std::string number = text(row, field(p, 2));
                if (!range.numberFrom.empty() && compareChequeNumbers(number, range.numberFrom) < 0)
                    return std::nullopt;
                if (!range.numberTo.empty() && compareChequeNumbers(number, range.numberTo) > 0)
                    return std::nullopt;
                if (!range.payroll && isPayrollCheque(row.value(field(p, 11)).asString()))
                    return std::nullopt;
                RegisterLine l;
                l.cheque = listRow(row, p);
                l.cheque.payee = text(row, field(p, 4));
                l.supplier = text(row, field(p, 1));
                l.address1 = text(row, field(p, 5));
                l.address2 = text(row, field(p, 6));
                l.address3 = text(row, field(p, 7));
                return l;
            });
        for (auto& l : found) lines.push_back(std::move(l));
    }
    return lines;
}

std::string registerRangeText(Date from, Date to, const ValueSettings& settings) {
    if (from.isEmpty() && to.isEmpty()) return {};
    if (to.isEmpty()) return "From: " + chequeDate(from, settings);
    if (from.isEmpty()) return "To: " + chequeDate(to, settings);
    return "From: " + chequeDate(from, settings) + "  To: " + chequeDate(to, settings);
}

}  // namespace torq::cheques
