// Moving rows between twin tables (the same layout under other field
// names, as the yearly journal tables) in a few statements instead of a
// cursor walk, for the routines that move a year of lines at once.
#pragma once

#include "platform/value/value.h"

namespace torq::db {

class Cursor;

// Appends to `to` a copy, field by field by position, of every row of
// `from` not marked deleted whose first field equals `key`, in the order of
// `from`'s first tag (record-number order among equal keys; without tags,
// record-number order), then marks those rows deleted in `from`. The tags
// of `to` are computed once for the new rows; a key that `from`'s tag at
// the same place holds over the twin fields (same key and condition, no
// clock, neither tag unique) is copied with the row. Both cursors must be open
// exclusively (DbError 110) on tables of one database, writable, with no
// pending buffered changes (1545), and of the same field types by position
// (9); nothing is changed then. Takes part in the session's unit of work,
// else runs in one of its own. Returns the number of rows moved; both
// cursors are left at end of file. With `packFrom`, when any row moves,
// `from` is left as marking the moved rows and then Cursor::pack would
// leave it (the moved rows are removed outright, never marked first).
long long moveRows(Cursor& from, Cursor& to, const Value& key, bool packFrom = false);

// Leaves `table` as marking deleted every row not marked deleted whose first
// field equals `key` and then Cursor::pack would, when any such row exists:
// the rows are removed outright in one statement, unless a delete trigger
// of the table is to see each (then markDeletedRows and pack). The cursor
// must be open exclusively (DbError 110), writable and with no pending
// buffered changes (1545). Takes part in the session's unit of work, else
// runs in one of its own. Returns the number of rows removed.
long long dropRows(Cursor& table, const Value& key);

}  // namespace torq::db
