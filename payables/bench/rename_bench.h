// The payment rename's speed (`rename_ms`): one cheque payment of a
// supplier with many lines, renamed as the supplier inquiry renames it,
// in a company another bench program has filled, or this one's own.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables::bench {

struct RenameFigures {
    int renamedRows = 0;  // rows one rename changed
    double renameMs = 0;  // median milliseconds of one rename
};

// Adds to `supplier` of `company` one written cheque dated `date` that
// paid `documents` new invoices of 100.00 in part (their lines, its
// pa004, pa005 and pa008 rows, all of one sync id), then times renaming
// it from one number to the next, each rename a unit of its own. The
// company needs the payables, counter and audit tables.
RenameFigures renameTimes(db::Session& session, const std::string& company,
                          const std::string& supplier, Date date, int documents);

// Prints the figures under `prefix` ("" or "pg_"): rename_rows and
// rename_ms.
void printRename(const char* prefix, const RenameFigures& figures);

}  // namespace torq::payables::bench
