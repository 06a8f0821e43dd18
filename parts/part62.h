// The trend analysis of misc/part62: make by make, the parts sales amount
// of each of the twelve complete months before today's month beside the
// same month a year earlier, with the variance and its percentage. Only
// reads.
#pragma once

#include <array>
#include <string>

#include "parts/parts_report.h"

namespace torq::parts {

// Row i (1 to 12) of a make's group: the month i months before today's
// month, newest first, and its label "MAR 2024"; its year offset compares
// with the offset after it.
struct TrendMonth {
    int month;
    int yearOffset;  // 0 this year, 1 last year
    std::string label;
};
std::array<TrendMonth, 12> trendMonths(Date today);

// 100 x variance / previous, one decimal, halves away from zero; 0.0 when
// the previous figure is 0.
Decimal trendPercentage(const Decimal& variance, const Decimal& previous);

struct TrendRequest : PartsReportRequest {
    std::string status = "STANDARD";  // blank: every status
};

// `header1` and `trend_analysis`: twelve rows for each run of adjacent
// counted parts of one make (a part of the company that passes the make
// and status filters and has a sales history row), the group's sums of
// each row's month and of the same month a year earlier, their variance
// and percentage. Amounts with two decimals and percentages with one, held
// wide enough for any value. Rows in the order written.
ReportRun part62(db::Session& session, const TrendRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
