// The vehicle file screens and the dealer-system import panel the form
// registry opens by name, and their main-menu entries.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::import::ui {

// Adds the comma/tab import setup "frm_ve_import", the fixed-length import
// setup "misc/ve400c", the export setup "frm_ve_export" (also under its
// module name "misc/ve410"), the vehicle import/export panel
// "ImpVehicle_frm" and the dealer-system import panel "misc/imp_frm".
void registerImportForms(framework::ui::FormRegistry& forms);
// The panels' entries in the group "Vehicles": "Vehicle Import/Export" and
// "Dealer-System Import/Export".
void addImportScreens(shell::ScreenRegistry& screens);

}  // namespace torq::import::ui
