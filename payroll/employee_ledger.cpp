// An employee's ledger rows, a window at a time.
#include "payroll/employee_ledger.h"

#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

std::string employeeLedgerKey(const std::string& company, const std::string& employee) {
    return utf8::padRightWhole(utf8::trimRight(company), kCompanyWidth) +
           utf8::padRightWhole(utf8::trimRight(employee), kEmployeeWidth);
}

bool ofEmployee(const db::Cursor& rows, const EmployeeLedger& ledger, const std::string& company,
                const std::string& employee) {
    return !rows.eof() && !rows.bof() && !rows.isDeleted() &&
           rows.padded(ledger.companyField) + rows.padded(ledger.employeeField) ==
               employeeLedgerKey(company, employee);
}

std::vector<long long> employeeLedgerRows(db::Session& session, const EmployeeLedger& ledger,
                                          const std::string& company, const std::string& employee,
                                          long long after, int n, bool backwards) {
    std::vector<long long> out;
    if (n <= 0) return out;
    db::ScopedTable rows(session, ledger.table, "employee_ledger_rows", ledger.tag, backwards);
    if (after > 0) {
        if (after > rows->recordCount()) return out;
        rows->go(after);
        if (!ofEmployee(*rows, ledger, company, employee)) return out;
        rows->skip();
    } else {
        session.setExact(true);
        if (!rows->seek(employeeLedgerKey(company, employee))) return out;
    }
    for (; static_cast<int>(out.size()) < n && ofEmployee(*rows, ledger, company, employee);
         rows->skip())
        out.push_back(rows->recno());
    return out;
}

long long employeeLedgerCount(db::Session& session, const EmployeeLedger& ledger,
                              const std::string& company, const std::string& employee) {
    db::ScopedTable rows(session, ledger.table, "employee_ledger_count", ledger.tag);
    session.setExact(true);
    long long n = 0;
    if (!rows->seek(employeeLedgerKey(company, employee))) return 0;
    for (; ofEmployee(*rows, ledger, company, employee); rows->skip()) ++n;
    return n;
}

}  // namespace torq::payroll
