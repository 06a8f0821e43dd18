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
}

}  // namespace torq::vehicles::ui
