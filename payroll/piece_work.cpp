// The time and piece-work entries over `py008`, with the lines `py004` they
// count in and the file headers `py003` that must still be open.
#include "payroll/piece_work.h"

#include "ledger/open_item_access.h"
#include "payroll/detail2.h"
#include "payroll/employees.h"
#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

// The three fields are joined at their full widths, so the result lines up character for character
// with a key from payrollLineKey. Trimmed values would shift the later parts and no longer match.
bool ofEmployee(const db::Cursor& e, const std::string& wanted) {
    return e.padded("py800") + e.padded("py801") + e.padded("py803") == wanted;
}

// The order is that of the LineHours fields: at10, at15, at20, at25. The braces fill them by
// position, so reordering the struct would silently mix the kinds of hours.
LineHours hoursOf(const db::Cursor& e) {
    return {e.decimal("py805"), e.decimal("py806"), e.decimal("py807"), e.decimal("py808")};
}

// Visits each live entry of the employee in the file, in key order.
template <typename Visit>
void eachEntry(db::Cursor& entries, const std::string& wanted, Visit visit) {
    // The seek lands on the first entry of the key and the walk stops at the first row of another
    // key, so `entries` must be open in PY008A order. A visit may rewrite amounts but not key
    // fields, or the row would move under the walk.
    if (!entries.seek(wanted)) return;
    for (; !entries.eof() && ofEmployee(entries, wanted); entries.skip()) visit(entries);
}

// The file's header, read afresh; the refusal when it is gone or locked.
std::optional<EntryWrite> fileRefusal(db::Cursor& headers, std::string_view company,
                                      std::string_view number) {
    // The header stays positioned after a pass, and the callers rely on that when they read
    // `py307` from it.
    if (!headers.seek(payrollFileKey(company, number))) return EntryWrite::noFile;
    if (payrollFileLocked(headers)) return EntryWrite::fileLocked;
    return std::nullopt;
}

// Positions `entries` on the live entry at `recno` of the employee in the
// file; false when it is none of theirs any more.
bool goToEntry(db::Cursor& entries, const std::string& wanted, long long recno) {
    // The number comes from the caller and may be out of date, so it is checked against the
    // table's range before the move. Zero, which marks an entry not yet stored, is refused here
    // too.
    if (recno < 1 || recno > entries.recordCount()) return false;
    entries.go(recno);
    return !entries.isDeleted() && ofEmployee(entries, wanted);
}

}  // namespace

// The hours are weighted and added before the rate is applied, and `cents` is applied once to the
// product, not to each kind of hours. Every stored `py810` in this code comes from here, so a
// repricing compares like with like.
Decimal pieceWorkEarned(const LineHours& hours, const Decimal& rate) {
    return cents(weightedHours(hours) * rate);
}

// Adds up the amounts as stored, without pricing the hours again. After a change of rate the sums
// therefore stay at the old rate until priceTimeEntries has run.
PieceWorkSums pieceWorkSums(db::Session& session, std::string_view company, std::string_view number,
                            std::string_view employee) {
    ScopedTable entries(session, "py008", "PY008A", "piece_work_sums");
    PieceWorkSums sums;
    eachEntry(*entries, payrollLineKey(company, number, employee), [&](const db::Cursor& e) {
        sums.hours.at10 = sums.hours.at10 + e.decimal("py805");
        sums.hours.at15 = sums.hours.at15 + e.decimal("py806");
        sums.hours.at20 = sums.hours.at20 + e.decimal("py807");
        sums.hours.at25 = sums.hours.at25 + e.decimal("py808");
        sums.earned = sums.earned + e.decimal("py810");
        sums.pieceWork = sums.pieceWork + e.decimal("py809");
    });
    return sums;
}

// Leaves what was typed on the line apart from the entries: a salary of 500.00 with 120.00 earned
// by entries gives 380.00. Nothing stops at zero, so boxes smaller than the sums come out
// negative. withPieceWork undoes it exactly when given the same sums.
PieceWorkBoxes withoutPieceWork(const PieceWorkBoxes& boxes, const PieceWorkSums& sums) {
    return {{boxes.hours.at10 - sums.hours.at10, boxes.hours.at15 - sums.hours.at15,
             boxes.hours.at20 - sums.hours.at20, boxes.hours.at25 - sums.hours.at25},
            boxes.salary - sums.earned,
            boxes.other - sums.pieceWork};
}

PieceWorkBoxes withPieceWork(const PieceWorkBoxes& boxes, const PieceWorkSums& sums) {
    return {{boxes.hours.at10 + sums.hours.at10, boxes.hours.at15 + sums.hours.at15,
             boxes.hours.at20 + sums.hours.at20, boxes.hours.at25 + sums.hours.at25},
            boxes.salary + sums.earned,
            boxes.other + sums.pieceWork};
}

