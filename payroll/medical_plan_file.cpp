// The medical plan file's rows and the use rows entered by hand.
#include "payroll/medical_plan_file.h"

#include "framework/marlock.h"
#include "payroll/employee_ledger.h"
#include "payroll/employees.h"
#include "payroll/payroll_audit.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// Reads an employee's medical-plan ledger rows from `py00b` and adds, changes or removes the ones
// entered by hand. The window readers take record numbers from employeeLedgerRows and load them
// through rowsAt, while medicalPlanRow loads one row by its number. Both writers work inside one
// db::inUnit call: an existing row first passes claim, which locks it and settles whether it may
// be touched, then the row is written, unlocked and its audit entry owed from the values before
// and after. Refusals are returned as a message in MedicalPlanWrite, not thrown, and come before
// the first write.
constexpr const char* kRowGone = "THIS ROW WAS CHANGED OR REMOVED BY ANOTHER USER";
constexpr const char* kAccrualRow =
    "AN ACCRUAL ROW WRITTEN BY A PAYROLL POSTING CAN'T BE CHANGED OR REMOVED";

MedicalPlanRow readRow(const db::Cursor& c) {
    MedicalPlanRow r;
    r.recno = c.recno();
    r.date = c.date("pyb02");
    r.accrued = c.decimal("pyb04");
    r.used = c.decimal("pyb05");
    r.registerNumber = c.text("pyb06");
    r.accrual = c.text("pyb07") == "*";
    return r;
}

// Rows come back in the order of `recnos`. Neither owner nor deletion is checked here, so callers
// must pass record numbers already chosen for the employee.
std::vector<MedicalPlanRow> rowsAt(db::Session& session, const std::vector<long long>& recnos) {
    std::vector<MedicalPlanRow> out;
    db::ScopedTable rows(session, "py00b", "medical_file_rows", "");
    for (long long recno : recnos) {
        rows->go(recno);
        out.push_back(readRow(*rows));
    }
    return out;
}

MedicalPlanWrite refused(std::string message) {
    MedicalPlanWrite w;
    w.message = std::move(message);
    return w;
}

// A missing side gives blank texts, so one comparison serves adding (no `before`), changing and
// removing (no `after`). Each entry holds the field, its new value, then its old one: a use
// changed from 10.00 to 12.50 on the same date gives the single entry pyb05, "12.50", "10.00".
std::vector<framework::AuditEntry::Field> changedFields(const std::optional<MedicalPlanRow>& before,
                                                        const std::optional<MedicalPlanRow>& after) {
    const auto date = [](const std::optional<MedicalPlanRow>& r) {
        return r && !r->date.isEmpty() ? r->date.toDtos() : std::string();
    };
    const auto used = [](const std::optional<MedicalPlanRow>& r) {
        // A zero amount still gives text, unlike a missing row, so adding a use of zero is
        // recorded as a change of `pyb05`.
        return r ? r->used.toString(2) : std::string();
    };
    std::vector<framework::AuditEntry::Field> fields;
    if (date(before) != date(after)) fields.push_back({"pyb02", date(after), date(before)});
    if (used(before) != used(after)) fields.push_back({"pyb05", used(after), used(before)});
    return fields;
}

// Claims the row `recno` of the employee under its lock; a refusal when it
// is gone or an accrual row.
std::optional<std::string> claim(db::Cursor& rows, const std::string& company,
                                 const std::string& employee, long long recno) {
    // The number comes from the caller, so it is held to 1 through recordCount before the cursor
    // moves; a negative one is refused here too.
    if (recno <= 0 || recno > rows.recordCount()) return kRowGone;
    rows.go(recno);
    if (rows.isDeleted()) return kRowGone;
    framework::marlock(rows);
    // Owner and accrual mark are tested only once the lock is held, since another user may change
    // the row before that. Testing them earlier would let a decision rest on values that no longer
    // hold.
    if (!ofEmployee(rows, kMedicalPlanLedger, company, employee)) return kRowGone;
    if (rows.text("pyb07") == "*") return kAccrualRow;
    return std::nullopt;
}

}  // namespace

std::vector<MedicalPlanRow> medicalPlanRowsAfter(db::Session& session, const std::string& company,
                                                 const std::string& employee, long long after,
                                                 int n) {
    return rowsAt(session, employeeLedgerRows(session, kMedicalPlanLedger, company, employee,
                                              after, n, false));
}

