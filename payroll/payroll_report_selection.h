// The employee range of the payroll reports (employee listings and salary
// records, vacation and holiday pay reports, payroll journal): optional From
// and To employee numbers, the selection text they give, the year text of
// the year-to-date reports, and the walk over the employees they take.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// From and To as chosen in the two employee lists; blank (or all blanks)
// is no bound on that side.
struct EmployeeRange {
    std::string from;
    std::string to;

    bool hasFrom() const;
    bool hasTo() const;
    // Both bounds given and From after To, compared as 6-character texts:
    // the report buttons do nothing.
    bool reversed() const;
    // `number` within the bounds given, compared as 6-character texts.
    bool contains(std::string_view number) const;
};

// How the employee numbers enter the selection text.
enum class RangeNumbers {
    Trimmed,   // "From 12 To 40"
    AsStored,  // padded to six characters, trailing blanks kept: "From 12     To 40    "
};

// "From " a " To " b, "Up To " b, "Starting From " a, or empty without a
// bound.
std::string rangeSelectionText(const EmployeeRange& range,
                               RangeNumbers numbers = RangeNumbers::Trimmed);

// "   { YEAR 2024 }": what the year-to-date reports add to the range text.
std::string yearText(int year);

// The range text (numbers trimmed) followed by the year text, the whole
// trimmed: "From 12 To 40   { YEAR 2024 }", and "{ YEAR 2024 }" without a
// range.
std::string yearSelectionText(const EmployeeRange& range, int year);

// Calls `employee` with a cursor on each employee of `company` the range
// takes, in employee-number order (tag PY001A), from the first number of
// the range on: deleted rows are skipped, and so are the employees whose
// active flag `py123` is not "Y" unless `includeInactive`. The cursor is
// the walk's own; the call must not move it. Returns how many were taken.
long long forEachEmployeeInRange(db::Session& session, std::string_view company,
                                 const EmployeeRange& range, bool includeInactive,
                                 const std::function<void(const db::Cursor&)>& employee);

// The name of the employee choice lists (`tmp101`): the printed name
// (printedName) cut at 40 characters.
std::string choiceListName(const db::Cursor& employees);

}  // namespace torq::payroll
