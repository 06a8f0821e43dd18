// The city, province and postal-code directory cp001, shared by every
// company of a database (it has no company code). The maintenance screens
// add their fields to it when they land.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::shell {

inline constexpr int kPostalCodeWidth = 10;

// Declares cp001 in the company database: cp100 city C(30), cp101 province
// or state C(2), cp102 country C(3) ("CAN", "USA"), cp103 postal code C(10),
// kept in upper case; tag CP001D orders by postal code. Throws DbError 24
// when it is declared already.
void declarePostalCodeTables(db::Catalogue& catalogue);

}  // namespace torq::shell
