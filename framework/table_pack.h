// Packing one table alone under exclusive use: the system month-end's pack
// of the company's tables, the payroll month-end's and the database
// manager's each open a table for themselves alone, remove its rows marked
// deleted for good, rebuild its tags and close it again.
#pragma once

#include <optional>
#include <string>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework {

// What is done to a table held for exclusive use, in this order.
struct PackSteps {
    bool reindexFirst = false;  // its tags rebuilt before the pack
    bool pack = true;           // its rows marked deleted removed (the tags rebuilt from the rest)
    bool packMemo = false;      // its memo texts compacted
    bool reindex = false;       // its tags rebuilt after
};

// Opens `table` under `alias` for this session's exclusive use. False, with
// nothing opened, when another open of it holds it (another user's, or this
// program's other forms'); other errors are thrown.
bool openExclusive(db::Session& session, const std::string& table, const std::string& alias);

// Carries out `steps` on `cursor`, open for exclusive use, whatever the
// session's DELETED setting; returns the rows the pack removed. Outside a
// unit of work.
long long packOpenTable(db::Cursor& cursor, const PackSteps& steps);

// One table packed alone: opened for exclusive use under an alias of its
// own, `steps` done, closed again (also when a step throws). The rows the
// pack removed; nullopt, nothing done, when another open of it holds it.
std::optional<long long> packTable(db::Session& session, const std::string& table,
                                   const PackSteps& steps = {});

}  // namespace torq::framework
