// The customer and vehicle record cu001, declared with the fields that the
// month-end and the delete guard read; the customers screens add the rest
// of the record when they land.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

// Declares cu001 in the company database: cu100 company C(5), cu101 VIN
// C(17) (the customer number when there is no vehicle), cu1d9 customer
// number C(17), cu160 delivery date, cu1b9 follow-up hold or delete code
// C(3); tag CU001A = company + VIN. Throws DbError 24 when it is declared
// already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::customers
