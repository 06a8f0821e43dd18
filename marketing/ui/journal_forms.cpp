// The journal screens' registration.
#include "marketing/ui/journal_forms.h"

#include "marketing/ui/clr_jr1.h"
#include "marketing/ui/jr2setup.h"
#include "marketing/ui/jr_export.h"
#include "marketing/ui/jr_setup.h"
#include "marketing/ui/la_setup.h"
#include "marketing/ui/le3setup.h"
#include "marketing/ui/rt_setup.h"

namespace torq::marketing::ui {

// Registers the journal and label screens in two passes: first the forms under their names, then
// the Marketing page entries that open them. The second pass has no call for the erase panel,
// misc/clr_jr1, which frm_Jr2::run opens by name.
void registerJournalForms(framework::ui::FormRegistry& forms) {
    registerJrSetupForm(forms);
    registerJr2SetupForm(forms);
    registerClrJr1Form(forms);
    registerLe3SetupForm(forms);
    registerJrExportForm(forms);
    registerLabelForms(forms);
    registerRtSetupForm(forms);
}

void addJournalScreens(shell::ScreenRegistry& screens) {
    addJrSetupScreen(screens);
    addJr2SetupScreens(screens);
    addLe3SetupScreen(screens);
    addJrExportScreen(screens);
    addLabelScreens(screens);
    addRtSetupScreen(screens);
}

}  // namespace torq::marketing::ui
