// The posted payroll history `py005` and the vacation, medical-plan and
// advance ledgers `py009`, `py00b`, `py00c` as every screen and report reads
// them: the rows of an employee that count, and the three balances with the
// yearly vacation figures.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}  // namespace torq::db

namespace torq::ledger::items {
class ScopedTable;
}  // namespace torq::ledger::items

namespace torq::payroll {

// The tables of a run that reads the same few tables for each of many
// employees (a pay statement each), opened once for the run instead of
// once a read: on a server an open and a close are round trips each (the
// open's shared lock and layout, the close's statements), more than most
// reads. The tables close when this goes.
class OpenTables {
  public:
    explicit OpenTables(db::Session& session) : session_(session) {}
    ~OpenTables();
    OpenTables(const OpenTables&) = delete;
    OpenTables& operator=(const OpenTables&) = delete;
    // The table, opened the first time under an alias of its own (the
    // selected alias stays selected).
    db::Cursor& table(const char* name);

  private:
    db::Session& session_;
    std::map<std::string, std::string> aliases_;  // by table
};

// A table for one read, in the order of `tag` with EXACT off and DELETED
// on until the read ends: from `open` when there is one, else opened for
// the read alone.
class TableForRead {
  public:
    TableForRead(db::Session& session, OpenTables* open, const char* table, const char* tag,
                 const char* owner);
    ~TableForRead();
    TableForRead(const TableForRead&) = delete;
    TableForRead& operator=(const TableForRead&) = delete;
    db::Cursor& operator*() const { return *cursor_; }
    db::Cursor* operator->() const { return cursor_; }

  private:
    std::unique_ptr<ledger::items::ScopedTable> own_;
    std::optional<db::Session::SettingsGuard> guard_;
    db::Cursor* cursor_ = nullptr;
};

// Which of an employee's history rows a reader takes. A void row (`py548`
// not blank) and a deleted row never count.
struct HistoryRows {
    // Only rows whose deposit date `py543` falls in this calendar year.
    std::optional<int> depositYear;
    // Only rows whose deposit date is before this date.
    std::optional<Date> before;
    // Leaves out the rows of this register number (the register being
    // printed or corrected); empty leaves out none.
    std::string otherThanRegister;
    // Private rows (`py581` true) count only for a payroll manager.
    bool withPrivate = false;
};

// The rows of the year to date of a payroll file deposited on `deposit`
// in register `registerNumber`: those of the deposit's calendar year
// deposited strictly before it, of another register. So a payroll
// deposited the same day, and the file's own posted rows, never count.
HistoryRows yearToDateRows(Date deposit, std::string registerNumber, bool withPrivate);

// Calls `row` with the cursor on each counted history row of `employee` of
// `company`, in order PY005B (register number order). Returns how many.
long long forEachHistoryRow(db::Session& session, std::string_view company,
                            std::string_view employee, const HistoryRows& which,
                            const std::function<void(const db::Cursor&)>& row,
                            OpenTables* open = nullptr);

// The same rows for many employees of one company asked in ascending
// employee order (a register's lines): one walk forward through PY005B
// instead of a look-up per employee, which a server answers far faster. An
// employee asked out of order is looked up afresh. The session stays with
// the walk while it lives.
class HistoryWalk {
  public:
    HistoryWalk(db::Session& session, std::string_view company);
    ~HistoryWalk();
    HistoryWalk(const HistoryWalk&) = delete;
    HistoryWalk& operator=(const HistoryWalk&) = delete;
    long long forEach(std::string_view employee, const HistoryRows& which,
                      const std::function<void(const db::Cursor&)>& row);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The history row a posted payroll line became, by record number in
// `py005`: a live row (not void, not deleted) of `company`, `employee` and
// `registerNumber`. Once the line has a cheque number (`cheque`, its
// `py436`, not blank) the row whose `py503` is that number; before, the
// first row in PY005B with a blank `py503` whose net pay `py505` equals
// the line's `netPay` (`py408`), as the cheque run pairs them. None when no
// row answers; reads only.
std::optional<long long> pairedHistoryRow(db::Session& session, std::string_view company,
                                          std::string_view employee,
                                          std::string_view registerNumber,
                                          std::string_view cheque, const Decimal& netPay);

// The sums of `fields` (numeric `py5xx` fields) over the counted rows, in
// the order of `fields`.
std::vector<Decimal> historySums(db::Session& session, std::string_view company,
                                 std::string_view employee, const HistoryRows& which,
                                 const std::vector<std::string>& fields);

// What the employee is owed in vacation pay: `py914` of the accrual rows
// (`py907` "*") plus `py904` less `py905` of every other row; 0.00 without rows.
Decimal vacation_owed(db::Session& session, std::string_view company, std::string_view employee,
                      OpenTables* open = nullptr);
// `pyb04` of the accrual rows (`pyb07` "*") less `pyb05` of the others.
Decimal medical_plan_balance(db::Session& session, std::string_view company,
                             std::string_view employee, OpenTables* open = nullptr);
// The sum of `pyc03`: what the employee still owes on advances.
Decimal advance_balance(db::Session& session, std::string_view company, std::string_view employee,
                        OpenTables* open = nullptr);

// Each of them, and readPayStubInput and readStatementInput, reads through
// `open` when given.

// One calendar year (of `py902`) of an employee's vacation ledger.
struct VacationYear {
    int year = 0;
    Decimal daysAccrued;     // `py913` of the accrual rows
    Decimal daysTaken;       // `py903` of the other rows
    Decimal dollarsAccrued;  // `py904` of the other rows
    Decimal dollarsPaid;     // `py905` of the other rows
};
// The employee's vacation years, oldest first; none without rows.
std::vector<VacationYear> vacationYears(db::Session& session, std::string_view company,
                                        std::string_view employee);

}  // namespace torq::payroll
