// The vacation and holiday pay reports: the vacation ledger report (each
// employee's vacation days and amounts of the last eight calendar years and
// the balance), and the year-to-date vacation and holiday pay reports (every
// valid history row of a calendar year, one row each). Reads only.
#pragma once

#include <string>

#include "payroll/payroll_report_selection.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}  // namespace torq::db

namespace torq::payroll {

enum class VacationReport {
    Ledger,              // "EMPLOYEE VACATION PAY REPORT", layout PY300
    YearToDateVacation,  // "EMPLOYEE VACATION PAY {YEAR-TO-DATE}", layout PY300a
    YearToDateHoliday,   // "EMPLOYEE HOLIDAY PAY {YEAR-TO-DATE}", layout PY300a
};

struct VacationReportRequest {
    VacationReport report = VacationReport::Ledger;
    std::string company;      // gcdealercode
    std::string companyName;  // gcdealername, rpt101
    std::string address;      // gcaddress, rpt102
    EmployeeRange employees;
    bool includeInactive = false;
    // The calendar year of the year-to-date reports (the deposit dates).
    int year = 2000;
    // The ledger report's eight years end with the year of this date.
    Date today;
    bool payrollManager = false;  // private history rows (py581) count
};

// The report's title (rpt100), layout and selection text (rpt103): the
// ledger report writes the employee numbers as stored, six characters with
// their trailing blanks; the year-to-date reports write them trimmed and add
// the year, "From 12 To 40   { YEAR 2024 }" or "{ YEAR 2024 }".
std::string vacationReportTitle(VacationReport report);
std::string vacationReportLayout(VacationReport report);
std::string vacationSelectionText(const VacationReportRequest& request);

// Builds `header1` and the report's `empList` in `session`, replacing open
// ones, and returns the number of rows of `empList`.
//
// Ledger: per employee taken, one row per year of the eight, newest first,
// in which a sum is not zero: days accrued (`py913` of the "*" rows), days
// taken, amount accrued and amount paid (`py903`, `py904`, `py905` of the
// others); `temp6` the balance over every year (vacation_owed), `py123` "*"
// for an inactive employee, `cflag` "*" on each row after the employee's
// first.
//
// Year to date: one row per history row of the employee that is not void,
// deposited in the year, and not private unless for a payroll manager, with
// the row's amounts and the employee's number, name, social insurance
// number and stored active flag.
long long buildVacationReport(db::Session& session, const VacationReportRequest& request);

// Closes the cursors buildVacationReport made.
void closeVacationReport(db::Session& session);

}  // namespace torq::payroll
