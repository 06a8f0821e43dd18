// The customer and vehicle record cu001, the deal records cu002 and cu003,
// and the tables of the vehicle-deals subsystem that the look-ups and the
// wholesale invoice read (salespeople sp002, users' salesperson codes
// sa001, pre-printed forms ps001), declared once.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Catalogue;
}

namespace torq::customers {

// The schema step that completed cu001 and added cu002, cu003, sp002 and
// sa001.
inline constexpr int kCustomerTablesStep = 3;

// The schema step that gave cu001 what the repair-order closing writes: the
// follow-up settings cu133 to cu142, the mileage cu154, the first-visit
// date cu162 and cu1a2.
inline constexpr int kClosingCustomerStep = 8;

// The schema step that gave cu001 what the sold-vehicles file writes
// besides the deal's other fields: the sales activity flag cu188, the deal
// amounts cu1e0 and cu1c3 N(9,2), the sex cu119 C(1) and the date of birth
// cu161 (a secret, as the co-buyer's).
inline constexpr int kSoldFileStep = 10;

// The schema step that gave cu001 the further telephone cu115 C(17), which
// the quick quote's dealership forms print.
inline constexpr int kFurtherTelephoneStep = 15;

// The schema step that gave cu001 the rest of what the deal forms print
// (the further addresses, trade-in and product details, the buyer's
// licence and S.I.N. cu1k1, a secret, the lease and other figures), sp002
// the salesperson's deal-form number sp223 C(12), and added the sales
// managers sp001 (sp100 company, sp101 code C(5), sp102 name C(45), sp103
// C(45) and sp105 C(12) printed on deal forms; SP001A = company + code);
// it also completed the deal-form catalogue ps001 and added the users' own
// offsets ps001x.
inline constexpr int kDealFormsStep = 16;

// The schema step that completed the commission side: cm001's marks, role,
// deal values and payroll fields cm117 to cm126 with the deal tag CM001B;
// the users' default mark sa103 and link number sa104; the inactive flags
// and e-mail addresses of the sales managers (sp113, sp114) and salespeople
// (sp224, sp218) with sp203; and cu001's second stock number cu1a8.
inline constexpr int kCommissionStep = 19;

// The schema step that gave cu001 the customer type cu178 C(2) (a code of
// the customer types ct001), which the sales reports select by.
inline constexpr int kSalesReportsStep = 22;
// The schema step that gave cu001 the rest of the service follow-up: the
// schedule steps cu153 (months of the previous step) N(3), cu155 and
// cu156 (months N(3) and distance N(7) of the next), the next due date
// cu157, the marks cu1b5 to cu1b8 C(1) (booklet printed, thank-you,
// appointment and reminder recorded) and the letter codes cu1j9 and cu1k0
// C(3) of the birthday and anniversary letters. The step of the follow-up
// records (shell/followup_rows.h).
inline constexpr int kFollowUpFieldsStep = 23;

// The schema step that gave sp002 the salesperson's signature picture sp222
// C(254), a picture file of the company's picture folder that the service
// letters print.
inline constexpr int kSignatureStep = 28;

// The schema step that gave cu001 the flags and the first contact the
// dealer-system import writes: cu182 and cu1p4 L, cu1p3 C(20) kind of first
// contact.
inline constexpr int kDealerImportFieldsStep = 30;

// The schema step that gave cu001 the rest of the sales floor's fields the
// activity and productivity reports read beside cu182, cu1p4 and cu1p3: the
// activity steps cu183 to cu187, cu1p1 and cu1p2 (logical), and added the
// sources as001 and the logged ups sp006 (customers/sales_floor_tables.h).
inline constexpr int kSalesFloorStep = 31;

// The schema step that gave cu001 the tag `CU001Q` of the deals of a
// delivery month by their closing marks (kDeliveryMonthOrder).
inline constexpr int kDeliveryMonthKeyStep = 35;
// cu001's tag of company, the marks cu188, cu1k4 and cu144 each as "*" or
// a blank, the delivery year as four characters and its month as two,
// right-aligned: "ABC  ** 2024 3".
inline constexpr const char* kDeliveryMonthOrder = "CU001Q";

// Field names of the deal records run 00 to 99 and then on with a letter in
// the second place: a0 ... a9, b0 ... (`cu2c4`, `cu3a0`). The name `count`
// places after `first` in that run, with the same table prefix ("cu2").
std::string fieldAfter(const std::string& first, int count);

// Declares in the company database:
// - cu001, one row per customer and vehicle: company cu100, VIN cu101 (the
//   customer or quotation number on a record without a vehicle), customer
//   number cu1d9, the person, address, vehicle, people, dates, deal terms,
//   deal amounts and F&I products that the look-ups, deal forms, vehicle
//   screens and receivables read. Tags CU001A company + VIN; CU001B, CU001G,
//   CU001L, CU001H, CU001F, CU001Y, CU001Z company + the upper-cased last
//   name, first name, company, licence, home telephone, make, model;
//   CU001D company + group; CU001E company + customer number; CU001M
//   company + wholesale invoice; CU001N company + stock number as stored;
//   CU001O/CU001P company + VIN characters 10-17 / 12-17; CU001R company +
//   sold-vehicle id; CU001S/T/U and CU001V/W/X the same three stretches of
//   the first and second trade-in VIN; CU001J / CU001K company + as-of date
//   / last-change date (read descending for newest first).
// - cu002 and cu003, the deal records, at most one row each per company and
//   customer number: unique tags CU002A = cu200 + cu201 and CU003A = cu300 +
//   cu301; CU002B, CU002C, CU002D company + the VIN of the deal's second,
//   third and fourth vehicle.
// - cu004, the fourth deal record (schema step 5): company cu400, customer
//   number cu401, the delivery request (work note cu403, work items cu404
//   to cu412, time of day cu413, pending mark cu414: "+" waiting, "*" taken
//   into an appointment), deal-form extras cu421 to cu426 and the posting
//   overrides cu429 and cu430; CU004A = company + customer number, CU004B =
//   company + pending mark.
// - sp002 salespeople (sp200 company, sp201 code C(5), sp202 name; SP002A)
//   and sa001 users' salesperson codes (sa100 company, sa101 user id C(30),
//   sa102 salesperson code; SA001A = company + user id).
// - ps001, the company's catalogue of pre-printed forms: ps102 selected,
//   ps103 form type C(30), ps109 top offset in lines and ps110 left offset
//   in columns, N(2); tag PS001A = form type; and from schema step 16 the
//   fields of deal_form_catalogue.h. With it the users' own offsets ps001x.
// - the commission records cm001, the reminder notes re001, the lenders
//   tb002 and the ship-to addresses sh001 (schema step 7) (their own
//   headers).
// Throws DbError 24 when any of them is declared already.
void declareTables(db::Catalogue& catalogue);

// A customer saved without a vehicle carries its own number `number`
// (cu1d9) in the VIN's place cu101: whether `vin` is that stand-in.
bool vinIsOwnNumber(std::string_view vin, std::string_view number);

}  // namespace torq::customers
