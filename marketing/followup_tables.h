// The follow-up subsystem's contact history, journal rows and mailing-label
// queue, declared with the fields the delete guard and the month-end read.
// The follow-up screens add their own fields to these tables when they land.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::marketing {

inline constexpr int kVinWidth = 17;
inline constexpr int kCustomerNumberWidth = 17;

// Declares hi001 (history: company, VIN, customer number, event type; tag
// HI001B = company + customer number + VIN), jr001 (journal rows: type and
// VIN) and la001 (label rows: type and VIN) in the company database. Throws
// DbError 24 when one is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::marketing
