// The unit of work a write runs in: the caller's open unit when there is
// one, else a unit of its own, optionally holding a database's write lock
// from the start; and the read snapshot a report reads in.
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/db/counter.h"
#include "platform/db/session.h"

namespace torq::db {

// Runs `body` as one unit of work. Inside the session's open unit it joins
// it (a failure leaves the caller to roll back); else it opens a unit of its
// own, committed when `body` returns and rolled back when it throws. With a
// `lockTable`, the write lock of that table's database is held before
// `body` starts (see holdWriteLock), so every read in `body` sees no other
// writer. Returns what `body` returns.
template <typename Body>
auto inUnit(Session& session, Body&& body, std::string_view lockTable = {})
    -> decltype(body()) {
    if (session.inTransaction()) {
        if (!lockTable.empty()) holdWriteLock(session, lockTable);
        return body();
    }
    Session::Transaction unit(session);
    if (!lockTable.empty()) holdWriteLock(session, lockTable);
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
        unit.commit();
    } else {
        auto result = body();
        unit.commit();
        return result;
    }
}

// Runs `body`, which only reads (work cursors aside), in one read snapshot
// of every database it reads (see Session::beginSnapshot), so that what
// others post meanwhile is wholly in its figures or wholly out. Inside the
// caller's open snapshot it joins it; inside an open unit of work it runs
// as part of that unit. The snapshot ends
// when `body` returns or throws. Returns what `body` returns.
template <typename Body>
auto inSnapshot(Session& session, Body&& body) -> decltype(body()) {
    if (session.inSnapshot() || session.inTransaction()) return body();
    struct End {
        Session& session;
        bool done = false;
        ~End() {
            if (done) return;
            try {
                session.endSnapshot();
            } catch (...) {
            }
        }
    } end{session};
    session.beginSnapshot();
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
        end.done = true;
        session.endSnapshot();
    } else {
        auto result = body();
        end.done = true;
        session.endSnapshot();
        return result;
    }
}

}  // namespace torq::db
