// The system month-end's retirement of inactive customers: the sales ("S-")
// and service ("V-") customers of a company with no repair order closed
// since an as-of date and the missed appointment letters that the month-end
// asks for are marked "CAN" with the reason "0-SERVICES", each customer
// whole in one unit of work (a unit holds a few customers, more as the walk
// goes on; see shell::GrowingUnits).
#pragma once

#include "shell/period_end.h"

namespace torq::customers {

// Walks the cu001 rows of `run.company` in CU001A order and retires each
// candidate as the month-end's choices say (shell::RetirementChoices):
// a live row with a blank follow-up code, a number starting "S-" (sales
// chosen) or "V-" (service chosen), a delivery date empty or before the
// as-of date, no "RO" repair order of the current history closed on or
// after the as-of date, at least `appointments` appointment letters since
// its last service visit, and a live cu002 row (none: nothing written).
// The mark: cu2g6 today, cu2g7 noServiceReason of the days since the
// latest "RO" closing date, cu1b9 "CAN". Shows "Percent complete: n%" of
// the table's rows; Cancel stops between units. A customer another
// user holds is passed. Outside a unit of work.
shell::PassCount retireInactiveCustomers(shell::PeriodEndRun& run);

// Puts the retirement into the month-end's passes.
void registerPeriodEndPasses(shell::PeriodEndPasses& passes);

}  // namespace torq::customers
