// The customer and vehicle record cu001, declared with the fields that the
// month-end, the delete guard and the journal entry read; the customers
// screens add the rest of the record when they land.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

// Declares cu001 in the company database: cu100 company C(5), cu101 VIN
// C(17) (the customer number when there is no vehicle), cu1d9 customer
// number C(17), cu160 delivery date, cu1b9 follow-up hold or delete code
// C(3); for the journal entry the names cu102 to cu105, address cu106 to
// cu111 (cu110 country), the vehicle cu145 to cu147, the deal's stock
// number cu1a7 C(15) and sold-vehicle id cu1k3 C(15). Tags CU001A =
// company + VIN, CU001E = company + customer number, CU001N = company +
// stock number. Throws DbError 24 when it is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::customers
