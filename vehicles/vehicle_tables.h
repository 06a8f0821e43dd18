// The vehicle stock tables of the inventory: for now the stock file `ve001`
// with the fields and orders that the ledger's look-ups by VIN and stock
// number and its vehicle cost application read, and the cost lines `ve002`
// and `ve003`.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::vehicles {

// Declares `ve001` in the company database: `ve100` sequence id C(15),
// `ve107` VIN C(17), `ve110` sold marker C(17), `ve111` stock number C(15);
// orders `VE001A` (sequence id), `VE001C` (stock number), `VE001F` (VIN);
// for the cost application `ve114` purchase date, the costs `ve115`, `ve126`,
// `ve162` to `ve167`, `ve1e5`, `ve1e6` N(9,2), the purchase block `ve174`
// (bought on a supplier's account), `ve145` supplier, `ve178`, `ve179`
// accounts, `ve181` to `ve186` N(9,2), `ve193` exchange factor N(12,8),
// `ve195` reference C(15) and `ve1e4` currency C(3). The table has no
// company field: a vehicle-inventory path prefix lets several companies
// share one stock.
// Also `ve002` (vehicles in stock) and `ve003` (sold vehicles), the cost
// lines: vehicle id C(15), reference C(7), date, type C(2), supplier C(5),
// amount N(10,2), description C(60) (`ve200` to `ve206`, `ve300` to
// `ve306`); orders `VE002A` and `VE003A` on the vehicle id.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::vehicles
