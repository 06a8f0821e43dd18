// Counter rows shared by every running copy of the program: reading,
// raising and writing one row's number as a single step for all processes,
// and creating the row when the first number is drawn. Document numbers,
// batch numbers and sync ids are built on this.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/cursor.h"

namespace torq::db {

class Session;

// Where one counter lives: the table, a unique tag over its key fields, the
// key of the row as that tag holds it (padded to the key's full width, so a
// seek finds this row and no longer one), the fields a new row is created
// with besides the number, and the numeric field holding the number.
struct CounterRow {
    std::string table;
    std::string tag;
    std::string key;
    FieldValues keyFields;
    std::string numberField;
};

// The change a draw makes: given the stored number (none when the row does
// not exist yet), the number to store, or none to leave the row as it is
// (a missing row is then not created).
using CounterChange = std::function<std::optional<long long>(std::optional<long long> stored)>;

// Reads, changes and writes the counter row as one step for every process
// sharing the database: the database's write lock is taken before the row is
// read (see holdWriteLock) and the row is locked while it changes, its lock
// released when the change is done (a written row's when the unit of work
// ends), even while the caller keeps the table open itself. A missing
// row is appended; should another process create it first, the unique tag
// refuses the second row and the draw re-reads the winner's row. A row
// marked deleted still counts as the row (it is recalled), so no number is
// ever handed out twice.
//
// Inside the session's open unit of work the change takes part in it and is
// undone with it; outside one it runs in a short unit of its own. The
// session's selected alias is left as it was. Returns the number stored
// after the change (the stored one when `change` left it; none when there is
// no row). Throws DbError: 108 when the database stays locked by another
// writer past the wait, 109 when another user holds the row, 1 when the
// table is unknown, and what a write of the values throws (9, 39, 1903).
std::optional<long long> changeCounter(Session& session, const CounterRow& row,
                                       const CounterChange& change);

// The number stored in the row, none when there is none. A plain read: no
// lock, no write; another process may draw meanwhile.
std::optional<long long> readCounter(Session& session, const CounterRow& row);

// Takes the write lock of the database that holds `table` for the session's
// open unit of work now, before anything is read, so that everything the
// unit reads from then on is what it will overwrite: no other process can
// write that database until the unit ends, and no write of the unit has to
// upgrade a read lock. A busy database is waited for, a few seconds at most,
// then DbError 108. Does nothing when the unit already holds it. Throws
// DbError 2052 when no unit of work is open.
void holdWriteLock(Session& session, std::string_view table);

}  // namespace torq::db
