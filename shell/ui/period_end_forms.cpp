// What the system month-end and year-end forms share.
#include "shell/ui/period_end_forms.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"
#include "shell/ui/company_forms.h"
#include "shell/ui/sm100.h"
#include "shell/ui/sm200.h"

namespace torq::shell::ui {

namespace mb = framework::mb;

framework::ui::ceditbox* instructionBox(QWidget* form) {
    auto* box = new framework::ui::ceditbox(form);
    box->setObjectName("Text1");
    box->setPlainText("Check off the appropriate boxes for the items you wish to clear and/or update");
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3);
    return box;
}

bool refuseAllButAdministrators(framework::ui::cbaseform& form) {
    if (administratorSignedIn(form.context())) return true;
    form.messages().messageBox("YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY RUN THIS PROCEDURE",
                               mb::kExclamation, "Warning");
    return false;
}

bool nobodyElseSignedIn(framework::ui::cbaseform& form, const QString& procedure) {
    if (!form.context().location) return true;
    const std::vector<SignedInCopy> others = otherSignIns(*form.context().location);
    if (others.empty()) return true;
    form.messages().messageBox(signedInRefusal(procedure, others), mb::kExclamation, "Warning");
    return false;
}

void sayWhatItDid(framework::ui::cbaseform& form, const framework::RunResult& result,
                  const QString& caption) {
    if (result.note.isEmpty()) return;
    form.messages().messageBox(result.note,
                               mb::kOk + (result.cancelled ? mb::kExclamation : mb::kInformation),
                               caption);
}

PeriodEndRun periodEndRun(framework::ui::cbaseform& form, framework::RunProgress& progress) {
    const framework::AppGlobals& g = form.app()->globals();
    return PeriodEndRun{*form.session(), g.gcdealercode.toStdString(), Date::today(),
                        g.gcid.trimmed().toStdString(), progress, {}};
}

void registerPeriodEndForms(framework::ui::FormRegistry& registry) {
    registerSm100Form(registry);
    registerSm200Form(registry);
}

void addPeriodEndScreens(ScreenRegistry& screens) {
    screens.add({"System", "Month-End Procedure", 0, "misc/sm100"});
    screens.add({"System", "Year-End Procedure", 0, "misc/sm200"});
}

}  // namespace torq::shell::ui
