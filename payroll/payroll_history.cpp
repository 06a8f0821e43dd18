// Reading the payroll history and the three ledgers of an employee.
#include "payroll/payroll_history.h"

#include <map>
#include <utility>

#include "ledger/open_item_access.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// Visits the live rows of `employee` of `company` in `table` through `tag`,
// whose key begins with the company C(5) and employee C(6) fields `c`, `e`.
void forEachLedgerRow(db::Session& session, const char* table, const char* tag, const char* c,
                      const char* e, std::string_view company, std::string_view employee,
                      const std::function<void(const db::Cursor&)>& row) {
    ledger::items::ScopedTable rows(session, table, tag, "payroll_ledger");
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

HistoryRows yearToDateRows(Date deposit, std::string registerNumber, bool withPrivate) {
    HistoryRows which;
    which.depositYear = deposit.isEmpty() ? 0 : deposit.year();
    which.before = deposit;
    which.otherThanRegister = std::move(registerNumber);
    which.withPrivate = withPrivate;
    return which;
}

long long forEachHistoryRow(db::Session& session, std::string_view company,
                            std::string_view employee, const HistoryRows& which,
                            const std::function<void(const db::Cursor&)>& row) {
    const std::string other =
        which.otherThanRegister.empty() ? std::string() : key(which.otherThanRegister, 6);
    long long counted = 0;
    forEachLedgerRow(
        session, "py005", "PY005B", "py500", "py502", company, employee, [&](const db::Cursor& r) {
            if (!utf8::trimmed(r.text("py548")).empty()) return;
            if (!which.withPrivate && r.logical("py581")) return;
            const Date deposit = r.date("py543");
            if (which.depositYear && (deposit.isEmpty() || deposit.year() != *which.depositYear))
                return;
            if (which.before && !(deposit < *which.before)) return;
            if (!other.empty() && r.padded("py501") == other) return;
            ++counted;
            row(r);
        });
    return counted;
}

std::vector<Decimal> historySums(db::Session& session, std::string_view company,
                                 std::string_view employee, const HistoryRows& which,
                                 const std::vector<std::string>& fields) {
    std::vector<Decimal> sums(fields.size());
    forEachHistoryRow(session, company, employee, which, [&](const db::Cursor& r) {
        for (size_t i = 0; i < fields.size(); ++i) sums[i] = sums[i] + r.decimal(fields[i]);
    });
    return sums;
}

Decimal vacation_owed(db::Session& session, std::string_view company, std::string_view employee) {
    Decimal owed;
    forEachLedgerRow(session, "py009", "PY009A", "py900", "py901", company, employee,
                     [&](const db::Cursor& r) {
                         if (isStar(r, "py907"))
                             owed = owed + r.decimal("py914");
                         else
                             owed = owed + r.decimal("py904") - r.decimal("py905");
                     });
    return owed;
}

Decimal medical_plan_balance(db::Session& session, std::string_view company,
                             std::string_view employee) {
    Decimal balance;
    forEachLedgerRow(session, "py00b", "PY00BA", "pyb00", "pyb01", company, employee,
                     [&](const db::Cursor& r) {
                         if (isStar(r, "pyb07"))
                             balance = balance + r.decimal("pyb04");
                         else
                             balance = balance - r.decimal("pyb05");
                     });
    return balance;
}

Decimal advance_balance(db::Session& session, std::string_view company, std::string_view employee) {
    Decimal balance;
    forEachLedgerRow(session, "py00c", "PY00CA", "pyc00", "pyc01", company, employee,
                     [&](const db::Cursor& r) { balance = balance + r.decimal("pyc03"); });
    return balance;
}

std::vector<VacationYear> vacationYears(db::Session& session, std::string_view company,
                                        std::string_view employee) {
    std::map<int, VacationYear> years;
    forEachLedgerRow(session, "py009", "PY009A", "py900", "py901", company, employee,
                     [&](const db::Cursor& r) {
                         const Date d = r.date("py902");
                         const int year = d.isEmpty() ? 0 : d.year();
                         VacationYear& y = years[year];
                         y.year = year;
                         if (isStar(r, "py907")) {
                             y.daysAccrued = y.daysAccrued + r.decimal("py913");
                         } else {
                             y.daysTaken = y.daysTaken + r.decimal("py903");
                             y.dollarsAccrued = y.dollarsAccrued + r.decimal("py904");
                             y.dollarsPaid = y.dollarsPaid + r.decimal("py905");
                         }
                     });
    std::vector<VacationYear> out;
    for (auto& [year, figures] : years) out.push_back(figures);
    return out;
}

}  // namespace torq::payroll
