// The import of a vehicle file by layout, comma- or tab-separated by column
// numbers or fixed-length by positions: the file is staged and checked,
// then each line updates the vehicle in stock with its VIN or adds a new
// vehicle, all in one unit of work.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/staging.h"
#include "import/vehicle_fields.h"

namespace torq::db {
class Session;
}

namespace torq::import {

struct VehicleImportRequest {
    std::filesystem::path file;
    FileForm form = FileForm::Comma;
    // For logical field n (index n - 1): its column number (comma, tab) or
    // first position (fixed); 0 = not in the file. The VIN must have one.
    std::array<int, kFieldCount> first{};
    // Fixed-length files: the last position of each field (inclusive).
    std::array<int, kFieldCount> last{};
    // The vehicle stock's prefix (gcvehicleinventory).
    std::string stockPrefix;
    // Runs inside the unit of work after each staged row is imported, with
    // the row's number (a test's stop).
    std::function<void(long long row)> afterRow;
    // Told the vehicles imported as the unit goes; its Cancel, until the
    // commit, leaves everything as it was (RunStopped).
    framework::RunProgress* progress = nullptr;
};

struct VehicleImportResult {
    StageResult staged;  // its bad lines: nothing was written
    long long updated = 0;
    long long added = 0;
    // The stock numbers of vehicles whose purchase is posted and whose cost
    // in the file differed from the stored one: their cost was kept.
    std::vector<std::string> postedCostsKept;
    bool imported() const { return staged.ok(); }
};

// Imports the file. Every line is checked first: a value that is no number
// or date, a text too wide for its field, or a fault in the text make the
// line bad, and any bad line leaves everything as it was. A line whose VIN
// is blank is passed over. The VIN (normalisedVin) is looked up in upper
// case, then as the file has it, among the vehicles in stock; the first in
// stock is updated, else a vehicle is added with the next sequence id.
// Every mapped field is written, empty values included (blanks, 0, the
// empty date); the VIN in upper case; a posted vehicle's cost never. The
// staging, the updates and the additions are one unit of work. Throws
// DbError kFileInUse or kFileInUseByAnother when another user holds the
// staging table (nothing is read), text::TextError when the file cannot be read, std::invalid_argument
// when the VIN has no place, framework::RunStopped when the request's
// progress was cancelled before the commit (nothing was written).
VehicleImportResult importVehicleFile(db::Session& session, const VehicleImportRequest& request);

// The text of field n (1-based) in a line's values: the column it names
// (comma, tab) or the slice of its positions in the line (fixed; positions
// past the end or past the 254th read as blanks).
std::string fieldText(const VehicleImportRequest& request, const std::vector<std::string>& values,
                      int n);

}  // namespace torq::import
