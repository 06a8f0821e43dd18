// Storage layout derived from the declarations: the only place that creates
// tables. Creates databases and work tables, records each table's
// declaration in the file, upgrades older files step by step, and rebuilds
// tables and tags (pack, zap, reindex). Engine code only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"

namespace torq::db {

class TableState;

namespace schema {

// How values and keys are laid out in a file, apart from the catalogue's
// steps. 1: every N field and key an integer, computed numeric keys binary
// floating point. 2: wide N fields as wide text, computed numeric keys and
// keys over wide fields as number keys (storage.h). 3: on a server, the
// index of a tag that is not unique lists the record number after the key.
// 4: every table has an index of its rows marked deleted.
constexpr int kStorageFormat = 4;

// The kind, version and storage format a database file is stamped with;
// `present` is false for a file without the engine's tables.
struct Stamp {
    bool present = false;
    DatabaseKind kind = DatabaseKind::Company;
    int version = 0;
    int format = 1;
};

std::string serialize(const TableDecl& table);
// Throws DbError 1705 for text that is not a declaration.
TableDecl deserialize(const std::string& text);

Stamp readStamp(backend::Connection& connection);
// The declarations recorded in the file, by lower-case name.
std::map<std::string, TableDecl> recordedTables(backend::Connection& connection);
// The recorded declaration of one table (name in lower case); false when the
// file records no such table.
bool recordedTable(backend::Connection& connection, std::string_view name, TableDecl& out);

// Creates every table of `kind` and stamps the file; inside the caller's
// transaction.
void createDatabase(backend::Connection& connection, const backend::Backend& backend,
                    const Catalogue& catalogue, DatabaseKind kind);
// True when the file's tables differ from the catalogue's (fields, tags)
// or its version or storage format is older.
bool needsUpgrade(backend::Connection& connection, const Catalogue& catalogue, DatabaseKind kind,
                  const Stamp& stamp);
// Brings an older file to the catalogue's layout: its tables to the current
// storage format, each step's new tables and fields (holding their empty
// values), then changed tags; inside the caller's transaction.
void upgrade(backend::Connection& connection, const backend::Backend& backend,
             const Catalogue& catalogue, DatabaseKind kind, const Stamp& stamp);

// Creates one empty table with its tag columns and indexes. `schema` empty:
// in the database file, with the declaration recorded; else private.
void createTable(backend::Connection& connection, const backend::Backend& backend,
                 const TableDecl& table, const std::string& schema, const std::string& physical);
// Drops a private table.
void dropTable(backend::Connection& connection, const TableState& state);
// Adds a tag to a private table and fills its keys.
void addTag(backend::Connection& connection, TableState& state, const TagDecl& tag);

// True when some row of the table is marked deleted; read through the
// table's index of such rows, without a walk of the others.
bool holdsDeletedRows(backend::Connection& connection, const TableState& state);
// Removes rows marked deleted, renumbering the rest in their order, and
// rebuilds the indexes; a table holding none is left as it is (false),
// unless `rowsRemoved` says rows were deleted outright since the last pack
// (their numbers are gaps to close).
bool pack(backend::Connection& connection, TableState& state, bool rowsRemoved = false);
void zap(backend::Connection& connection, TableState& state);
// Computes the keys of the listed tags (by their place in the table's tags)
// of the rows numbered past `afterRecno` (rows added by a statement that did
// not compute them).
void fillKeysAfter(backend::Connection& connection, TableState& state, int64_t afterRecno,
                   const std::vector<int>& tags);
// Recomputes every key of the table.
void reindex(backend::Connection& connection, TableState& state);

// The declaration of a declared table as its file holds it: the declared
// fields, then the fields the file records beyond them (added at run time
// by Session::addField), in their recorded order.
TableDecl withExtraFields(const TableDecl& declared, const TableDecl& recorded);

// The file's layout number: raised by every field added or dropped at run
// time, so that other connections know to read the declarations again.
long long readLayout(backend::Connection& connection);
// Adds `field` to the table `wanted.name` (already holding every other
// field), records `wanted` (the table with the field) and raises the
// layout number; inside the caller's transaction.
void addColumn(backend::Connection& connection, const backend::Backend& backend,
               const TableDecl& wanted, const FieldDecl& field);
// Drops `field` from the table and records `wanted` (the table without it);
// inside the caller's transaction.
void dropColumn(backend::Connection& connection, const backend::Backend& backend,
                const TableDecl& wanted, const std::string& field);

// The engine's own tables of pending work (pending_work.h): the entries a
// company database keeps for other files, and the keys of the entries a
// file has done. Made at their first use, inside the caller's transaction.
void ensurePendingTable(backend::Connection& connection);
void ensureAppliedTable(backend::Connection& connection);

}  // namespace schema
}  // namespace torq::db
