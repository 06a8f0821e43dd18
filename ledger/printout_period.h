// What the customer and supplier transaction print-outs share: the period
// of a history print-out as typed in its "From" and "To" boxes, the
// transaction listing's period text, and the move up of a header's address
// lines over blank ones.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::ledger {

// The history print-out's period: a text that is not a date counts as
// blank.
struct HistoryPeriod {
    std::string text;  // rpt103: "From a To b", "From a", "Up To b" or blank
    Date start, end;   // empty: open on that side
    // True for a day within the period, both ends included.
    bool contains(Date day) const;
};
HistoryPeriod historyPeriod(std::string_view startText, std::string_view endText,
                            const ValueSettings& dates);

// The transaction listing's period: "From: " start "  To: " end, with
// four-digit years in the settings' date order.
std::string transactionPeriod(Date start, Date end, const ValueSettings& dates);

// A blank line 1 takes lines 2 and 3 up one place, line 3 left empty; then
// a blank line 2 takes line 3, line 3 left empty (blank: nothing but
// blanks).
void shiftAddressLines(std::string& line1, std::string& line2, std::string& line3);

}  // namespace torq::ledger
