// The cheque registers at the end of a period: the cheques of earlier
// calendar years leave the current-year register `pa008` for `pa009`, field
// for field, at the system month end; at the system year end every cheque
// does, once every queued cheque has been printed. Each pass moves its
// rows, of every company, in one unit of work holding the write lock, so
// a cheque is never in both registers nor in neither.
#pragma once

#include <functional>

#include "platform/db/session.h"
#include "platform/value/value.h"
#include "shell/period_end.h"

namespace torq::cheques {

// Told the count of cheques moved so far after each one, inside the
// pass's unit (a progress line).
using ChequesMoved = std::function<void(int moved)>;

// Moves every row of `pa008` whose cheque date lies in an earlier calendar
// year than `today` to `pa009`; returns how many moved.
int moveEarlierYearsCheques(db::Session& session, Date today, const ChequesMoved& moved = {});

// Moves every row of `pa008` to `pa009`; returns how many moved. Refuses
// with PayableError (Refusal::Pending), moving nothing, while any row of
// the cheque queue `pa007`, of any company, is not printed; a row held
// back counts as not printed.
int moveAllChequesAtYearEnd(db::Session& session);

// True when every row of the cheque queue `pa007`, of every company, is
// printed and none is held back: what the year end needs before it moves
// anything.
bool chequeQueuePrinted(db::Session& session);

// The year end's reset of the amount paid this calendar year: `su167` of
// every live supplier `su001`, of every company, becomes 0.00. Joins the
// caller's unit of work, else one of its own; returns how many suppliers.
long long resetSuppliersPaidThisYear(db::Session& session);

// Puts the register passes and the suppliers' reset into the month-end's
// and the year-end's passes.
void registerPeriodEndPasses(shell::PeriodEndPasses& passes);

}  // namespace torq::cheques
