// The inside of a Database: what sessions need to open connections to it
// and to find the declarations of its tables. Engine code only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/db/backend.h"
#include "platform/db/database.h"

namespace torq::db {

struct Database::Impl {
    std::filesystem::path path;
    DatabaseKind kind = DatabaseKind::Company;
    std::shared_ptr<const Catalogue> catalogue;
    const backend::Backend* backend = nullptr;
    int version = 0;
    // A connection for reading recorded declarations; never holds a transaction.
    std::unique_ptr<backend::Connection> meta;
    std::map<std::string, TableDecl> recorded;

    std::unique_ptr<backend::Connection> connect() const { return backend->open(path, false); }
    void reloadRecorded();
};

}  // namespace torq::db
