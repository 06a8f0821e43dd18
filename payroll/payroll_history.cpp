// Reading the payroll history and the three ledgers of an employee.
#include "payroll/payroll_history.h"

#include <map>
#include <utility>

#include "ledger/open_item_access.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Reads an employee's rows from the payroll history and the three ledgers and adds them up. The
// keys are company and employee padded to their field widths, so they can be compared directly
// with the padded fields of a row. The balances, the vacation years and forEachHistoryRow() go
// through forEachLedgerRow(), which seeks the key and hands each matching row to a callback.
// HistoryWalk and pairedHistoryRow() move a cursor of their own instead. counts() decides which
// history rows are taken, for single reads and walks alike.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// Visits the live rows of `employee` of `company` in `table` through `tag`,
// whose key begins with the company C(5) and employee C(6) fields `c`, `e`.
void forEachLedgerRow(db::Session& session, const char* table, const char* tag, const char* c,
                      const char* e, std::string_view company, std::string_view employee,
                      const std::function<void(const db::Cursor&)>& row, OpenTables* open) {
    // Lives until the scan is over, so the callback runs under this read's settings too.
    TableForRead rows(session, open, table, tag, "payroll_ledger");
    const std::string k = key(company, kCompanyWidth) + key(employee, kEmployeeWidth);
    if (!rows->seek(k)) return;
    rows->scan({{},
                db::Condition([&](const db::Cursor& r) { return r.padded(c) + r.padded(e) == k; }),
                true},
               [&](db::Cursor& r) { row(r); });
}

bool isStar(const db::Cursor& row, const char* field) {
    return utf8::trimmed(row.text(field)) == "*";
}

}  // namespace

OpenTables::~OpenTables() {
    for (const auto& [table, alias] : aliases_) {
        // Each close has its own try, so one failure neither keeps the other tables open nor
        // escapes the destructor.
        try {
            if (session_.isOpen(alias)) session_.close(alias);
        } catch (...) {
        }
    }
}

// Every call for a name gives the same cursor while its alias is open, so a row callback must not
// read that table through the same OpenTables: it would move the scan it is called from. An alias
// closed elsewhere is replaced by a new one.
db::Cursor& OpenTables::table(const char* name) {
    const auto found = aliases_.find(name);
    if (found != aliases_.end() && session_.isOpen(found->second))
        return session_.cursor(found->second);
    const std::string alias = db::ScopedTable::privateAlias(std::string("open_") + name);
    const std::string selected = session_.hasSelected() ? session_.selected().alias() : "";
    db::Cursor& c = session_.use(name, alias);
    if (!selected.empty()) session_.select(selected);
    aliases_[name] = alias;
    return c;
}

TableForRead::TableForRead(db::Session& session, OpenTables* open, const char* table,
                           const char* tag, const char* owner) {
    if (!open) {
        own_ = std::make_unique<ledger::items::ScopedTable>(session, table, tag, owner);
        cursor_ = &**own_;
        return;
    }
    // The guard must exist before the two settings change, since it is what puts the former ones
    // back when the read ends.
    guard_.emplace(session);
    session.setDeleted(true);
    session.setExact(false);
    cursor_ = &open->table(table);
    // Set for each read, because an earlier read may have left the shared cursor in another order.
    cursor_->setOrder(tag);
}

// Defined here because the header only declares ScopedTable, and destroying the unique_ptr needs
// the complete type.
TableForRead::~TableForRead() = default;

namespace {

// Whether the history row `r` counts for `which` (`other` the register
// left out, padded, or empty).
bool counts(const db::Cursor& r, const HistoryRows& which, const std::string& other) {
    if (!utf8::trimmed(r.text("py548")).empty()) return false;
    if (!which.withPrivate && r.logical("py581")) return false;
    // A row without a deposit date fails any year filter, even one for year 0. The date filter is
    // strict: a row deposited on the day of `before` itself is left out.
    const Date deposit = r.date("py543");
    if (which.depositYear && (deposit.isEmpty() || deposit.year() != *which.depositYear))
        return false;
    if (which.before && !(deposit < *which.before)) return false;
    return other.empty() || r.padded("py501") != other;
}

std::string otherRegister(const HistoryRows& which) {
    return which.otherThanRegister.empty() ? std::string() : key(which.otherThanRegister, 6);
}

}  // namespace

