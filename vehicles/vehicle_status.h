// What a vehicle reference typed on a cheque, a receipt or an invoice line
// stands for, one letter: a stock vehicle, a vehicle sold from stock on a
// deal, or neither. Every screen that checks a VIN or a stock number against
// the stock file and the customer records reads it here. Nothing writes.
#pragma once

#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::vehicles {

// The letters:
//   '-' the reference is empty (blanks only);
//   'A' a vehicle of the stock file `ve001` (read under `vehicleInventory`)
//       with a sequence id `ve100` carries it;
//   'B' no stock vehicle does, and the company's most recently added
//       customer record `cu001` that carries it sold a vehicle from stock
//       (`cu1k3` not blank) whose cost is not posted yet (`cu144` false);
//   'C' as 'B' with the cost posted;
//   'X' none of these.
// Deleted rows are never matched; the session's settings are left as found.

// By stock number only: `ve111` (the reference cut or padded to 15), then
// the customer records by deal stock number `cu1a7` (15). Gives '-', 'A',
// 'B' (posted or not) or 'X'.
char vehicle_status_by_stock(db::Session& session, std::string_view company,
                             std::string_view vehicleInventory, std::string_view reference);

// By VIN or stock number: the stock file by VIN `ve107` (17), then by stock
// number `ve111` (15); then the customer records by VIN `cu101` (17) and,
// only when no record has that VIN, by deal stock number `cu1a7` (15). A
// record found by VIN without a sold stock vehicle gives 'X' without the
// stock-number look-up. Gives '-', 'A', 'B', 'C' or 'X'.
char vehicle_letter_by_vin(db::Session& session, std::string_view company,
                           std::string_view vehicleInventory, std::string_view reference);

// The same read without the posted mark: 'C' comes back as 'B'. Gives '-',
// 'A', 'B' or 'X'.
char vehicle_status_by_vin(db::Session& session, std::string_view company,
                           std::string_view vehicleInventory, std::string_view reference);

}  // namespace torq::vehicles