// The rows come in date order, since the date ends the PY008A key. Each carries its record number,
// which saveTimeEntry and removeTimeEntry take to find the row again.
std::vector<TimeEntry> timeEntries(db::Session& session, std::string_view company,
                                   std::string_view number, std::string_view employee) {
    ScopedTable entries(session, "py008", "PY008A", "piece_work_list");
    std::vector<TimeEntry> found;
    eachEntry(*entries, payrollLineKey(company, number, employee), [&](const db::Cursor& e) {
        found.push_back({e.recno(), e.date("py804"), hoursOf(e), e.decimal("py809"),
                         e.decimal("py810"), e.decimal("py811"), e.text("py812"), e.text("py813")});
    });
    return found;
}

// A record number of zero adds an entry, any other rewrites that row. The payroll line in `py004`
// is not touched, so its boxes do not yet include the change on return.
EntryWrite saveTimeEntry(db::Session& session, std::string_view company, std::string_view number,
                         std::string_view employee, TimeEntry& entry, const Decimal& rate) {
    ScopedTable headers(session, "py003", "PY003A", "piece_work_header");
    ScopedTable entries(session, "py008", "PY008A", "piece_work_save");
    db::Session::Transaction unit(session);
    if (const auto refusal = fileRefusal(*headers, company, number)) return *refusal;
    const std::string wanted = payrollLineKey(company, number, employee);
    // Priced from the hours and the rate given; whatever `entry.earned` held on the way in is
    // ignored.
    const Decimal earned = pieceWorkEarned(entry.hours, rate);
    // Shared by both branches, and without the company, payroll number and employee, so an edit
    // can change an entry's date but not whose it is. Piece work of 40.00 with 120.00 earned
    // stores 160.00 in `py811`.
    const db::FieldValues values = {
        {"py804", Value::date(entry.date)},
        {"py805", Value::numeric(entry.hours.at10)},
        {"py806", Value::numeric(entry.hours.at15)},
        {"py807", Value::numeric(entry.hours.at20)},
        {"py808", Value::numeric(entry.hours.at25)},
        {"py809", Value::numeric(entry.pieceWork)},
        {"py810", Value::numeric(earned)},
        {"py811", Value::numeric(entry.pieceWork + earned)},
        {"py812", Value::character(entry.serial)},
        {"py813", Value::character(entry.description)},
    };
    if (entry.recno == 0) {
        db::FieldValues all = {{"py800", Value::character(std::string(company))},
                               {"py801", Value::character(std::string(number))},
                               {"py802", Value::character(headers->text("py307"))},
                               {"py803", Value::character(std::string(employee))}};
        all.insert(all.end(), values.begin(), values.end());
        entries->append(all);
        entry.recno = entries->recno();
    } else {
        if (!goToEntry(*entries, wanted, entry.recno)) return EntryWrite::missing;
        if (!entries->lock()) return EntryWrite::busy;
        // Checked again under the lock, because another workstation may have deleted or reassigned
        // the row between the first check and the lock.
        if (!ofEmployee(*entries, wanted) || entries->isDeleted()) return EntryWrite::missing;
        entries->replace(values);
    }
    unit.commit();
    // The caller's amounts are filled in only after the commit, so a refused save leaves them as
    // they were.
    entry.earned = earned;
    entry.actual = entry.pieceWork + earned;
    return EntryWrite::done;
}

EntryWrite removeTimeEntry(db::Session& session, std::string_view company, std::string_view number,
                           std::string_view employee, long long recno) {
    ScopedTable headers(session, "py003", "PY003A", "piece_work_header");
    ScopedTable entries(session, "py008", "PY008A", "piece_work_remove");
    db::Session::Transaction unit(session);
    if (const auto refusal = fileRefusal(*headers, company, number)) return *refusal;
    const std::string wanted = payrollLineKey(company, number, employee);
    // The employee's key is matched as well as the record number, so a stale number cannot remove
    // another employee's entry.
    if (!goToEntry(*entries, wanted, recno)) return EntryWrite::missing;
    if (!entries->lock()) return EntryWrite::busy;
    if (!ofEmployee(*entries, wanted) || entries->isDeleted()) return EntryWrite::missing;
    removePayrollRecord(*entries);
    unit.commit();
    return EntryWrite::done;
}

