// Adding an employee's line to a payroll file and accepting the clerk's
// changes to a line, each in one unit of work that ends in the line's
// deductions (DETAIL2): the inputs are read from the employee, the file's
// header, the posted history of the deposit year and the company's
// settings, and the results are written into the line with the rest. A
// year or province the deduction figures do not cover refuses the save and
// nothing is written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/detail2.h"
#include "payroll/line_entry.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

class TaxYearTable;

inline constexpr const char* kEmployeeOnFileMessage =
    "Employee already exists for this Payroll File";
inline constexpr const char* kLineChangedMessage = "THIS PAYROLL LINE WAS CHANGED BY ANOTHER USER";

// What a line is calculated with besides the tables: the deduction figures
// and the company's options (gccompaccessoptions).
struct LineCalculation {
    const TaxYearTable* figures = nullptr;
    std::string companyOptions;
    bool showFactors = false;  // argument 1: the caller shows the factors afterwards
    // The company's settings, when the caller read them once for many lines
    // (payLineSettings); read afresh for each line when empty.
    std::optional<PaySettings> settings;
};

// The settings of `company` a line is calculated with: the health
// insurance rates of `py007`, the health fund share of `de002` and the
// company options `options`.
PaySettings payLineSettings(db::Session& session, std::string_view company,
                            const std::string& options);

// The line at the cursor's row of `py004`, and the employee at the
// cursor's row of `py001`, as DETAIL2 reads them.
PayLine payLine(const db::Cursor& line);
PayEmployee payEmployee(const db::Cursor& employee);

// The employee record's values a new line starts from.
NewLineEmployee newLineEmployee(const db::Cursor& employee);

enum class LineSaveStatus {
    saved,
    nothing,  // no such employee, or a blank employee number: nothing written
    refused,  // `message` says why; nothing written
    missing,  // the line is gone: nothing written
};
struct LineSaveResult {
    LineSaveStatus status = LineSaveStatus::nothing;
    std::string message;
    Detail2Factors factors{};
};

// Appends the line of `employee` to the file with the employee's defaults
// and calculates it. Refused when the file is locked, when it already has a
// line for the employee (kEmployeeOnFileMessage) or when the deduction
// figures refuse the line.
LineSaveResult addPayrollLine(db::Session& session, std::string_view company,
                              std::string_view number, std::string_view employee,
                              const LineCalculation& calculation);

// What a caller changes in a line before it is calculated, given the
// defaults a new line starts from (an existing line passes none).
using LineChanges = std::function<db::FieldValues(const NewLine* defaults)>;

// Appends, inside the caller's unit, the new line of the employee at
// `employee`'s row to the file at `header`'s row, filled by newLineDefaults
// and then by `changes` (when set), and calculates it (DETAIL2 with blank
// flags): the line is written once. The refusal's message when the
// deduction figures do not cover the line; the caller then rolls back.
std::optional<std::string> appendNewLine(db::Session& session, db::Cursor& lines,
                                         const db::Cursor& employee, const db::Cursor& header,
                                         const LineCalculation& calculation,
                                         Detail2Factors& factors, const LineChanges& changes = {});
// Calculates the line at `line`'s row afresh with blank flags, inside the
// caller's unit: every statutory amount is computed, none kept.
std::optional<std::string> calculateNewLine(db::Session& session, db::Cursor& line,
                                            const db::Cursor& employee, const db::Cursor& header,
                                            const LineCalculation& calculation);
// Writes `changes` into the line at `line`'s row and calculates it afresh
// with blank flags (the override marks stay as they are), in one write
// inside the caller's unit; the factors go to `factors`.
std::optional<std::string> recalculateLine(db::Session& session, db::Cursor& line,
                                           const db::Cursor& employee, const db::Cursor& header,
                                           const LineCalculation& calculation,
                                           const db::FieldValues& changes, Detail2Factors& factors);

// Every field of the line as it was read when it was opened, to tell
// whether another user changed it meanwhile; the line message, which the
// memo form writes and Accept leaves alone, is left out.
using LineSnapshot = std::vector<Value>;
std::optional<LineSnapshot> readLineSnapshot(db::Session& session, std::string_view company,
                                             std::string_view number, std::string_view employee);

// The boxes of the editor at Accept. An override amount is set when its box
// is ticked; it is written as typed and its mark set.
struct LineEdit {
    std::string employee;
    Decimal salary, commission, benefit, bonus, other, rate;
    std::string payCode;
    Decimal advanceRepaid, advancePaid;
    bool severance = false;
    LineHours hours;
    Decimal vacationDays, holidayDays;
    Decimal unionFees, insurance, rrsp, donations, savingsBonds, healthFund, garnisheed,
        otherDeduction;
    std::optional<Decimal> federalTax, provincialTax, cpp, cpp2, qpp, qpp2, ei, health, vacation,
        holiday;
};

// Accept: the line is re-read under its lock; when it differs from
// `loaded` nothing is written and the status is refused with
// kLineChangedMessage. Otherwise the typed fields, the overrides and their
// marks, the holiday and vacation pay and the deductions are written
// together.
LineSaveResult acceptPayrollLine(db::Session& session, std::string_view company,
                                 std::string_view number, const LineSnapshot& loaded,
                                 const LineEdit& edit, const LineCalculation& calculation);

// Writes the employee notes `py1g1` when the employee is on file.
void writeEmployeeNotes(db::Session& session, std::string_view company, std::string_view employee,
                        const std::string& notes);

}  // namespace torq::payroll
