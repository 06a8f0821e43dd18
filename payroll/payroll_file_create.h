// Starting a pay run: the dates a new payroll file is proposed with, the
// last internal number the pay-run screens show, the duplicate internal
// number check, and the creation of a file with its header and its lines
// (from the employees of a pay group, or copied from an earlier file) in
// one unit of work.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "payroll/line_save.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The dates "Create Payroll File" opens with: the file creation date today,
// the deposit date the first Friday on or after today, the pay ending date
// the first Saturday on or after today.
FileDates creationDefaults(Date today);

// The internal number `py308` of the company's newest file that has one,
// reading from the highest payroll number down and skipping deleted
// headers (private files count); empty when none has one.
std::string lastInternalNumber(db::Session& session, std::string_view company);

// True when a file of `company` has the internal number `text` (trailing
// blanks aside) and a creation date `py302` in `year`. Only the company's
// own files are looked at.
bool duplicateInternalNumber(db::Session& session, std::string_view company, std::string_view text,
                             int year);

// The eight option buttons of the pay group.
enum class PayGroup { hourly, weekly, biWeekly, semiMonthly, monthly, all, special, copy };

// The pay code `py124` a group takes; empty for every pay code ("All
// Employees") and for the groups that read no employee.
std::string payGroupCode(PayGroup group);

// What "OK" creates.
struct PayrollFileRequest {
    std::string company;
    Date today;  // py302
    FileDates dates;
    std::string internalNumber;  // py308
    bool isPrivate = false;      // py309
    PayGroup group = PayGroup::all;
    std::string department;  // py119 compared exactly, trailing blanks aside; empty: every one
    std::string source;      // "COPY Previous Payroll": the payroll number copied; empty: no lines
};

struct PayrollFileCreated {
    // Set when nothing was written: an empty date (naming it) or the
    // deduction figures refusing a line (the deposit year, an employee's
    // province without a table on a copy, or every employee of a group).
    // No number is then drawn.
    std::optional<std::string> refused;
    std::string number;  // py301
    long long lines = 0;
    // The employees of a group whose line the deduction figures refused
    // (an employee's province or plan without figures for the year): each
    // refusal as it was given; no line was written for them, the others'
    // lines are in the file.
    std::vector<std::string> leftOut;
};

// Draws the number from counter "015", writes the header and every line
// (each calculated by DETAIL2 with blank flags) in one unit: a refusal or a
// failure midway leaves no header, no line and the counter as it was.
PayrollFileCreated createPayrollFile(db::Session& session, const PayrollFileRequest& request,
                                     const LineCalculation& calculation);

}  // namespace torq::payroll
