// The employee combo's rows.
#include "payroll/ui/employee_choice.h"

#include <vector>

#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"

namespace torq::payroll::ui {

namespace {

using Window = std::vector<EmployeePick> (*)(db::Session&, std::string_view, const std::string&,
                                             int);

framework::ui::ccombobox::RowReader rowsOf(std::function<db::Session&()> session,
                                           std::string company, Window window) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    return {[session, company, q, window] {
                QList<QStringList> rows;
                std::string after;
                for (;;) {
                    const std::vector<EmployeePick> part = window(session(), company, after, 500);
                    for (const EmployeePick& e : part) rows << QStringList{q(e.number), q(e.name)};
                    if (part.size() < 500) break;
                    after = part.back().number;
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

}  // namespace

framework::ui::ccombobox::RowReader activeEmployeeRows(std::function<db::Session&()> session,
                                                       std::string company) {
    return rowsOf(std::move(session), std::move(company), &activeEmployeesAfter);
}

framework::ui::ccombobox::RowReader employeeRows(std::function<db::Session&()> session,
                                                 std::string company) {
    return rowsOf(std::move(session), std::move(company), &employeesAfter);
}

}  // namespace torq::payroll::ui
