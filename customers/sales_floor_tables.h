// The two tables of the sales floor that only the activity and
// productivity reports read: the sources a customer can come from
// (`as001`) and the ups a salesperson logged by day beside those recorded
// on the customer records (`sp006`).
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

inline constexpr const char* kSourcesTable = "as001";
inline constexpr const char* kLoggedUpsTable = "sp006";

// Declares in the company database (schema step kSalesFloorStep):
// - as001, the sources: as101 the source text C(17) (compared with the
//   customer record's cu174); tag AS001A = as101. One list for every
//   company of the database.
// - sp006, the logged ups: sp600 company C(5), sp601 salesperson code C(5)
//   (blank: the ups of no salesperson), sp602 date, sp603 number of ups
//   N(5); tag SP006A = sp600 + sp601.
void declareSalesFloorTables(db::Catalogue& catalogue);

}  // namespace torq::customers
