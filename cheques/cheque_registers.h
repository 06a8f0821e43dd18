// The cheque registers at the end of a period: the cheques of earlier
// calendar years leave the current-year register `pa008` for `pa009`, field
// for field, at the system month end; at the system year end every cheque
// does, once every queued cheque has been printed. Each pass moves its
// rows, of every company, in one unit of work holding the write lock, so
// a cheque is never in both registers nor in neither.
#pragma once

#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::cheques {

// Moves every row of `pa008` whose cheque date lies in an earlier calendar
// year than `today` to `pa009`; returns how many moved.
int moveEarlierYearsCheques(db::Session& session, Date today);

// Moves every row of `pa008` to `pa009`; returns how many moved. Refuses
// with PayableError (Refusal::Pending), moving nothing, while any row of
// the cheque queue `pa007`, of any company, is not printed; a row held
// back counts as not printed.
int moveAllChequesAtYearEnd(db::Session& session);

}  // namespace torq::cheques
