// The inventory ranking of misc/part66 (quantities sold) and the purchase
// analysis of misc/part61 (values received at cost): one figure for each
// of the twelve complete months before today's month and their total, per
// part, under twelve month labels. Only read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parts/parts_report.h"

namespace torq::parts {

// The inventory ranking: the make filter and the in-active filter, the bin
// sort, and "Print Summary Page: Totals" choosing PART66b.
struct RankingRequest : PartsReportRequest {
    bool summaryPage = false;
};

// `header1` (with `mth1` to `mth12` the window's labels) and
// `inventory_ranking`, one row per part whose twelve quantities sold add
// up to anything but 0, figures with three decimals as text; then its copy
// `inventory_ranking_X` in the bin sort, which PART66 (or PART66b with the
// summary page) prints. A part without a sales history row is not listed.
ReportRun part66(db::Session& session, const RankingRequest& request,
                 framework::RunProgress* progress = nullptr);

enum class PurchaseSort { PartNumber, Purchases };

// The sort list: "PART NUMBER", "$ PURCHASES".
const std::vector<std::string>& purchaseSortList();

struct PurchaseRequest : PartsReportRequest {
    PurchaseSort sort = PurchaseSort::PartNumber;
};

// `header1` and `purchase_analysis`, one row per part with any of its
// twelve values received other than 0, figures with two decimals as text;
// then its copy `results` by make and part number, or by make and the
// total largest first, which PART66 prints for one make and PART66b for
// all makes.
ReportRun purchaseAnalysis(db::Session& session, const PurchaseRequest& request,
                           framework::RunProgress* progress = nullptr);

// A figure as the two reports write it: rounded to `decimals`, a point, a
// leading minus, no blanks ("0.000", "-2.50").
std::string figureText(const Decimal& value, int decimals);

}  // namespace torq::parts
