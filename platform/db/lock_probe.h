// Asking who holds a row, for lists that show whether another user's work
// holds it (a running sign-in, say) without waiting for the lock.
#pragma once

#include "platform/db/cursor.h"

namespace torq::db {

// True when another user (another session, or another running copy of the
// program) holds the cursor's current row or its table now: asked at once,
// without waiting and without taking the lock. False off a row and for a
// work cursor. A lost server connection throws as a lock would (DbError
// 1705).
bool heldByAnother(const Cursor& cursor);

}  // namespace torq::db
