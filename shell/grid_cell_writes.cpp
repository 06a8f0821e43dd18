// The shared-row writes of the approval and transport cells.
#include "shell/grid_cell_writes.h"

#include <optional>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

bool liveRow(db::Cursor& cursor, long long recno) {
    if (recno < 1 || recno > cursor.recordCount()) return false;
    cursor.go(recno);
    return !cursor.isDeleted();
}

// Runs `write` on row `recno`, locked, in the session's unit of work or in
// one of its own. `stillDue` is asked again once the lock has re-read the
// row, so a change another user made while we waited is seen.
template <typename Check, typename Write>
SharedRowWrite writeLocked(db::Cursor& cursor, long long recno, Check stillDue, Write write) {
    db::Session& session = cursor.session();
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    if (!liveRow(cursor, recno)) return SharedRowWrite::Gone;
    if (SharedRowWrite why = stillDue(); why != SharedRowWrite::Written) return why;
    db::UnlockOnExit release(cursor);
    framework::marlock(cursor);
    if (cursor.isDeleted()) return SharedRowWrite::Gone;
    if (SharedRowWrite why = stillDue(); why != SharedRowWrite::Written) return why;
    write();
    if (unit) unit->commit();
    return SharedRowWrite::Written;
}

}  // namespace

SharedRowWrite writeApprovedHours(db::Cursor& tm001, long long recno, const Decimal& hours) {
    return writeLocked(
        tm001, recno, [] { return SharedRowWrite::Written; },
        [&] { tm001.replace("tm112", hours); });
}

SharedRowWrite takeOffTransport(db::Cursor& ve001, long long recno,
                                const std::string& transportId) {
    const std::string wanted(utf8::trim(transportId));
    return writeLocked(
        ve001, recno,
        [&] {
            return utf8::trim(ve001.text("ve1f5")) == wanted ? SharedRowWrite::Written
                                                             : SharedRowWrite::Changed;
        },
        [&] {
            ve001.replace(
                {{"ve119", Value::character("IN INVENTORY")}, {"ve1f5", Value::character("")}});
        });
}

SharedRowWrite writeSharedRow(db::Cursor& cursor, long long recno,
                              const std::function<SharedRowWrite()>& stillDue,
                              const std::function<void()>& write) {
    return writeLocked(cursor, recno, stillDue, write);
}

std::string sharedRowMessage(SharedRowWrite outcome) {
    switch (outcome) {
        case SharedRowWrite::Gone:
            return "The row has been deleted by another user. Nothing was changed.";
        case SharedRowWrite::Changed:
            return "The vehicle is no longer on this transport. Nothing was changed.";
        case SharedRowWrite::Written:
            break;
    }
    return {};
}

}  // namespace torq::shell
