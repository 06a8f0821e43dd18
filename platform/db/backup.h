// Whole-database copies for the data backup: one consistent snapshot of a
// database while other users go on writing, and its check. On SQLite the
// copy is a database file of the engine's format; on a server it is a dump
// of the database's schema, checked by loading it into a scratch database.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace torq::db {

class Database;

// Writes the database as it stands at one moment (every committed unit
// whole, none in part; writers are neither stopped nor restarted) to
// `file`, which must not exist. SQLite: the engine's online backup, page
// for page, into a file that opens as a database of the same kind, on disk
// when this returns. Server: pg_dump of the database's schema (one
// snapshot) with the extensions of its database, in plain SQL. Throws
// DbError (1705) with the reason when the copy cannot be made; a partial
// file is removed.
void backupDatabase(const Database& database, const std::filesystem::path& file);

// Checks a copy made by backupDatabase. SQLite: the file passes the
// engine's whole integrity check (worked on several threads) and opens as
// a database of `database`'s kind and catalogue. Server: the dump loads
// without error into a scratch database made for the check and dropped
// after it. Empty when sound, else what failed. Once `stopped` (asked
// from the checking thread) is true the check ends as soon as it can,
// leaving nothing of its own behind, and returns kCheckStopped.
inline constexpr const char* kCheckStopped = "the check was stopped";
std::string verifyBackup(const Database& database, const std::filesystem::path& file,
                         const std::function<bool()>& stopped = {});

}  // namespace torq::db
