// The unit of work a write runs in: the caller's open unit when there is
// one, else a unit of its own, optionally holding a database's write lock
// from the start.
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

}  // namespace torq::db