HistoryRows yearToDateRows(Date deposit, std::string registerNumber, bool withPrivate) {
    HistoryRows which;
    // An empty deposit gives year 0 rather than no year filter, which would let in rows of every
    // year. As counts() refuses undated rows, no ordinary row then matches.
    which.depositYear = deposit.isEmpty() ? 0 : deposit.year();
    which.before = deposit;
    which.otherThanRegister = std::move(registerNumber);
    which.withPrivate = withPrivate;
    return which;
}

long long forEachHistoryRow(db::Session& session, std::string_view company,
                            std::string_view employee, const HistoryRows& which,
                            const std::function<void(const db::Cursor&)>& row,
                            OpenTables* open) {
    const std::string other = otherRegister(which);
    long long counted = 0;
    forEachLedgerRow(session, "py005", "PY005B", "py500", "py502", company, employee,
                     [&](const db::Cursor& r) {
                         if (!counts(r, which, other)) return;
                         ++counted;
                         row(r);
                     },
                     open);
    return counted;
}

struct HistoryWalk::Impl {
    Impl(db::Session& session, std::string_view company)
        : rows(session, "py005", "PY005B", "payroll_history_walk"),
          company(key(company, kCompanyWidth)) {}
    ledger::items::ScopedTable rows;
    std::string company;
    std::string last;  // the key last asked; empty before the first
};

HistoryWalk::HistoryWalk(db::Session& session, std::string_view company)
    : impl_(std::make_unique<Impl>(session, company)) {}

HistoryWalk::~HistoryWalk() = default;

long long HistoryWalk::forEach(std::string_view employee, const HistoryRows& which,
                               const std::function<void(const db::Cursor&)>& row) {
    db::Cursor& c = *impl_->rows;
    const std::string k = impl_->company + key(employee, kEmployeeWidth);
    const auto keyHere = [&] { return c.padded("py500") + c.padded("py502"); };
    // Forward from where the last employee's rows ended while the keys
    // ascend; otherwise, or past the end, a look-up.
    if (impl_->last.empty() || k < impl_->last || c.eof()) {
        if (!c.seek(k)) {
            impl_->last = k;
            return 0;
        }
    } else {
        while (!c.eof() && keyHere() < k) c.skip();
    }
    impl_->last = k;
    const std::string other = otherRegister(which);
    long long counted = 0;
    // Stops on the first row of another key, where the next ascending request goes on. With rows
    // for employees 10 and 30, a request for 20 stops at 30 and counts nothing, and one for 30
    // then starts right there.
    for (; !c.eof() && keyHere() == k; c.skip()) {
        if (!counts(c, which, other)) continue;
        ++counted;
        // The callback gets the walk's own cursor and must leave it on this row, since the loop
        // skips on from there.
        row(c);
    }
    return counted;
}

std::optional<long long> pairedHistoryRow(db::Session& session, std::string_view company,
                                          std::string_view employee,
                                          std::string_view registerNumber,
                                          std::string_view cheque, const Decimal& netPay) {
    const std::string number = utf8::trimmed(cheque);
    const std::string wanted = key(company, kCompanyWidth) + key(employee, kEmployeeWidth) +
                               key(registerNumber, kPayrollNumberWidth);
    ledger::items::ScopedTable rows(session, "py005", "PY005B", "payroll_history_pair");
    if (!rows->seek(wanted)) return std::nullopt;
    for (db::Cursor& r = *rows; !r.eof(); r.skip()) {
        // The rows of one company, employee and register stand together in this order, so the
        // first different key ends the search.
        if (r.padded("py500") + r.padded("py502") + r.padded("py501") != wanted) break;
        if (r.isDeleted() || !utf8::trimmed(r.text("py548")).empty()) continue;
        const std::string rowCheque = utf8::trimmed(r.text("py503"));
        // With a cheque number only the numbers are compared, not the pay. Without one, a row of
        // the same net pay that already has a cheque is passed over, and of two equal unpaid rows
        // the first is taken.
        if (number.empty() ? rowCheque.empty() && r.decimal("py505") == netPay
                           : rowCheque == number)
            return r.recno();
    }
    return std::nullopt;
}

