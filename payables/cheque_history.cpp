/*
 * Reads cheques out of the queue table pa007 and the two registers pa008 and pa009 and writes to
 * none of them. The three tables number their fields alike, so a prefix plus a position reaches
 * the same field in each, and one row reader serves them all. The list functions walk a table from
 * top to end and filter in code on the trimmed company. A list entry carries its record number,
 * and reprintSource takes such a number for a row of pa008.
 */
#include "payables/cheque_history.h"

#include <algorithm>

#include "payables/payable_access.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {

namespace {

using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;
using detail::upper;

constexpr const char* kVoidPrefix = "{VOID} - ";

// A field of a register or the queue by its position: "pa8" + "04".
std::string field(const std::string& prefix, int n) {
    return prefix + (n < 10 ? "0" : "") + std::to_string(n);
}

// Cuts trailing blanks but keeps leading ones, so codes that are compared go through trimmed
// instead.
std::string text(const db::Cursor& c, const std::string& name) {
    return trimmedRight(c.value(name).asString());
}

// Builds the order's name from the table's: "pa008" by Date gives "PA008C". Number and Date pass a
// second argument that Supplier leaves at its default.
void setOrder(db::Cursor& c, const std::string& table, ChequeOrder order) {
    std::string tag = table;
    utf8::toUpper(tag);
    switch (order) {
        case ChequeOrder::Supplier:
            c.setOrder(tag + "A");
            break;
        case ChequeOrder::Number:
            c.setOrder(tag + "B", true);
            break;
        case ChequeOrder::Date:
            c.setOrder(tag + "C", true);
            break;
    }
}

// The record number means something only together with the table the cursor stands on, since rows
// of three tables end up in the same type.
ChequeListRow listRow(const db::Cursor& c, const std::string& p) {
    ChequeListRow r;
    r.date = c.value(field(p, 3)).asDate();
    r.number = text(c, field(p, 2));
    r.amount = c.value(field(p, 8)).asDecimal();
    r.currency = text(c, field(p, 9));
    r.payee = payeeText(text(c, field(p, 1)), text(c, field(p, 4)));
    r.recno = c.recno();
    return r;
}

// An empty string is not a number here; compareChequeNumbers relies on that when it takes size() -
// 1.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Supplier " A12 " with payee "ACME" gives "(A12) ACME"; a blank code gives the payee alone,
// without brackets.
std::string payeeText(const std::string& supplier, const std::string& payee) {
    const std::string code = trimmed(supplier);
    return code.empty() ? payee : "(" + code + ") " + payee;
}

// Both words must be in the stub, in capitals; one of them alone does not make a payroll cheque.
bool isPayrollCheque(const std::string& stub) {
    return stub.find("SALARY") != std::string::npos && stub.find("NET PAY") != std::string::npos;
}

bool chequeKeyMatches(const std::string& key, const std::string& payee, const std::string& address1,
                      const std::string& address2, const std::string& address3) {
    const std::string wanted = upper(trimmed(key));
    if (wanted.empty()) return true;
    // The bars keep a key from matching across two fields: payee "NORTH" and address "BAY" join as
    // "NORTH|BAY", which "northbay" does not find.
    const std::string hay = upper(payee + "|" + address1 + "|" + address2 + "|" + address3);
    return hay.find(wanted) != std::string::npos;
}

std::vector<ChequeListRow> currentYearCheques(db::Session& session, const std::string& company,
                                              ChequeOrder order, const std::string& key,
                                              PayrollView view) {
    const std::string wanted = trimmed(company);
    ScopedTable t(session, "pa008");
    setOrder(*t, "pa008", order);
    std::vector<ChequeListRow> rows;
    for (t->goTop(); !t->eof(); t->skip()) {
        if (trimmed(t->value("pa800").asString()) != wanted) continue;
        if (!key.empty() && !chequeKeyMatches(key, text(*t, "pa804"), text(*t, "pa805"),
                                              text(*t, "pa806"), text(*t, "pa807")))
            continue;
        ChequeListRow r = listRow(*t, "pa8");
        // Without one of the three rights a payroll cheque stays in the list with its date and
        // number, but its amount and payee are masked. Record number 0 is one that reprintSource
        // refuses, so the masked row cannot be used to fetch the details.
        if (!view.companyOption && !view.userOption && !view.supervisor &&
            isPayrollCheque(t->value("pa811").asString())) {
            r.amount = Decimal::fromInt(0);
            r.payee = "* PAYROLL *";
            r.recno = 0;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

SupplierCheques supplierCheques(db::Session& session, const std::string& company,
                                const std::string& supplier, ChequeOrder order) {
    const std::string c = trimmed(company), s = trimmed(supplier);
    SupplierCheques out;
    {
        // No order is set on the queue, so `order` applies to the two registers alone. A row
        // marked "Y" is left out of the pending list.
        ScopedTable q(session, "pa007");
        for (q->goTop(); !q->eof(); q->skip())
            if (trimmed(q->value("pa700").asString()) == c &&
                trimmed(q->value("pa701").asString()) == s && text(*q, "pa710") != "Y")
                out.pending.push_back(listRow(*q, "pa7"));
    }
    // The third member points into `out`, so one loop fills both lists, each from its own table.
    for (const auto& [table, prefix, list] :
         {std::tuple{"pa008", "pa8", &out.currentYear}, std::tuple{"pa009", "pa9", &out.earlierYears}}) {
        ScopedTable t(session, table);
        setOrder(*t, table, order);
        for (t->goTop(); !t->eof(); t->skip())
            if (trimmed(t->value(field(prefix, 0)).asString()) == c &&
                trimmed(t->value(field(prefix, 1)).asString()) == s)
                list->push_back(listRow(*t, prefix));
    }
    return out;
}

std::optional<ChequeSource> reprintSource(db::Session& session, long long recno) {
    ScopedTable t(session, "pa008");
    // The range test comes before go, so the cursor is not sent to a record the table does not
    // have.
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
    // A cheque counts as voided when the payee starts with the prefix and the amount is zero. With
    // the prefix but an amount of 5.00 it is still returned.
    if (s.payee.rfind(kVoidPrefix, 0) == 0 && s.amount.isZero()) return std::nullopt;
    return s;
}

// Numbers made of digits compare by value without being converted, so their length cannot
// overflow: "0099" becomes "99", shorter than "100", and gives -1. "000" keeps its last digit and
// becomes "0". If either side has another character, both compare as text.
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
    // The rows of pa009 come before those of pa008, and the lines are not sorted again across the
    // two tables.
    for (const auto& [table, prefix] : {std::pair{"pa009", "pa9"}, std::pair{"pa008", "pa8"}}) {
        ScopedTable t(session, table);
        // The prefix is a plain character pointer, so one side is made a string to compare the
        // contents and not the addresses.
        t->setOrder(std::string(prefix == std::string("pa9") ? "PA009B" : "PA008B"));
        for (t->goTop(); !t->eof(); t->skip()) {
            if (trimmed(t->value(field(prefix, 0)).asString()) != c) continue;
            const Date date = t->value(field(prefix, 3)).asDate();
            // Both ends of a range are inclusive, and an empty end leaves that side open.
            if (!range.from.isEmpty() && date < range.from) continue;
            if (!range.to.isEmpty() && date > range.to) continue;
            const std::string number = text(*t, field(prefix, 2));
            // Card words fall under the text comparison: "VISA" sorts after "100", so it passes a
            // lower limit of 100 but fails an upper limit of 200.
            if (!range.numberFrom.empty() && compareChequeNumbers(number, range.numberFrom) < 0)
                continue;
            if (!range.numberTo.empty() && compareChequeNumbers(number, range.numberTo) > 0) continue;
            if (!range.payroll && isPayrollCheque(t->value(field(prefix, 11)).asString())) continue;
            RegisterLine l;
            l.cheque = listRow(*t, prefix);
            // listRow puts the supplier code in front of the payee; the register line has its own
            // supplier field, so the plain payee is put back.
            l.cheque.payee = text(*t, field(prefix, 4));
            l.supplier = text(*t, field(prefix, 1));
            l.address1 = text(*t, field(prefix, 5));
            l.address2 = text(*t, field(prefix, 6));
            l.address3 = text(*t, field(prefix, 7));
            lines.push_back(std::move(l));
        }
    }
    return lines;
}

std::string registerRangeText(Date from, Date to, const ValueSettings& settings) {
    if (from.isEmpty() && to.isEmpty()) return {};
    if (to.isEmpty()) return "From: " + chequeDate(from, settings);
    if (from.isEmpty()) return "To: " + chequeDate(to, settings);
    return "From: " + chequeDate(from, settings) + "  To: " + chequeDate(to, settings);
}

}  // namespace torq::payables
