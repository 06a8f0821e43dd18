// Registration of the vehicle file screens and the dealer-system import panel.
#include "import/ui/import_forms.h"

#include "framework/ui/form_registry.h"
#include "import/ui/frm_ve_export.h"
#include "import/ui/frm_ve_imp_fixed.h"
#include "import/ui/frm_ve_import.h"
#include "import/ui/imp_frm.h"
#include "import/ui/impvehicle_frm.h"
#include "shell/screen_registry.h"

namespace torq::import::ui {

void registerImportForms(framework::ui::FormRegistry& forms) {
    forms.add<frm_ve_import>("frm_ve_import");
    forms.add<frm_ve_imp_fixed>("misc/ve400c");
    forms.add<ImpVehicle_frm>("ImpVehicle_frm");
    forms.add<IMP_FRM>("misc/imp_frm");
    forms.add<frm_ve_export>("frm_ve_export");
    // The same screen under its module name, for callers that open it so.
    forms.add<frm_ve_export>("misc/ve410");
}

void addImportScreens(shell::ScreenRegistry& screens) {
    screens.add({"Vehicles", "Vehicle Import/Export", 0, "ImpVehicle_frm"});
    screens.add({"Vehicles", "Dealer-System Import/Export", 0, "misc/imp_frm"});
}

}  // namespace torq::import::ui
