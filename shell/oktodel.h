// The customer and vehicle delete guard: a record may not be deleted while
// the follow-up subsystem has journal or label work queued for its vehicle
// or history recorded for it; the user is told which.
#pragma once

#include <QString>

namespace torq {
class Value;
}

namespace torq::db {
class Session;
}

namespace torq::framework {
class MessageService;
}

namespace torq::shell {

// True when the customer record with VIN `cVIN` (cu101) and customer number
// `cCustNo` (cu1d9) may be deleted by the user `cUserId` (gcid).
//
// - `cVIN` not a text: the stop box "Missing V.I.N. or CUSTOMER NUMBER and
//   is required to proceed", false, and no alias is selected.
// - `cCustNo` not a text counts as 17 blanks.
// - "SUPERVISOR" (trailing blanks ignored) may always delete.
// - Otherwise three searches run over every live row, of every company:
//   journal rows of jr001 with that VIN and a type beginning with "1" to
//   "5"; label rows of la001 the same; history rows of hi001 with that VIN,
//   that customer number and an event type "APP", "SRV", "BOK", "REM",
//   "THK" or "LET". Texts are compared whole, trailing blanks ignored.
//   With none found the answer is true; otherwise one stop box names the
//   first that applies (history, journal and labels, journal, labels) and
//   the answer is false.
//
// On every answer but the missing VIN the caller's alias "cu001" is
// selected again when it is open; the caller's positions are untouched. The
// follow-up tables are read in a session of the guard's own on the caller's
// location and closed again. Nothing is written. Throws DbError when a
// follow-up table cannot be opened.
bool oktodel(db::Session& session, const Value& cVIN, const Value& cCustNo, const QString& cUserId,
             framework::MessageService& messages);

}  // namespace torq::shell
