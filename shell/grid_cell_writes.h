// The grid cells that write a shared row: the time-clock approval puts the
// approved hours into its punch of `tm001`, the transport list takes a
// vehicle of `ve001` off its transport, and other grids write their cells
// through writeSharedRow. Each writes one row, addressed by record number,
// under that row's lock, in one unit of work (the caller's when it has one
// open).
#pragma once

#include <functional>
#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::shell {

enum class SharedRowWrite {
    Written,
    Gone,     // no such row, or it is marked deleted: nothing written
    Changed,  // the vehicle is no longer on the grid row's transport: nothing written
};

// Writes `hours` into `tm112` of row `recno` of `tm001` (the host's second
// open of the time-clock table). A row another user holds takes the bounded
// lock wait and its question (framework::marlock): giving up throws
// framework::OperationAbandoned and nothing is written.
SharedRowWrite writeApprovedHours(db::Cursor& tm001, long long recno, const Decimal& hours);

// Sets `ve119` "IN INVENTORY" and empties `ve1f5` of row `recno` of `ve001`
// (the host's open stock table) when that row is still on `transportId`.
// Locks as writeApprovedHours.
SharedRowWrite takeOffTransport(db::Cursor& ve001, long long recno, const std::string& transportId);

// Runs `write` on row `recno` of `cursor` under that row's lock, as the two
// writes above do, once `stillDue` (asked before the lock and again once the
// lock has read the row afresh) says Written; its other answers write
// nothing and are returned.
SharedRowWrite writeSharedRow(db::Cursor& cursor, long long recno,
                              const std::function<SharedRowWrite()>& stillDue,
                              const std::function<void()>& write);

// What the user is told when a row was not written; empty for Written.
std::string sharedRowMessage(SharedRowWrite outcome);

}  // namespace torq::shell
