// The recalculation and the company filters started from a screen.
#include "marketing/ui/followup_runs.h"

#include <QApplication>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/frm_therm.h"
#include "marketing/company_filters.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

namespace {

constexpr int kLastVisitOption = 59;

bool confirmed(framework::ui::cbaseform& form, const char* question) {
    framework::YesNoOptions options;
    options.dialogType = mb::kExclamation;
    options.title = QStringLiteral("Warning");
    options.defaultButton = 1;
    options.beep = false;
    return framework::YesNo(form.messages(), QString::fromLatin1(question), options);
}

// Runs `run` with the percentage shown in the run's window, then says what
// it did.
template <class Run>
std::optional<FollowUpRunResult> shown(framework::ui::cbaseform& form, Run run) {
    framework::ui::frmTherm therm(form.context());
    therm.show();
    long long last = -1;
    const RecordProgress progress = [&](long long taken, long long total) {
        const long long percent = total > 0 ? 100 * taken / total : 100;
        if (percent != last) {
            last = percent;
            therm.setmessage(QString::fromStdString(percentComplete(taken, total)));
            therm.update(double(percent) / 100.0);
        }
        return true;
    };
    FollowUpRunResult result;
    try {
        result = run(progress);
    } catch (...) {
        therm.release();
        throw;
    }
    therm.release();
    form.messages().messageBox(QString::fromStdString(result.message()), mb::kInformation,
                               QStringLiteral("Warning"));
    return result;
}

}  // namespace

DueDateSettings dueDateSettings(const framework::ui::cbaseform& form) {
    DueDateSettings settings;
    if (const framework::capplication* app = form.app()) {
        const framework::AppGlobals& g = app->globals();
        settings.company = g.gcdealercode.toStdString();
        settings.usa = g.gccountry.trimmed() == QStringLiteral("USA");
        settings.lastVisitOption = g.companyHas(kLastVisitOption);
    }
    settings.today = Date::today();
    return settings;
}

std::optional<FollowUpRunResult> startRecalculation(framework::ui::cbaseform& form,
                                                    RecalculationMode mode) {
    if (!form.session() || !confirmed(form, kRecalculationQuestion)) return std::nullopt;
    const DueDateSettings settings = dueDateSettings(form);
    return shown(form, [&](const RecordProgress& progress) {
        return recalculateDueDates(*form.session(), settings, mode, progress);
    });
}

std::optional<FollowUpRunResult> startCompanyFilters(framework::ui::cbaseform& form) {
    if (!form.session() || !confirmed(form, kFiltersQuestion)) return std::nullopt;
    const std::string company = dueDateSettings(form).company;
    return shown(form, [&](const RecordProgress& progress) {
        return apply_company_filters(*form.session(), company, progress);
    });
}

}  // namespace torq::marketing::ui
