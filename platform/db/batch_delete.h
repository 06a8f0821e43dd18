// Marking a list of rows deleted in a few statements instead of a cursor
// walk, for the routines that delete a selection of many rows at once.
#pragma once

#include <vector>

#include "platform/db/cursor.h"

namespace torq::db {

// Marks deleted the rows of `table` whose record numbers are listed, many
// in each statement, as markDeleted would one by one: the table's delete
// triggers check every row first (DbError 1539, nothing marked); each row
// is locked for the write the way markDeleted locks it (inside the
// session's unit of work until the unit ends, the table instead of its
// rows once the unit writes many; DbError 109 and nothing marked when
// another user holds one). Numbers of rows that do not exist or are marked
// already are passed over, and a number listed twice counts once. Takes
// part in the session's unit of work, else runs in one of its own. The
// cursor must be writable (DbError 111) and unbuffered (1545); it stays
// where it is, and its current row reads as deleted if it was listed.
// Returns the number of rows marked.
long long markDeletedRows(Cursor& table, std::vector<long long> recnos);

// The removal of a list of rows: `values` set in the listed live rows and
// the rows marked deleted in the same statements (their keys written with
// them), as replaceInRows of `values` and then markDeletedRows would leave
// them, with the same locks, refusals and unit of work. A table with a
// record rule or trigger, or a change that a unique tag reads, goes
// through those two. Returns the number of rows removed.
long long removeRows(Cursor& table, std::vector<long long> recnos, const FieldValues& values);

}  // namespace torq::db
