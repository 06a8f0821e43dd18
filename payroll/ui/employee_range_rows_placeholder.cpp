// Placeholder for the From and To lists of the payroll reports, kept only
// until the employee reports' own employeeRangeRows (employee_choice.h)
// arrives.
#include <vector>

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_report_selection.h"
#include "payroll/ui/employee_choice.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

// Builds the two readers of an employee combo box: the first returns the whole list of the
// company's employees, the second resolves one bound number to its row. Both give number and name,
// and both accept an empty number as a row of its own. The session is fetched through the function
// at each call, so no session is held between calls.
framework::ui::ccombobox::RowReader employeeRangeRows(std::function<db::Session&()> session,
                                                      std::string company) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    const auto name = [](const std::string& n) { return std::string(utf8::leftChars(n, 40)); };
    return {[session, company, q, name] {
                QList<QStringList> rows;
                std::string after;
                for (;;) {
                    // Each window starts after the last number of the one before. 1200 employees
                    // come as 500, 500 and 200; exactly 1000 need a third, empty window, which
                    // ends the loop before back() could be called on it.
                    const std::vector<EmployeePick> window =
                        employeesAfter(session(), company, after, 500);
                    for (const EmployeePick& e : window)
                        rows << QStringList{q(e.number), q(name(e.name))};
                    if (window.size() < 500) break;
                    after = window.back().number;
                }
                // The blank row comes last and matches what the second reader returns for an empty
                // value.
                rows << QStringList{QString(), QString()};
                return rows;
            },
            [session, company, q, name](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) return QStringList{QString(), QString()};
                ledger::items::ScopedTable employees(session(), "py001", "PY001A",
                                                     "payroll_report_range_one");
                if (!seekEmployee(*employees, company, bound.trimmed().toStdString()))
                    return std::nullopt;
                return QStringList{bound.trimmed(), q(name(printedName(*employees)))};
            }};
}

}  // namespace torq::payroll::ui
