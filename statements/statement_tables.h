// The tables of the manufacturer statements, declared once as data: the
// statement statistics `fs000` that the statistics forms fill, the
// statements read and the ledger's year end moves from "TY" to "LY", and the
// statement work grid `xx001a` to `xx001e` a statement is assembled in.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::statements {

// The schema step of `fs000`.
inline constexpr int kStatisticsStep = 3;
// The step that made FS000A unique, so that a company holds one record a
// year code and period; rows held twice are merged as it is taken.
inline constexpr int kStatisticsKeyStep = 24;
// The schema step of the statement work grid.
inline constexpr int kStatementGridStep = 27;

// Declares `fs000` in the company database: `fs100` company C(5), `fs101`
// year code C(2) ("TY" this fiscal year, "LY" the last), `fs102` fiscal
// period N(2), then the statistics `fs103` to `fs299`, N(13,2) each; the
// unique order `FS000A` = company + year code + the period as two
// characters right-aligned. Declares the grid tables of gridTables()
// (statements/statement_grid.h): `xx100` company C(5), `xx100pg` page N(1),
// then the cells `xx` + line + column letter a to j of the table's lines,
// N(15,2) each. Throws DbError 24 when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::statements
