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
// VIN), la001 (label rows: type and VIN) and, at schema step 5, sr001 (the
// service operations: sr100 company C(5), sr101 group C(10), sr102 code
// C(3), sr103 description memo, sr107 L, sr111 price N(9,2), sr112 labour
// N(6,2); SR001A = company + group + code) in the company database, and
// the saved-query table QXQuery in the installation database, and the sent
// e-mail log em002 (sent_mail_log.h). Throws
// DbError 24 when one is declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::marketing
