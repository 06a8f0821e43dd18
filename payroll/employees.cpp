// Reading the employee master and removing payroll records.
#include "payroll/employees.h"

#include "framework/app_globals.h"
#include "ledger/open_item_access.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

std::vector<EmployeePick> readActive(db::Session& session, std::string_view company,
                                     const std::string& from, int n, bool backwards,
                                     bool activeOnly = true) {
    std::vector<EmployeePick> rows;
    if (n <= 0) return rows;
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_employee_pick");
    employees->setOrder("PY001A", backwards);
    // The database passes over the in-active employees; the rows it gives
    // are tested again below.
    if (activeOnly) employees->setFilter(db::Condition("py123 == \"Y\""));
    const std::string c = key(company, kCompanyWidth);
    if (from.empty()) {
        if (!employees->seek(c)) return rows;
    } else {
        session.setNear(true);
        employees->seek(c + key(from, kEmployeeWidth));
        session.setNear(false);
        if (!employees->eof() && employees->found()) employees->skip();
    }
    for (; !employees->eof() && int(rows.size()) < n; employees->skip()) {
        if (employees->padded("py100") != c) break;
        if (activeOnly && utf8::trimmed(employees->text("py123")) != "Y") continue;
        rows.push_back({employees->recno(), employees->text("py101"), printedName(*employees)});
    }
    return rows;
}

}  // namespace

bool seekEmployee(db::Cursor& employees, std::string_view company, std::string_view number) {
    employees.setOrder("PY001A");
    const std::string k = key(company, kCompanyWidth) + key(number, kEmployeeWidth);
    db::Session::SettingsGuard guard(employees.session());
    employees.session().setDeleted(true);
    employees.session().setExact(false);
    return employees.seek(k);
}

long long employeeRecno(db::Session& session, std::string_view company, std::string_view number) {
    ledger::items::ScopedTable employees(session, "py001", "PY001A", "payroll_employee");
    return seekEmployee(*employees, company, number) ? employees->recno() : 0;
}

std::string printedName(std::string_view first, std::string_view middle, std::string_view last) {
    std::string name;
    for (std::string_view part : {first, middle, last}) {
        const std::string t = utf8::trimmed(part);
        if (t.empty()) continue;
        if (!name.empty()) name += ' ';
        name += t;
    }
    return name;
}

std::string printedName(const db::Cursor& employees) {
    return printedName(employees.text("py102"), employees.text("py103"), employees.text("py104"));
}

int periodsPerYear(std::string_view payCode) {
    const std::string code = utf8::trimmed(payCode);
    if (code == "B") return 26;
    if (code == "S") return 24;
    if (code == "M") return 12;
    return 52;
}

void removePayrollRecord(db::Cursor& cursor) {
    const std::string& company = cursor.structure().companyField;
    cursor.replace(company, Value::character(""));
    cursor.markDeleted();
}

bool employeeHasOpenLine(db::Session& session, std::string_view company,
                         std::string_view employee) {
    ledger::items::ScopedTable lines(session, "py004", "PY004A", "payroll_open_line");
    ledger::items::ScopedTable files(session, "py003", "PY003A", "payroll_open_line");
    const std::string c = key(company, kCompanyWidth);
    const std::string e = key(employee, kEmployeeWidth);
    bool open = false;
    if (!lines->seek(c)) return false;
    lines->scan(
        {db::Condition([&](const db::Cursor& row) {
             return row.padded("py402") == e && utf8::trimmed(row.text("py409")) != "*";
         }),
         db::Condition([&](const db::Cursor& row) { return row.padded("py400") == c; }), true},
        [&](db::Cursor& row) {
            if (open) return;
            if (!files->seek(c + row.padded("py401"))) return;
            open = utf8::trimmed(files->text("py303")) != "*";
        });
    return open;
}

std::string maskedSin(std::string_view sin) {
    std::string digits;
    for (char c : sin)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return {};
    return "***-***-" + (digits.size() <= 3 ? digits : digits.substr(digits.size() - 3));
}

bool isPayrollManager(std::string_view accessOptions) {
    return framework::optionAllowed(QString::fromStdString(std::string(accessOptions)),
                                    kPayrollManagerPosition);
}

std::vector<EmployeePick> activeEmployeesAfter(db::Session& session, std::string_view company,
                                               const std::string& after, int n) {
    return readActive(session, company, after, n, false);
}

std::vector<EmployeePick> activeEmployeesBefore(db::Session& session, std::string_view company,
                                                const std::string& before, int n) {
    return readActive(session, company, before, n, true);
}

std::vector<EmployeePick> employeesAfter(db::Session& session, std::string_view company,
                                         const std::string& after, int n) {
    return readActive(session, company, after, n, false, false);
}

std::vector<EmployeePick> employeesBefore(db::Session& session, std::string_view company,
                                          const std::string& before, int n) {
    return readActive(session, company, before, n, true, false);
}

}  // namespace torq::payroll
