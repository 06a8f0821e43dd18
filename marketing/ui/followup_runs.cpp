// The recalculation and the company filters started from a screen.
#include "marketing/ui/followup_runs.h"

#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/company_filters.h"
#include "marketing/followup_run_list.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

namespace {

bool confirmed(framework::ui::cbaseform& form, const char* question) {
    framework::YesNoOptions options;
    options.dialogType = mb::kExclamation;
    options.title = QStringLiteral("Warning");
    options.defaultButton = 1;
    options.beep = false;
    return framework::YesNo(form.messages(), QString::fromLatin1(question), options);
}

void tell(framework::ui::cbaseform& form, const FollowUpRunResult& result) {
    form.messages().messageBox(QString::fromStdString(result.message()), mb::kInformation,
                               QStringLiteral("Warning"));
}

// The run's note for the status bar; what it left is told with the message.
framework::RunResult shownAfter(const FollowUpRunResult& result) {
    framework::RunResult out = result.runResult();
    out.problems.clear();
    return out;
}

DueDateSettings settingsOf(const framework::ui::cbaseform& form) {
    return form.app() ? dueDateSettings(form.app()->globals())
                      : DueDateSettings{{}, false, false, Date::today()};
}

}  // namespace

std::optional<FollowUpRunResult> startRecalculation(framework::ui::cbaseform& form,
                                                    RecalculationMode mode) {
    if (!form.session() || !confirmed(form, kRecalculationQuestion)) return std::nullopt;
    const DueDateSettings settings = settingsOf(form);
    FollowUpRunResult result;
    framework::ui::runWithProgress(
        form, "Re-Calculate Next Due Dates", [&](framework::RunProgress& progress) {
            result = recalculateDueDates(*form.session(), settings, mode, progress);
            return shownAfter(result);
        });
    tell(form, result);
    return result;
}

std::optional<FollowUpRunResult> startCompanyFilters(framework::ui::cbaseform& form) {
    if (!form.session() || !confirmed(form, kFiltersQuestion)) return std::nullopt;
    const std::string company = settingsOf(form).company;
    FollowUpRunResult result;
    framework::ui::runWithProgress(
        form, "Apply Company Filters", [&](framework::RunProgress& progress) {
            result = apply_company_filters(*form.session(), company, progress);
            return shownAfter(result);
        });
    tell(form, result);
    return result;
}

}  // namespace torq::marketing::ui
