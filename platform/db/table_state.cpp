// Compiled tables: quoted names, select lists and bound tag plans.
#include "platform/db/table_state.h"

namespace torq::db {

// Construction order matters: image_ points at decl_, the tag plans are bound to image_, and
// byName_ holds views of the names inside decl_. decl_ is therefore declared before image_, and
// its fields must not be changed or moved afterwards.
TableState::TableState(TableDecl decl, std::string schema, std::string physical,
                       const backend::Backend& backend)
    : decl_(std::move(decl)),
      backend_(&backend),
      schema_(std::move(schema)),
      physical_(std::move(physical)),
      image_(decl_, keySettings()) {
    // Only the physical name is quoted; the schema goes into the SQL exactly as it was passed.
    sqlName_ = (schema_.empty() ? std::string() : schema_ + ".") + backend.quote(physical_);
    selectList_ = "_recno, _deleted";
    for (const FieldDecl& f : decl_.fields) {
        columns_.push_back(backend.quote(f.name));
        selectList_ += ", " + columns_.back();
    }
    for (const TagDecl& tag : decl_.tags) tags_.push_back(makeTagPlan(decl_, tag, image_));
    for (size_t f = 0; f < decl_.fields.size(); ++f)
        byName_.emplace(decl_.fields[f].name, static_cast<int>(f));
    // With fields a and b and one tag, the columns are _deleted, a, b and the tag's column, and
    // the values "0, ?1, ?2, ?3". Whoever binds the statement must follow this order.
    std::string columns = "_deleted", values = "0";
    int n = 0;
    for (const std::string& c : columns_) {
        columns += ", " + c;
        values += ", ?" + std::to_string(++n);
    }
    // tagColumnSql reads tags_, so the plans have to be built before this loop.
    for (size_t t = 0; t < tags_.size(); ++t) {
        columns += ", " + tagColumnSql(static_cast<int>(t));
        values += ", ?" + std::to_string(++n);
    }
    insertSql_ = backend.insertRow(sqlName_, columns, values);
    insertColumns_ = columns;
    // Must come after insertColumns_ is set, because insertManySql reads it.
    insertOneSql_ = insertManySql(1);
}

std::string TableState::insertManySql(size_t rows) const {
    const bool numbered = backend_->numbersRows();
    const size_t per = columns_.size() + tags_.size();
    std::vector<std::string> tuples;
    // Plain "?" in order: numbered ones cost SQLite a search per
    // parameter when it prepares a statement of thousands.
    std::string values = numbered ? "?, 0" : "0";
    // For two fields and one tag a tuple is "?, 0, ?, ?, ?" on a backend that wants record
    // numbers, else "0, ?, ?, ?". The 0 fills _deleted and takes no parameter, in step with
    // insertParameters().
    for (size_t p = 0; p < per; ++p) values += ", ?";
    tuples.assign(rows, values);
    return backend_->insertRows(sqlName_, (numbered ? "_recno, " : "") + insertColumns_, tuples);
}

int TableState::fieldIndex(std::string_view name) const {
    // The map finds only the exact spelling; a name in another case falls through to the
    // declaration's own search.
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second : decl_.fieldIndex(name);
}

std::string TableState::tagColumnSql(int tag) const {
    return backend_->quote(tags_[tag]->column);
}

// The caller must have filled image() with the row first, as every plan computes from it.
void TableState::computeKeys(std::vector<storage::Key>& out) const {
    out.resize(tags_.size());
    for (size_t t = 0; t < tags_.size(); ++t) computeKey(*tags_[t], image_, out[t]);
}

void bindKey(backend::Statement& stmt, int index, const storage::Key& key, bool kept) {
    switch (key.kind) {
        case storage::Key::Null:
            stmt.bindNull(index);
            break;
        case storage::Key::Int:
            stmt.bindInt(index, key.i);
            break;
        case storage::Key::Number:
        case storage::Key::Text:
            if (kept)
                stmt.bindTextKept(index, key.s);
            else
                stmt.bindText(index, key.s);
            break;
    }
}

void readKey(const backend::Statement& stmt, int column, storage::Key::Kind kind,
             storage::Key& out) {
    // A null sets only the kind and leaves `i` and `s` with their old contents, so callers reusing
    // a key must look at `kind` first.
    if (stmt.columnIsNull(column)) {
        out.kind = storage::Key::Null;
        return;
    }
    out.kind = kind;
    switch (kind) {
        case storage::Key::Int:
            out.i = stmt.columnInt(column);
            break;
        case storage::Key::Number:
        case storage::Key::Text:
            out.s.assign(stmt.columnText(column));
            break;
        case storage::Key::Null:
            break;
    }
}

void bindCell(backend::Statement& stmt, int index, const FieldDecl& field,
              const storage::Cell& cell, bool kept) {
    // Asks storedAsText and not the field type, because a wide N field has its number in `s` and
    // its `i` is 0.
    if (storage::storedAsText(field) && kept)
        stmt.bindTextKept(index, cell.s);
    else if (storage::storedAsText(field))
        stmt.bindText(index, cell.s);
    else
        stmt.bindInt(index, cell.i);
}

}  // namespace torq::db
