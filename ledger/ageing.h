// The ageing every open-item report shares, payables and receivables
// alike: the age of an item in whole days, the four bucket limits and the
// aged totals a report accumulates per account and overall.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::ledger {

// The bucket of an age in days: 0 "Current" under 30 (a later item date,
// a negative age, included), 1 "30 Days" for 30 to 59, 2 "60 Days" for 60
// to 89, 3 "90+ Days" for 90 and more.
size_t ageBucket(long long days);

// The age of an item dated `itemDate` on `reference`, in whole days
// (negative for a later item date; 0 when either date is empty).
long long ageInDays(Date reference, Date itemDate);

// The ticked buckets, in ageBucket's order: current, 30, 60 and 90+ days.
using BucketSwitches = std::array<bool, 4>;

// The four ageing columns and their total.
struct AgedAmounts {
    Decimal totaldue, current, over30days, over60days, over90days;
    // Adds `amount` to the column of its age on `asOf` (ageBucket of the
    // days from `date`) and to the total, or nowhere when that column is
    // not ticked.
    void add(const Decimal& amount, Date asOf, Date date, const BucketSwitches& buckets);
    // Adds another set's five columns to these.
    AgedAmounts& operator+=(const AgedAmounts& other);
    friend bool operator==(const AgedAmounts&, const AgedAmounts&) = default;
};

// The five columns of a report cursor, N(12,2) each, named `prefix` +
// "totaldue", "current", "over30days", "over60days" and "over90days", and
// the values that fill them.
std::vector<db::FieldDecl> agedAmountFields(std::string_view prefix = {});
void addAgedAmounts(db::FieldValues& values, std::string_view prefix, const AgedAmounts& amounts);

}  // namespace torq::ledger
