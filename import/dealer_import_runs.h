// The dealer-system import's registered runs, and the reference sales file
// they and the benchmark import: a sales file of the first member's layout
// made up of `rows` plausible deals.
#pragma once

#include <filesystem>

namespace torq::framework {
class RunRegistry;
}

namespace torq::import {

// Writes a header and `rows` deals, numbered from `firstDeal`, to `path`:
// person buyers with addresses, telephones, vehicles of 2015 to 2024 and
// twenty salespeople by name; every tenth deal sells again the vehicle of
// the deal ten before it. A `badLine` other than 0 (a line of the file,
// the header being line 1) gets an odometer that is not a number. Throws
// std::runtime_error when the file cannot be written.
void writeReferenceSalesFile(const std::filesystem::path& path, long long rows,
                             long long firstDeal = 100000, long long badLine = 0);

// Writes a header and `repairOrders` closed repair orders of the service
// file, numbered from `firstRo`, each of its own vehicle, by five advisors
// and nine technicians, each on `linesPerRo` lines (an oil change, a tire
// rotation, a brake inspection, in turn; the lines after the first are
// continuation rows, without a repair-order number). Throws std::runtime_error when
// the file cannot be written.
void writeReferenceServiceFile(const std::filesystem::path& path, long long repairOrders,
                               long long firstRo = 100000, int linesPerRo = 1);

// "dealer_sales_import" (a reference file of 5,000 deals imported into the
// company), "dealer_service_import" (a reference file of 1,000 repair
// orders) and "customer_range_export" (the mailing list of every sales
// and service customer).
void registerDealerImportRuns(framework::RunRegistry& runs);

}  // namespace torq::import
