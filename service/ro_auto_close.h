// The closing of several repair orders at once with full payment in cash,
// without a screen: the company's open documents it offers, and the
// closing of one of them by the one closing rule, in its own unit.
#pragma once

#include <string>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_close.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// One open document on offer.
struct AutoClosingRow {
    long long recno = 0;     // its row in oe001
    std::string number;      // oe101
    std::string customer;    // the customer name rule of the closing screen
    Date opened;             // oe102
    Decimal customerTotal;   // the customer-pay total with tax
};

// The company's live, open ("H" not set) documents of type "RO", "WR",
// "WH" and "DR", by number. Throws DbError.
std::vector<AutoClosingRow> autoClosingRows(db::Session& session, const ClosingContext& context);

// Closes the document at `recno` paid in Cash for its customer-pay total
// (0.00 when its customer is "[INTERNAL]"), through checkClosing and
// closeRepairOrder with the question taken as answered Yes. Returns empty
// when it was closed, else why not (the refusal's text on one line). A
// failure of the unit leaves the document open and gives its error's text.
std::string autoCloseDocument(db::Session& session, const ClosingContext& context,
                              long long recno, const ClosingSteps& steps);

}  // namespace torq::service
