// The vehicle stock tables: the stock file `ve001` and its history twin,
// the cost lines `ve002` and `ve003`, the model codes `vn001`, and the
// company texts and pictures `ms002` that the vehicle sheets print.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::vehicles {

// Declares the vehicle stock in the company database, none with a company
// field (a vehicle-inventory path prefix lets several companies share one
// stock):
// - `ve001`, one row per vehicle taken into stock, and its history twin
//   `ve001h` (same layout and tags): `ve100` sequence id C(15), `ve107` VIN
//   C(17), `ve110` sold marker C(17, blank in stock), `ve111` stock number
//   C(15), `ve119` status C(15), `ve128` pending, `ve196` model code C(10),
//   `ve1i0` in-stock date, the cost, addition and deduction fields, the
//   purchase-posting block, the equipment codes `ve129` to `ve139` N(1), the
//   option flags `ve141` C(40) and the service-request block `ve1f7` to
//   `ve1g7`; tags `VE001A` sequence id, `B` model year, `C` stock number,
//   `F` VIN, `G` make and model, `H` and `I` the last 8 and 6 characters of
//   the VIN, `K` list price, `L` service-request mark.
// - `ve002` (vehicles in stock) and `ve003` (sold vehicles), the cost lines:
//   vehicle id C(15), reference C(7), date, type C(2), supplier C(5), amount
//   N(10,2), description C(60), an unused N(7), payable control number C(7),
//   two tax amounts N(10,2), account C(8), post-update and made-here marks
//   C(1) (`ve200` to `ve213`, `ve300` to `ve313`); tags `VE002A`/`VE003A` on
//   the vehicle id, `VE002C`/`VE003C` on the control number.
// - `vn001`, the model codes per company: `vn100` company C(5), `vn101` year,
//   `vn102` make, `vn103` model C(20), `vn106` code C(10); tag `VN001A`.
// - `ms002`, the company texts and pictures (company_texts.h).
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::vehicles
