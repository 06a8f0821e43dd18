// The pricing of a purchase order's receipts for a payable invoice (the
// form PART56x): the order's received parts journal rows that no invoice
// has matched yet, and the result text the invoice entry keeps and its
// save reads. Reads only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One received row of `pt007`.
struct ReceivedPart {
    long long recno = 0;
    std::string part;   // pt701
    Date date;          // pt702
    Decimal quantity;   // pt705, the quantity in
    Decimal unitCost;   // pt710
    Decimal extension;  // unit cost x quantity, rounded to the cent
};

// The purchase order's rows: pt700 the company, pt708 the number po101 of
// the po001 row at `orderRecno`, pt703 "REC", a quantity in above 0 and
// pt716 blank, in record order. Empty when the row is not a live
// purchase order of the company or its number is not a number.
std::vector<ReceivedPart> unmatched_receipts(db::Session& session, std::string_view company,
                                             long long orderRecno);

// The result of the rows ticked (`ticked[i]` for rows[i]): "*" when every
// row is ticked, else a blank; the ticked extensions' sum to the cent,
// right-aligned in 12 characters; each ticked row's record number in 10
// digits. Throws PayableError (Refusal::TooWide) when the sum or a record
// number does not fit its width: nothing is ever cut.
std::string pricing_result(const std::vector<ReceivedPart>& rows, const std::vector<bool>& ticked);

// The sum of the ticked extensions.
Decimal ticked_total(const std::vector<ReceivedPart>& rows, const std::vector<bool>& ticked);

}  // namespace torq::payables
