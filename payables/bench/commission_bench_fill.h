// The commission benchmarks' company: delivered deals with their three
// commission rows, and the people they name, written straight into the
// tables in one unit. The adjustment entry's, the report's and the
// journal's figures are taken over the same company.
#pragma once

#include <string>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::payables::bench {

struct CommissionBenchShape {
    std::string company = "BENCH";
    int deals = 20000;
    // The people of the slots, taken in turn: SMAN1, SMAN2 and -MGR- of the
    // first deal, then of the next; one code gives one person every row.
    std::vector<std::string> people = {"AL"};
};

// Appends the deals (cu001, delivered, each with a stock number, a vehicle
// and a selling price, delivered over the year before 2026-06-30), one
// uncleared deal commission row per slot in cm001 (commission 25.00, type
// "INV", posted mark "*"), and each person once in sp001 and sp002.
// Returns the commission rows written.
int fill_commission_deals(db::Session& session, const CommissionBenchShape& shape);

}  // namespace torq::payables::bench
