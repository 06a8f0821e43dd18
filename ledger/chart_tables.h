// The chart of accounts' own table besides the accounts: the department
// master `gl002`, whose rows the account form offers as department choices
// and the chart listing filters by.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::ledger {

// Declares `gl002` in the company database: `gl200` company C(5), `gl201`
// department code C(2), `gl202` name C(50); order `GL002A` company + code.
// Throws db::DbError when it is already declared (24).
void declareChartTables(db::Catalogue& catalogue);

}  // namespace torq::ledger
