// The service department's tables, declared once as data: the repair-order
// family `oe001` to `oe004` with its history twins, the appointment book
// `ap001` to `ap004`, and the labour operation codes `op001` as far as the
// repair-order rules read them.
#pragma once

#include <string>

#include "platform/db/catalogue.h"

namespace torq::service {

// The schema step that added the service tables.
inline constexpr int kServiceTablesStep = 3;
// The schema step that added the advisors and the makes and models.
inline constexpr int kAppointmentBookStep = 5;
// The schema step that added the time-clock punches.
inline constexpr int kTimeClockStep = 6;
// The schema step that added the operation kits, the technicians and the
// two labour fields of the operation codes.
inline constexpr int kRepairOrderFromBookStep = 6;
// The schema step that added the time-clock category and the technician
// expenses the service reports read.
inline constexpr int kServiceReportsStep = 7;
// The schema step that added the header tags `OE001K`, `OE001L` and
// `OE001M` the repair-order search seeks, and `OE001V` (company + the VIN's
// last eight characters in upper case) that the history search's
// "V.I.N. (8-Digits)" seeks.
inline constexpr int kRoSearchTagsStep = 8;
// The schema step that completed the operation codes `op001` for the
// repair-order journal: the import flag `op105`, the internal, warranty
// and used-vehicle sets of account roles and roles 11 and 12 of the base
// set, and the flag `op160`.
inline constexpr int kRoJournalStep = 8;
// The schema step that added the advisors' tag `SP003B` (company + user id
// + advisor code), by which the appointment book finds the user's advisor.
inline constexpr int kAdvisorUserTagStep = 16;

// The four tables of one generation of repair orders.
enum class RoTable { Header, Labour, Parts, Products };
inline constexpr RoTable kRoTables[] = {RoTable::Header, RoTable::Labour, RoTable::Parts,
                                        RoTable::Products};

// The one layout of a repair-order table (fields, tags and, for the header,
// the card-field rules), under `name`. The current tables, the history
// tables and every yearly archive set are made from it, so the generations
// never differ.
db::TableDecl repairOrderLayout(RoTable table, const std::string& name);

// Declares, in the company database (schema step 3):
// - `oe001` to `oe004` and their history twins `oe001h` to `oe004h`, one
//   layout each (repairOrderLayout), tags `OE001A` (unique among rows with a
//   company code) ... `OE004B`;
// - `ap001` to `ap004` with tags `AP001A`; `AP002A`, `AP002B`, `AP002C`,
//   `AP002D` in that order; `AP003A`; `AP004A`;
// - `op001` with `op100` company, `op101` code C(20), `op102` description,
//   `op103` lube and `op104` sublet flags, the base account roles `op108`
//   to `op117`, tag `OP001A` = company + code; (schema step 8) `op105`
//   the import flag, `op121`, `op122` and the internal (`op123` to
//   `op134`), warranty (`op135` to `op146`) and used-vehicle (`op147` to
//   `op158`) role sets, and `op160`; every role field is an account code;
// - (schema step 5) `sp003` service advisors: `sp300` company, `sp301` code,
//   `sp302` name, `sp304` the advisor's user id C(30), tag `SP003A` =
//   company + code; (schema step 16) tag `SP003B` = company + user id +
//   code;
// - (schema step 6) `tm001` time-clock punches: `tm100` company, `tm101`
//   employee, `tm102` date, `tm105` clocked and `tm112` approved hours
//   N(6,2), tag `TM001A` = company + employee + date.
// - (schema step 6) `op161` working hours and `op162` extra text of
//   `op001`; `op002` the parts kits (tag `OP002A` = company + code) and
//   `sp004` the technicians (tag `SP004A` = company + code).
// - (schema step 7) `tm106` the time category C(25) of `tm001`, and
//   `sp008` the technician expenses: `sp800` company, `sp801` technician,
//   `sp802` date, `sp803` amount N(10,2), tag `SP008A` = company +
//   technician.
// - (schema step 8) the tags `OE001K` = company + status + the VIN's last
//   eight characters upper-cased, `OE001L` the same with the last six, and
//   `OE001M` = company + status + company name upper-cased + number, over
//   the rows with a company name, on `oe001`, its history twin and every archive.
// The makes and models `mt002` the appointment book lists are the shell's
// lookup tables.
// Throws DbError 24 when any of them is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::service
