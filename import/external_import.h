// The import of another system's vehicle file, comma-separated in a fixed
// column order: each line updates the vehicle in stock with its VIN or adds
// a vehicle with the next sequence id, the whole file in one unit of work
// after every line was checked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/staging.h"

namespace torq::db {
class Session;
}

namespace torq::import {

// The most values a line of the file may hold: one per staging column.
inline constexpr size_t kExternalColumns = 36;

struct ExternalImportResult {
    StageResult staged;  // its bad lines: nothing was written
    long long updated = 0;
    // The upper-cased stock numbers of the vehicles added, in file order,
    // each vehicle once.
    std::vector<std::string> added;
    bool imported() const { return staged.ok(); }
};

// Imports the file at `path` into `stockPrefix` + "VE001". Columns (from
// 1): 3 VIN, 4 stock number, 5 make, 6 model, 10 model year, 12 mileage,
// 13 vehicle type ("0" NEW, "1" USED, anything else leaves it), 16 and 17
// exterior and interior colour, 20 list price, 22 cost, 25 book price, 26
// receipt date; the others are not read. Every value loses its blanks at
// both ends and every double quote; texts are upper-cased. A number must
// be empty (0) or wholly a number that fits its field; the receipt date is
// read in the session's date format, else as fileDate reads it, or is
// empty; a text must fit its field. A line breaking one of these rules, a
// line of more than 36 values and a fault in the text are bad lines, and
// any bad line leaves everything as it was. A line whose VIN is blank is
// passed over. The VIN (normalisedVin) is looked up in upper case, then as
// the file has it, among the vehicles in stock, and written in upper case.
// The cost is written only to a vehicle whose purchase is not posted
// (ve171 not "*") and whose cost is 0. Throws DbError kFileInUse or
// kFileInUseByAnother when another user holds the staging table (nothing
// is read), text::TextError when the file cannot be read, and
// framework::RunStopped when `progress` (told the vehicles imported) was
// cancelled before the commit: nothing was written.
ExternalImportResult importExternalFile(db::Session& session, const std::filesystem::path& path,
                                        const std::string& stockPrefix,
                                        framework::RunProgress* progress = nullptr);

}  // namespace torq::import
