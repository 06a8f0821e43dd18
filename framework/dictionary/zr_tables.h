// The report writer's own dictionary tables in the installation database:
// preference sets ZRPREFER, data items Rpt_Ditem, joins Rpt_Join and saved
// requests Rpt_Rqst; the layout of the request cursor ZRDDEDIT that the
// report-writer managers fill for the batch editor; and the registry rows
// of the two report-writer managers.
#pragma once

#include "platform/db/catalogue.h"

namespace torq::db {
class Location;
}

namespace torq::dictionary {

inline constexpr const char* kPreferTable = "zrprefer";
inline constexpr const char* kDataItemTable = "rpt_ditem";
inline constexpr const char* kJoinTable = "rpt_join";
inline constexpr const char* kRequestTable = "rpt_rqst";
// The schema step that added the four tables.
inline constexpr int kReportWriterStep = 5;

inline constexpr int kItemNameWidth = 28;
inline constexpr int kWorkNameWidth = 48;
inline constexpr int kJoinAliasWidth = 48;

// Declares the four tables (installation database, schema step 5).
void declareReportWriterTables(db::Catalogue& catalogue);

// The structure of a request table (Rpt_Rqst) under another name, for an
// installation that keeps a second set of saved requests. Each variable set
// (rq_fldvars, rq_srtvars, rq_fltvars, rq_calvars) is a JSON object of the
// set's variables: counts as numbers, arrays as lists of texts.
db::TableDecl requestTableDecl(const std::string& name);

// The request cursor's layout as the managers create it.
db::TableDecl requestCursorDecl();

// The registry rows of "Zephrin! Data Items v3.0" (class zrdimgr, member
// ozrdimgr, table and alias Rpt_Ditem) and "Zephrin! Joins v3.0" (zrjnmgr,
// ozrjnmgr, Rpt_Join) when the registry has none of that name (deleted
// ones included), and the preference set "Default" naming Rpt_Ditem and
// Rpt_Rqst when ZRPREFER is empty. The registry rows added, or -1 when the
// tables are not declared or another copy held the registry.
int addReportWriterProducts(const db::Location& location);

}  // namespace torq::dictionary
