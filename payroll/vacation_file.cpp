// The vacation file's rows and the changes made to them by hand.
#include "payroll/vacation_file.h"

#include <algorithm>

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

// Must stay in step with datesOf, since both loops that use it pair name and date by index: entry
// 2, py910, goes with days[0].
constexpr const char* kDateFields[] = {"py908", "py909", "py910", "py911", "py912"};

// Reads the record the cursor stands on, so callers position it first. A mark counts as set when
// its field holds "*"; other text reads as false.
VacationRow readRow(const db::Cursor& c) {
    VacationRow r;
    r.recno = c.recno();
    r.date = c.date("py902");
    r.daysTaken = c.decimal("py903");
    r.accrued = c.decimal("py904");
    r.paid = c.decimal("py905");
    r.registerNumber = c.text("py906");
    r.accrual = c.text("py907") == "*";
    r.firstDay = c.date("py908");
    r.lastDay = c.date("py909");
    r.days[0] = c.date("py910");
    r.days[1] = c.date("py911");
    r.days[2] = c.date("py912");
    r.daysAccrued = c.decimal("py913");
    r.dollarsAccrued = c.decimal("py914");
    r.manual = c.text("py915") == "*";
    return r;
}

// Rows come back in the order of recnos, which keeps the ledger order or nearest-first order the
// caller was given. The table is opened under an alias of its own.
std::vector<VacationRow> rowsAt(db::Session& session, const std::vector<long long>& recnos) {
    std::vector<VacationRow> out;
    db::ScopedTable rows(session, "py009", "vacation_file_rows", "");
    for (long long recno : recnos) {
        rows->go(recno);
        out.push_back(readRow(*rows));
    }
    return out;
}

// The dates of a row, in field order.
std::vector<Date> datesOf(const VacationRow& r) {
    return {r.firstDay, r.lastDay, r.days[0], r.days[1], r.days[2]};
}

// An empty date becomes empty text, so the audit shows a date being filled in as a change from
// nothing.
std::string dateText(Date d) {
    return d.isEmpty() ? std::string() : d.toDtos();
}

// Every field of a row with its value as text, in field order.
std::vector<std::pair<std::string, std::string>> fieldTexts(const VacationRow& r) {
    // auditOf compares two of these lists by position, so an entry must keep the same index
    // whatever the row holds: no field may be left out for being empty. Amounts are written with a
    // fixed number of decimals so that equal values give equal text.
    std::vector<std::pair<std::string, std::string>> f = {
        {"py902", dateText(r.date)},
        {"py903", r.daysTaken.toString(1)},
        {"py904", r.accrued.toString(2)},
        {"py905", r.paid.toString(2)},
        {"py906", r.registerNumber},
        {"py907", r.accrual ? "*" : ""}};
    const std::vector<Date> dates = datesOf(r);
    for (size_t i = 0; i < dates.size(); ++i) f.push_back({kDateFields[i], dateText(dates[i])});
    f.push_back({"py913", r.daysAccrued.toString(1)});
    f.push_back({"py914", r.dollarsAccrued.toString(2)});
    f.push_back({"py915", r.manual ? "*" : ""});
    return f;
}

// The owner fields py900 and py901 are left out on purpose: replacing a row with these values
// cannot move it to another company or employee. A new row gets them when it is appended.
db::FieldValues valuesOf(const VacationRow& r) {
    db::FieldValues v = {{"py902", Value::date(r.date)},
                         {"py903", Value::numeric(r.daysTaken)},
                         {"py904", Value::numeric(r.accrued)},
                         {"py905", Value::numeric(r.paid)},
                         {"py906", Value::character(r.registerNumber)},
                         {"py907", Value::character(r.accrual ? "*" : "")}};
    const std::vector<Date> dates = datesOf(r);
    for (size_t i = 0; i < dates.size(); ++i) v.push_back({kDateFields[i], Value::date(dates[i])});
    v.push_back({"py913", Value::numeric(r.daysAccrued)});
    v.push_back({"py914", Value::numeric(r.dollarsAccrued)});
    v.push_back({"py915", Value::character(r.manual ? "*" : "")});
    return v;
}

VacationWrite refused(std::string message) {
    VacationWrite w;
    w.message = std::move(message);
    return w;
}

