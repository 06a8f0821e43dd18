// The extended inventory value report of misc/part65: the stock of one
// warehouse valued at the chosen cost basis in five detail formats
// (`part65`), or the value of the four warehouses summed per make
// (`part65a`). Both only read the parts master.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parts/parts_report.h"

namespace torq::parts {

enum class ExtendedFormat { Default, ListWholesaleAndCost, List, Wholesale, Cost, SummaryByMake };

// The format list in its order: "{DEFAULT}", "PARTS w/LIST,WHOLESALE and
// COST", "PARTS w/LIST", "PARTS w/WHOLESALE", "PARTS w/COST", "SUMMARY OF
// PARTS BY VEHICLE MAKE".
const std::vector<std::string>& extendedFormatList();
// The format of a list text compared without its trailing blanks; none for
// another text.
std::optional<ExtendedFormat> extendedFormatOf(std::string_view text);
// `PART65`, `PART65b` to `PART65e`, `PART65a`.
const char* extendedLayout(ExtendedFormat format);

// The warehouse list: "Main", "ALT-1", "ALT-2", "ALT-3".
const std::vector<std::string>& extendedWarehouseList();

struct ExtendedRequest : PartsReportRequest {
    ExtendedFormat format = ExtendedFormat::Default;
    std::string warehouse = "Main";  // the warehouse list's value; blank counts as "Main"
};

// The detail formats: `header1` (with `rpt105` C(5), the warehouse list's
// value) and `extended_inventory_value`, one row of eighteen text columns
// per part of the company that passes the make filter, the items filter on
// the chosen warehouse's on hand and the in-active filter, in scan order;
// then its copy `extended_inventory_value_X` in the bin sort, which the
// layout prints. An unknown warehouse counts as "Main". Throws DbError.
ReportRun part65(db::Session& session, const ExtendedRequest& request,
                 framework::RunProgress* progress = nullptr);

// The summary format: `header1` (no `rpt105`) and
// `extended_inventory_value`, one row per make in the order the makes first
// come in the scan: `pt104` and the values of "Main", "ALT-1", "ALT-2",
// "ALT-3" and of the total on hand (`tmp100` to `tmp104`, two decimals),
// each addition rounded to cents as it is stored. The items filter tests
// the total on hand. The values are held wide enough for any make's sum.
ReportRun part65a(db::Session& session, const ExtendedRequest& request,
                  framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
