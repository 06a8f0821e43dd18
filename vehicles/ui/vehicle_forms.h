// The vehicle screens the form registry opens by name.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::vehicles::ui {

// Adds misc/vin_frm, and the vehicle picker misc/ve300 with its twins
// misc/ve300rv and misc/ve300bt and its customer view misc/ve700, and the
// inventory report screens misc/ve100, misc/ve101 and misc/ve102.
void registerVehicleForms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
