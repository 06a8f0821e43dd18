// The texts every listing of receivable lines shows and the one ageing
// function of the receivables, with the date a line ages by under each
// screen's basis.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ageing.h"
#include "platform/value/value.h"
#include "receivables/receivable_lines.h"

namespace torq::receivables {

// The amount text (12 characters, the listings' C(13) column): a debit line's amount (isDebitLine)
// right-aligned in 10 characters with 2 decimals followed by two blanks, any other line's amount
// with its sign changed, in the same form, followed by "CR".
std::string amountText(std::string_view type, const Decimal& amount);
// The currency text C(4): the code trimmed, right-aligned in 3 characters,
// followed by "$"; four blanks when there is none.
std::string currencyText(std::string_view currency);
// The memo shown for a line: the reference `ar109` on the document line
// "  0", the cheque number or payment kind `ar108` on a later line.
std::string memoText(const ReceivableLine& line);

// --- ageing ---------------------------------------------------------------

// Which buckets a screen shows; a balance whose bucket is off shows nowhere.
struct AgeingBuckets {
    bool current = true;  // under 30 days (later dates included)
    bool days30 = true;   // 30 to 59
    bool days60 = true;   // 60 to 89
    bool days90 = true;   // 90 and more
};

// The bucket of an item dated `itemDate` on `reference` (today or an
// as-of date): the age is the difference in whole days; under 30 (a later
// item date included) "Current", 30 to 59 "30 Days", 60 to 89 "60 Days", 90
// and more "90+ Days"; "" when that bucket is off. An empty item date has
// no age and is "Current".
std::string ageing_bucket(Date reference, Date itemDate, const AgeingBuckets& buckets = {});
// The age in whole days (negative for a later item date; 0 for an empty one).
using ledger::ageInDays;

// The date basis a screen picks.
enum class AgeingBasis {
    DocumentLine,  // the customer inquiry and the print-out: the "  0" line's date
    EarliestLine,  // the statement: the earliest date among the invoice's selected lines
    OwnDate,       // the report by invoice number and by customer: each line's own date
};

// The date each of `lines` ages by, in their order. The lines are one
// listing's, in key order (company, account, document, line); under
// DocumentLine a line ages by the date of its document's "  0" line when
// that line comes before it in the listing with a date, else by its own
// date; under EarliestLine by the earliest non-empty date among its
// document's lines in the listing; under OwnDate by its own date.
std::vector<Date> ageingDates(const std::vector<ReceivableLine>& lines, AgeingBasis basis);

}  // namespace torq::receivables
