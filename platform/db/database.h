// Databases and locations. A Database is one file of one kind, created with
// every declared table and upgraded in numbered steps; an Installation holds
// the installation and system databases and the company database of each
// location; a Location resolves the table names a screen uses to a database
// and a table.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::db {

namespace backend {
class Backend;
}

// A PostgreSQL server that holds an installation's databases: one server
// database holds the whole installation, each of its databases (the
// installation, the system and every company location) in a schema of its
// own, named after the installation and the database's path relative to the
// installation's root ("torq_install_…", "torq_qvxdata_system_…",
// "torq_loc1_template_auto_…"). No password is ever kept here: libpq reads
// it from the user's password file (~/.pgpass, mode 0600), or the server
// uses peer or certificate authentication.
struct ServerAddress {
    std::string host;  // host name or address, or the folder of a Unix socket
    int port = 5432;
    std::string database;  // the server database
    std::string user;      // empty: the operating-system user
    // libpq's sslmode. Empty: "verify-full" (certificate and host name
    // checked) for a server on another machine, none for a Unix socket and
    // "prefer" for this machine's loopback address. Weaker modes only when
    // the administrator sets them.
    std::string sslMode;
    // The installation's name on the server, the prefix of its schemas, so
    // several installations can share one server database.
    std::string installation = "torq";
    // How the program's connections are named on the server.
    std::string application = "torq";

    bool empty() const { return host.empty() && database.empty(); }
    // The sslmode in force.
    std::string effectiveSslMode() const;
    // The libpq connection text (keywords quoted as libpq wants; no password).
    std::string conninfo() const;
    // "host:port/database" for messages and logs.
    std::string display() const;
};

// How a database is opened.
struct DatabaseOptions {
    // The storage backend by name ("sqlite", "postgres"); see backend.h.
    std::string backend = "sqlite";
    // Create the database with every declared table when it does not exist;
    // otherwise a missing database is error 1.
    bool create = false;
    // The server of the "postgres" backend.
    ServerAddress server;
};

// One database file. Opening checks its schema version against the
// catalogue: an equal version opens as it is; an older one is upgraded in
// one transaction, step by step (new tables, new fields holding their empty
// value, new or changed tags); a newer one is refused with error 2050 and
// left untouched. Shared by every session of the process; sessions open
// their own connections to it. Thread-compatible, not thread-safe.
class Database {
  public:
    // Throws DbError: 1 missing file (without `create`), 1705 unreadable or
    // not a database of this kind, 2050 newer than the program.
    // `storageName` names the database to the backend when it is not the
    // path itself (on a server: the path relative to the installation).
    static std::shared_ptr<Database> open(const std::filesystem::path& path, DatabaseKind kind,
                                          std::shared_ptr<const Catalogue> catalogue,
                                          const DatabaseOptions& options = {},
                                          const std::string& storageName = {});
    ~Database();

    // The database's path: its file on SQLite; on a server, the path it
    // would have in a folder installation, which names its schema.
    const std::filesystem::path& path() const;
    DatabaseKind kind() const;
    const Catalogue& catalogue() const;
    const backend::Backend& backend() const;
    // The server schema holding the database's tables; empty on SQLite.
    std::string serverSchema() const;
    // The schema version stored in the file (after any upgrade).
    int schemaVersion() const;

    // The declaration of a table of this database: the catalogue's, or that
    // of a table created at run time (Session::createTableLike). Returns
    // false when there is none. Names compare case-insensitively.
    bool findTable(std::string_view name, TableDecl& out) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

  private:
    explicit Database(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A table name resolved to its database.
struct TableRef {
    std::shared_ptr<Database> database;
    std::string table;  // lower case, without folder
};

class Location;

// The installation: a root folder holding the installation database
// ("install.db") and the system folder "QVXDATA" with the system database
// ("system.db"); each location is a folder whose "TEMPLATE" folder holds the
// company database ("AUTO.db"). Relative folders are taken from the root.
// On a server the same paths, relative to the root, name the databases'
// schemas, so every workstation naming the server shares them while its
// root folder stays its own. Copies share one set of open databases.
class Installation {
  public:
    // Opens (with `options.create`: creates) the installation and system
    // databases. Throws DbError as Database::open.
    Installation(const std::filesystem::path& root, std::shared_ptr<const Catalogue> catalogue,
                 const DatabaseOptions& options = {});
    ~Installation();
    Installation(const Installation&);
    Installation& operator=(const Installation&);

    const std::filesystem::path& root() const;
    const DatabaseOptions& options() const;
    std::shared_ptr<Database> installationDatabase() const;
    std::shared_ptr<Database> systemDatabase() const;
    // The company database under `folder` ("folder/TEMPLATE/AUTO.db", or
    // "folder/AUTO.db" when `folder` is itself a TEMPLATE folder), opened
    // once per installation. Throws DbError 1 when it is missing and
    // `create` is false.
    std::shared_ptr<Database> companyDatabase(const std::filesystem::path& folder,
                                              bool create = false) const;
    // The location at `folder`; its company database is opened (or created).
    Location location(const std::filesystem::path& folder, bool create = false) const;
    // The same installation (root, catalogue, options) with databases of its
    // own, none shared with this one's: for work on another thread, since a
    // database is not thread-safe. Creates nothing; throws DbError as the
    // constructor.
    Installation apart() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

// A company location and the names its screens use. A bare name ("gl003",
// "APPUSERS") is a table of the company database, else of the system
// database, else of the installation database, in that order of search. A
// name with a folder prefix ("OTHERFOLDER\ve001", "C:/LOC2/TEMPLATE/cu001";
// backslashes and slashes alike) is a table of the company database in that
// folder. Cheap to copy.
class Location {
  public:
    // Opens (or creates) the company database and finishes the work earlier
    // units left pending there for other files (pending_work.h). Throws
    // DbError as Installation::companyDatabase, and 1705 naming both files
    // when such work cannot be completed: the company is not opened then.
    Location(const Installation& installation, const std::filesystem::path& folder,
             bool create = false);

    const Installation& installation() const { return installation_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::shared_ptr<Database> companyDatabase() const { return company_; }

    // Throws DbError 1 when the table is declared nowhere, or the folder of
    // a prefix holds no company database.
    TableRef resolve(std::string_view name) const;

  private:
    Installation installation_;
    std::filesystem::path folder_;
    std::shared_ptr<Database> company_;
};

}  // namespace torq::db
