// The tables of the vehicle files: the stored layouts io001 and the staging
// table io002, both in the company database.
#pragma once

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
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::import
