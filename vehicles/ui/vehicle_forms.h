// The vehicle screens the form registry opens by name.
#pragma once

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::vehicles::ui {

// Adds misc/vin_frm, and the vehicle picker misc/ve300 with its twins
// misc/ve300rv and misc/ve300bt and its customer view misc/ve700, the
// inventory report screens misc/ve100, misc/ve101 and misc/ve102, the cost
// lines misc/ve500 and the worksheet misc/ve600, the option sheets misc/ve200
// with the message editor misc/ms200, and the wholesale invoice misc/inv200
// with its search misc/ve_srch; the vehicle masters and misc/ve_master.
void registerVehicleForms(framework::ui::FormRegistry& forms);
// The main-menu entries of the group "Vehicles": the option sheets, the
// wholesale invoice, the vehicle master, each inventory report type of
// misc/ve100, and the inventory reports I and II.
void addVehicleScreens(shell::ScreenRegistry& screens);

}  // namespace torq::vehicles::ui
