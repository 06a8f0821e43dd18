// The installation's list of runnable report layouts, `repolist`: one row
// per layout with its kind ("REPO" a report, "LIST" a listing), the name
// shown and the file stem of its layout in the installation's REPORTS
// folder.
#pragma once

#include <QString>
#include <filesystem>

namespace torq::db {
class Catalogue;
class Location;
}  // namespace torq::db

namespace torq::framework {

inline constexpr int kReportStemWidth = 8;

// Declares repolist (ctype C(4), cfullname C(40), cdosname C(8)) in the
// installation database, by schema step 5.
void declareReportListTable(db::Catalogue& catalogue);

// The installation's folder of report layouts.
std::filesystem::path reportsFolder(const db::Location& location);

// True for a stem that names a file in one folder: not empty, no folder
// separator, drive or parent step, nothing but letters, digits, "_" and "-".
bool isPlainReportStem(const QString& stem);

}  // namespace torq::framework
