// The report cursors of the journal list `reprint_journal` (layout gl100a):
// the one-row page header `header1` and one `detail1` row per journal line
// of a period or a range of batches.
#pragma once

#include <string>

#include "ledger/fiscal_year.h"
#include "ledger/not_in_balance_listing.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Which lines the journal list takes. With `byPeriod` (the Period box), the
// lines of `period` whose batch lies within the bounds, or every one of them
// when both bounds are empty; without it, the lines whose batch lies within
// the bounds, whatever their period. Bounds are trimmed and compared with
// the batch number as text, the shorter side filled with blanks.
struct JournalSelection {
    int period = 1;
    std::string firstBatch;
    std::string lastBatch;
    bool byPeriod = false;
};

// Creates, in `session`, `header1` (rpt100 C(60) "Journal Entry List",
// rpt101 C(45), rpt102 C(120), rpt103 C(50) "For PERIOD nn" or "From BATCH
// No. first To last") and `detail1` (t100 date, t101 type, t102
// description, t103 account and t103x its name and t104x the 13-wide amount
// text on a debit line, t105, t105x and t106x the same on a credit line, the
// other side empty, t107 and t108 "X" for the cheque and deposit flags, t109
// batch, t110 control number). A line is a debit line when its amount is
// above 0. Account names come from gl001 by the line's company and account,
// empty when the account is not there. The company's lines of the year's
// table are read; rows are ordered by batch number, lines of one batch in
// table order. Open cursors of those aliases are replaced; the caller closes
// both. Returns the number of rows.
long long reprint_journal(db::Session& session, const ListingCompany& company, FiscalYear year,
                          const JournalSelection& selection);

}  // namespace torq::ledger
