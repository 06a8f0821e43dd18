// The follow-up's maintenance forms and their main-menu entries.
#include "marketing/ui/followup_forms.h"

#include "framework/ui/form_registry.h"
#include "marketing/ui/bki_frm.h"
#include "marketing/ui/fiform.h"
#include "marketing/ui/frm_letter.h"
#include "marketing/ui/in1form.h"
#include "marketing/ui/in_setup.h"
#include "marketing/ui/le1form.h"
#include "marketing/ui/le_setup.h"
#include "marketing/ui/service_lists.h"
#include "marketing/ui/sr1form.h"
#include "marketing/ui/upd_frm.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {

void registerFollowUpForms(framework::ui::FormRegistry& forms) {
    forms.add<in1form>("in1form");
    forms.add<fi1form>("fi1form");
    forms.add<fi2form>("fi2form");
    forms.add<fi3form>("fi3form");
    forms.add<fi4form>("fi4form");
    forms.add<le1form>("le1form");
    forms.add<le2form>("le2form");
    forms.add<sr1form>("sr1form");
    registerUpdFrm(forms);
    registerLeSetupForm(forms);
    registerLetterForm(forms);
    registerServiceListPrograms(forms);
    registerBkiFrm(forms);
    registerInSetup(forms);
}

void registerFollowUpScreens(shell::ScreenRegistry& screens) {
    screens.add({"Maintenance", "Service Inspection Schedule", 0, "in1form"});
    screens.add({"Maintenance", "Follow-Up Filters: Postal Codes", 0, "fi1form"});
    screens.add({"Maintenance", "Follow-Up Filters: Names", 0, "fi2form"});
    screens.add({"Maintenance", "Follow-Up Filters: Telephones", 0, "fi3form"});
    screens.add({"Maintenance", "Follow-Up Filters: Vehicles", 0, "fi4form"});
    screens.add({"Maintenance", "Service Letters", 0, "le1form"});
    screens.add({"Maintenance", "Sales Letters", 0, "le2form"});
    screens.add({"Maintenance", "Service Operations", 0, "sr1form"});
    addLeSetupScreen(screens);
    addLetterScreens(screens);
    addServiceListScreens(screens);
    addBkiFrmScreen(screens);
    addInSetupScreens(screens);
}

}  // namespace torq::marketing::ui
