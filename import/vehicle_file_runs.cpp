// The vehicle file screen's runs and the reference vehicle files.
#include "import/vehicle_file_runs.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "framework/app_globals.h"
#include "framework/run_registry.h"

namespace torq::import {

namespace {

// Runs the vehicle file screen's imports and exports and reports each outcome as a RunResult, and
// writes the two reference files the registered imports read. Each wrapper passes the progress to
// its operation, turns RunStopped into a cancelled result and makes a message from the counts;
// other exceptions go on to the caller. The registered lambdas build a request from the run's
// folder, session and globals and call these same wrappers, so there the detailed result is
// dropped and only the message leaves. Both file writers draw on one generator, so an index and a
// first VIN give the same vehicle in either layout.
std::string digits(long long n, size_t width) {
    std::string s = std::to_string(n);
    // Pads on the left and never cuts: 7 at width 3 gives "007", 1234 at width 3 stays "1234".
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// Holds every value as the text that goes into a file, so both writers print the same cost and
// date without formatting them again.
struct ReferenceVehicle {
    std::string year, make, model, vin, stock, cost, date;
};

// Depends on nothing but its arguments, so a file can be written again identically. With i = 41
// and firstVin = 900000: year 2016, MAKE01, MODEL041, VIN "1REF0000000900041" (17 characters),
// stock REF0900041, cost 10041.50 and date 06/15/2024. Year, make, model, cost and month repeat as
// i grows; the VIN and stock number do not.
ReferenceVehicle referenceVehicle(long long i, long long firstVin) {
    return {std::to_string(2000 + i % 25),
            "MAKE" + digits(i % 40, 2),
            "MODEL" + digits(i % 300, 3),
            "1REF" + digits(firstVin + i, 13),
            "REF" + digits(firstVin + i, 7),
            std::to_string(10000 + i % 5000) + ".50",
            digits(1 + i % 12, 2) + "/15/2024"};
}

// Closes before testing: buffered output may reach the disk only at the close, so an earlier test
// could miss a full disk. Both writers end with this call.
void check(std::ofstream& out, const std::filesystem::path& path) {
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writeReferenceVehicleFile(const std::filesystem::path& path, long long lines,
                               long long firstVin) {
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would expand the "\n"
    // once more and give "\r\r\n".
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    for (long long i = 0; i < lines; ++i) {
        const ReferenceVehicle v = referenceVehicle(i, firstVin);
        // The text fields are quoted, the year, cost and date are not. Nothing is escaped, which
        // holds because the generated values contain no quotes.
        out << v.year << ",\"" << v.make << "\",\"" << v.model << "\",\"" << v.vin << "\",\""
            << v.stock << "\"," << v.cost << "," << v.date << "\r\n";
    }
    check(out, path);
}

void writeReferenceExternalFile(const std::filesystem::path& path, long long lines,
                                long long firstVin) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    for (long long i = 0; i < lines; ++i) {
        const ReferenceVehicle v = referenceVehicle(i, firstVin);
        // Slot 0 stays unused so that the subscripts equal the external column numbers. Columns
        // not assigned below remain empty but still get their comma, which keeps the later ones in
        // place.
        std::string cols[kExternalColumns + 1];
        cols[3] = v.vin;
        cols[4] = v.stock;
        cols[5] = v.make;
        cols[6] = v.model;
        cols[10] = v.year;
        // Vehicles 0, 3, 6 and so on get "1", the others "0", so the file holds both codes.
        cols[13] = i % 3 == 0 ? "1" : "0";
        cols[22] = v.cost;
        cols[26] = v.date;
        // The comma goes before each column but the first, so a line has kExternalColumns - 1
        // commas and none at its end.
        for (size_t n = 1; n <= kExternalColumns; ++n) out << (n > 1 ? "," : "") << cols[n];
        out << "\r\n";
    }
    check(out, path);
}

framework::RunResult vehicleImportRun(db::Session& session, VehicleImportRequest request,
                                      framework::RunProgress& progress,
                                      VehicleImportResult& result) {
    // The request is a copy, so this replaces any progress set in it without touching the caller's
    // own request.
    request.progress = &progress;
    try {
        // Assigned only when the import returns: after a stop or another exception the caller's
        // result still has its earlier contents.
        result = importVehicleFile(session, request);
    } catch (const framework::RunStopped&) {
        return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    }
    // Bad lines are not a cancellation, so the flag stays false; the caller finds the lines
    // themselves in result.staged.
    if (!result.imported()) return {QStringLiteral("The file was not imported."), false, {}};
    return {"Vehicles imported: " + framework::RunProgress::count(result.updated) + " updated, " +
                framework::RunProgress::count(result.added) + " added.",
            false,
            {}};
}

framework::RunResult externalImportRun(db::Session& session, const std::filesystem::path& file,
                                       const std::string& stockPrefix,
                                       framework::RunProgress& progress,
                                       ExternalImportResult& result) {
    try {
        result = importExternalFile(session, file, stockPrefix, &progress);
    } catch (const framework::RunStopped&) {
        return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    }
    if (!result.imported()) return {QStringLiteral("The file was not imported."), false, {}};
    return {"Vehicles imported: " + framework::RunProgress::count(result.updated) + " updated, " +
                framework::RunProgress::count((long long)result.added.size()) + " added.",
            false,
            {}};
}

framework::RunResult vehicleExportRun(db::Session& session, VehicleExportRequest request,
                                      framework::RunProgress& progress,
                                      VehicleExportResult& result) {
    request.progress = &progress;
    try {
        result = exportVehicles(session, request);
    } catch (const framework::RunStopped&) {
        return {QStringLiteral("Cancelled: no file was written."), true, {}};
    }
    // A refusal comes back as a value, not an exception, and its text is passed on to the user.
    if (!result.exported())
        return {"Nothing was exported: " + QString::fromStdString(result.refusal), false, {}};
    return {"Vehicles exported: " + framework::RunProgress::count(result.written) + ".", false, {}};
}

framework::RunResult webPageRun(db::Session& session, const std::string& stockPrefix,
                                WebPageFormat format, const QString& title,
                                const std::filesystem::path& path,
                                framework::RunProgress& progress, long long& listed) {
    try {
        // There is no refusal to test here: the call returns a count or throws, and `listed` keeps
        // its old value when it throws.
        listed = writeWebPage(session, stockPrefix, format, title, path, &progress);
    } catch (const framework::RunStopped&) {
        return {QStringLiteral("Cancelled: the web page was not written."), true, {}};
    }
    return {"Web page written: " + framework::RunProgress::count(listed) + " vehicles.", false, {}};
}

framework::RunResult soldExportRun(db::Session& session, SoldExportRequest request,
                                   framework::RunProgress& progress, SoldExportResult& result) {
    request.run = &progress;
    try {
        result = exportSoldVehicles(session, request);
    } catch (const framework::RunStopped&) {
        return {QStringLiteral("Cancelled: no file was written and no deal record was made."),
                true,
                {}};
    }
    if (!result.exported())
        return {"Nothing was exported: " + QString::fromStdString(result.refusal), false, {}};
    return {"Sold vehicles written: " + framework::RunProgress::count(result.lines) + ".", false,
            {}};
}

// The lambdas capture nothing and take what they need from RunStart, so they can run long after
// this function has returned, and each start builds a fresh request.
void registerVehicleFileRuns(framework::RunRegistry& runs) {
    runs.add({"vehicle_import", "Vehicle Import",
              "Vehicles > Vehicle Import/Export (ImpVehicle_frm), Import, Comma Delimited, "
              "Execute: a file of 5,000 vehicles (year, make, model, VIN, stock number, cost, "
              "receipt date)",
              [](framework::RunStart& s) {
                  VehicleImportRequest r;
                  r.file = s.folder / "vehicles.csv";
                  // The file must exist before the import opens it. Its VINs run from 900000 to
                  // 904999 and those of the external file from 950000 to 954999, so neither run
                  // updates the other's vehicles.
                  writeReferenceVehicleFile(r.file, 5000, 900000);
                  r.form = FileForm::Comma;
                  // Year 1, make 2, model 3, VIN 7, stock 9, cost 13, receipt 12.
                  const int fields[] = {1, 2, 3, 7, 9, 13, 12};
                  // The order of `fields` must match the columns writeReferenceVehicleFile prints.
                  // For k = 3 the field is 7, so r.first[6] becomes 4: the VIN is read from the
                  // fourth column.
                  for (int k = 0; k < 7; ++k) r.first[size_t(fields[k] - 1)] = k + 1;
                  r.stockPrefix = s.globals.gcvehicleinventory.toStdString();
                  VehicleImportResult result;
                  return vehicleImportRun(s.session, r, s.progress, result);
              }});
    runs.add({"external_vehicle_import", "External Vehicle Import",
              "Vehicles > Vehicle Import/Export (ImpVehicle_frm), Import External File, "
              "Execute: a file of 5,000 vehicles in the external system's columns",
              [](framework::RunStart& s) {
                  const std::filesystem::path file = s.folder / "external.csv";
                  writeReferenceExternalFile(file, 5000, 950000);
                  ExternalImportResult result;
                  return externalImportRun(s.session, file,
                                           s.globals.gcvehicleinventory.toStdString(), s.progress,
                                           result);
              }});
    runs.add({"vehicle_export", "Vehicle Export",
              "Vehicles > Vehicle Import/Export (ImpVehicle_frm), Export, Comma Delimited, "
              "Execute: every vehicle, every lot and status, with the header line",
              [](framework::RunStart& s) {
                  VehicleExportRequest r;
                  r.file = s.folder / "vehicles.txt";
                  r.form = ExportForm::Comma;
                  // Field n gets the number n, so all fields are asked for in their own order.
                  for (int n = 1; n <= kFieldCount; ++n) r.columns[size_t(n - 1)] = n;
                  r.headers = true;
                  r.stockPrefix = s.globals.gcvehicleinventory.toStdString();
                  // Read when the run starts, not at registration, so a program left open
                  // overnight uses the new date.
                  r.terms.today = Date::today();
                  VehicleExportResult result;
                  return vehicleExportRun(s.session, r, s.progress, result);
              }});
    runs.add({"vehicle_web_page", "Vehicle Web Page",
              "Vehicles > Vehicle Import/Export (ImpVehicle_frm), Export, Web Page Format II, "
              "Execute",
              [](framework::RunStart& s) {
                  // Needed only as webPageRun's output; the count reaches the user through the
                  // returned message.
                  long long listed = 0;
                  return webPageRun(s.session, s.globals.gcvehicleinventory.toStdString(),
                                    WebPageFormat::Two, s.globals.gcdealername.trimmed(),
                                    s.folder / "vehicles.htm", s.progress, listed);
              }});
    runs.add({"sold_vehicles_export", "Sold Vehicles Export",
              "Vehicles > Vehicle Import/Export (ImpVehicle_frm), Export, Sold Vehicles, "
              "Execute: every sold and delivered vehicle not yet exported",
              [](framework::RunStart& s) {
                  SoldExportRequest r;
                  r.file = s.folder / "sold.txt";
                  r.company = s.globals.gcdealercode.toStdString();
                  SoldExportResult result;
                  return soldExportRun(s.session, r, s.progress, result);
              }});
}

}  // namespace torq::import
