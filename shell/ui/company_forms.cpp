// Registration of the company screens and the administrator test.
#include "shell/ui/company_forms.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/security.h"
#include "framework/ui/form_registry.h"
#include "shell/company_setup.h"
#include "shell/screen_registry.h"
#include "shell/ui/backdata.h"
#include "shell/ui/brw_frm.h"
#include "shell/ui/cnt100.h"
#include "shell/ui/co_setup.h"
#include "shell/ui/connect_form.h"
#include "shell/ui/de_form.h"
#include "shell/ui/kovi_form.h"
#include "shell/ui/usr100.h"

namespace torq::shell::ui {

void registerCompanyForms(framework::ui::FormRegistry& registry) {
    registry.add<de_setup>("misc/de_setup");
    registry.add<co_setup>("misc/co_setup");
    // The company setup opens it on each of its additional company lists.
    for (const char* list : kAdditionalLists)
        registry.opening("misc/co_setup", QStringLiteral("misc/de_setup: ") + list,
                         QVariant(QString::fromLatin1(list)));
    registry.add<de_form>("DE_FORM");
    registry.add<kovi_form>("KOVI_FORM");
    registry.add<main_form>("MAIN_FORM");
    registry.add<frm_Browse>("misc/brw_frm");
    registry.add<usr100>("misc/usr100");
    registry.add<usr110>("misc/usr110");
    registerCreditForms(registry);
    registerBackupProgram(registry);
}

void registerCompanyScreens(ScreenRegistry& screens) {
    screens.add({"System", "Connect...", 0, "misc/de_setup"});
    screens.add({"System", "Company Settings", 0, "DE_FORM"});
    // The service department's settings (the labour rate its repair orders
    // bill first) where the service staff look for them.
    screens.add({"Service", "Service Settings", 0, "DE_FORM", MenuFamily::Both, "de1c3"});
    screens.add({"System", "Invoice Numbers", 0, "misc/invnum"});
    screens.add({"System", "Browse Utility", 0, "misc/brw_frm"});
    screens.add({"System", "Data Backup", 0, "backdata"});
    screens.add({"System", "Authorized Users", 0, "misc/usr110"});
    screens.add({"System", "Authorized Users (Company)", 0, "misc/usr100"});
    screens.add(
        {"Sales", "Consumer Credit Request", 0, "misc/cnt100", MenuFamily::Both, "CONSUMER"});
    screens.add({"Sales", "Company Credit Request", 0, "misc/cnt100", MenuFamily::Both, "COMPANY"});
    screens.add({"System", "Credit Form CNT100", 0, "progs/cnt100"});
    screens.add({"System", "Credit Form CNT200", 0, "progs/cnt200"});
    screens.add({"System", "Credit Form CNT300", 0, "progs/cnt300"});
}

bool administratorSignedIn(const framework::ui::FormContext& context) {
    const framework::capplication* app = context.app;
    if (!app) return false;
    if (framework::isSupervisor(app->globals().gcid)) return true;
    return app->oSecurity() && app->oSecurity()->lAdministrator();
}

}  // namespace torq::shell::ui