// What is wrong with a row's values, empty when nothing.
std::string valuesRefusal(const VacationRow& r) {
    // The first rule broken is the one reported.
    if (r.date.isEmpty()) return "PLEASE ENTER THE DATE OF THE ROW";
    // A first day without a last day is accepted; the reverse is not.
    if (!r.lastDay.isEmpty() && r.firstDay.isEmpty())
        return "PLEASE ENTER THE FIRST DAY OF THE VACATION PERIOD";
    // A period of one day passes, as equal dates are not refused: 1 July to 1 July is fine, 1 July
    // to 28 June is not.
    if (!r.lastDay.isEmpty() && r.lastDay < r.firstDay)
        return "THE LAST DAY OF THE VACATION PERIOD IS BEFORE ITS FIRST DAY";
    const bool fit = r.daysTaken.fitsIn(5, 1) && r.daysAccrued.fitsIn(5, 1) &&
                     r.accrued.fitsIn(kMoneyWidth, 2) && r.paid.fitsIn(kMoneyWidth, 2) &&
                     r.dollarsAccrued.fitsIn(kMoneyWidth, 2);
    return fit ? std::string() : "AN AMOUNT IS TOO LARGE FOR ITS FIELD";
}

// The posting's row `now` changed in more than its dates.
bool amountsChanged(const VacationRow& now, const VacationRow& typed) {
    // The five vacation dates are missing from this comparison because they may change. The typed
    // register number is trimmed first, so trailing blanks from a screen do not count as a change.
    // A typed manual mark does count, since this is called for rows that lack it.
    return now.date != typed.date || now.daysTaken != typed.daysTaken ||
           now.accrued != typed.accrued || now.paid != typed.paid ||
           now.registerNumber != utf8::trimmed(typed.registerNumber) ||
           now.accrual != typed.accrual || now.daysAccrued != typed.daysAccrued ||
           now.dollarsAccrued != typed.dollarsAccrued || typed.manual;
}

// An absent before means the row was added, an absent after that it was removed. The missing side
// is an empty list and reads as empty text for each field.
framework::AuditEntry auditOf(const std::string& user, const char* action,
                              const std::string& company, const std::string& employee,
                              const std::optional<VacationRow>& before,
                              const std::optional<VacationRow>& after) {
    framework::AuditEntry entry{"py009", user, action, employeeLedgerKey(company, employee), {}};
    const auto prior = before ? fieldTexts(*before) : decltype(fieldTexts(*before)){};
    const auto current = after ? fieldTexts(*after) : decltype(fieldTexts(*after)){};
    const size_t n = std::max(prior.size(), current.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string name = i < current.size() ? current[i].first : prior[i].first;
        const std::string c = i < current.size() ? current[i].second : std::string();
        const std::string p = i < prior.size() ? prior[i].second : std::string();
        // The new value comes before the old one: days taken going from 2.0 to 3.0 gives py903,
        // "3.0", "2.0". Unchanged fields are left out, and so are fields empty on both sides, such
        // as unset dates on an added row.
        if (c != p) entry.fields.push_back({name, c, p});
    }
    return entry;
}

constexpr const char* kRowGone = "THIS ROW WAS CHANGED OR REMOVED BY ANOTHER USER";
constexpr const char* kPostedRow =
    "A ROW WRITTEN BY A PAYROLL POSTING KEEPS ITS AMOUNTS: ONLY ITS VACATION DATES MAY CHANGE";

}  // namespace

// The ledger search yields record numbers and rowsAt then reads them. The last argument picks the
// direction: false walks forward, true backward.
std::vector<VacationRow> vacationRowsAfter(db::Session& session, const std::string& company,
                                           const std::string& employee, long long after, int n) {
    return rowsAt(session,
                  employeeLedgerRows(session, kVacationLedger, company, employee, after, n, false));
}

std::vector<VacationRow> vacationRowsBefore(db::Session& session, const std::string& company,
                                            const std::string& employee, long long before,
                                            int n) {
    return rowsAt(session,
                  employeeLedgerRows(session, kVacationLedger, company, employee, before, n, true));
}

std::optional<VacationRow> vacationRow(db::Session& session, const std::string& company,
                                       const std::string& employee, long long recno) {
    db::ScopedTable rows(session, "py009", "vacation_file_row", "");
    // The number is checked against the table before go. With 40 records, 0 and 41 both give no
    // row.
    if (recno <= 0 || recno > rows->recordCount()) return std::nullopt;
    rows->go(recno);
    // A valid record number may belong to somebody else, so the owner is tested before anything is
    // returned.
    if (!ofEmployee(*rows, kVacationLedger, company, employee)) return std::nullopt;
    return readRow(*rows);
}

// Builds the row in memory only. Its recno stays 0, so handing it to saveVacationRow adds it.
VacationRow openingVacationBalance(int year, const Decimal& days, const Decimal& dollars) {
    VacationRow r;
    r.date = Date::fromYmd(year, 1, 1);
    r.accrual = true;
    r.daysAccrued = days;
    r.dollarsAccrued = dollars;
    r.manual = true;
    return r;
}

