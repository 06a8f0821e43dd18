// The aged inventory value report of misc/part64: each part's stock on
// hand matched against its received quantities of the last 24 months,
// newest month first, in six age buckets, with its unit cost and value.
// Only reads the parts master and the receipts history `pt003`.
#pragma once

#include <array>

#include "parts/parts_report.h"

namespace torq::parts {

// The 24-month walk back from `today`'s month: month j (1 to 24) as the
// calendar month (1 to 12) and the year offset of `pt003` (0 this year,
// 1 last year, 2 two years back).
struct WalkMonth {
    int month;
    int yearOffset;
};
WalkMonth walkMonth(Date today, int j);

// The six buckets of a stock of `onHand` against the 24 received
// quantities of the walk (`received[0]` is month 1): months 1-3, 4-6, 7-9,
// 10-12, 13-24 and what remains after month 24. The newest months take the
// stock first; a month is passed over once nothing remains. A part without
// stock, or with negative stock, has six zeros.
std::array<long long, 6> ageBuckets(long long onHand, const std::array<long long, 24>& received);

// `header1` and `aged_inventory_value`, one row per part of the company
// that passes the make and items filters (the items filter on the total on
// hand), in scan order, aged against its own `pt003` row (none: every month
// 0). Throws DbError.
ReportRun part64(db::Session& session, const PartsReportRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
