// The vehicle file screen's registered runs (Vehicles > Vehicle
// Import/Export): the import by layout, the external system's file, the
// export by layout, the web page and the sold vehicles' export, and the
// reference vehicle files two of them import.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "framework/run_progress.h"
#include "import/external_import.h"
#include "import/sold_export.h"
#include "import/vehicle_export.h"
#include "import/vehicle_import.h"
#include "import/web_pages.h"

namespace torq::framework {
class RunRegistry;
}

namespace torq::import {

// Each run under `progress`, as its screen and the bench start it: the
// result goes to `result`, and what it did is returned (cancelled when the
// user stopped it: nothing was written). What else it throws goes on.
framework::RunResult vehicleImportRun(db::Session& session, VehicleImportRequest request,
                                      framework::RunProgress& progress,
                                      VehicleImportResult& result);
framework::RunResult externalImportRun(db::Session& session, const std::filesystem::path& file,
                                       const std::string& stockPrefix,
                                       framework::RunProgress& progress,
                                       ExternalImportResult& result);
framework::RunResult vehicleExportRun(db::Session& session, VehicleExportRequest request,
                                      framework::RunProgress& progress,
                                      VehicleExportResult& result);
framework::RunResult webPageRun(db::Session& session, const std::string& stockPrefix,
                                WebPageFormat format, const QString& title,
                                const std::filesystem::path& path,
                                framework::RunProgress& progress, long long& listed);
framework::RunResult soldExportRun(db::Session& session, SoldExportRequest request,
                                   framework::RunProgress& progress, SoldExportResult& result);

// Writes `lines` comma-separated vehicles: year, make, model, VIN, stock
// number, cost and receipt date (MM/DD/YYYY), VINs numbered from `firstVin`.
// Throws std::runtime_error when the file cannot be written.
void writeReferenceVehicleFile(const std::filesystem::path& path, long long lines,
                               long long firstVin = 1);

// The same vehicles in the external system's 36 columns (VIN in column 3,
// stock number 4, make 5, model 6, year 10, the new/used code 13, cost 22,
// receipt date 26).
void writeReferenceExternalFile(const std::filesystem::path& path, long long lines,
                                long long firstVin = 1);

// "vehicle_import", "external_vehicle_import", "vehicle_export",
// "vehicle_web_page" and "sold_vehicles_export".
void registerVehicleFileRuns(framework::RunRegistry& runs);

}  // namespace torq::import
