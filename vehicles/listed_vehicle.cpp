// The listed columns of a stock row.
#include "vehicles/listed_vehicle.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

void readListedVehicle(const db::Cursor& v, ListedVehicle& row) {
    const std::string type = utf8::trimmed(v.padded("ve124"));
    row.type = type == "USED" ? "U" : type == "DEMO" ? "D" : " ";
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
