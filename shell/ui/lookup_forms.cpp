// The lookup-table forms in the form registry and on the main menu.
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"
#include "shell/ui/cp1form.h"
#include "shell/ui/ctform.h"
#include "shell/ui/dtform.h"
#include "shell/ui/lookup_form.h"
#include "shell/ui/msform.h"
#include "shell/ui/plform.h"
#include "shell/ui/prform.h"
#include "shell/ui/tb1form.h"
#include "shell/ui/tb3form.h"
#include "shell/ui/tb4form.h"
#include "shell/ui/tb6form.h"
#include "shell/ui/tb7form.h"
#include "shell/ui/tb8form.h"

namespace torq::shell::ui {

void registerLookupForms(framework::ui::FormRegistry& registry) {
    registry.add<prform>("prform");
    registry.add<ctform>("ctform");
    registry.add<dtform>("dtform");
    registry.add<msform>("msform");
    registry.add<plform>("plform");
    registry.add<cp1form>("cp1form");
    registry.add<tb1form>("tb1form");
    registry.add<tb3form>("tb3form");
    registry.add<tb4form>("tb4form");
    registry.add<tb6form>("tb6form");
    registry.add<tb7form>("tb7form");
    registry.add<tb8form>("tb8form");
}

void registerLookupScreens(ScreenRegistry& screens) {
    screens.add({"Maintenance", "Price Quotations", 0, "prform"});
    screens.add({"Maintenance", "Customer Types", 0, "ctform"});
    screens.add({"Maintenance", "Holidays", 0, "dtform"});
    screens.add({"Maintenance", "Messages", 0, "msform"});
    screens.add({"Maintenance", "Price Level Codes", 0, "plform"});
    screens.add({"Maintenance", "City, Province, Postal Codes", 0, "cp1form"});
    screens.add({"Maintenance", "F&I Packages", 0, "tb3form"});
    screens.add({"Maintenance", "F&I Package Companies", 0, "tb6form"});
    screens.add({"Maintenance", "Warranties", 0, "tb4form"});
    screens.add({"Maintenance", "Warranty Companies", 0, "tb7form"});
    screens.add({"Maintenance", "Insurance Plans", 0, "tb1form"});
    screens.add({"Maintenance", "Insurance Companies", 0, "tb8form"});
}

}  // namespace torq::shell::ui
