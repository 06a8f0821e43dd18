// The direct cheque's vehicle checks over a large company
// (`vehicle_status_ms`): a bench program fills the stock file and the
// customer records, then times the classifications a screen makes when a
// control number or a vehicle line is left.
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::payables::bench {

struct VehicleStatusFigures {
    int stockVehicles = 0;    // ve001 rows written
    int customerRecords = 0;  // cu001 rows written
    double statusMs = 0;      // median milliseconds of one round of checks
};

// Writes `stockVehicles` stock vehicles (under no inventory prefix) and
// `customerRecords` customer records of company `company`, a tenth of them
// deals of a sold stock vehicle, and times one round of checks: a reference
// of each status ("A", "B", "X", by VIN and by stock number), the slowest
// case (a VIN found on no record, then looked up by stock number) included.
VehicleStatusFigures vehicleStatus(db::Session& session, const std::string& company,
                                   int stockVehicles, int customerRecords);

// Prints the figures under `prefix` ("" or "pg_"): vehicle_status_stock,
// vehicle_status_customers and vehicle_status_ms.
void printVehicleStatus(const char* prefix, const VehicleStatusFigures& figures);

}  // namespace torq::payables::bench
