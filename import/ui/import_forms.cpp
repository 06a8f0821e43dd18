// Registration of the vehicle file screens.
#include "import/ui/import_forms.h"

#include "framework/ui/form_registry.h"
#include "import/ui/frm_ve_imp_fixed.h"
#include "import/ui/frm_ve_import.h"
#include "shell/screen_registry.h"

namespace torq::import::ui {

void registerImportForms(framework::ui::FormRegistry& forms) {
    forms.add<frm_ve_import>("frm_ve_import");
    forms.add<frm_ve_imp_fixed>("misc/ve400c");
}

void addImportScreens(shell::ScreenRegistry& screens) {
    using shell::MenuFamily;
    screens.add({"Vehicles", "Vehicle Import - Delimited by Comma", 0, "frm_ve_import",
                 MenuFamily::Both, "DELIMITED"});
    screens.add({"Vehicles", "Vehicle Import - Delimited by Tab", 0, "frm_ve_import",
                 MenuFamily::Both, "TAB"});
    screens.add({"Vehicles", "Vehicle Import - Fixed Length", 0, "misc/ve400c"});
}

}  // namespace torq::import::ui
