// The employee combo's rows.
#include "payroll/ui/employee_choice.h"

#include <vector>

#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"

namespace torq::payroll::ui {

framework::ui::ccombobox::RowReader activeEmployeeRows(std::function<db::Session&()> session,
                                                       std::string company) {
    return employeeRows(std::move(session), std::move(company), false);
}

framework::ui::ccombobox::RowReader employeeRows(std::function<db::Session&()> session,
                                                 std::string company, bool inactiveToo) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    return {[session, company, q, inactiveToo] {
                QList<QStringList> rows;
                std::string after;
                for (;;) {
                    const std::vector<EmployeePick> window =
                        inactiveToo ? employeesAfter(session(), company, after, 500)
                                    : activeEmployeesAfter(session(), company, after, 500);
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

}  // namespace torq::payroll::ui
