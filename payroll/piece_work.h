// The time and piece-work entries `py008` of an employee in a payroll file:
// what they add to the line's hours, salary and other earnings, the entries
// as the piece-work screen lists, records, changes and removes them, and the
// assignment of the company's pending entries (blank payroll number) to the
// lines of an open payroll file. Every write re-reads the file's header
// first, so a file registered or posted meanwhile refuses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/line_entry.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

struct LineCalculation;

// py810: (1.0 x + 1.5 x + 2.0 x + 2.5 x the hours) x the hourly rate, to
// cents, halves away from zero.
Decimal pieceWorkEarned(const LineHours& hours, const Decimal& rate);

// What the entries of one employee in one file add to the line.
struct PieceWorkSums {
    LineHours hours;    // py805 to py808
    Decimal earned;     // py810, added to the salary
    Decimal pieceWork;  // py809, added to the other earnings
};
PieceWorkSums pieceWorkSums(db::Session& session, std::string_view company, std::string_view number,
                            std::string_view employee);

// The boxes of the payroll file editor the entries count in.
struct PieceWorkBoxes {
    LineHours hours;
    Decimal salary;
    Decimal other;
};
// The boxes less the sums, and the boxes plus the sums.
PieceWorkBoxes withoutPieceWork(const PieceWorkBoxes& boxes, const PieceWorkSums& sums);
PieceWorkBoxes withPieceWork(const PieceWorkBoxes& boxes, const PieceWorkSums& sums);

// One entry of an employee in a file.
struct TimeEntry {
    long long recno = 0;      // 0 for an entry not yet stored
    Date date;                // py804
    LineHours hours;          // py805 to py808
    Decimal pieceWork;        // py809
    Decimal earned;           // py810
    Decimal actual;           // py811
    std::string serial;       // py812
    std::string description;  // py813
};
// The live entries of the employee in the file, by date, then as stored.
std::vector<TimeEntry> timeEntries(db::Session& session, std::string_view company,
                                   std::string_view number, std::string_view employee);

enum class EntryWrite {
    done,
    noFile,      // no such file
    fileLocked,  // registered or posted meanwhile (kFileLockedMessage)
    missing,     // the entry is no longer one of the employee's in the file
    busy,        // another user holds the entry
};

// Stores `entry` for the employee in the file, its earned amount and actual
// pay worked out at `rate` (what it holds of them is not read) and its
// register number taken from the file: appended when its recno is 0, else
// written over the entry at recno. The recno stored in `entry` when it was
// appended.
EntryWrite saveTimeEntry(db::Session& session, std::string_view company, std::string_view number,
                         std::string_view employee, TimeEntry& entry, const Decimal& rate);
// Removes the entry at `recno`: marked deleted with its company blanked, so
// it never becomes pending again.
EntryWrite removeTimeEntry(db::Session& session, std::string_view company, std::string_view number,
                           std::string_view employee, long long recno);
// Brings the earned amount and actual pay of each of the employee's entries
// in the file to what `rate` gives, in one unit; entries already at it are
// not written. The number of entries written goes to `changed`.
EntryWrite priceTimeEntries(db::Session& session, std::string_view company, std::string_view number,
                            std::string_view employee, const Decimal& rate, int& changed);

// The assignment of pending entries to the open file `number`.
struct PendingAssignment {
    int assigned = 0;
    // Set when nothing was written: kFileLockedMessage, kSelectPayrollMessage
    // or the deduction figures' refusal of a line.
    std::optional<std::string> refused;
};
// Walks `py008` in stored order (the key changes as an entry is assigned).
// A live entry of the company with a blank payroll number whose employee
// has a line in the file (and is on file) is given the file's payroll and
// register numbers, its earned amount at the line's rate and its actual
// pay; the line gains its four hours, its earned amount as salary and its
// piece-work amount as other earnings, and is calculated afresh (DETAIL2,
// every flag blank, no factors shown). Any other entry stays pending. One
// unit: a refusal writes nothing.
PendingAssignment assignPendingEntries(db::Session& session, std::string_view company,
                                       std::string_view number, const LineCalculation& calculation);

}  // namespace torq::payroll
