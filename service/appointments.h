// Removal of appointment-book rows: an appointment of `ap002` or an
// operation line of `ap003` leaves every company key by losing its company
// code, and is marked deleted until the month end's pack takes it away.
#pragma once

namespace torq::db {
class Cursor;
}

namespace torq::service {

// Removes the current row of an `ap002` or `ap003` cursor (any table whose
// first field is its company code): locks the row (marlock, so a row
// another user holds is waited for and then asked about), marks it deleted,
// blanks its company code and unlocks it, the two changes in one unit of
// work (the caller's when one is open). Throws DbError 4 at end of file and
// what marlock and the writes throw.
void removeAppointmentRow(db::Cursor& cursor);

}  // namespace torq::service
