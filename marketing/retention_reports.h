// The two reports that close every retention run: the filter tables
// report rpt_calculate_01 (tmpFILTERjournal, RT112, once per filter table
// fi001 to fi004 that has rows of the company) and the change-of-address
// journal rpt_calculate_02 (tmpCHANGEOFADDRESSjournal, RT116, the cx001
// rows of the chosen month).
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::marketing {

inline constexpr const char* kFilterJournal = "tmpFILTERjournal";
inline constexpr const char* kChangeOfAddressJournal = "tmpCHANGEOFADDRESSjournal";
inline constexpr int kFilterTables = 4;

// Makes tmpFILTERjournal anew with the rows of filter table `table` (0 for
// fi001 to 3 for fi004) of `company`, in the table's first order, each
// with its title, heading and the chosen month and year; `usa` (gccountry
// "USA") writes mileages in " MILES]", else " KMS]". Returns its rows;
// the cursor stays open, also when empty.
long long buildFilterJournal(db::Session& session, const std::string& company, int table,
                             int month, int year, bool usa);

// Makes tmpCHANGEOFADDRESSjournal with the company's cx001 rows dated in
// the chosen month and year, in CX001A order, every field copied. Returns
// its rows; the cursor stays open.
long long buildChangeOfAddressJournal(db::Session& session, const std::string& company,
                                      int month, int year);

}  // namespace torq::marketing
