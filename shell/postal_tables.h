// The city, province and postal-code directory cp001 and the province and
// state table cp002, shared by every company of a database (they have no
// company code).
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::shell {

inline constexpr int kPostalCodeWidth = 10;

// Declares cp001 in the company database: cp100 city C(30), cp101 province
// or state C(3), cp102 country C(3) ("CAN", "USA"), cp103 postal code C(10),
// kept in upper case, cp104 telephone area code C(6) (schema step 5); tag
// CP001D orders by postal code, CP001A by city and province. And cp002 (schema
// step 3), which no screen writes: cp200 code C(3), cp201 name C(30), the
// rates cp202 GST %, cp203 PST %, cp204 U.S. sales tax % (N(7,3)); tag
// CP002A on the code. Throws DbError 24 when they are declared already.
void declarePostalCodeTables(db::Catalogue& catalogue);

}  // namespace torq::shell
