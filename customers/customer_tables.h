// The customer and vehicle record cu001, declared with the fields that the
// month-end, the delete guard and the journal entry read, and the second
// record cu002 with the fields the receivable documents read; the customers
// screens add the rest of the records when they land.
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
// stock number. And cu002 (schema step 3), the second record of a customer
// number: cu200 company C(5), cu201 customer number C(17), the exemptions
// cu251 no GST, cu252 no PST, cu253 no U.S. sales tax (L); tag CU002A =
// company + customer number. Throws DbError 24 when they are declared
// already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::customers
