// The system year-end's roll-over of the monthly parts histories: in every
// row of the sales history `pt002` and the receipts history `pt003`, of
// every company, each month moves back one year and the current year's
// months start again at 0.
#pragma once

#include "shell/period_end.h"

namespace torq::parts {

// Shifts every live row of pt002, then of pt003: three years back takes
// two years back, two years back takes one, one takes the current year
// (quantities and amounts alike), the current year's months become 0 and
// the oldest year's values are dropped; pt202, pt251, pt302 and pt351 stay.
// Shows "Percent complete: n%" of both tables' rows together. Joins the
// caller's unit of work (the year-end's), else one of its own; returns the
// rows shifted.
long long rollPartsHistories(shell::PeriodEndRun& run);

// Puts the roll-over into the year-end's passes.
void registerPeriodEndPasses(shell::PeriodEndPasses& passes);

}  // namespace torq::parts
