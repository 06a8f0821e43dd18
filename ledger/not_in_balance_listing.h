// The report cursors of the not-in-balance listing `gl100b`: the one-row
// page header `header1` and one `detail1` row per unbalanced batch of a
// period.
#pragma once

#include <string>
#include <string_view>

#include "ledger/fiscal_year.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

struct ListingCompany {
    std::string code;     // gcdealercode
    std::string name;     // gcdealername, rpt101
    std::string address;  // gcaddress, rpt102
};

// The year text of the unbalanced-batch listings: "CURRENT YEAR",
// "PREVIOUS YEAR x1", "PREVIOUS YEAR x2", "PREVIOUS YEAR x3"; empty for FY
// and 4X, which have no such listing.
std::string listingYearText(FiscalYear year);

// Creates, in `session`, `header1` (rpt100 C(60) "General Ledger 'BATCH'
// Not-In-Balance Listing", rpt101 C(45), rpt102 C(100), rpt103 C(25) the
// year text in brackets) and `detail1` (t200 C(6) batch, t201 N(10,2) the
// sum of its signed amounts in the period, t202 N(2) period, t203 C(25) the
// bracketed year text): one row per batch of the company whose lines of
// `period` in the table of `year` (CY, LY, 2X or 3X) do not sum to 0.00, in
// the order of the batches' first lines, a blank batch number included. The
// table is read once. Open cursors of those two aliases are replaced; the
// caller closes both. Returns the number of rows. Throws
// std::invalid_argument for FY and 4X.
long long buildNotInBalanceListing(db::Session& session, const ListingCompany& company,
                                   FiscalYear year, int period);

}  // namespace torq::ledger
