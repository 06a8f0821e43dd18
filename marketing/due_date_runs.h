// The runs of the due-date engine: the recalculation over all customers of
// the company in its three modes, and the single-customer entry
// `progs/torq8`.
#pragma once

#include <string>

#include "marketing/followup_run.h"
#include "marketing/next_due_date.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

// The modes of the recalculation, by the check box that starts it:
// "Re-Calculate Next Due Date for ACTIVE Customers?" (Active),
// "Re-Calculate ALL Customers?" (All) and "Re-Calculate Next Due Date for
// NON-ACTIVE Customers: Deletion Code='END'?" (Ended).
enum class RecalculationMode { Active, All, Ended };

// The question asked before the recalculation (title "Warning", a warning
// with Yes and No, No the default); the second line is part of it.
inline constexpr const char* kRecalculationQuestion =
    "ARE YOU SURE YOU WANT TO RE-CALCULATE NEXT DUE DATES?\n"
    "(Customers with NULL Next Due Dates will be Re-Calculated)";

// The recalculation over every cu001 record of `settings.company`, in
// CU001A order, reporting each record taken to `progress`:
// 1. force: the mode is All and both marks cu1b7 and cu1b8 are blank;
// 2. re-opening, when cu1b9 is not blank and the customer's cu002 row
//    exists: a reason beginning "0-SERVICES" with a "SRV" history row of
//    the vehicle dated after cu2g6, or "END" with one dated after today -
//    730, clears the retirement mark (clearRetirementMark: cu1b9, cu2g6,
//    cu2g7) and forces;
// 3. a record with a vehicle (cu101 not beginning "S-" or "D-"), whose
//    cu157 is empty, later than today + 365 or forced, and whose cu1b9 is
//    blank (or "END" in the mode Ended) is recalculated: cu1b7 and cu1b8
//    blank, cu1b9 blank or, with appointment letters off (cu137 false),
//    "END", and calc_next_due_date in its full form.
// Each record's changes are written under its row lock, the records taken
// in batches that are each one unit of work (CompanyRecords): a stop or a
// failure leaves whole records, and a second run finishes. A record without a delivery date, or
// with no open day for its due date, keeps its follow-up fields and is reported; so is a record
// another user holds. Nothing of a record not taken changes.
FollowUpRunResult recalculateDueDates(db::Session& session, const DueDateSettings& settings,
                                      RecalculationMode mode, framework::RunProgress& progress);
// The same without a watcher.
FollowUpRunResult recalculateDueDates(db::Session& session, const DueDateSettings& settings,
                                      RecalculationMode mode);

// `progs/torq8` with the user id `user`, on the current record of the
// session's cursor "cu001" (open and positioned by the caller): one journal
// row "A " of the record's company, VIN and user; calc_next_due_date in its
// short form (cu1b9, cu137 and the marks are not looked at, and the marks
// stay); one history row "MOD" dated the new cu157 (empty after "END")
// with hi104 and hi105 the new cu155 and cu156, hi108 today, hi109 the
// basis mark (basisMark) and hi131 the customer number. One unit of work
// (the caller's when one is open) under the row's lock. A record without
// a delivery date or whose due date finds no open day is left as it was
// and no row is written; the outcome says so. Throws DbError (109 when
// another user holds the row, 13 without an alias "cu001").
DueDateResult torq8(db::Session& session, const std::string& user, const DueDateSettings& settings);

}  // namespace torq::marketing