// The employee and the typed values are checked before the unit starts, so a plain typing mistake
// takes no lock. Inside the unit every refusal comes before the first write, so a refused change
// leaves the table as it was.
VacationWrite saveVacationRow(db::Session& session, const VacationChange& change) {
    if (employeeRecno(session, change.company, change.employee) == 0)
        return refused("THIS EMPLOYEE IS NOT ON FILE");
    VacationRow typed = change.row;
    if (const std::string why = valuesRefusal(typed); !why.empty()) return refused(why);
    return db::inUnit(
        session,
        [&]() -> VacationWrite {
            db::ScopedTable rows(session, "py009", "vacation_file_write", "");
            std::optional<VacationRow> before;
            if (typed.recno == 0) {
                // The marks of a new row are set here whatever the caller passed, so a typed row
                // cannot pose as a posting's.
                typed.manual = true;
                typed.registerNumber.clear();
                // The row is appended with its owner alone and filled by the replace below, which
                // relies on the cursor standing on the new record.
                rows->append({{"py900", Value::character(std::string(utf8::trimRight(change.company)))},
                              {"py901", Value::character(std::string(utf8::trimRight(change.employee)))}});
            } else {
                if (typed.recno > rows->recordCount()) return refused(kRowGone);
                rows->go(typed.recno);
                if (rows->isDeleted()) return refused(kRowGone);
                framework::marlock(*rows);
                // Tested once the lock is held, because the row may have changed while waiting for
                // it. A row removed in the meantime has had its py900 blanked and fails here.
                if (!ofEmployee(*rows, kVacationLedger, change.company, change.employee))
                    return refused(kRowGone);
                // Read under the lock, so both the comparison and the audit start from the current
                // row and not from what the screen last showed.
                before = readRow(*rows);
                if (!before->manual) {
                    // Differing amounts are refused outright, so the user is told instead of
                    // seeing them silently dropped.
                    if (amountsChanged(*before, typed)) return refused(kPostedRow);
                    // Only the dates are taken from what was typed.
                    VacationRow dated = *before;
                    dated.firstDay = typed.firstDay;
                    dated.lastDay = typed.lastDay;
                    for (int i = 0; i < 3; ++i) dated.days[i] = typed.days[i];
                    typed = dated;
                } else {
                    // A row entered by hand keeps its mark and its stored register number,
                    // whatever was typed for them.
                    typed.manual = true;
                    typed.registerNumber = before->registerNumber;
                }
            }
            // An existing row was locked above; a new one can be locked only after the append.
            if (!before) framework::marlock(*rows);
            rows->replace(valuesOf(typed));
            // Read back so that the audit records what the table holds. It also supplies the
            // record number of a new row, for which typed.recno is still 0.
            const VacationRow written = readRow(*rows);
            rows->unlock();
            // Owed inside the unit, so the change and its audit row belong together.
            owePayrollAudit(session, auditOf(change.user, before ? "CHANGE" : "ADD",
                                             change.company, change.employee, before, written));
            VacationWrite w;
            w.done = true;
            w.recno = written.recno;
            return w;
        },
        "py009");
}

// Follows the same order as a change: range, deleted mark, lock, then owner and manual mark read
// again under the lock.
VacationWrite removeVacationRow(db::Session& session, const std::string& company,
                                const std::string& user, const std::string& employee,
                                long long recno) {
    return db::inUnit(
        session,
        [&]() -> VacationWrite {
            db::ScopedTable rows(session, "py009", "vacation_file_remove", "");
            if (recno <= 0 || recno > rows->recordCount()) return refused(kRowGone);
            rows->go(recno);
            if (rows->isDeleted()) return refused(kRowGone);
            framework::marlock(*rows);
            if (!ofEmployee(*rows, kVacationLedger, company, employee)) return refused(kRowGone);
            const VacationRow before = readRow(*rows);
            if (!before.manual)
                return refused("A ROW WRITTEN BY A PAYROLL POSTING CAN'T BE REMOVED");
            // Blanked before the deletion for the sake of another user already waiting on this
            // lock. That user is past the isDeleted test, but the owner test after the lock will
            // no longer match.
            rows->replace("py900", Value::character({}));
            rows->markDeleted();
            rows->unlock();
            // With no row after, each field that held text is logged with its old value and an
            // empty new one.
            owePayrollAudit(session,
                            auditOf(user, "DELETE", company, employee, before, std::nullopt));
            VacationWrite w;
            w.done = true;
            w.recno = recno;
            return w;
        },
        "py009");
}

}  // namespace torq::payroll
