// The recalculation of a company's monthly parts sales (`pt002`) and
// receipts (`pt003`) histories: each part's twelve months of this calendar
// year and the three before, rebuilt from the repair-order history, its
// archive sets of those years, and the parts journal's receipts.
#pragma once

#include "shell/period_end.h"

namespace torq::service {

// Rebuilds the rows of every live part of `run.company` in `pt001` (PT001A
// order), each part whole in one unit of work (a few parts a unit, more as
// the run goes on; their lines read together), both rows locked while they
// change:
// a missing row is appended; every month is cleared (pt202 to pt299 and
// pt302 to pt399); each parts line (`oe003h`) and other line (`oe004h`) of
// the part with a quantity adds its quantity and quantity times unit price
// to the month of its document's closing date, k years back (0 to 3), the
// sign reversed for "CR" and "RT" documents as the closing writes them;
// the archive sets of the three years before the current one are read
// besides the history; each "REC" journal row (`pt007`) adds its received
// quantity and quantity times unit cost to its date's month. Lines outside
// the four years, and lines whose document is not found, count nowhere.
// Rows of other companies and rows without a part are not touched. Shows
// "Percent complete: n%" of pt001's rows; Cancel stops between units.
// Outside a unit of work.
shell::PassCount recalculatePartsHistories(shell::PeriodEndRun& run);

// Puts the repair-order passes of the month-end and the recalculation into
// the period-end passes.
void registerPeriodEndPasses(shell::PeriodEndPasses& passes);

}  // namespace torq::service
