// The commission import of the payroll file editor: the chooser's answer
// (who is paid, for which salesperson code, over which dates), the
// question asked before it, and the import itself in one unit of work: the
// salesperson's ready commission records of the range marked paid through
// the file and their sum added to the employee's line, which is created
// when the file has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "payroll/line_save.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The answer of the chooser `misc/py721c`: position 1 the mode ("1" or "2"
// import, "3" nothing), 2-9 and 10-17 the first and last date YYYYMMDD,
// 18-23 the employee who is paid, 24-28 the salesperson code whose records
// are marked, 29-40 the chooser's total of those records.
struct CommissionChoice {
    char mode = '1';
    Date first;
    Date last;
    std::string employee;
    std::string salesperson;
    Decimal amount;
};
std::string commissionChoiceText(const CommissionChoice& choice);
// None for an empty answer, an unknown mode or a date that is no date; an
// amount that is not a number counts as 0.
std::optional<CommissionChoice> parseCommissionChoice(std::string_view answer);

// "01/MAR/2024": day digits, the month's three letters, year digits.
std::string commissionQuestionDate(Date date);

// The question asked before the import; `total` is the sum of the records
// the import would mark, worked out before it marks them.
std::string commissionImportQuestion(const CommissionChoice& choice, const Decimal& total);
inline constexpr const char* kCommissionImportTitle = "Warning";

enum class CommissionImportStatus {
    imported,    // the records marked and their sum added to the line
    nothing,     // mode "3", or no ready record: nothing written
    noEmployee,  // the employee is not on file: nothing marked, nothing written
    refused,     // `message` says why (file gone, registered or posted, figures)
};
struct CommissionImportResult {
    CommissionImportStatus status = CommissionImportStatus::nothing;
    std::string message;
    int marked = 0;          // records marked
    Decimal amount;          // added to the line's commission `py406`
    bool lineCreated = false;
    bool lineChanged = false;  // a line was written (the sum was not 0)
    Detail2Factors factors{};
};

// Imports the choice into the open file `number` of `company`, in one unit
// of work, the file's header read afresh inside it: the salesperson's ready
// records of the range are marked under their locks (only when the
// employee is on file); when the sum of their commissions is not 0 the
// employee's line gets it added to `py406`: a line created for the import
// starts from the employee's defaults with its four hours 0; then the
// salary is figured from the hours and a rate that is not 0, and the
// deductions afresh (DETAIL2 with `calculation.showFactors` and the other
// flags blank). Throws record-in-use when another user holds a record or
// the line.
CommissionImportResult importCommissions(db::Session& session, std::string_view company,
                                         std::string_view number, const CommissionChoice& choice,
                                         const LineCalculation& calculation);

// The status bar's text after an import.
std::string commissionImportNote(const CommissionChoice& choice,
                                 const CommissionImportResult& result);

}  // namespace torq::payroll
