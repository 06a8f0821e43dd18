// The parts analysis of misc/part60: each part's sales and purchases of
// the current month and the year to date, from its sales and receipts
// histories, beside its stock and its value at cost, grouped by make.
// Only reads.
#pragma once

#include <string>
#include <vector>

#include "parts/parts_report.h"

namespace torq::parts {

enum class AnalysisSort { PartNumber, SalesYearToDate, PurchasesYearToDate };

// The sort list: "PART NUMBER", "$ SALES YTD", "$ PURCHASES YTD".
const std::vector<std::string>& analysisSortList();

struct AnalysisRequest : PartsReportRequest {
    AnalysisSort sort = AnalysisSort::PartNumber;
};

// "Make: FORD, Sort By: PART NUMBER" or "Sort By: PART NUMBER".
std::string analysisSelection(std::string_view make, AnalysisSort sort);

// `header1` and `parts_analysis`, one row per part of the company that
// passes the make filter, unless its four amounts and its total on hand
// are all 0: the sales and purchase amounts of today's month and of the
// year to date (months 1 to today's) of the current-year groups, and the
// stock's value at cost, all 0 unless both history rows exist; then its
// copy `results` by make and the sort chosen (amounts largest first),
// which the layout prints. The amounts are held with two decimals, wide
// enough for any sum.
ReportRun part60(db::Session& session, const AnalysisRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
