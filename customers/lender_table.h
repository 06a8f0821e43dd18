// The lender table tb002: the banks and finance companies that finance the
// company's deals, with the reserve settings and the vendor fee the finance
// sub-form reads.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

// The schema step that added tb002.
inline constexpr int kLenderTableStep = 7;

// Declares tb002 in the company database, one row per company, lender and
// transit number: tb200 company C(5), tb201 lender name C(40), tb202
// transit number C(10), tb203 and tb204 address lines C(45), tb205 city
// C(20), tb206 province C(3), tb207 country C(3), tb208 postal code C(11),
// tb209 telephone C(17), tb210 fax C(17), tb211 e-mail C(40), tb212 contact
// C(30), tb213 reserve percentage N(6,2), tb214 fixed reserve N(9,2), tb215
// vendor fee N(9,2) (up to 999999.99). Order TB002A = tb200 + tb201 + tb202.
void declareLenderTable(db::Catalogue& catalogue);

}  // namespace torq::customers
