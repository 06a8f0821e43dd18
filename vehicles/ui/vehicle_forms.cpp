// Registration of the vehicle screens.
#include "vehicles/ui/vehicle_forms.h"

#include "shell/screen_registry.h"
#include "vehicles/ui/inv200.h"
#include "vehicles/ui/ve100.h"
#include "vehicles/ui/ve200.h"
#include "vehicles/ui/ve300.h"
#include "vehicles/ui/ve500.h"
#include "vehicles/ui/ve600.h"
#include "vehicles/ui/ve_auto.h"
#include "vehicles/ui/vin_frm.h"

namespace torq::vehicles::ui {

// Makes the vehicle screens known under their program names and puts entries for them in the
// "Vehicles" menu group. The menu entries carry only those names, as text, so a name changed in a
// registration has to change in addVehicleScreens too.
void registerVehicleForms(framework::ui::FormRegistry& forms) {
    registerVinFrmForm(forms);
    registerVe300Forms(forms);
    registerVe500Form(forms);
    registerVe600Form(forms);
    registerInventoryReportForms(forms);
    registerVe200Forms(forms);
    registerInv200Forms(forms);
    registerVehicleMasterForms(forms);
}

void addVehicleScreens(shell::ScreenRegistry& screens) {
    screens.add({"Vehicles", "Vehicle Option Sheets", 0, "misc/ve200"});
    screens.add({"Vehicles", "Wholesale Invoice", 0, "misc/inv200"});
    // This entry and the next take their names from constants in ve_auto.h.
    screens.add({"Vehicles", "Vehicle Inventory Master File", 0, kVehicleMasterProgram});
    screens.add({"Vehicles", "New Vehicle in Inventory", 0, kNewVehicleProgram});
    // The inventory reports: one entry per report type of misc/ve100, then
    // the two report screens.
    const std::pair<int, const char*> types[] = {
        {1, "Inventory by Stock No."}, {2, "Inventory by Make & Model Type"},
        {3, "Inventory by V.I.N."},    {6, "Inventory by Receipt Date"},
        {7, "Inventory by Lot No."},   {8, "Inventory by Vehicle Year"}};
    // The numbers are report types, not positions: 4 and 5 have no entry here. The type travels as
    // text, so "Inventory by Receipt Date" opens misc/ve100 with "6".
    for (const auto& [type, caption] : types)
        screens.add(
            {"Vehicles", caption, 0, "misc/ve100", shell::MenuFamily::Both, QString::number(type)});
    screens.add({"Vehicles", "Inventory Reports I", 0, "misc/ve101"});
    screens.add({"Vehicles", "Inventory Reports II", 0, "misc/ve102"});
}

}  // namespace torq::vehicles::ui