EntryWrite priceTimeEntries(db::Session& session, std::string_view company, std::string_view number,
                            std::string_view employee, const Decimal& rate, int& changed) {
    // Cleared first, so that a refusal for a missing or locked file also reports no changes.
    changed = 0;
    ScopedTable headers(session, "py003", "PY003A", "piece_work_header");
    ScopedTable entries(session, "py008", "PY008A", "piece_work_price");
    db::Session::Transaction unit(session);
    if (const auto refusal = fileRefusal(*headers, company, number)) return *refusal;
    const std::string wanted = payrollLineKey(company, number, employee);
    bool busy = false;
    eachEntry(*entries, wanted, [&](db::Cursor& e) {
        const Decimal earned = pieceWorkEarned(hoursOf(e), rate);
        const Decimal actual = e.decimal("py809") + earned;
        // A row that already holds both amounts is neither locked nor counted. eachEntry has no
        // way to stop early, so once a row is busy the remaining visits fall through here.
        if (busy || (earned == e.decimal("py810") && actual == e.decimal("py811"))) return;
        if (!e.lock()) {
            busy = true;
            return;
        }
        e.replace({{"py810", Value::numeric(earned)}, {"py811", Value::numeric(actual)}});
        ++changed;
    });
    // One busy row gives up the whole repricing: the return comes before the commit, and the count
    // goes back to zero to match.
    if (busy) {
        changed = 0;
        return EntryWrite::busy;
    }
    unit.commit();
    return EntryWrite::done;
}

// Takes the company's entries that have no payroll number yet into this file, adding each one's
// hours and amounts to its employee's line and recalculating that line. It is all or nothing: a
// refusal at any entry returns before the commit.
PendingAssignment assignPendingEntries(db::Session& session, std::string_view company,
                                       std::string_view number,
                                       const LineCalculation& calculation) {
    ScopedTable headers(session, "py003", "PY003A", "piece_work_assign_header");
    ScopedTable employees(session, "py001", "PY001A", "piece_work_assign_employee");
    ScopedTable lines(session, "py004", "PY004A", "piece_work_assign_line");
    // Stored order: an entry assigned moves in the key order and would be
    // met again or would hide the one after it.
    ScopedTable entries(session, "py008", "", "piece_work_assign");
    db::Session::Transaction unit(session);
    PendingAssignment result;
    if (const auto refusal = fileRefusal(*headers, company, number)) {
        result.refused = *refusal == EntryWrite::noFile ? std::string(kSelectPayrollMessage)
                                                        : std::string(kFileLockedMessage);
        return result;
    }
    // An empty number is padded to six blanks, so the key is the company followed by blanks, just
    // as an entry without a payroll number reads below.
    const std::string pending = payrollFileKey(company, "");
    const std::string registerNumber = headers->text("py307");
    for (entries->goTop(); !entries->eof(); entries->skip()) {
        db::Cursor& e = *entries;
        if (e.padded("py800") + e.padded("py801") != pending) continue;
        const std::string employee = e.text("py803");
        // An entry whose employee has no line in this file, or no employee record, is passed over
        // and stays pending for a later run. The seek also positions the line that supplies the
        // rate and takes the totals.
        if (!lines->seek(payrollLineKey(company, number, employee))) continue;
        if (!seekEmployee(*employees, company, employee)) continue;
        const Decimal earned = pieceWorkEarned(hoursOf(e), lines->decimal("py404"));
        // Writing the payroll number is what ends the pending state, so a second run does not
        // count the entry again.
        e.replace({{"py801", Value::character(std::string(number))},
                   {"py802", Value::character(registerNumber)},
                   {"py810", Value::numeric(earned)},
                   {"py811", Value::numeric(e.decimal("py809") + earned)}});
        db::Cursor& l = *lines;
        // Adds to what the line holds, so several entries of one employee build up: a line with 10
        // hours in `py403` and entries of 3 and 4 goes to 13, then 17.
        l.replace({{"py403", Value::numeric(l.decimal("py403") + e.decimal("py805"))},
                   {"py410", Value::numeric(l.decimal("py410") + e.decimal("py806"))},
                   {"py411", Value::numeric(l.decimal("py411") + e.decimal("py807"))},
                   {"py412", Value::numeric(l.decimal("py412") + e.decimal("py808"))},
                   {"py405", Value::numeric(l.decimal("py405") + earned)},
                   {"py407", Value::numeric(l.decimal("py407") + e.decimal("py809"))}});
        // A copy, so the caller's settings stay as given while `showFactors` is off for these
        // lines.
        LineCalculation blankFlags = calculation;
        blankFlags.showFactors = false;
        // Run after every entry, not once per line, so an employee's next entry is added to a line
        // already recalculated.
        if (auto refusal = calculateNewLine(session, l, *employees, *headers, blankFlags)) {
            // The entries counted so far are not committed either, so the count returns to zero
            // beside the refusal.
            result.assigned = 0;
            result.refused = std::move(refusal);
            return result;
        }
        ++result.assigned;
    }
    unit.commit();
    return result;
}

}  // namespace torq::payroll
