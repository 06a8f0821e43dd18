// The follow-up subsystem's own tables: the inspection schedule in001, the
// company filters fi001 to fi004, the service operations sr001, the saved
// queries and the sent e-mail log. (The history, journal and label rows
// that every subsystem writes are the shell's: shell/followup_rows.h.)
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::marketing {

inline constexpr int kVinWidth = 17;
inline constexpr int kCustomerNumberWidth = 17;

// Declares in001 (inspection_schedule.h) and fi001 to fi004
// (company_filters.h), the service operations sr001
// (service_operations.h) in the company database, the
// saved-query table QXQuery in the installation database, and the sent
// e-mail log em002 (sent_mail_log.h) and the letters' tables
// (letter_tables.h), and the journals' mk001 and jr002
// (journal_tables.h) and the marketing list mk003
// (advertising_letters.h). Throws DbError 24 when one is
// declared already.
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::marketing
