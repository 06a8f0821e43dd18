// The compiled form of one table on one connection: its declaration, the
// quoted names the engine's SQL uses, its tag plans and the scratch row
// image keys are computed from. Engine code only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/keys.h"
#include "platform/db/storage.h"

namespace torq::db {

class TableState {
  public:
    // `schema` is empty for a table of the database file, else the private
    // schema of work cursors; `physical` is the table's name in storage.
    TableState(TableDecl decl, std::string schema, std::string physical,
               const backend::Backend& backend);
    TableState(const TableState&) = delete;
    TableState& operator=(const TableState&) = delete;

    const TableDecl& decl() const { return decl_; }
    const backend::Backend& backend() const { return *backend_; }
    const std::string& physical() const { return physical_; }
    const std::string& schema() const { return schema_; }
    // Quoted, schema-qualified name for DML.
    const std::string& sqlName() const { return sqlName_; }
    // A field's position by name (case-insensitive), or -1.
    int fieldIndex(std::string_view name) const;
    // Quoted field columns.
    const std::string& column(int field) const { return columns_[field]; }
    // "_recno, _deleted, f1, ..., fn" quoted.
    const std::string& selectList() const { return selectList_; }
    // The index of a tag's plan by position; plans are bound to image().
    const std::vector<std::unique_ptr<TagPlan>>& tags() const { return tags_; }
    std::string tagColumnSql(int tag) const;

    storage::RowImage& image() { return image_; }
    // Scratch for the keys of one row.
    std::vector<storage::Key>& keyScratch() { return keys_; }
    // The INSERT of a whole row: fields then tag keys as ?1..?n.
    const std::string& insertSql() const { return insertSql_; }
    // The INSERT of `rows` whole rows, each row's record number when the
    // backend wants it (numbersRows), fields then tag keys, as ?1..?n over
    // all of them.
    std::string insertManySql(size_t rows) const;
    // insertManySql(1), made once.
    const std::string& insertOneSql() const { return insertOneSql_; }
    // Parameters of one row in insertManySql.
    size_t insertParameters() const {
        return columns_.size() + tags_.size() + (backend_->numbersRows() ? 1 : 0);
    }
    bool numbersRows() const { return backend_->numbersRows(); }
    // The columns a streamed row gives, in order: the record number when
    // the backend wants it, _deleted, then the fields.
    std::string streamColumns() const {
        return (backend_->numbersRows() ? "_recno, " : "") + insertColumns_;
    }
    // Keys of every tag for the row in image().
    void computeKeys(std::vector<storage::Key>& out) const;

    // Bumped by every write through this connection, so cursors notice
    // that their fetched rows may be stale.
    uint64_t version = 0;
    // The program's count of writes to this table of the database file
    // (table_writes.h); null for work tables.
    uint64_t* writes = nullptr;
    // Written in the connection's open transaction: counted again when it
    // ends, so that a reader on another connection who read between the
    // write and the commit reads again.
    bool writtenInUnit = false;
    // A write of stored rows: both counts move.
    void touch() {
        ++version;
        if (writes) {
            ++*writes;
            writtenInUnit = true;
        }
    }

  private:
    TableDecl decl_;
    const backend::Backend* backend_;
    std::string schema_;
    std::string physical_;
    std::string sqlName_;
    std::vector<std::string> columns_;
    std::unordered_map<std::string_view, int> byName_;
    std::string selectList_;
    storage::RowImage image_;
    std::vector<std::unique_ptr<TagPlan>> tags_;
    std::vector<storage::Key> keys_;
    std::string insertSql_;
    std::string insertColumns_;
    std::string insertOneSql_;
};

// Binds a key to a statement parameter (null for a row outside the tag);
// `kept`: its text stays as it is until the next step (bindTextKept).
void bindKey(backend::Statement& stmt, int index, const storage::Key& key, bool kept = false);
// Reads a key column of the tag's kind.
void readKey(const backend::Statement& stmt, int column, storage::Key::Kind kind,
             storage::Key& out);
// Binds a stored cell of a field; `kept` as for bindKey.
void bindCell(backend::Statement& stmt, int index, const FieldDecl& field,
              const storage::Cell& cell, bool kept = false);

}  // namespace torq::db
