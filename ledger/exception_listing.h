// The report cursors of the batch exception listing `gl300x`: the one-row
// page header `header1` and one `detail1` row per batch of the fiscal year
// to date whose debits and credits differ.
#pragma once

#include <functional>
#include <string>

#include "ledger/fiscal_year.h"
#include "ledger/not_in_balance_listing.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The heading of the listing (rpt103): "Current Fiscal Year", "Previous
// Fiscal Year", "Previous Fiscal Year (x2)", "Previous Fiscal Year (x3)".
std::string exceptionYearHeading(FiscalYear year);

// The progress text shown as the lines are read: "Percent complete: n%".
using ListingProgress = std::function<void(const std::string& text)>;

// Creates, in `session`, `header1` (rpt100 C(60) "General Ledger 'BATCH'
// Exception Listing", rpt101 C(45), rpt102 C(120), rpt103 C(80) the heading)
// and `detail1` (rpt200 N(2) the period of the batch's first line, rpt201
// C(6) batch, rpt202 N(13,2) its amounts of 0 and above, rpt203 N(13,2) the
// negated amounts below 0, rpt204 C(254) its distinct control numbers, each
// as a blank and the number padded to 15, cut at 254): one row per batch of
// the company whose lines of periods 1 to `period` in the table of `year`
// (CY, LY, 2X or 3X) have debits other than credits, in the order of the
// batches' first lines. The table is read once; `progress` (when given)
// hears each new whole percent of the rows read. Open cursors of those two
// aliases are replaced; the caller closes both. Returns the number of rows.
// Throws std::invalid_argument for FY and 4X.
long long buildExceptionListing(db::Session& session, const ListingCompany& company,
                                FiscalYear year, int period, const ListingProgress& progress = {});

}  // namespace torq::ledger
