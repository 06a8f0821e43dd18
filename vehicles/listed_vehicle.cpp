// The listed columns of a stock row.
#include "vehicles/listed_vehicle.h"

#include "platform/db/cursor.h"
#include "vehicles/vehicle_type.h"

namespace torq::vehicles {

// Copies the row the cursor stands on into `row` and moves nothing: the type becomes its list
// letter, the pending flag becomes "*" or a blank, and recnum identifies the row afterwards.
void readListedVehicle(const db::Cursor& v, ListedVehicle& row) {
    row.type = vehicleTypeLetter(v.padded("ve124"));
    row.vin = v.padded("ve107");
    row.year = v.integer("ve101");
    row.make = v.padded("ve102");
    row.model = v.padded("ve103");
    row.series = v.padded("ve104");
    row.colour = v.padded("ve106");
    row.stock = v.padded("ve111");
    row.pending = v.logical("ve128") ? "*" : " ";
    row.recnum = v.recno();
}

}  // namespace torq::vehicles
