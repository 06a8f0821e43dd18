// Where an installation keeps its databases, named once in the data folder:
// without a "storage.ini" there, in the folder itself (SQLite files); with
// one whose [server] section names a host or Unix-socket folder and a
// database, on that PostgreSQL server. The file never holds a password:
// libpq reads it from the user's password file (~/.pgpass, mode 0600).
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/database.h"

namespace torq::framework {

// The file's name in the data folder.
inline constexpr const char* kStorageFile = "storage.ini";

// The storage the data folder names, for opening its installation (create
// is false). Throws db::DbError 1705 with the file's name for a file that
// names a server but is incomplete (no database) or has a bad port.
db::DatabaseOptions storageOf(const std::filesystem::path& dataFolder);

// Writes the [server] section naming `server`, readable and writable by the
// user only. Returns false when the file cannot be written.
bool writeStorage(const std::filesystem::path& dataFolder, const db::ServerAddress& server);

}  // namespace torq::framework
