// The journals' own tables: the campaign membership rows mk001 that the
// advertising run appends and the advertising journal reads, and the
// follow-up journal export's lines jr002.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::marketing {

// The schema step that added mk001 and jr002.
inline constexpr int kJournalTablesStep = 29;

// The width of an export line: the name (45), the VIN (17), room for an
// eight-character date and the VIN's 34 digits.
inline constexpr int kExportLineWidth = 104;

// Declares in the company database:
// - mk001, one campaign membership row per customer record and run:
//   mk100 company C(5), mk101 campaign description C(50), mk102 run date D,
//   mk103 the record's cu101 C(17). MK001A = company + cu101, the readers'
//   join to the customer record and its history.
// - jr002, one follow-up journal export line per row: jr200 company C(5),
//   jr201 the line C(104). JR002A = company.
void declareJournalTables(db::Catalogue& catalogue);

}  // namespace torq::marketing