std::vector<MedicalPlanRow> medicalPlanRowsBefore(db::Session& session,
                                                  const std::string& company,
                                                  const std::string& employee, long long before,
                                                  int n) {
    return rowsAt(session, employeeLedgerRows(session, kMedicalPlanLedger, company, employee,
                                              before, n, true));
}

std::optional<MedicalPlanRow> medicalPlanRow(db::Session& session, const std::string& company,
                                             const std::string& employee, long long recno) {
    db::ScopedTable rows(session, "py00b", "medical_file_row", "");
    if (recno <= 0 || recno > rows->recordCount()) return std::nullopt;
    rows->go(recno);
    // A record number alone doesn't prove ownership; a row of another employee or company is
    // answered as if it were absent.
    if (!ofEmployee(*rows, kMedicalPlanLedger, company, employee)) return std::nullopt;
    return readRow(*rows);
}

MedicalPlanWrite saveMedicalUse(db::Session& session, const MedicalUse& use) {
    if (employeeRecno(session, use.company, use.employee) == 0)
        return refused("THIS EMPLOYEE IS NOT ON FILE");
    if (use.date.isEmpty()) return refused("PLEASE ENTER THE DATE OF THE ROW");
    if (!use.used.fitsIn(kMoneyWidth, 2)) return refused("AN AMOUNT IS TOO LARGE FOR ITS FIELD");
    return db::inUnit(
        session,
        [&]() -> MedicalPlanWrite {
            db::ScopedTable rows(session, "py00b", "medical_file_write", "");
            std::optional<MedicalPlanRow> before;
            // Zero means a new row, which gets its company and employee keys here. For an existing
            // row these keys are left alone, as claim has already matched them.
            if (use.recno == 0) {
                rows->append({{"pyb00", Value::character(std::string(utf8::trimRight(use.company)))},
                              {"pyb01", Value::character(std::string(utf8::trimRight(use.employee)))}});
                framework::marlock(*rows);
            } else {
                if (auto why = claim(*rows, use.company, use.employee, use.recno))
                    return refused(*why);
                // Taken after the lock and before the replace, so the audit's old values are the
                // ones being overwritten.
                before = readRow(*rows);
            }
            // Blank `pyb07` keeps the row a hand-entered use that claim will accept again; a "*"
            // there would bar later changes and removal.
            rows->replace({{"pyb02", Value::date(use.date)},
                           {"pyb04", Value::numeric(Decimal())},
                           {"pyb05", Value::numeric(use.used)},
                           {"pyb06", Value::character("")},
                           {"pyb07", Value::character("")}});
            // Read back from the cursor, so the audit entry and the returned number describe the
            // row as it now stands, including the number a new row was given.
            const MedicalPlanRow written = readRow(*rows);
            rows->unlock();
            owePayrollAudit(session, {"py00b", use.user, before ? "CHANGE" : "ADD",
                                      employeeLedgerKey(use.company, use.employee),
                                      changedFields(before, written)});
            MedicalPlanWrite w;
            w.done = true;
            w.recno = written.recno;
            return w;
        },
        "py00b");
}

MedicalPlanWrite removeMedicalUse(db::Session& session, const std::string& company,
                                  const std::string& user, const std::string& employee,
                                  long long recno) {
    return db::inUnit(
        session,
        [&]() -> MedicalPlanWrite {
            db::ScopedTable rows(session, "py00b", "medical_file_remove", "");
            if (auto why = claim(*rows, company, employee, recno)) return refused(*why);
            // The values must be copied before the key is blanked and the row deleted, because the
            // audit entry reports them as the old ones.
            const MedicalPlanRow before = readRow(*rows);
            // With its company blanked, the row no longer carries the key that ofEmployee is asked
            // to match.
            rows->replace("pyb00", Value::character({}));
            rows->markDeleted();
            rows->unlock();
            owePayrollAudit(session, {"py00b", user, "DELETE", employeeLedgerKey(company, employee),
                                      changedFields(before, std::nullopt)});
            MedicalPlanWrite w;
            w.done = true;
            w.recno = recno;
            return w;
        },
        "py00b");
}

}  // namespace torq::payroll
