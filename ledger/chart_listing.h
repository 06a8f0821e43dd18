// The report cursors of the chart listing `GL01_rpt`: the one-row page
// header `header1` and one `detail1` row per listed account.
#pragma once

#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::ledger {

// Creates, in `session`, `header1` (rpt_description C(60) "G/L ACCOUNT
// MASTER LISTING", rpt_header C(60) blank, sql_tallytxt C(60) "<n> Records
// Selected", the same plural for one row, rpt101 C(45) `companyName`) and `detail1` (gl101 C(8), gl102
// C(50), gl103 C(30), gl157 C(30)): every account of `company` not marked
// deleted and not in-active, in code order; with a `department` (compared
// without trailing blanks) only the accounts of that department, with a
// blank one every account, those without a department included. Open
// cursors of those two aliases are replaced. Returns the number of
// accounts listed. The caller closes both cursors.
long long buildChartListing(db::Session& session, std::string_view company,
                            std::string_view department, std::string_view companyName = {});

}  // namespace torq::ledger
