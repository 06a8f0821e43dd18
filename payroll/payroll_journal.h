// The payroll journal: the posted history rows of one month, or of a range
// of deposit dates, of the employees a range takes, as the detail journal,
// the summary per employee or the totals page alone, with the remittance
// totals of the selected rows in the one-row header. Reads only.
#pragma once

#include <string>

#include "payroll/payroll_report_selection.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}  // namespace torq::db

namespace torq {
struct ValueSettings;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::payroll {

struct JournalRequest {
    std::string company;      // gcdealercode
    std::string companyName;  // gcdealername, rpt101
    std::string address;      // gcaddress, rpt102
    bool quebec = false;      // gcprovince "QC": the split of t10 to t12 and the qc layouts
    // The deposit month when neither date is given.
    int month = 1;
    int year = 2000;
    // The first and last deposit dates of a range; an empty date is no bound.
    // With either date given the month and year play no part.
    Date start;
    Date end;
    EmployeeRange employees;
    bool includeInactive = true;   // employees whose py123 is not "Y"
    bool includeExcluded = false;  // employees flagged py1g0
    bool summaryPageOnly = false;  // "Print SUMMARY Page ONLY"
    bool summary = false;          // "Summary?": wins over summaryPageOnly
    bool payrollManager = false;   // private history rows (py581) count

    // The deposit months 12 x year + month from `fromMonth` to `toMonth`,
    // both included; when `fromMonth` is set they win over the month, the
    // year and the dates.
    int fromMonth = 0;
    int toMonth = 0;
    // The workplace-insurance journal of the tax reports: only employees
    // with a classification code `py1a6` are taken; the other earnings
    // `py507` of an employee whose `py1g4` is set are not assessable: his
    // rows show his gross less them and 0.00 of them, rpt208 takes them off
    // and t01 takes them off once more, while t05 keeps them; t01 is net of
    // the advances `py584` besides; the summary per employee (`summary`) is
    // ordered by classification code, then employee number, in
    // PY602WSIB or PY602QCWSIB.
    bool workplaceInsurance = false;
    // rpt100 and rpt103 when not empty, over "PAYROLL JOURNAL" and the
    // selection text.
    std::string title;
    std::string selection;
    // Told each employee walked as a unit (may be null); its Cancel ends the
    // build with `cancelled` and every cursor closed.
    framework::RunProgress* progress = nullptr;
};

// The selection text `rpt103`: the employee part ("From a To b", "Up To b",
// "Starting From a"), then "   { FROM: d1   TO: d2 }" with dates (written
// with `settings`' date format and a four-digit year) or
// "   { MONTH  5  YEAR 2024 }", the whole trimmed.
std::string journalSelectionText(const JournalRequest& request, const ValueSettings& settings);

// What buildPayrollJournal leaves to print.
struct JournalRun {
    // The layout to run ("PY600", "PY600qc", "PY100d", "PY601", "PY601qc",
    // "PY602", "PY602qc"), empty when nothing is to be shown (no selected
    // row for the detail journal or the summary).
    std::string layout;
    // The cursor the layout runs over: "emplist", or "header1" for the
    // totals page.
    std::string cursor;
    long long rows = 0;  // selected history rows
    int employees = 0;   // rpt209
    bool cancelled = false;
};

// Builds, in `session`, replacing open ones, the one-row `header1` with the
// totals, `XempList` (one row per selected history row, in employee order),
// `YempList` for the summary (one row per employee) and `emplist`, the
// printed copy sorted by department (and employee for the summary). The
// social insurance number `py112` is kept masked (maskedSin). The
// pension columns `py536` and `py537` of the rows carry the second
// contributions `py585` and `py586` with them, and so do the totals built
// on them. Sums keep every decimal until the header row stores them; the
// header's totals are N(14,2), so that a long range does not overflow them.
JournalRun buildPayrollJournal(db::Session& session, const JournalRequest& request);

// Closes the cursors buildPayrollJournal made.
void closePayrollJournal(db::Session& session);

}  // namespace torq::payroll
