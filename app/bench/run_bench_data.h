// The large company of the run bench made fit for the runs that check what
// they read before they write: filled from the declarations, its amounts
// are as large as their fields hold and no line is posted, so that a total
// cost overflows and a cheque, a bank deposit or a T4 slip has nothing to
// take. This gives the vehicles, the payroll lines and history, the
// employees, the originator, the company's address, customers of each kind,
// a chart of a dealership's size with its ledger lines and a printed cheque
// queue: the values a dealership would hold. Bench data only: the program's rules are left as they are.
#pragma once

#include <string>

namespace torq::db {
class Location;
}

namespace torq::app::bench {

// Reshapes the filled company of `location`, its company code `company`.
void shapeForRuns(const db::Location& location, const std::string& company);

}  // namespace torq::app::bench
