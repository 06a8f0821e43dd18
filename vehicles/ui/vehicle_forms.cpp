// Registration of the vehicle screens.
#include "vehicles/ui/vehicle_forms.h"

#include "vehicles/ui/ve100.h"
#include "vehicles/ui/ve300.h"
#include "vehicles/ui/ve500.h"
#include "vehicles/ui/ve600.h"
#include "vehicles/ui/vin_frm.h"

namespace torq::vehicles::ui {

void registerVehicleForms(framework::ui::FormRegistry& forms) {
    registerVinFrmForm(forms);
    registerVe300Forms(forms);
    registerVe500Form(forms);
    registerVe600Form(forms);
    registerInventoryReportForms(forms);
}

}  // namespace torq::vehicles::ui
