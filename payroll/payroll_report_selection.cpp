// The employee range of the payroll reports and the texts it gives.
#include "payroll/payroll_report_selection.h"

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Trailing blanks go first and the width is filled up again, so "12" and "12   " give the same
// key. The bounds, the tested number and the seek key pass through here, so numbers are ordered as
// text: "9" comes after "10".
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

bool given(const std::string& bound) {
    return !utf8::trimmed(bound).empty();
}

}  // namespace

bool EmployeeRange::hasFrom() const {
    return given(from);
}
bool EmployeeRange::hasTo() const {
    return given(to);
}

// Equal bounds are not reversed, and neither is a range with one side open.
bool EmployeeRange::reversed() const {
    return hasFrom() && hasTo() && key(from, kEmployeeWidth) > key(to, kEmployeeWidth);
}

bool EmployeeRange::contains(std::string_view number) const {
    const std::string n = key(number, kEmployeeWidth);
    if (hasFrom() && n < key(from, kEmployeeWidth)) return false;
    if (hasTo() && n > key(to, kEmployeeWidth)) return false;
    return true;
}

std::string rangeSelectionText(const EmployeeRange& range, RangeNumbers numbers) {
    const auto shown = [numbers](const std::string& bound) {
        return numbers == RangeNumbers::AsStored ? key(bound, kEmployeeWidth)
                                                 : utf8::trimmed(bound);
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
    return utf8::trimmed(rangeSelectionText(range) + yearText(year));
}

long long forEachEmployeeInRange(db::Session& session, std::string_view company,
                                 const EmployeeRange& range, bool includeInactive,
                                 const std::function<void(const db::Cursor&)>& employee) {
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_report_range");
    db::Cursor& e = *employees;
    const std::string c = key(company, kCompanyWidth);
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        // With Exact off the company alone matches as the leading part of the PY001A key, which
        // finds its first employee when no From is given.
        session.setExact(false);
        // Near makes a missed seek stop at the next higher key: with From "12" not on file and
        // "15" next, the walk starts at "15" and not at the end of the table.
        session.setNear(true);
        e.seek(range.hasFrom() ? c + key(range.from, kEmployeeWidth) : c);
    }
    // An empty text stands for no upper bound; it is worked out once, before the loop.
    const std::string last = range.hasTo() ? key(range.to, kEmployeeWidth) : std::string();
    long long taken = 0;
    for (; !e.eof(); e.skip()) {
        // The seek may land in another company, and rows are in company order, so the first
        // foreign row ends the walk.
        if (e.padded("py100") != c) break;
        const std::string number = e.padded("py101");
        // Numbers rise from here on, so nothing further can be within the range.
        if (!last.empty() && number > last) break;
        // The settings above applied to the seek only, so deleted rows are tested again here.
        if (e.isDeleted() || !range.contains(number)) continue;
        if (!includeInactive && utf8::trimmed(e.text("py123")) != "Y") continue;
        ++taken;
        employee(e);
    }
    return taken;
}

std::string choiceListName(const db::Cursor& employees) {
    return std::string(utf8::leftChars(printedName(employees), 40));
}

}  // namespace torq::payroll
