// The employee combos' rows.
#include "payroll/ui/employee_choice.h"

#include <vector>

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_report_selection.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

framework::ui::ccombobox::RowReader activeEmployeeRows(std::function<db::Session&()> session,
                                                       std::string company) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    return {[session, company, q] {
                QList<QStringList> rows;
                std::string after;
                for (;;) {
                    const std::vector<EmployeePick> window =
                        activeEmployeesAfter(session(), company, after, 500);
                    for (const EmployeePick& e : window) rows << QStringList{q(e.number), q(e.name)};
                    if (window.size() < 500) break;
                    after = window.back().number;
                }
                rows << QStringList{QString(), QString()};
                return rows;
            },
            [session, company, q](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) return QStringList{QString(), QString()};
                const auto e = lineEmployee(session(), company, bound.trimmed().toStdString());
                if (!e) return std::nullopt;
                return QStringList{bound.trimmed(), q(e->name)};
            }};
}

framework::ui::ccombobox::RowReader employeeRangeRows(std::function<db::Session&()> session,
                                                      std::string company) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    const auto shown = [](const std::string& name) {
        return std::string(utf8::leftChars(name, 40));
    };
    return {[session, company, q, shown] {
                QList<QStringList> rows;
                std::string after;
                for (;;) {
                    const std::vector<EmployeePick> window =
                        employeesAfter(session(), company, after, 500);
                    for (const EmployeePick& e : window)
                        rows << QStringList{q(e.number), q(shown(e.name))};
                    if (window.size() < 500) break;
                    after = window.back().number;
                }
                rows << QStringList{QString(), QString()};
                return rows;
            },
            [session, company, q](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) return QStringList{QString(), QString()};
                ledger::items::ScopedTable employees(session(), "py001", "PY001A",
                                                     "payroll_range_choice");
                if (!seekEmployee(*employees, company, bound.trimmed().toStdString()))
                    return std::nullopt;
                return QStringList{bound.trimmed(), q(choiceListName(*employees))};
            }};
}

}  // namespace torq::payroll::ui
