// The vehicle master forms VE_AUTO (car dealers), VE_RV and VE_BOAT over
// the vehicle stock ve001: identification, status and dates, cost and
// prices of one vehicle. One class; the dealer type gives the captions.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/master_form.h"

class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::vehicles::ui {

class VE_AUTO : public framework::ui::MasterForm {
    Q_OBJECT
  public:
    enum class Body { Auto, Rv, Boat };

    // Opened modally with "C" and the ve001 record number as ten
    // characters right-aligned; "A0000000000" opens a new vehicle. The
    // stock is the company's vehicle-inventory tables (gcvehicleinventory).
    // A new vehicle is appended with its drawn sequence id on Save; its VIN
    // is typed on the form, an existing vehicle's VIN is changed only
    // through the VIN dialog. A VIN held by another vehicle in stock is
    // refused with a message naming it. Returns nothing.
    VE_AUTO(const framework::ui::FormContext& context, QVariant* argument, Body body);
    bool Init() override;

    // The VIN dialog (misc/vin_frm): a new VIN that it hands back goes into
    // the record, to be saved with it.
    void changeVin();

    // "R.O. Costs...": the vehicle's cost lines (misc/ve500) for this
    // vehicle alone, with its pack; the row is saved before and read again
    // after.
    void openRoCosts();

    QPushButton* cmdChangeVin = nullptr;
    QPushButton* cmdRoCosts = nullptr;

  protected:
    // The type is kept as its word ("N" is saved "NEW"), and the VIN must be
    // no other vehicle's in stock.
    bool checkRecord() override;
    bool mayDelete() override;
    int commitRecord() override;

  private:
    // False, with the message, when `vin` is on another vehicle in stock.
    bool vinIsFree(const std::string& vin);

    Body body_;
    std::string prefix_;
    long long recno_ = 0;
    bool adding_ = false;
    bool bound_ = false;
};

// The main menu's way to the vehicle master: the vehicle picker
// (misc/ve300, "INVENTORY MASTER"), then the master of the dealer type for
// the vehicle chosen from the current stock. Nothing without a choice.
void openVehicleMaster(const framework::ui::FormContext& context);
inline constexpr const char* kVehicleMasterProgram = "misc/ve_master";

// The main menu's way to put a vehicle in stock: the master of the dealer
// type opened on a new vehicle.
void openNewVehicle(const framework::ui::FormContext& context);
inline constexpr const char* kNewVehicleProgram = "misc/ve_master_new";

// The master form of a dealer type ("VE_AUTO" for "NV", "UV" and "CY",
// "VE_RV" for "RV", "VE_BOAT" for "MA"); nullptr for any other type.
const char* vehicleMasterFor(const QString& dealerType);

// Adds VE_AUTO, VE_RV and VE_BOAT to a form registry, and the programs
// misc/ve_master and misc/ve_master_new that run openVehicleMaster and
// openNewVehicle.
void registerVehicleMasterForms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
