// The employee combos' rows.
#include "payroll/ui/employee_choice.h"

#include <vector>

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_report_selection.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

namespace {

using Window = std::vector<EmployeePick> (*)(db::Session&, std::string_view, const std::string&,
                                             int);

// Every row `window` gives, 500 at a time, names cut at `nameWidth`
// characters, then the blank row.
QList<QStringList> readInWindows(db::Session& session, const std::string& company, Window window,
                                 size_t nameWidth) {
    constexpr int kWindow = 500;
    QList<QStringList> rows;
    std::string after;
    for (;;) {
        const std::vector<EmployeePick> read = window(session, company, after, kWindow);
        for (const EmployeePick& e : read)
            rows << QStringList{toQt(e.number),
                                toQt(std::string(utf8::leftChars(e.name, nameWidth)))};
        if (read.size() < size_t(kWindow)) break;
        after = read.back().number;
    }
    rows << QStringList{QString(), QString()};
    return rows;
}

// The rows of `window` with the names whole, a bound found among the
// company's employees.
framework::ui::ccombobox::RowReader wholeNameRows(std::function<db::Session&()> session,
                                                  std::string company, Window window) {
    return {[session, company, window] {
                return readInWindows(session(), company, window, std::string::npos);
            },
            [session, company](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) return QStringList{QString(), QString()};
                const auto e = lineEmployee(session(), company, bound.trimmed().toStdString());
                if (!e) return std::nullopt;
                return QStringList{bound.trimmed(), toQt(e->name)};
            }};
}

}  // namespace

framework::ui::ccombobox::RowReader activeEmployeeRows(std::function<db::Session&()> session,
                                                       std::string company) {
    return wholeNameRows(std::move(session), std::move(company), &activeEmployeesAfter);
}

framework::ui::ccombobox::RowReader employeeRows(std::function<db::Session&()> session,
                                                 std::string company) {
    return wholeNameRows(std::move(session), std::move(company), &employeesAfter);
}

framework::ui::ccombobox::RowReader employeeRangeRows(std::function<db::Session&()> session,
                                                      std::string company) {
    return {[session, company] { return readInWindows(session(), company, &employeesAfter, 40); },
            [session, company](const QString& bound) -> std::optional<QStringList> {
                if (bound.trimmed().isEmpty()) return QStringList{QString(), QString()};
                ledger::items::ScopedTable employees(session(), "py001", "PY001A",
                                                     "payroll_range_choice");
                if (!seekEmployee(*employees, company, bound.trimmed().toStdString()))
                    return std::nullopt;
                return QStringList{bound.trimmed(), toQt(choiceListName(*employees))};
            }};
}

}  // namespace torq::payroll::ui
