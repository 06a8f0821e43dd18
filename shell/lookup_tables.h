// The company's lookup and reference tables, kept beside the postal codes
// below every subsystem that reads them: customer types, holidays, dated
// messages, price quotations, price levels, make and model types and makes,
// colours, the service operations' make and model types, and the F&I
// reference data (insurance plans, packages, warranties, package, warranty
// and insurance companies). The company field of every company-owned table is the
// table's companyField; its rows are found by orders that begin with it.
#pragma once

#include <optional>
#include <string>

namespace torq::db {
class Catalogue;
}

namespace torq::shell {

// Declares the tables (mt001 at schema step 3 with its account fields,
// the rest and mt001's department block at step 5, mt001's follow-up
// settings at kMakeModelFollowUpStep). Widths and orders:
//   ct001 ct100 C5, ct101 C2, ct102 C30; CT001A = ct100+ct101
//   dt001 dt100 C5, dt101 C3, dt102 D, dt103 C40; DT001A = dt100+dt101+DTOS(dt102)
//   ms001 ms100 C5, ms101 C2, ms102 D, ms103 D, ms104 N(4), ms105 M;
//         MS001A = ms100+ms101+DTOS(ms102)
//   pr002 pr200 C5, pr201 C2 month, pr202 C4 year, pr203 C3 service code;
//         PR002A = pr200+pr202+pr201+pr203
//   pr001 pr100 C5, pr101 C4, pr102 C2, pr103 C3 (the header's key), pr104
//         C40, pr105 D, pr106 N(12,2), pr107 N(12,2), pr108 M;
//         PR001B = pr100+pr101+pr102+pr103
//   pl001 pl100 C5, pl101 C3, pl102 C30, pl103 C1, pl104 N(6,2), pl105 C1,
//         pl106 C1, pl107 N(6,2), pl108 C1; PL001A = pl100+pl101
//   sr002 sr200 C5, sr202 C10, sr203 C3 (the operation's key), sr201 C5;
//         SR002A = sr200+sr202+sr203+sr201, SR002B = sr200+sr202+sr203
//   mt001 mt100 C5, mt101 C5, mt102 C100, the 24 account fields C8, the
//         department block mt130..mt143; MT001A = mt100+mt101
//   mt002 mt200 C5, mt201 C20 make, mt202 C20 model (blank: a make row),
//         mt203 L; MT002A = mt200+mt201+mt202, MT002B = company, make rows
//         before model rows, then make and model
//   cl001 color C30, interior L, exterior L; CL001A = color
//   tb001 tb100 C5, tb101 C5, tb102 C50, tb103 N(6,2), tb104 C10, tb105 M,
//         the rate brackets tb111, tb117 .. tb189 N(10,4), tb190 C10;
//         TB001A = tb100+tb101+tb102
//   tb003 tb300 C5, tb301 C5, tb302 C10, tb303 N(3), tb304 L, tb305 and
//         tb306 N(12,2), tb307 M; TB003A = tb300+tb301+tb302
//   tb006 tb600 C5, tb601 C5, tb602..tb604 C45, tb605 C20, tb606 C3, tb607
//         C3, tb608 C11, tb609..tb611 C17, tb612 C40; TB006A = tb600+tb601
//   tb008 tb800..tb812 in the layout of tb600..tb612, tb813 C10;
//         TB008A = tb800+tb801
//   tb004 (step 16) tb400 C5, tb401 C5 the warranty company, tb402 C20
//         the warranty's name, tb407 M its text on deal forms;
//         TB004A = tb400+tb402
//   tb007 (step 16) tb700..tb712 in the layout of tb600..tb612;
//         TB007A = tb700+tb701
void declareLookupTables(db::Catalogue& catalogue);

// The schema step that gave mt001 the follow-up settings of a make & model
// type, given to a new customer of its model years: mt103 C3, mt104 L,
// mt105 N3, mt106 L, mt107 L, mt108 N2, mt109 L, mt110 N2, mt111 L,
// mt112 N3 (the layout of de116 to de125 and of cu133 to cu142).
inline constexpr int kMakeModelFollowUpStep = 30;

// The width of a plan name tb102.
inline constexpr int kPlanNameWidth = 50;

// The name of an insurance plan as the deal insurance sub-form looks it up:
// the insurance company code, the coverage word (" LIFE ", " 7 DAYS RETRO "
// ...), "JOINT " for a joint coverage and the rate table name, padded with
// blanks (or cut) to 50 characters.
std::string insurancePlanName(const std::string& insurer, const std::string& coverage, bool joint,
                              const std::string& rateTable);

// The premium-rate field of tb001 for a term in months: 1-6 "tb111", 7-12
// "tb117", ... 79-84 "tb189"; none for 0, a negative term or 85 and more.
std::optional<std::string> rateBracketField(int months);

}  // namespace torq::shell
