// What the vacation file and the medical plan file share over an employee's
// rows of a ledger (`py009`, `py00b`): the rows read a window at a time in
// the order of the company + employee tag (one key, so in record order),
// and the claim of one row for a change.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// A ledger and its fields.
struct EmployeeLedger {
    const char* table;         // "py009"
    const char* tag;           // "PY009A": company + employee
    const char* companyField;  // "py900"
    const char* employeeField;  // "py901"
};
inline constexpr EmployeeLedger kVacationLedger{"py009", "PY009A", "py900", "py901"};
inline constexpr EmployeeLedger kMedicalPlanLedger{"py00b", "PY00BA", "pyb00", "pyb01"};

// The record numbers of up to `n` live rows of `employee` of `company`
// after row `after` (0: from the first), or, `backwards`, before it (0:
// from the last), nearest first. Reads only those rows.
std::vector<long long> employeeLedgerRows(db::Session& session, const EmployeeLedger& ledger,
                                          const std::string& company, const std::string& employee,
                                          long long after, int n, bool backwards);
// How many live rows the employee has.
long long employeeLedgerCount(db::Session& session, const EmployeeLedger& ledger,
                              const std::string& company, const std::string& employee);

// True when the cursor (on `ledger`'s table) stands on a live row of the
// employee.
bool ofEmployee(const db::Cursor& rows, const EmployeeLedger& ledger, const std::string& company,
                const std::string& employee);

// The padded company + employee key of the tag.
std::string employeeLedgerKey(const std::string& company, const std::string& employee);

}  // namespace torq::payroll
