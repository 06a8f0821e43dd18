// The ledger's tables, declared once as data: accounts `gl001`, journal lines
// `gl003`, `gl004`, `gl004x2` to `gl004x9` and `gl007`, the integration
// record `gl005`, bank items `gl006`, period-closed flags `gl008` and
// currencies `cr001`.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::ledger {

// The schema step that gave the bank items their room for updates.
inline constexpr int kBankItemRoomStep = 12;
// The step that gave the bank items their cheque-number order `GL006C`.
inline constexpr int kBankChequeOrderStep = 18;
// The step that added the closed reconciliations `gl006h`.
inline constexpr int kBankHistoryStep = 19;

// Declares every ledger table in the company database, with its orders:
// `GL001A` company + account; `GL003A` (`GL004A` in the gl004 family)
// company + account + period (2) + sequence (5), `GL003B` company + control
// number + cheque number, `GL003C` company + account + batch,
// `GL003D` company + batch; `GL007D` company + batch; `GL005A` company;
// `GL006A` company + bank account + date, `GL006B` company + state + bank
// account + date, `GL006C` company + state + bank account + cheque number
// + date + kind; `GL006A` of the closed reconciliations `gl006h` company +
// bank account + as-of date; `CR001A` company + currency. The bank items keep half of
// each page free for their stamps. Throws db::DbError when a
// table is already declared (24).
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::ledger
