// The engine's side of pending work: doing a committed unit's entries and
// finishing those an earlier process left. Engine code only.
#pragma once

#include <vector>

#include "platform/db/session_impl.h"

namespace torq::db::pending {

// Does each entry a unit recorded, right after it committed; throws
// PendingLeft (the first one left) when one could not be done now.
void finishUnit(Session& session, const std::vector<Session::Impl::PendingEntry>& entries);

// Does every entry the company database of `location` still holds, oldest
// first. An entry that cannot be done refuses the open: DbError 1705 naming
// the company's file and the other file; that entry's file is unchanged.
void finishLeftOver(const Location& location);

}  // namespace torq::db::pending
