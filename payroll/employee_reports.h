// The report cursors of `misc/py100` (`py100frm`): the three employee
// listings over the employee master `py001` and the three forms of the
// employee salary record, one row per posted pay of a calendar year from
// the history `py005` with the advance balance of `py00c`. Each fills the
// one-row `header1` and the detail cursor `emplist`; nothing is written to
// a table.
#pragma once

#include <string>
#include <string_view>

#include "payroll/payroll_report_selection.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The six report types of the form, numbered as its boxes.
enum class EmployeeReport {
    Listing = 1,            // "Employee Listing"
    ListingWithSalary,      // "Employee Listing w/Salary"
    MasterDetail,           // "Employee Master Listing {Detail}"
    SalaryRecord,           // "Employee Salary Record"
    SalaryRecordBenefits,   // "(incl. Taxable Benefits)"
    SalaryRecordDeductions  // "(incl. Payroll Deductions)"
};

bool isSalaryRecord(EmployeeReport type);

struct EmployeeReportRequest {
    EmployeeReport type = EmployeeReport::SalaryRecord;
    std::string company;     // gcdealercode
    std::string dealerName;  // gcdealername, rpt101
    std::string address;     // gcaddress, rpt102
    EmployeeRange range;
    bool includeInactive = false;
    // The salary records' calendar year (of the deposit date `py543`).
    int year = 0;
    // The listings' vacation days taken count the history rows deposited
    // in this date's year.
    Date today;
    // A payroll manager sees the history rows of private payroll files.
    bool payrollManager = false;
};

// The layout of a type: `PY100a` to `PY100c` for the listings; `PY100d`
// and `PY100e` with "QC" added for a company of province "QC"; `PY100f` in
// every province.
std::string employeeReportLayout(EmployeeReport type, std::string_view province);

// "EMPLOYEE MASTER LISTING" or "EMPLOYEE SALARY RECORD {YEAR-TO-DATE}".
std::string employeeReportTitle(EmployeeReport type);

// `vacation1` and `vacation2` as the listings write them: `days` with one
// decimal, right-aligned in 5 characters.
std::string vacationDaysText(const Decimal& days);

// Fills `header1` (rpt100 title, rpt101, rpt102, rpt103 the selection
// text, with the year for the salary records) and `emplist` with the
// columns of the type, replacing open cursors of those names, and leaves
// `emplist` selected at its first row. Returns the rows of `emplist`.
long long buildEmployeeReport(db::Session& session, const EmployeeReportRequest& request);

}  // namespace torq::payroll
