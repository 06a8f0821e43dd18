// The receivable line back-fill the receivables-by-customer report runs
// before each production: missing currencies, receivable G/L accounts and
// inter-company flags written into the company's open-item (`ar001`) and
// history (`ar002`) lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::receivables {

// Shown before each row: "CURRENT FILE : Percent complete: n%" over the
// open items, "HISTORY FILE : ..." over history; n is the rows visited so
// far over the table's whole row count (every company, deleted rows too),
// to the nearest whole number.
using BackfillProgress = std::function<void(const std::string& line)>;

// Walks the company's live lines of both tables in key order, invoice by
// invoice:
// - a blank currency takes `country` (gccountry);
// - an invoice whose document line ("  0") is in the table: a blank
//   document line takes the account of its first later line that has one
//   (the company's "089" setting, cut at 8, when the open-item document
//   line stands alone; nothing in history); then every blank later line
//   takes the account of the line before it; every later line takes the
//   document line's inter-company flag;
// - an invoice without its document line: a blank line takes the account
//   of the line before it in the same invoice; its first line keeps a
//   blank (an account is never taken from another invoice); flags stay.
// Each invoice's changes are one unit of work, its changed rows locked by
// their writes (DbError 109 while another user holds one: that invoice is
// rolled back, the ones before it stay). Rows of other companies are never
// read. A second run over unchanged lines writes nothing. Returns the
// number of rows written.
int backfillReceivableLines(db::Session& session, std::string_view company,
                            std::string_view country, const BackfillProgress& progress = {});

}  // namespace torq::receivables
