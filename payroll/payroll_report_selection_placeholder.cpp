// Placeholder for the employee range of the payroll reports, kept only until
// the employee reports' own implementation of payroll_report_selection.h
// arrives; it gives what that header states and nothing more.
#include "payroll/payroll_report_selection.h"

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Both sides of a comparison get this form, so stored blanks and typed ones make no difference.
// The order is that of text: "100" comes before "20", and both come before "9".
std::string padded(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

}  // namespace

bool EmployeeRange::hasFrom() const {
    return !utf8::trimmed(from).empty();
}

bool EmployeeRange::hasTo() const {
    return !utf8::trimmed(to).empty();
}

bool EmployeeRange::reversed() const {
    return hasFrom() && hasTo() && padded(from, kEmployeeWidth) > padded(to, kEmployeeWidth);
}

bool EmployeeRange::contains(std::string_view number) const {
    // A blank number becomes a key of blanks, which sorts before a From made of digits and is then
    // refused.
    const std::string n = padded(number, kEmployeeWidth);
    if (hasFrom() && n < padded(from, kEmployeeWidth)) return false;
    if (hasTo() && n > padded(to, kEmployeeWidth)) return false;
    return true;
}

std::string rangeSelectionText(const EmployeeRange& range, RangeNumbers numbers) {
    // The bound is shown as trimmed text or in its key form, chosen once here for the three
    // wordings below.
    const auto shown = [&](const std::string& n) {
        return numbers == RangeNumbers::AsStored ? padded(n, kEmployeeWidth)
                                                 : std::string(utf8::trimmed(n));
    };
    if (range.hasFrom() && range.hasTo())
        return "From " + shown(range.from) + " To " + shown(range.to);
    if (range.hasTo()) return "Up To " + shown(range.to);
    if (range.hasFrom()) return "Starting From " + shown(range.from);
    return {};
}

std::string yearText(int year) {
    return "   { YEAR " + std::to_string(year) + " }";
}

std::string yearSelectionText(const EmployeeRange& range, int year) {
    // Trimming the whole takes off the leading blanks of the year text when there is no range
    // before it; after a range those blanks stay as the gap.
    return utf8::trimmed(rangeSelectionText(range) + yearText(year));
}

long long forEachEmployeeInRange(db::Session& session, std::string_view company,
                                 const EmployeeRange& range, bool includeInactive,
                                 const std::function<void(const db::Cursor&)>& employee) {
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_report_range");
    const std::string c = padded(company, kCompanyWidth);
    // Near lets the seek stop at the next higher key when the From number, or the company alone,
    // is not itself a key.
    session.setNear(true);
    employees->seek(c + (range.hasFrom() ? padded(range.from, kEmployeeWidth) : std::string()));
    // Near serves the seek above and is off before the walk and its calls begin.
    session.setNear(false);
    long long taken = 0;
    for (; !employees->eof(); employees->skip()) {
        // A seek that missed may stand on another company, which ends the walk at once with a
        // count of 0.
        if (employees->padded("py100") != c) break;
        const std::string number = employees->padded("py101");
        // The tag gives numbers in rising order, so the first one past To ends the walk instead of
        // being passed over.
        if (range.hasTo() && number > padded(range.to, kEmployeeWidth)) break;
        if (!range.contains(number)) continue;
        // Inactive employees are passed over before the count, so the result equals the number of
        // calls made.
        if (!includeInactive && utf8::trimmed(employees->text("py123")) != "Y") continue;
        ++taken;
        employee(*employees);
    }
    return taken;
}

std::string choiceListName(const db::Cursor& employees) {
    return std::string(utf8::leftChars(printedName(employees), 40));
}

}  // namespace torq::payroll
