// How often this program has written each table of a database: a count
// that every session's writes move, so that what was read from a table and
// kept can be known stale without asking the database.
#pragma once

#include <cstdint>
#include <string_view>

namespace torq::db {

class Database;

// The writes to `table` (any letter case) of `database` through any session
// of this program so far: every stored change (replace, append, delete,
// recall, pack, zap), and once more when the unit of work that made it
// commits or rolls back. Only ever grows; another program's writes do not
// move it. 0 for a table nobody here has written.
std::uint64_t writeCount(const Database& database, std::string_view table);

}  // namespace torq::db
