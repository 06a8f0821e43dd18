// The deal's vehicle taken from the vehicle stock: the fields of the deal's
// record `cu001` that a stock vehicle `ve001` fills (its identity and
// description, its cost, list price, pack, carrying-cost rate, stock-in
// date and commission), so that the deal's gross and commission figures
// start from what the vehicle cost. Reads only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/cursor.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// The deal fields of the vehicle on `vehicle`'s current row (a ve001 row):
// cu101 V.I.N., cu1a7 stock number, cu1k3 the vehicle's sequence id,
// cu145 to cu151 year, make, model, type, cylinders, make-and-model type
// and colour, cu1i9 interior colour, cu179 its type, cu1c0 the odometer,
// cu1j3 transmission, cu1a4 cost, cu189 list price, cu1h5 pack, cu1m9
// carrying-cost rate, cu1n0 stock-in date (the purchase date when it has
// none) and cu1a6 the vehicle's commission.
db::FieldValues dealVehicleFields(const db::Cursor& vehicle);

// The stock vehicle `id` (ve100) of the vehicle stock `stockTable` (the
// inventory prefix and "ve001"): its deal fields, or none when it is not
// a live row there or is sold (ve110 filled). Throws DbError.
std::optional<db::FieldValues> stockVehicleForDeal(db::Session& session,
                                                   const std::string& stockTable,
                                                   std::string_view id);

}  // namespace torq::customers
