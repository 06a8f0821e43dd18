// Who holds a row, asked of the lock owner without taking the lock.
#include "platform/db/lock_probe.h"

#include "platform/db/cursor_impl.h"
#include "platform/db/session_impl.h"

namespace torq::db {

bool heldByAnother(const Cursor& cursor) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    if (!m.lockKey || !m.hasRow) return false;
    const LockHolder holder =
        m.session->locks.holderOf(*m.lockKey, static_cast<std::uint64_t>(m.curRecno));
    return holder == LockHolder::OtherOwner || holder == LockHolder::OtherProcess;
}

}  // namespace torq::db
