// What a line of either open-item table (payables `pa001`/`pa002`,
// receivables `ar001`/`ar002`) is at its head: company, document, line
// number, type, date, signed amount and currency, with the line numbering
// both keep: "  0" is the document line, "999" the last a document takes.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::ledger::items {

// The first fields of a line but its account (supplier or customer, which
// each subsystem names itself); texts without trailing blanks.
struct OpenItemLine {
    std::string company;   // field 0
    std::string document;  // field 2
    std::string line;      // field 3: "  0", "  1" ...
    std::string type;      // field 4
    Date date;             // field 5
    Decimal amount;        // field 6, signed
    std::string currency;  // field 7

    // Where the row was read: its table and record number.
    std::string table;
    long long recno = 0;

    friend bool operator==(const OpenItemLine&, const OpenItemLine&) = default;
};

inline constexpr int kFirstLineNumber = 0;    // the document line
inline constexpr int kFinalLineNumber = 999;  // no line comes after it
// A line number right-aligned in three places: 0 gives "  0", 10 " 10".
std::string lineNumberText(int number);
// The number of a line text ("  9" gives 9); -1 for a text that is none.
int lineNumberOf(std::string_view text);

}  // namespace torq::ledger::items
