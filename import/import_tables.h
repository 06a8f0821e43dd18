// The tables of the file imports: the stored vehicle layouts io001, the
// staging table io002, the work tables of the dealer-system files TRANS01
// to TRANS09 and the import statistics FIXXX, all in the company database.
#pragma once

#include <string>
#include <vector>

namespace torq::db {
class Catalogue;
}

namespace torq::import {

// The schema step that added the vehicle files' tables.
inline constexpr int kImportStep = 9;

// The columns of the staging table, io200 to io235, and their width.
inline constexpr int kStagingColumns = 36;
inline constexpr int kStagingWidth = 254;

// Declares, by schema step kImportStep, in the company database:
// - io001, one row per stored layout: io100 C(3) layout type, io101 C(60)
//   description, io102 M the file's path as picked or typed, io103 to
//   io132 N(3) the column number or first position of logical field 1 to
//   30 (0: not in the file), io133 to io162 N(3) the last position of
//   field 1 to 30 (fixed-length layouts only); tag IO001A io100+io101.
// - io002, the staging table: io200 to io235 C(254), no tag.
// - the work tables of the dealer-system files (dealerWorkTables) and
//   FIXXX (below), by schema step kDealerImportStep;
// - cx001 (below), by schema step kChangeOfAddressStep.
void declareTables(db::Catalogue& catalogue);

// The schema step that added the dealer-system import's tables.
inline constexpr int kDealerImportStep = 30;

// The schema step that added the change-of-address log cx001: one row per
// accepted change of a customer's address by the service import, cx100
// C(5) company, cx101 C(17) the record's VIN, cx102 to cx117 the new values
// of cu102 to cu117 and cx102i to cx117i the values before, each as wide
// as its cu001 field, cxdate D the day of the change; CX001A = cx100 +
// DTOS(cxdate), so readers take a company's rows, by day, by the prefix.
inline constexpr int kChangeOfAddressStep = 34;
inline constexpr const char* kChangeOfAddressTable = "cx001";

// A dealer-system file's work table, as data: column n of a line lands in
// field n, named `fieldPrefix` and n in two digits ("tran101"), of the type
// `types[n - 1]`: 'C' text C(kWorkTextWidth), 'N' number N(12,2), 'D' date.
// A table whose fields are not all so named lists every name in `names`.
struct WorkTableDecl {
    std::string table;        // "trans01"
    std::string fieldPrefix;  // "tran1"
    std::string types;        // one letter per column
    std::vector<std::string> names = {};
    int columns() const { return int(types.size()); }
    std::string field(int column) const;
};
inline constexpr int kWorkTextWidth = 100;
inline constexpr int kWorkNumberWidth = 12, kWorkNumberDecimals = 2;

// The work tables declared so far, in the order of their names.
const std::vector<WorkTableDecl>& dealerWorkTables();
// The work table of that name; throws std::invalid_argument for another.
const WorkTableDecl& dealerWorkTable(const std::string& table);

// FIXXX, the import statistics: one row per company and statistics date,
// fix00 C(5) company, fix01 D date, the counters N(9) fix02 to fix04 (sales
// rows without a date, without a VIN, already on file) and fix06 to fix14
// (the service visits' tests); FIXXXA = fix00 + DTOS(fix01), unique, so two
// imports never make a company's date twice.
inline constexpr const char* kStatisticsTable = "fixxx";
inline constexpr int kStatisticsCounterWidth = 9;

}  // namespace torq::import
