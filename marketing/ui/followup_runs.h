// The follow-up's runs as a screen starts them: the question, the run with
// its progress, and the message that says what it did. The letter form's
// administrator boxes call these.
#pragma once

#include <optional>

#include "marketing/due_date_runs.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::marketing::ui {

// The settings of the engine from the form's application globals: the
// company gcdealercode, gccountry "USA", company option 59, today.
DueDateSettings dueDateSettings(const framework::ui::cbaseform& form);

// Asks kRecalculationQuestion (title "Warning", a warning with Yes and No,
// No the default); any answer but Yes changes nothing and gives nullopt.
// Otherwise runs recalculateDueDates in `mode` on the form's session,
// showing "Percent complete: n%" as it goes, and ends with the run's
// message ("n RECORDS CHANGED.") in an information box titled "Warning".
std::optional<FollowUpRunResult> startRecalculation(framework::ui::cbaseform& form,
                                                    RecalculationMode mode);
// The same for apply_company_filters with kFiltersQuestion.
std::optional<FollowUpRunResult> startCompanyFilters(framework::ui::cbaseform& form);

}  // namespace torq::marketing::ui
