// The report cursors of the batch reprint `reprint_batchno` (layout gl100):
// the one-row page header `header1` and one `TMP_LISTING` row per journal
// line of one batch.
#pragma once

#include <string>

#include "ledger/fiscal_year.h"
#include "ledger/not_in_balance_listing.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Creates, in `session`, `header1` (rpt100 C(60) "General Transaction List",
// rpt101 C(45), rpt102 C(120), batch100 C(6) the batch, period100 N(2)
// `period` as passed in, amt100 and amt101 N(13,2) the debit and credit
// totals) and `tmp_listing` (t100 date, t101 type, t102 description, t103
// and t104x the account and 13-wide amount text of a debit line, t105 and
// t106x those of a credit line, the other side asterisks, t107 and t108 "X"
// for the cheque and deposit flags, tid 0, t104 and t106 the amounts, t109
// cheque number, t110 control number, t110x
// empty: the layout's cost-kind column, which the entry's own list fills). A line is a debit line
// when its amount is above 0; a line of 0.00 is a credit line. The lines are the company's with
// that batch number in any year's table, FY included, in table order. Open cursors of those aliases
// are replaced; the caller closes both. Returns the number of rows.
long long reprint_batchno(db::Session& session, const ListingCompany& company, FiscalYear year,
                          int period, const std::string& batchNumber);

}  // namespace torq::ledger
