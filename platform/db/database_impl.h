// The inside of a Database: what sessions need to open connections to it
// and to find the declarations of its tables. Engine code only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/lock_manager.h"

namespace torq::db {

struct Database::Impl {
    std::filesystem::path path;
    std::string name;  // what the backend calls it
    DatabaseKind kind = DatabaseKind::Company;
    std::shared_ptr<const Catalogue> catalogue;
    std::shared_ptr<const backend::Backend> backend;
    int version = 0;
    // A connection for reading recorded declarations; never holds a transaction.
    std::unique_ptr<backend::Connection> meta;
    std::map<std::string, TableDecl> recorded;
    // The file's layout number when `recorded` was read (schema::readLayout).
    long long layout = 0;
    // Writes of each table by this program's sessions, by lower-case name
    // (table_writes.h); the nodes stay put, the compiled tables point at them.
    std::map<std::string, std::uint64_t, std::less<>> writes;

    std::unique_ptr<backend::Connection> connect() const { return backend->open(name, false); }
    // The lock key of one of its tables.
    TableKey lockKey(std::string_view table) const {
        return TableKey(backend->lockSpace(name), table);
    }
    void reloadRecorded();
};

}  // namespace torq::db
