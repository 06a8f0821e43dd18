// Removing a payroll file with its lines and entries.
#include "payroll/payroll_file_delete.h"

#include <string>
#include <vector>

#include "customers/commission_records.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

FileDeletion stateOf(db::Cursor& headers, std::string_view company, std::string_view number) {
    if (utf8::trimmed(number).empty() || !headers.seek(payrollFileKey(company, number)))
        return FileDeletion::missing;
    if (utf8::trimmed(headers.text("py303")) == "*") return FileDeletion::posted;
    return FileDeletion::deleted;
}

// Removes every row of `table` whose key starts with `prefix`; each removed
// row leaves the key range, so the next is found afresh.
long long removeAll(db::Cursor& rows, const std::string& prefix) {
    long long n = 0;
    while (rows.seek(prefix)) {
        removePayrollRecord(rows);
        ++n;
    }
    return n;
}

}  // namespace

FileDeletion payrollFileDeletable(db::Session& session, std::string_view company,
                                  std::string_view number) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_delete_check");
    return stateOf(*headers, company, number);
}

FileDeletion deletePayrollFile(db::Session& session, std::string_view company,
                               std::string_view number, long long* lines) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_delete_header");
    ScopedTable fileLines(session, "py004", "PY004A", "payroll_delete_lines");
    ScopedTable entries(session, "py008", "PY008A", "payroll_delete_entries");
    db::Session::Transaction unit(session);
    const FileDeletion state = stateOf(*headers, company, number);
    if (state != FileDeletion::deleted) return state;
    const std::string key = payrollFileKey(company, number);
    removeAll(*entries, key);
    // Each line gives back the commission records it imported, as the
    // editor's removal of one line does, so a later file can still pay them.
    long long removed = 0;
    while (fileLines->seek(key)) {
        customers::give_back_payroll_commissions(session, company, number,
                                                 fileLines->text("py402"));
        removePayrollRecord(*fileLines);
        ++removed;
    }
    removePayrollRecord(*headers);
    unit.commit();
    if (lines) *lines = removed;
    return FileDeletion::deleted;
}

}  // namespace torq::payroll
