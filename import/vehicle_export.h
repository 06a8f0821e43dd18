// The export of the vehicle stock: every vehicle's total cost ve1e7
// recomputed and stored in one unit of work, then the vehicles written by
// layout (comma, tab, fixed-length, web list) or as the hosted web-listing
// file, each file written whole under a temporary name.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/vehicle_fields.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::import {

enum class ExportForm { Comma, Tab, Fixed, Web };

// How a total cost is computed for the exporting user.
struct TotalCostTerms {
    // Position 26 of the user's permission string: the carrying cost and
    // the exchange are computed on the cost with its pack.
    bool packInBase = false;
    Date today;
};

// The total cost of the vehicle on `vehicle` (a ve001 row) with cost lines
// summing to `costLines`: ve115 + ve162 + ve163 + ve164 - ve165 - ve166 -
// ve167 + ve1e5 + ve1e6 + X + C + costLines, where I is that sum without
// ve115 but with the base (ve115, less ve144 unless packInBase), X =
// ROUND((I + ve166) x (ve193 - 1), 2) when ve193 is not 0, and C =
// ROUND((I + X) x ve117 / 100 x days / 365, 2) over the days from the
// receipt date ve114 to today (0 when it is empty).
Decimal totalCost(const db::Cursor& vehicle, const Decimal& costLines, const TotalCostTerms& terms);

// The width a total must fit: N(9,2), as ve115 and the layouts' cost.
inline constexpr int kTotalCostWidth = 9;

struct VehicleExportRequest {
    std::filesystem::path file;
    ExportForm form = ExportForm::Comma;
    // For logical field n (index n - 1): its column number; 0 = not
    // exported.
    std::array<int, kFieldCount> columns{};
    // Lots to export (trimmed; empty: every lot) and the status (empty:
    // every status).
    std::vector<std::string> lots;
    std::string status;
    // A header line first (comma form only).
    bool headers = false;
    // The hosted web-listing file instead of the layout.
    bool hosted = false;
    std::string stockPrefix;
    TotalCostTerms terms;
    // Runs inside the unit of totals after each total is stored, with the
    // vehicle's record number (a test's stop).
    std::function<void(long long recno)> afterTotal;
    // Told the vehicles written as the file is; its Cancel leaves no file
    // (RunStopped), the totals stored before it whole.
    framework::RunProgress* progress = nullptr;
};

struct VehicleExportResult {
    long long written = 0;  // lines of vehicles written
    // Why nothing was written (a total that does not fit, naming the
    // vehicle); empty when the file was written.
    std::string refusal;
    bool exported() const { return refusal.empty(); }
};

// The fields a layout exports, in column order: each field with a column
// number, by ascending number.
std::vector<int> exportedFields(const std::array<int, kFieldCount>& columns);

// Recomputes every live vehicle's total cost from its live cost lines in
// `stockPrefix` + "VE002" and, when every total fits N(9,2), stores them
// all in one unit of work (each row under its lock, waiting boundedly for
// another user's); then writes the vehicles that are live, have a VIN and
// pass the filters (lot: the trimmed lot is one of `lots`; status: ve119
// trimmed equals it) in VIN order, the hosted file ignoring the filters.
// Layout forms: the exported fields in the comma, tab or fixed-length form
// (the web list tab-separated), the logical field "Cost" giving the total
// cost, texts as their fields hold them, each fixed-length value at its
// field's width; the comma form's header line of the fields' headers, in
// quotes, comes first when asked. Hosted file: 31 tab-separated columns.
// A total that does not fit leaves totals and file as they were. Throws
// DbError as the tables do, text::TextError or std::runtime_error when the
// file cannot be written (the old file stays), framework::RunStopped when
// the request's progress was cancelled (no file; the old one stays).
VehicleExportResult exportVehicles(db::Session& session, const VehicleExportRequest& request);

}  // namespace torq::import
