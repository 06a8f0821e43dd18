// The history print-out's period and the header's address lines.
#include "ledger/printout_period.h"

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

// Turns the typed "From" and "To" texts into a period with its heading, and closes the gaps in a
// header's address lines. An empty bound excludes nothing, so a period with both ends empty takes
// in every day.
bool HistoryPeriod::contains(Date day) const {
    if (!start.isEmpty() && day < start) return false;
    if (!end.isEmpty() && day > end) return false;
    return true;
}

HistoryPeriod historyPeriod(std::string_view startText, std::string_view endText,
                            const ValueSettings& dates) {
    HistoryPeriod p;
    const std::string start = utf8::trimmed(startText), end = utf8::trimmed(endText);
    p.start = ctod(start, dates);
    p.end = ctod(end, dates);
    // The heading repeats the trimmed typed text, not the parsed date; a text that gave no date is
    // left out.
    if (!p.start.isEmpty() && !p.end.isEmpty())
        p.text = "From " + start + " To " + end;
    else if (!p.start.isEmpty())
        p.text = "From " + start;
    else if (!p.end.isEmpty())
        p.text = "Up To " + end;
    return p;
}

std::string transactionPeriod(Date start, Date end, const ValueSettings& dates) {
    ValueSettings withCentury = dates;
    withCentury.century = true;
    return "From: " + dtoc(start, withCentury) + "  " + "To: " + dtoc(end, withCentury);
}

void shiftAddressLines(std::string& line1, std::string& line2, std::string& line3) {
    if (utf8::trimmed(line1).empty()) {
        line1 = std::move(line2);
        line2 = std::move(line3);
        // A moved-from string has no guaranteed content, so it is cleared explicitly.
        line3.clear();
    }
    if (utf8::trimmed(line2).empty()) {
        line2 = std::move(line3);
        line3.clear();
    }
}

}  // namespace torq::ledger
