// The employee master `py001` as every payroll screen reads it: one employee
// by company and number, the printed name, the pay periods of a pay code,
// the removal of a payroll record, and whether an employee still has a line
// in a payroll file that is not posted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// Positions `employees` (a cursor on `py001`) on the employee `number` of
// `company` through order PY001A, the whole key compared. A missing and a
// deleted employee are alike: false, and the cursor at end of file. The
// cursor's order is PY001A afterwards.
bool seekEmployee(db::Cursor& employees, std::string_view company, std::string_view number);

// The record number of the employee, 0 when missing or deleted.
long long employeeRecno(db::Session& session, std::string_view company, std::string_view number);

// First name, the middle initial when it is not blank, and last name, each
// trimmed and joined by one blank; empty parts are left out.
std::string printedName(std::string_view first, std::string_view middle, std::string_view last);
// The printed name of the employee at the cursor's row (`py102` to `py104`).
std::string printedName(const db::Cursor& employees);

// Pay periods per year of a pay code: "W" 52, "B" 26, "S" 24, "M" 12, any
// other code 52 (trailing blanks aside).
int periodsPerYear(std::string_view payCode);

// Removes the payroll record at the cursor's row: its company code (the
// table's company field) is overwritten with blanks, so the row leaves the
// company's key range at once, then it is marked deleted; the month-end
// packs it away. The cursor stays on the row.
void removePayrollRecord(db::Cursor& cursor);

// True when `employee` of `company` has a line in a payroll file of the
// company that is not posted (the line's `py409` and the file's `py303` not
// "*"): removing the employee would lose the line's amounts at posting.
bool employeeHasOpenLine(db::Session& session, std::string_view company, std::string_view employee);

// The position of gcaccessoptions that makes a payroll manager, who sees
// private payroll files and history rows; the payroll pages of the main
// menu are theirs.
inline constexpr int kPayrollManagerPosition = 31;

// A social insurance number as a report may print it: its last three
// digits behind stars, "***-***-789"; empty for an empty number. Blanks
// and dashes are not digits.
std::string maskedSin(std::string_view sin);

// A payroll manager: position 31 of gcaccessoptions is "1".
bool isPayrollManager(std::string_view accessOptions);

// One row of the employee picker.
struct EmployeePick {
    long long recno = 0;
    std::string number;  // py101
    std::string name;    // the printed name
};
// Up to `n` active employees (`py123` "Y") of `company` after the employee
// numbered `after` in number order, from the first when `after` is empty;
// the Before form reads back towards the first, nearest first, from the
// last when `before` is empty.
std::vector<EmployeePick> activeEmployeesAfter(db::Session& session, std::string_view company,
                                               const std::string& after, int n);
std::vector<EmployeePick> activeEmployeesBefore(db::Session& session, std::string_view company,
                                                const std::string& before, int n);
// The same over every employee of the company, active or not (the
// employee master finds its employees so).
std::vector<EmployeePick> employeesAfter(db::Session& session, std::string_view company,
                                         const std::string& after, int n);
std::vector<EmployeePick> employeesBefore(db::Session& session, std::string_view company,
                                          const std::string& before, int n);

}  // namespace torq::payroll
