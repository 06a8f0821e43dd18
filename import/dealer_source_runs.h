// The registered runs of the other dealer systems' files, and the reference
// files they and the benchmark import: files of each member's layout made
// up of plausible deals and repair orders.
#pragma once

#include <filesystem>

namespace torq::framework {
class RunRegistry;
struct RunStart;
}  // namespace torq::framework

namespace torq::import {

struct SalesImportRequest;
struct ServiceImportRequest;

// What a registered run of the dealer-system import reads of the company
// and the user it starts with, today's date.
SalesImportRequest salesRunRequest(const framework::RunStart& start);
ServiceImportRequest serviceRunRequest(const framework::RunStart& start);

// Writes a header and `rows` deals of the ADP sales file, the VINs numbered
// from `firstVin`: names last name first, make codes, "NULL" for a missing
// e-mail and colour. Throws std::runtime_error when the file cannot be
// written.
void writeReferenceAdpSalesFile(const std::filesystem::path& path, long long rows,
                                long long firstVin = 100000);

// Writes the sales files of the Wendrova and Auto Soft systems: their
// header lines and `rows` deals of plausible buyers, the VINs numbered from
// `firstVin` (the Auto Soft deals too). Throw std::runtime_error when the
// file cannot be written.
void writeReferenceWendrovaSalesFile(const std::filesystem::path& path, long long rows,
                                     long long firstVin = 100000);
void writeReferenceAutoSoftSalesFile(const std::filesystem::path& path, long long rows,
                                     long long firstVin = 100000);

// Writes the Auto Soft service file: a header and `repairOrders` R.O.s
// numbered from `firstRo`, each of its own vehicle, persons and businesses,
// five advisors by name. Throws std::runtime_error when the file cannot be
// written.
void writeReferenceAutoSoftServiceFile(const std::filesystem::path& path, long long repairOrders,
                                       long long firstRo = 100000);

// Writes the Wendrova service file: four header lines and `repairOrders`
// R.O.s numbered from `firstRo`, each of its own vehicle, with two or three
// operations in its lists. Throws std::runtime_error when the file cannot
// be written.
void writeReferenceWendrovaServiceFile(const std::filesystem::path& path, long long repairOrders,
                                       long long firstRo = 100000);

// Writes the two files of the ADP service export: `repairOrders` R.O.s
// numbered from `firstRo`, each of its own vehicle, and `lines` line rows
// dealt out to them in turn, so that a repair order's rows stand apart in
// the line file with other repair orders' rows between them (an R.O. has
// none when there are fewer lines than R.O.s). Throws std::runtime_error
// when a file cannot be written.
void writeReferenceAdpServiceFiles(const std::filesystem::path& roFile,
                                   const std::filesystem::path& lineFile, long long repairOrders,
                                   long long lines, long long firstRo = 100000);

// The runs of the ADP sales and service files, each over a reference file.
void registerDealerSourceRuns(framework::RunRegistry& runs);

}  // namespace torq::import
