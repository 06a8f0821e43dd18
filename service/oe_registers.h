// The repair-order search's two registers without a display: the report
// cursors `header1` and `detail1` of the counter sales register (layout
// OE100, from the search's list) and of the parts received register (layout
// OE101, the company's documents with a part on hand).
#pragma once

#include <string>
#include <vector>

#include "service/oe_srch.h"

namespace torq::db {
class Session;
}

namespace torq::service {

inline constexpr const char* kSalesRegisterLayout = "OE100";
inline constexpr const char* kPartsReceivedLayout = "OE101";

struct RegisterContext {
    std::string company;     // gcdealercode
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
    std::string dealerType;  // gcdealertype
};

// Each builder leaves `header1` and `detail1` open in the session and
// returns the number of detail rows; the caller previews the layout when
// there is one and closes both (closeRegister). Nothing is written.

// The counter sales register of the list `rows` (in list order): each
// row's advisor and technicians (each once, in order of first appearance,
// ", " between, cut to 80), the rows sorted by type and then number.
int printCounterSalesRegister(db::Session& session, const RegisterContext& ctx,
                              const std::vector<SearchRow>& rows, DateRange range,
                              bool partsModes);

// The parts received register: every document of the company in the
// current header table, by the date tag of the basis backwards, parts
// documents in the parts modes and the non-parts, non-credit ones
// otherwise, listed when one of its lines or kit components is on hand.
int printPartsReceivedRegister(db::Session& session, const RegisterContext& ctx,
                               bool partsModes, bool closedBasis);

// The technicians of document `number`'s labour lines as the register
// prints them.
std::string technicianList(db::Session& session, std::string_view company,
                           std::string_view number);

// Closes `header1` and `detail1`.
void closeRegister(db::Session& session);

}  // namespace torq::service
