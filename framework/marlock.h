// marlock: the record-lock helper every screen and posting routine uses
// before it changes a shared row. It returns only when the row is locked;
// the caller writes the row and releases the lock itself (unlock or close).
#pragma once

#include <source_location>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {

// Locks the current row of `cursor` for its session. A row another user
// holds is waited for as long as the lock layer's bounded wait allows; then
// the error handler asks "A record you are attempting to access is in use
// by another user or process. Try again?" (error 109, logged once): Yes
// tries again, No throws OperationAbandoned for the cursor's session, which
// rolls that session's unit of work back at the event loop's edge while the
// program goes on. Without a handler a held row throws db::LockError 109.
// At end of file there is no row to lock: db::DbError 4.
void marlock(db::Cursor& cursor, std::source_location where = std::source_location::current());

// The same for the selected cursor of `session` (DbError 52 when none).
void marlock(db::Session& session, std::source_location where = std::source_location::current());

}  // namespace torq::framework
