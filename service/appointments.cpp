// Removal of appointment rows and lines.
#include "service/appointments.h"

#include <optional>

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::service {

// Deletes the cursor's current row in place, finding the company code by its position as first
// field, and commits only a transaction opened here, so inside a caller's unit both writes wait
// for the caller.
void removeAppointmentRow(db::Cursor& cursor) {
    db::Session& session = cursor.session();
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    db::UnlockOnExit release(cursor);
    framework::marlock(cursor);
    cursor.markDeleted();
    cursor.replace(cursor.structure().fields[0].name, "");
    if (unit) unit->commit();
}

}  // namespace torq::service
