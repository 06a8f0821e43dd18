// The follow-up's runs as a screen starts them: the question, the run under
// the shared run progress with its Cancel, and the message that says what
// it did. The letter form's administrator boxes call these.
#pragma once

#include <optional>

#include "marketing/due_date_runs.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::marketing::ui {

// Asks kRecalculationQuestion (title "Warning", a warning with Yes and No,
// No the default); any answer but Yes changes nothing and gives nullopt.
// Otherwise runs recalculateDueDates in `mode` on the form's session for
// the form's company (dueDateSettings) under the run progress
// kRecalculationRun, and ends with the run's message ("n RECORDS
// CHANGED.", with what was left and a stop) in an information box titled
// "Warning".
std::optional<FollowUpRunResult> startRecalculation(framework::ui::cbaseform& form,
                                                    RecalculationMode mode);
// The same for apply_company_filters with kFiltersQuestion and the run
// progress kCompanyFiltersRun.
std::optional<FollowUpRunResult> startCompanyFilters(framework::ui::cbaseform& form);

}  // namespace torq::marketing::ui