std::vector<Decimal> historySums(db::Session& session, std::string_view company,
                                 std::string_view employee, const HistoryRows& which,
                                 const std::vector<std::string>& fields) {
    std::vector<Decimal> sums(fields.size());
    forEachHistoryRow(session, company, employee, which, [&](const db::Cursor& r) {
        // The sums keep the positions of `fields`; without counted rows each stays zero.
        for (size_t i = 0; i < fields.size(); ++i) sums[i] = sums[i] + r.decimal(fields[i]);
    });
    return sums;
}

Decimal vacation_owed(db::Session& session, std::string_view company, std::string_view employee,
                      OpenTables* open) {
    Decimal owed;
    forEachLedgerRow(
        session, "py009", "PY009A", "py900", "py901", company, employee,
        [&](const db::Cursor& r) {
            // A star row counts through py914 alone; its py904 and py905 are ignored. A star row
            // of 100.00 and another with 40.00 in py904 and 90.00 in py905 leave 50.00 owed.
            if (isStar(r, "py907"))
                owed = owed + r.decimal("py914");
            else
                owed = owed + r.decimal("py904") - r.decimal("py905");
        },
        open);
    return owed;
}

Decimal medical_plan_balance(db::Session& session, std::string_view company,
                             std::string_view employee, OpenTables* open) {
    Decimal balance;
    forEachLedgerRow(
        session, "py00b", "PY00BA", "pyb00", "pyb01", company, employee,
        [&](const db::Cursor& r) {
            if (isStar(r, "pyb07"))
                balance = balance + r.decimal("pyb04");
            else
                balance = balance - r.decimal("pyb05");
        },
        open);
    return balance;
}

Decimal advance_balance(db::Session& session, std::string_view company, std::string_view employee,
                        OpenTables* open) {
    Decimal balance;
    forEachLedgerRow(
        session, "py00c", "PY00CA", "pyc00", "pyc01", company, employee,
        [&](const db::Cursor& r) { balance = balance + r.decimal("pyc03"); }, open);
    return balance;
}

std::vector<VacationYear> vacationYears(db::Session& session, std::string_view company,
                                        std::string_view employee) {
    std::map<int, VacationYear> years;
    forEachLedgerRow(session, "py009", "PY009A", "py900", "py901", company, employee,
                     [&](const db::Cursor& r) {
                         const Date d = r.date("py902");
                         const int year = d.isEmpty() ? 0 : d.year();
                         // The map creates a year at its first row and keeps the years sorted.
                         // Undated rows gather under year 0, which comes first in the result.
                         VacationYear& y = years[year];
                         y.year = year;
                         if (isStar(r, "py907")) {
                             // Star rows add days only. Their dollars in py914 are not part of any
                             // year, so dollars accrued less dollars paid over all years differs
                             // from vacation_owed() by that sum.
                             y.daysAccrued = y.daysAccrued + r.decimal("py913");
                         } else {
                             y.daysTaken = y.daysTaken + r.decimal("py903");
                             y.dollarsAccrued = y.dollarsAccrued + r.decimal("py904");
                             y.dollarsPaid = y.dollarsPaid + r.decimal("py905");
                         }
                     },
                     nullptr);
    std::vector<VacationYear> out;
    for (auto& [year, figures] : years) out.push_back(figures);
    return out;
}

}  // namespace torq::payroll
