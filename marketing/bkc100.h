// The service booklets' customer page (progs/bkc100): one page per customer
// vehicle record due for a booklet (the records the insert pages take for all
// customers), with the owner's address block closed up, the delivery date,
// the vehicle, the yearly distance and the warranties; the cursor RESULTS and
// the logo CompanyLogoPicture that the layout BKC100 prints. Records nothing.
#pragma once

#include <array>
#include <string>

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::marketing {

inline constexpr const char* kCustomerPages = "RESULTS";

// The six address lines of a record, gaps closed: L1 the names, L2 the
// company, L3 and L4 the address lines, L5 city + ", " + province, L6 the
// postal code (each trimmed).
std::array<std::string, 6> bookletAddress(const std::string& first, const std::string& initial,
                                          const std::string& last, const std::string& company,
                                          const std::string& address1, const std::string& address2,
                                          const std::string& city, const std::string& province,
                                          const std::string& postal);

// Builds RESULTS (in postal-code order) and CompanyLogoPicture, adding the
// company's "06" row to ms002 when missing. Returns the rows; with none, no
// cursor is left open. `progress`, when given, is told of the pages made and
// its Cancel stops the run: -1, no cursor left open.
long long buildBkc100(db::Session& session, const std::string& company,
                      framework::RunProgress* progress = nullptr);

// Closes RESULTS and CompanyLogoPicture.
void closeBkc100(db::Session& session);

}  // namespace torq::marketing
