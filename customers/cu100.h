// progs/cu100 without its preview: the customer database analysis. The
// company's customer records (cu001), less the four pseudo-accounts, are
// grouped by model year, make, model, or postal or ZIP area, and each
// group counts its records active in the service follow-up (cu137), the
// inactive ones whose last service visit (cu159) lies within the last 1825
// days and those 1826 to 3650 days back, with its share of the whole
// database. Reads only, without locks; the run reports its progress and
// may be told to stop.
#pragma once

#include <string>

#include "customers/cu200a.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::customers {

inline constexpr const char* kAnalysisHeader = "tmpReportCu100";
inline constexpr const char* kAnalysisRows = "tmpReportCu101";
inline constexpr const char* kAnalysisLayout = "CU100";

// The report types: 1 model year, 2 make, 3 model, any other the postal or
// ZIP area by the company's country.
struct DatabaseAnalysisShape {
    std::string field;    // the grouping field of cu001
    std::string title;    // "DATABASE BY VEHICLE YEAR"; empty for a country of neither kind
    std::string caption;  // "VEHICLE YEAR"
    int keyLength = 0;    // the postal code's first characters; 0: the whole value
};
DatabaseAnalysisShape databaseAnalysisShape(int type, const std::string& country);

// The group key of a record's grouping value (a number for the year).
std::string databaseAnalysisKey(int type, const DatabaseAnalysisShape& shape, const Value& value);

// The buckets of a record (at most one).
enum class ServiceBucket { None, Active, Recent, Old };
ServiceBucket serviceBucket(bool active, Date lastVisit, Date today);

struct DatabaseAnalysisResult {
    long long records = 0;  // N: the records selected
    long long groups = 0;   // rows of tmpReportCu101
    bool stopped = false;   // cancelled: no cursor is left open
};

// Builds tmpReportCu100 (one row) and tmpReportCu101 (one row per group, in
// the order of the grouping field), left open until
// close_database_analysis, tmpReportCu101 selected.
DatabaseAnalysisResult cu100(db::Session& session, int type, const SalesReportCompany& company,
                             framework::RunProgress* progress = nullptr);

void close_database_analysis(db::Session& session);

}  // namespace torq::customers
