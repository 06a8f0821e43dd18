// The dealer-system import's runs and the reference sales file.
#include "import/dealer_import_runs.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "import/customer_export.h"
#include "import/dealer_source_runs.h"
#include "import/sales_pipeline.h"
#include "import/service_pipeline.h"

namespace torq::import {

namespace {

// Pads with zeros on the left and never cuts: 7 at width 2 gives "07", while 12345 at width 4
// stays "12345".
std::string digits(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

const char* const kFirst[] = {"JOHN A", "MARY", "PIERRE L", "ANNE MARIE", "LUC", "SARAH"};
const char* const kLast[] = {"smith", "tremblay", "gagnon", "roy", "cote", "bouchard"};
// kMakes and kModels are read with the same index, so their entries must stay paired: CIVIC
// belongs to HONDA, F150 to FORD.
const char* const kMakes[] = {"HONDA", "TOYOTA", "FORD", "MAZDA"};
const char* const kModels[] = {"CIVIC", "COROLLA", "F150", "MAZDA3"};

}  // namespace

// Nothing here is random or taken from the clock: each value follows from the row's index and the
// arguments, so equal arguments give an identical file.
void writeReferenceSalesFile(const std::filesystem::path& path, long long rows, long long firstDeal,
                             long long badLine) {
    // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would add a second
    // carriage return.
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    for (int n = 1; n <= 44; ++n) out << (n > 1 ? "," : "") << "\"COLUMN " << n << "\"";
    out << "\r\n";
    for (long long i = 0; i < rows; ++i) {
        const long long deal = firstDeal + i;
        const long long vehicle = i % 10 == 9 ? deal - 10 : deal;
        // The day stops at 28, so every month and day pair is a real date. Row 30 gives
        // 07/03/2023.
        const int month = int(i % 12) + 1, day = int(i % 28) + 1;
        const std::string date = digits(month, 2) + "/" + digits(day, 2) + "/2023";
        // Indexed by column number from 1, so element 0 stays unused. The array is new for each
        // row, and a column that is not set stays empty.
        std::string cols[45];
        cols[1] = std::to_string(deal);
        cols[3] = kFirst[i % 6];
        // The last name moves on only after six rows, so first and last names run through 36
        // different pairs before repeating. Row 7 is MARY tremblay.
        cols[4] = kLast[(i / 6) % 6];
        cols[8] = std::to_string(10 + i % 900) + " RUE PRINCIPALE";
        cols[10] = "montreal";
        cols[11] = "qc";
        cols[12] = "h3b " + std::to_string(i % 10) + "a1";
        cols[13] = "(514) 555-" + digits(i % 10000, 4);
        cols[14] = "555-" + digits((i * 7) % 10000, 4);
        cols[18] = i % 3 == 0 ? "Used" : "New";
        cols[24] = std::to_string(2015 + i % 10);
        cols[25] = kMakes[i % 4];
        cols[26] = kModels[i % 4];
        cols[29] = date;
        // Row i stands on line i + 2, after the header, so a badLine of 5 spoils row 3. The value
        // is quoted, so its comma does not split the column. A badLine of 1 or past the last row
        // changes nothing.
        cols[31] = (badLine != 0 && i + 2 == badLine) ? "12,000" : std::to_string(i % 50);
        cols[32] = "SALES PERSON " + std::to_string(i % 20);
        cols[39] = "1RS" + digits(vehicle, 14);
        cols[40] = date;
        // An empty column is written as nothing between its commas, not as a pair of quotes.
        // Quotes inside a value are not doubled, so the values above must not contain any.
        for (int n = 1; n <= 44; ++n) {
            if (n > 1) out << ',';
            if (!cols[n].empty()) out << '"' << cols[n] << '"';
        }
        out << "\r\n";
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeReferenceServiceFile(const std::filesystem::path& path, long long repairOrders,
                               long long firstRo, int linesPerRo) {
    static const char* const kOperations[][2] = {
        {"LOF", "OIL CHANGE"}, {"ROT", "TIRE ROTATION"}, {"BRK", "BRAKE INSPECTION"}};
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    constexpr int kColumns = 41;
    for (int n = 1; n <= kColumns; ++n) out << (n > 1 ? "," : "") << "\"COLUMN " << n << "\"";
    out << "\r\n";
    for (long long i = 0; i < repairOrders; ++i) {
        const int month = int(i % 12) + 1, day = int(i % 28) + 1;
        // Declared outside the line loop, so continuation rows repeat the customer, vehicle and
        // amounts of the first row. The number cleared on the second line also stays cleared for
        // the lines after it.
        std::string cols[kColumns + 1];
        cols[1] = std::to_string(firstRo + i);
        cols[3] = kFirst[i % 6];
        cols[4] = kLast[(i / 6) % 6];
        cols[7] = std::to_string(10 + i % 900) + " RUE PRINCIPALE";
        // The vehicle number is built from the repair-order number, so no two orders share one,
        // and its prefix keeps it apart from the vehicles of the sales file.
        cols[20] = "2RS" + digits(firstRo + i, 14);
        cols[21] = digits(month, 2) + "/" + digits(day, 2) + "/2023";
        cols[23] = std::to_string(10000 + i % 50000);
        cols[28] = "100.00";
        cols[29] = "30.00";
        cols[30] = "50.00";
        cols[32] = "A" + std::to_string(i % 5);
        cols[34] = "C";
        cols[35] = "T" + std::to_string(i % 9);
        // A linesPerRo of 0 or less still writes one line, so no repair order is lost.
        for (int k = 0; k < std::max(1, linesPerRo); ++k) {
            // A continuation row: no repair-order number of its own.
            if (k == 1) cols[1].clear();
            // The operations start over after the third line: a fourth line, k = 3, is an oil
            // change again.
            cols[36] = kOperations[k % 3][0];
            cols[37] = kOperations[k % 3][1];
            for (int n = 1; n <= kColumns; ++n) {
                if (n > 1) out << ',';
                if (!cols[n].empty()) out << '"' << cols[n] << '"';
            }
            out << "\r\n";
        }
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Only registers the runs; the files are written when a run is started, each into the folder that
// run is given. The lambdas capture nothing, so they depend on no local of this function.
void registerDealerImportRuns(framework::RunRegistry& runs) {
    runs.add({"dealer_service_import", "Dealer-System Service Import",
              "Vehicles > Dealer-System Import/Export (misc/imp_frm), "
              "\"SERVICE - Reynolds & Reynolds File\", Execute: a file of 1,000 repair orders, "
              "every change of address answered No",
              [](framework::RunStart& s) {
                  const std::filesystem::path file = s.folder / "service.csv";
                  // Gives the orders 800000 to 800999 with one line each, outside the repair-order
                  // numbers used by the runs of the other dealer systems.
                  writeReferenceServiceFile(file, 1000, 800000);
                  const ServiceFileResult r = importServiceFile(
                      s.session, importfile02Member(), file, serviceRunRequest(s), s.progress);
                  return framework::RunResult{
                      QString::fromStdString(r.imported.note()), r.imported.cancelled, {}};
              }});
    runs.add({"dealer_sales_import", "Dealer-System Sales Import",
              "Vehicles > Dealer-System Import/Export (misc/imp_frm), "
              "\"SALES - Reynolds & Reynolds File\", Execute: a file of 5,000 deals",
              [](framework::RunStart& s) {
                  const std::filesystem::path file = s.folder / "sales.csv";
                  writeReferenceSalesFile(file, 5000, 900000000);
                  const SalesFileResult r = importSalesFile(
                      s.session, importfile01Member(), file, salesRunRequest(s), s.progress);
                  return framework::RunResult{
                      QString::fromStdString(r.imported.note()), r.imported.cancelled, {}};
              }});
    runs.add({"customer_range_export", "Customer Range Export",
              "Vehicles > Dealer-System Import/Export (misc/imp_frm), Export Mailing List, "
              "Execute: S-1000000 to S-9999999 and V-1000000 to V-9999999",
              [](framework::RunStart& s) {
                  // The ranges are fixed and have both ends, as processit does not call
                  // rangesAccepted itself. The list goes to the run's own folder under the usual
                  // file name.
                  const CustomerExportResult r = processit(
                      s.session, kMailingExport, {1000000, 9999999, 1000000, 9999999},
                      s.globals.gcdealercode.toStdString(), s.folder / kMailingFile, s.progress);
                  // A cancelled run needs its own text, because processit sets the count back to 0
                  // and the other message would read like an export that found nobody.
                  return framework::RunResult{
                      r.cancelled
                          ? QStringLiteral("Cancelled: nothing was written.")
                          : "Customers exported: " + framework::RunProgress::count(r.written) + ".",
                      r.cancelled,
                      {}};
              }});
}

}  // namespace torq::import
