// The receivables tables, declared once as data: for now the open items
// `ar001` with the fields that the journal entry writes into its documents.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::receivables {

// Declares `ar001` in the company database: `ar100` company C(5), `ar101`
// customer number C(17), `ar102` document number C(7), `ar103` line C(3),
// `ar104` type C(3), `ar105` date, `ar106` signed amount N(10,2), `ar107`
// currency C(3), `ar109` reference C(15), `ar112` receivable account C(8);
// order `AR001A` = company + customer + document + line. Throws DbError 24
// when it is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::receivables
