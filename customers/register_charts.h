// The customer register charts of the customer look-up: the listed rows
// counted by salesperson into the work cursor `report_table`, and the line
// (deliveries per month of the year), bar and pie (customers per
// salesperson) charts drawn from it by the chart component. Reads cu001 and
// sp002 without locks and writes nothing but the picture files, under their
// fixed names in the folder it is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "customers/customer_search.h"
#include "platform/report/chart.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

inline constexpr const char* kReportTable = "report_table";

enum class ChartKind { Line, Bar, Pie };

// Builds `report_table` (replacing an open one), one row per salesperson
// code in the order the codes first appear in `rows` (compared exactly,
// trailing blanks aside; an empty code is a code too):
// - Line: tmp100 the code, tmp101 to tmp112 the rows whose cu001 record
//   (column 10) has a delivery date cu160 in `year`, by month; a row with
//   another year or no delivery date counts nowhere and adds no code.
// - Bar and Pie: tmp100 the code, tmp100x its name in sp002 (blank when not
//   found or deleted), tmp101 the number of rows.
// Returns the number of rows of report_table, which stays open.
long long buildReportTable(db::Session& session, const std::string& company,
                           const std::vector<LookupRow>& rows, ChartKind kind, int year);

// The bar chart's scale top: the highest count times 1.10, cut to a whole
// number (9 gives 9, 10 gives 11, 25 gives 27).
long long chartScaleMaximum(long long highest);
// The colour setting (1 to 20) of the `row`-th salesperson (from 1): row
// 21 takes setting 1 again.
int chartColourNumber(long long row);

// What the charts are titled and coloured with.
struct ChartSettings {
    std::string dealerName;            // gcdealername
    std::string period;                // the ticked period box, "{Last Month}"
    std::vector<std::string> colours;  // gcChartColor00 ... 20, as colour names
    std::string folder;                // gcusertempfiles, trimmed
    int year = 0;                      // the current year
};

// The charts over the open report_table, set up but not saved; nullopt for
// the line and bar charts when report_table has no rows (the pie chart is
// made also then, without slices).
std::optional<report::ChartFile> lineChart(db::Session& session, const ChartSettings& settings);
std::optional<report::ChartFile> barChart(db::Session& session, const ChartSettings& settings);
report::ChartFile pieChart(db::Session& session, const ChartSettings& settings);

// Counts `rows` for `kind`, draws the chart and saves it as "ComboChart",
// "BarChartWithTextLabels" or "PieChart" in the settings' folder. Returns
// the file written, empty when nothing was drawn. report_table is closed
// again. Throws report::OutputError when the file cannot be written.
std::string drawRegisterChart(db::Session& session, const std::string& company,
                              const std::vector<LookupRow>& rows, ChartKind kind,
                              const ChartSettings& settings);

}  // namespace torq::customers
