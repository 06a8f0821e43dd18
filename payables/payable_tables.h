// The payables tables, declared once as data: for now the supplier master
// `su001` with the fields the ledger reads, and the open items `pa001` with
// the fields that the journal entry writes into its documents.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::payables {

// Declares in the company database:
// - `su001`: `su100` company C(5), `su101` supplier code C(5), `su102` name
//   C(45), `su107` currency C(3), `su115` payment terms in days N(3),
//   `su167` amount paid this year N(12,2) (cleared by the ledger's year
//   end); order `SU001A` = company + supplier code;
// - `pa001`: `pa100` company C(5), `pa101` supplier code C(5), `pa102`
//   document number C(7), `pa103` line C(3), `pa104` type C(3), `pa105`
//   date, `pa106` signed amount N(10,2), `pa107` currency C(3), `pa109`
//   reference C(15), `pa115` due date; order `PA001A` = company + supplier +
//   document + line.
// Throws DbError 24 when they are declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::payables
