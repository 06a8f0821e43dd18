// Tables, tag columns and indexes as the declarations give them; the
// recorded declarations; upgrades; pack, zap and reindex.
#include "platform/db/schema.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/db/db_error.h"
#include "platform/db/keys.h"
#include "platform/db/sql_compiler.h"
#include "platform/db/storage.h"
#include "platform/db/table_state.h"

namespace torq::db::schema {

namespace {

// The names written here go into the stamp, and readStamp finds the kind by comparing the stored
// text with this same function. A changed string would leave existing databases without a
// recognised kind, and readStamp refuses those.
const char* kindName(DatabaseKind kind) {
    switch (kind) {
        case DatabaseKind::Installation:
            return "installation";
        case DatabaseKind::System:
            return "system";
        case DatabaseKind::Company:
            return "company";
    }
    return "";
}

// Keeps a name, caption or expression from breaking the line format of serialize, where a tab ends
// a part and a newline ends a record. The backslash has to be escaped too, or a text holding a
// backslash followed by t would come back from unescape as a tab.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has no partner and is kept as it stands. Before a character
        // other than t or n the backslash is dropped and the character taken, which is also how a
        // doubled backslash becomes one.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits first and unescapes each part afterwards. An escaped tab is still a backslash and a t
// while the line is searched, so it is not taken for a separator. There is at least one part even
// for an empty line, so deserialize can look at p[0] without a test, and two tabs in a row give an
// empty part.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        // For the last part tab is npos, so the count passed is far past the end and substr stops
        // at the end of the line.
        parts.push_back(unescape(line.substr(start, tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

// The choice between text and integer rests on storage::storedAsText, the same test fillKeys makes
// when it reads a column back. The two must agree, or cells would be read through the wrong
// accessor.
std::string columnType(const backend::Backend& backend, const FieldDecl& f) {
    return backend.columnType(storage::storedAsText(f) ? backend::ColumnKind::Text
                                                       : backend::ColumnKind::Integer);
}

std::string keyColumnType(const backend::Backend& backend, const TagPlan& plan) {
    switch (plan.kind) {
        case storage::Key::Text:
            return backend.columnType(backend::ColumnKind::Text);
        // Number keys are held in a text column like text keys, so the plan's kind, not the
        // column's type, tells the two apart.
        case storage::Key::Number:
            return backend.columnType(backend::ColumnKind::Text);
        default:
            return backend.columnType(backend::ColumnKind::Integer);
    }
}

// An empty schema stands for the database's own tables, here and in the functions below. The
// schema goes in unquoted, so it has to be a plain identifier; only the name is quoted.
std::string qualified(const backend::Backend& backend, const std::string& schema,
                      const std::string& name) {
    return (schema.empty() ? std::string() : schema + ".") + backend.quote(name);
}

// The first five characters of the tag's column name are cut off and the rest follows the table's
// name, so that tags of the same name on two tables get different indexes. substr throws if the
// column name is ever shorter than five characters.
std::string indexName(const std::string& physical, const TagDecl& tag) {
    return physical + "__" + tagColumn(tag).substr(5);
}

// A unique tag gets a unique index, which cannot be built over rows that share a key. That is why
// syncTags fills the keys and merges twins before it comes here.
void createIndex(backend::Connection& c, const backend::Backend& backend, const std::string& schema,
                 const std::string& physical, const TagDecl& tag) {
    c.exec(backend.createIndex(schema, indexName(physical, tag), physical, tagColumn(tag),
                               tag.unique));
}

void dropIndex(backend::Connection& c, const backend::Backend& backend, const std::string& schema,
               const std::string& physical, const TagDecl& tag) {
    c.exec("DROP INDEX IF EXISTS " + qualified(backend, schema, indexName(physical, tag)));
}

// The second index of a searched tag, on the database's own tables only
// (a cursor's scratch copies are not searched so).
std::string searchIndexName(const std::string& physical, const TagDecl& tag) {
    return indexName(physical, tag) + "__in";
}

void createSearchIndex(backend::Connection& c, const backend::Backend& backend,
                       const std::string& schema, const std::string& physical, const TagDecl& tag) {
    // The test is made here so that callers can pass each tag of a table without looking at it
    // first.
    if (!tag.searched || !schema.empty()) return;
    backend.createSearchIndex(c, searchIndexName(physical, tag), backend.quote(physical),
                              tagColumn(tag));
}

// The index of the rows marked deleted, on the database's own tables only:
// it holds none of the other rows, so a pack finds at once whether it has
// anything to remove (a cursor's scratch copies are not packed so).
std::string deletedIndexName(const std::string& physical) {
    return physical + "___deleted";
}

void createDeletedIndex(backend::Connection& c, const backend::Backend& backend,
                        const std::string& schema, const std::string& physical) {
    if (!schema.empty()) return;
    // IF NOT EXISTS matters in upgrade: a table that was rebuilt during the step to format 2 has
    // this index already when the step to format 4 asks for it again. The WHERE is the same
    // condition as in holdsDeletedRows; a partial index can serve a query only while the query's
    // condition implies its own.
    c.exec("CREATE INDEX IF NOT EXISTS " + backend.quote(deletedIndexName(physical)) + " ON " +
           backend.quote(physical) + " (_recno) WHERE _deleted <> 0");
}

// Two declarations of one tag that differ in nothing but `searched` hold
// the same keys: only the second index comes or goes.
bool sameKeys(const TagDecl& a, const TagDecl& b) {
    return a.name == b.name && a.key == b.key && a.forCondition == b.forCondition &&
           a.unique == b.unique;
}

// The CREATE TABLE of a declaration, without indexes.
void createBare(backend::Connection& c, const backend::Backend& backend, const TableDecl& table,
                const std::string& schema, const std::string& physical) {
    // The columns come in a fixed order: record number, deleted mark, the fields as declared, then
    // one key column for each tag.
    std::string sql = "CREATE TABLE " + qualified(backend, schema, physical) + " (" +
                      backend.recnoColumn() + ", _deleted " +
                      backend.columnType(backend::ColumnKind::Integer) + " NOT NULL DEFAULT 0";
    // A table of the private schema (a work cursor, a cursor's pending
    // rows, a scratch copy) is written only by statements that name every
    // field, so its fields take no default: on the server each default is a
    // catalogue object of its own, which made creating, and far more
    // dropping, a work table of a few hundred fields take tens of
    // milliseconds.
    const bool stored = schema.empty();
    for (const FieldDecl& f : table.fields)
        sql += ", " + backend.quote(f.name) + " " + columnType(backend, f) + " NOT NULL" +
               (stored ? " DEFAULT " + storage::emptyLiteral(f) : std::string());
    // The image serves only to work out the tag plans, which give each key column's name and kind;
    // no row is read into it here.
    storage::RowImage image(table, keySettings());
    for (const TagDecl& tag : table.tags) {
        auto plan = makeTagPlan(table, tag, image);
        // Key columns carry no NOT NULL, unlike the fields. A null is a valid state: mergeTwins
        // passes over such rows, and a column added by syncTags is null in every row until
        // fillKeys has run.
        sql += ", " + backend.quote(plan->column) + " " + keyColumnType(backend, *plan);
    }
    sql += ")";
    // A cursor's scratch copies are not written to again and again.
    if (stored) sql += backend.tableStorage(table.roomForUpdates);
    c.exec(sql);
}

// Stores the declaration under its own name, replacing an earlier one. The table _torq_tables must
// exist, which ensureMeta sees to in createDatabase.
void recordTable(backend::Connection& c, const TableDecl& table) {
    auto stmt = c.prepare(
        "INSERT INTO _torq_tables (name, declaration) VALUES (?, ?) "
        "ON CONFLICT(name) DO UPDATE SET declaration = excluded.declaration");
    stmt->bindText(1, table.name);
    stmt->bindText(2, serialize(table));
    stmt->step();
}

// Both callers write the stamp as their last step, because it states the current kStorageFormat
// whatever the file held before. Written earlier, it would claim a format and a version that the
// tables had not yet reached.
void writeStamp(backend::Connection& c, DatabaseKind kind, int version) {
    auto stmt = c.prepare(
        "INSERT INTO _torq_meta (name, value) VALUES (?, ?) "
        "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    stmt->bindText(1, "kind");
    stmt->bindText(2, kindName(kind));
    stmt->step();
    // The statement is reset before the next pair is bound, so one prepared statement serves all
    // three rows.
    stmt->reset();
    stmt->bindText(1, "version");
    stmt->bindText(2, std::to_string(version));
    stmt->step();
    stmt->reset();
    stmt->bindText(1, "format");
    stmt->bindText(2, std::to_string(kStorageFormat));
    stmt->step();
}

bool hasField(const TableDecl& t, const std::string& name) {
    return t.fieldIndex(name) >= 0;
}

// Computes the keys of the given tags for every row (past `after`), in
// chunks so that no statement reads the table while it is written.
void fillKeys(backend::Connection& c, TableState& state, const std::vector<int>& tags,
              int64_t after = 0) {
    // Without tags the SET list would be empty and the UPDATE no valid SQL.
    if (tags.empty()) return;
    const TableDecl& decl = state.decl();
    // The loop below reads the record number from column 0 and the fields from column 2 on, so it
    // depends on that order in selectList. Each chunk starts after the last record number of the
    // one before, so gaps in the numbers do no harm. With 4500 rows the chunks hold 2000, 2000 and
    // 500 rows, and a fourth, empty one ends the loop.
    auto select = c.prepare("SELECT " + state.selectList() + " FROM " + state.sqlName() +
                            " WHERE _recno > ? ORDER BY _recno LIMIT 2000");
    // One placeholder for each tag in the order of `tags`, then one for the record number. For two
    // tags the keys are parameters 1 and 2 and the record number is 3.
    std::string set;
    for (int t : tags) set += std::string(set.empty() ? "" : ", ") + state.tagColumnSql(t) + " = ?";
    auto update = c.prepare("UPDATE " + state.sqlName() + " SET " + set + " WHERE _recno = ?");
    std::vector<int64_t> recnos;
    std::vector<storage::Key> keys;
    int64_t last = after;
    state.image().clear();
    while (true) {
        recnos.clear();
        keys.clear();
        select->bindInt(1, last);
        while (select->step()) {
            recnos.push_back(select->columnInt(0));
            // The same image is reused for every row. That works because each row overwrites the
            // cell of every field before a key is computed from it.
            auto& cells = state.image().cells();
            for (size_t f = 0; f < decl.fields.size(); ++f) {
                if (storage::storedAsText(decl.fields[f]))
                    cells[f].s.assign(select->columnText(static_cast<int>(f) + 2));
                else
                    cells[f].i = select->columnInt(static_cast<int>(f) + 2);
            }
            // Keys are laid out row after row in one flat vector: with two tags, the row at index
            // 3 has its keys at 6 and 7. The update loop finds them again with the same
            // arithmetic.
            for (int t : tags) {
                keys.emplace_back();
                computeKey(*state.tags()[t], state.image(), keys.back());
            }
        }
        // Ends the read before the first update of this chunk. The rows needed are already in
        // recnos and keys.
        select->reset();
        if (recnos.empty()) break;
        for (size_t r = 0; r < recnos.size(); ++r) {
            int p = 1;
            for (size_t t = 0; t < tags.size(); ++t)
                bindKey(*update, p++, keys[r * tags.size() + t]);
            update->bindInt(p, recnos[r]);
            update->step();
            update->reset();
        }
        last = recnos.back();
    }
}

// The table written anew in record-number order under its name, the rows
// marked deleted kept or left out, the record numbers following on from 1,
// with every index of its tags.
void rebuild(backend::Connection& c, TableState& state, bool keepDeleted) {
    const backend::Backend& backend = state.backend();
    const TableDecl& decl = state.decl();
    std::string scratch = state.physical() + "__pack";
    // A scratch table of this name that is still there would make the CREATE TABLE fail.
    c.exec("DROP TABLE IF EXISTS " + qualified(backend, state.schema(), scratch));
    createBare(c, backend, decl, state.schema(), scratch);
    // _recno is left out of the list on purpose: the new table numbers the rows itself as they
    // arrive in the old order. When rows 1, 2 and 3 are packed and 2 is marked deleted, the old
    // row 3 becomes 2.
    std::string columns = "_deleted";
    for (size_t f = 0; f < decl.fields.size(); ++f)
        columns += ", " + state.column(static_cast<int>(f));
    // Keys are copied as they stand and not computed again, so they must match the fields before a
    // rebuild. syncTags therefore refills every key after a merge.
    for (size_t t = 0; t < state.tags().size(); ++t)
        columns += ", " + state.tagColumnSql(static_cast<int>(t));
    c.exec("INSERT INTO " + qualified(backend, state.schema(), scratch) + " (" + columns +
           ") SELECT " + columns + " FROM " + state.sqlName() +
           (keepDeleted ? "" : " WHERE _deleted = 0") + " ORDER BY _recno");
    // Dropping the table takes its indexes along, which frees their names. The indexes are created
    // only after the rename, because they are named after the final table and would clash with the
    // old ones before this point.
    c.exec("DROP TABLE " + state.sqlName());
    // The new name is given without a schema, since a rename leaves the table in the schema it is
    // in.
    c.exec("ALTER TABLE " + qualified(backend, state.schema(), scratch) + " RENAME TO " +
           backend.quote(state.physical()));
    for (const TagDecl& tag : decl.tags) {
        createIndex(c, backend, state.schema(), state.physical(), tag);
        createSearchIndex(c, backend, state.schema(), state.physical(), tag);
    }
    createDeletedIndex(c, backend, state.schema(), state.physical());
}

// The rows sharing a key of the tag at `tag` (a unique tag about to get
// its index) merged into one, as TableDecl::mergeTwinsOnUpgrade says; the
// rows that go are deleted, leaving gaps in the record numbers. True when
// any rows shared a key.
bool mergeTwins(backend::Connection& c, TableState& state, int tag) {
    const std::string key = state.tagColumnSql(tag);
    const std::string& table = state.sqlName();
    // Rows with a null key are left out, as they are no twins of each other and a unique index
    // accepts many of them. Sorting by key and then record number puts the members of a group next
    // to each other, lowest number first.
    auto twins = c.prepare("SELECT _recno, _deleted FROM " + table + " WHERE " + key +
                           " IN (SELECT " + key + " FROM " + table + " WHERE " + key +
                           " IS NOT NULL GROUP BY " + key + " HAVING COUNT(*) > 1) ORDER BY " +
                           key + ", _recno");
    // Groups of equal keys, found by the keys read in a second look: rows
    // come in key order, and a key column may hold numbers or texts.
    auto keyOf = c.prepare("SELECT " + key + " FROM " + table + " WHERE _recno = ?1");
    struct Row {
        int64_t recno;
        bool deleted;
    };
    std::vector<std::vector<Row>> groups;
    std::string last;
    while (twins->step()) {
        const Row row{twins->columnInt(0), twins->columnInt(1) != 0};
        keyOf->bindInt(1, row.recno);
        keyOf->step();
        std::string k(keyOf->columnText(0));
        keyOf->reset();
        // The test for an empty list is needed besides the comparison: `last` starts out empty, so
        // a first key that reads as empty text would otherwise find no group to go into.
        if (groups.empty() || k != last) groups.emplace_back();
        last = std::move(k);
        groups.back().push_back(row);
    }
    // The read is ended before the table is written; from here on the work rests on the groups in
    // memory.
    twins->reset();
    if (groups.empty()) return false;
    // One update of the kept row from each other row: a field holding its
    // empty value takes the other's.
    const TableDecl& decl = state.decl();
    // Builds one assignment for each field, in which ?2 stands for the same other row every time.
    // A kept row with name 'A' and an empty phone, filled from a row with name 'B' and phone '12',
    // ends as 'A' and '12': a value already there is not overwritten.
    std::string set;
    for (size_t f = 0; f < decl.fields.size(); ++f) {
        const std::string& column = state.column(static_cast<int>(f));
        const std::string empty = storage::emptyLiteral(decl.fields[f]);
        set += std::string(set.empty() ? "" : ", ") + column + " = CASE WHEN " + column + " = " +
               empty + " THEN (SELECT o." + column + " FROM " + table +
               " o WHERE o._recno = ?2) ELSE " + column + " END";
    }
    auto fill = c.prepare("UPDATE " + table + " SET " + set + " WHERE _recno = ?1");
    auto drop = c.prepare("DELETE FROM " + table + " WHERE _recno = ?1");
    for (const std::vector<Row>& group : groups) {
        // The row kept is the one with the lowest record number among those not marked deleted. If
        // the whole group is marked deleted, its first row stays.
        auto kept = std::find_if(group.begin(), group.end(), [](const Row& r) { return !r.deleted; });
        if (kept == group.end()) kept = group.begin();
        for (const Row& other : group) {
            if (other.recno == kept->recno) continue;
            // A row marked deleted gives nothing to the kept one. Take records 4 (deleted), 7 and
            // 9 with one key: 7 is kept, 4 goes without a trace, and 9 fills the empty fields of 7
            // before it goes. With more rows the earlier ones win, since a field once filled is no
            // longer empty.
            if (!other.deleted && !kept->deleted) {
                fill->bindInt(1, kept->recno);
                fill->bindInt(2, other.recno);
                fill->step();
                fill->reset();
            }
            // This must come after the fill, which reads the other row from the table.
            drop->bindInt(1, other.recno);
            drop->step();
            drop->reset();
        }
    }
    return true;
}

// Creates the two bookkeeping tables if they are not there. createDatabase calls it first, because
// createTable records each declaration in _torq_tables and writeStamp writes to _torq_meta.
void ensureMeta(backend::Connection& c) {
    c.exec("CREATE TABLE IF NOT EXISTS _torq_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    c.exec(
        "CREATE TABLE IF NOT EXISTS _torq_tables (name TEXT PRIMARY KEY, declaration TEXT NOT "
        "NULL)");
}

// Replaces the tags of a table: the tags no longer declared (or declared
// otherwise) lose their column and index, new ones get them and their keys.
void syncTags(backend::Connection& c, const backend::Backend& backend, const TableDecl& stored,
              const TableDecl& wanted, const std::string& schema) {
    // The table is addressed by the name in `wanted`, so a caller whose table has another physical
    // name must put that name into the declaration first, as addTag does.
    const std::string& physical = wanted.name;
    std::vector<TagDecl> added;
    for (const TagDecl& old : stored.tags) {
        int i = wanted.tagIndex(old.name);
        if (i >= 0 && wanted.tags[i] == old) continue;
        if (i >= 0 && sameKeys(wanted.tags[i], old)) {
            if (old.searched)
                c.exec("DROP INDEX IF EXISTS " +
                       qualified(backend, schema, searchIndexName(physical, old)));
            else
                createSearchIndex(c, backend, schema, physical, wanted.tags[i]);
            continue;
        }
        dropIndex(c, backend, schema, physical, old);
        c.exec("ALTER TABLE " + qualified(backend, schema, physical) + " DROP COLUMN " +
               backend.quote(tagColumn(old)));
    }
    storage::RowImage image(wanted, keySettings());
    std::vector<int> fill;
    for (size_t i = 0; i < wanted.tags.size(); ++i) {
        const TagDecl& tag = wanted.tags[i];
        int s = stored.tagIndex(tag.name);
        // The counterpart of the first loop: a tag whose keys changed has lost its column there
        // and gets a new one here, while a tag with the same keys was dealt with above and keeps
        // its column.
        if (s >= 0 && sameKeys(stored.tags[s], tag)) continue;
        auto plan = makeTagPlan(wanted, tag, image);
        c.exec("ALTER TABLE " + qualified(backend, schema, physical) + " ADD COLUMN " +
               backend.quote(plan->column) + " " + keyColumnType(backend, *plan));
        fill.push_back(static_cast<int>(i));
        added.push_back(tag);
    }
    // Tags that were only dropped, or that differ only in `searched`, leave no keys to compute.
    if (fill.empty()) return;
    TableState state(wanted, schema, physical, backend);
    // Keys are filled before the indexes are made, so that twins can still be merged while no
    // unique index forbids them.
    fillKeys(c, state, fill);
    if (wanted.mergeTwinsOnUpgrade && schema.empty()) {
        bool merged = false;
        // mergeTwins stands on the left of || so that it runs for every added unique tag. The
        // other way round, the first merge would stop the later ones from being done.
        for (const TagDecl& tag : added)
            if (tag.unique) merged = mergeTwins(c, state, wanted.tagIndex(tag.name)) || merged;
        if (merged) {
            // The kept rows' other keys follow their merged fields; the
            // table is then written anew without the gaps, every index with it.
            std::vector<int> all;
            for (size_t t = 0; t < wanted.tags.size(); ++t) all.push_back(static_cast<int>(t));
            fillKeys(c, state, all);
            // Rows marked deleted are kept, as an upgrade is no pack. rebuild creates the indexes
            // of all tags, hence the return before the loop below.
            rebuild(c, state, true);
            return;
        }
    }
    for (const TagDecl& tag : added) {
        createIndex(c, backend, schema, physical, tag);
        createSearchIndex(c, backend, schema, physical, tag);
    }
}

// Format 1 to 2 for one table as the file holds it: wide N fields from
// scaled integers to wide text, then the tags whose keys are number keys
// rebuilt.
void toWideFormat(backend::Connection& c, const backend::Backend& backend, const TableDecl& table) {
    std::string name = backend.quote(table.name);
    for (const FieldDecl& f : table.fields) {
        if (!storage::isWide(f)) continue;
        // The column is replaced by way of a second one: add it, fill it, drop the old one, take
        // over its name. The field thus ends up as the last column of the table, so statements
        // have to name their columns, as the copy in rebuild does.
        std::string column = backend.quote(f.name), scratch = backend.quote(f.name + "__wide");
        c.exec("ALTER TABLE " + name + " ADD COLUMN " + scratch + " TEXT NOT NULL DEFAULT " +
               storage::emptyLiteral(f));
        c.exec("UPDATE " + name + " SET " + scratch + " = " + sql::wideFromInteger(column));
        c.exec("ALTER TABLE " + name + " DROP COLUMN " + column);
        c.exec("ALTER TABLE " + name + " RENAME COLUMN " + scratch + " TO " + column);
    }
    storage::RowImage image(table, keySettings());
    // `without` is the same table less its number-key tags. Going from `table` to `without` and
    // back makes syncTags drop those key columns and create them afresh from the converted fields.
    TableDecl without = table;
    without.tags.clear();
    for (const TagDecl& tag : table.tags)
        if (makeTagPlan(table, tag, image)->kind != storage::Key::Number)
            without.tags.push_back(tag);
    // Equal sizes mean that no tag has a number key, so there is nothing to rebuild.
    if (without.tags.size() == table.tags.size()) return;
    // Dropped as no longer declared, then added back with their new columns.
    syncTags(c, backend, table, without, "");
    syncTags(c, backend, without, table, "");
}

}  // namespace

// One record a line: N for the table, F for each field, T for each tag, with the parts separated
// by tabs. Room for updates and the S marks are written only when set, and at the end of their
// lines, so deserialize knows them by the number of parts. A new optional part has to be added at
// the end in the same way.
std::string serialize(const TableDecl& table) {
    std::ostringstream out;
    out << "N\t" << escape(table.name) << '\t' << escape(table.caption) << '\t' << table.since;
    if (table.roomForUpdates > 0) out << '\t' << table.roomForUpdates;
    out << '\n';
    for (const FieldDecl& f : table.fields)
        out << "F\t" << escape(f.name) << '\t' << static_cast<char>(f.type) << '\t' << f.width
            << '\t' << f.decimals << '\t' << f.since << '\t' << escape(f.caption)
            << (f.secret ? "\tS" : "") << '\n';
    for (const TagDecl& t : table.tags)
        out << "T\t" << escape(t.name) << '\t' << (t.unique ? 1 : 0) << '\t' << escape(t.key)
            << '\t' << escape(t.forCondition) << (t.searched ? "\tS" : "") << '\n';
    return out.str();
}

TableDecl deserialize(const std::string& text) {
    TableDecl table;
    std::istringstream in(text);
    std::string line;
    // std::stoi throws on text that is no number or is out of range, and at(0) throws on an empty
    // type. All of these are logic_errors and are turned into the one DbError below.
    try {
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            auto p = splitTabs(line);
            if (p[0] == "N" && p.size() >= 4) {
                table.name = p[1];
                table.caption = p[2];
                table.since = std::stoi(p[3]);
                if (p.size() >= 5) table.roomForUpdates = std::stoi(p[4]);
            } else if (p[0] == "F" && p.size() >= 7) {
                FieldDecl f;
                f.name = p[1];
                f.type = static_cast<Type>(p[2].at(0));
                f.width = std::stoi(p[3]);
                f.decimals = std::stoi(p[4]);
                f.since = std::stoi(p[5]);
                f.caption = p[6];
                f.secret = p.size() >= 8 && p[7] == "S";
                table.fields.push_back(f);
            } else if (p[0] == "T" && p.size() >= 5) {
                // The order differs from the text: the uniqueness mark is the third part of the
                // line but the last value of the initializer.
                table.tags.push_back(TagDecl{p[1], p[3], p[4], p[2] == "1"});
                table.tags.back().searched = p.size() >= 6 && p[5] == "S";
            } else {
                // A record with an unknown letter or too few parts is refused, not skipped, so a
                // damaged declaration does not pass for a table with fewer fields.
                throw DbError(err::kFileAccessDenied, "table declaration");
            }
        }
    } catch (const std::logic_error&) {
        throw DbError(err::kFileAccessDenied, "table declaration");
    }
    return table;
}

Stamp readStamp(backend::Connection& c) {
    Stamp stamp;
    // Without the meta table the default Stamp is returned, with `present` not set here. A meta
    // table that lacks a usable kind or version is an error instead.
    if (!c.hasTable("_torq_meta")) return stamp;
    auto stmt = c.prepare("SELECT name, value FROM _torq_meta");
    bool haveKind = false;
    while (stmt->step()) {
        std::string name(stmt->columnText(0));
        std::string value(stmt->columnText(1));
        // atoi gives 0 for text that is no number, and the check after the loop then refuses the
        // version. The format has no such check; without its row the default of Stamp stands.
        if (name == "version") stamp.version = std::atoi(value.c_str());
        if (name == "format") stamp.format = std::atoi(value.c_str());
        if (name == "kind") {
            for (DatabaseKind k :
                 {DatabaseKind::Installation, DatabaseKind::System, DatabaseKind::Company})
                if (value == kindName(k)) {
                    stamp.kind = k;
                    haveKind = true;
                }
        }
    }
    if (!haveKind || stamp.version < 1)
        throw DbError(err::kFileAccessDenied, "database stamp is missing");
    stamp.present = true;
    return stamp;
}

// Reads each recorded declaration, so a single one that cannot be parsed makes the whole call
// throw.
std::map<std::string, TableDecl> recordedTables(backend::Connection& c) {
    std::map<std::string, TableDecl> tables;
    auto stmt = c.prepare("SELECT name, declaration FROM _torq_tables");
    while (stmt->step())
        tables.emplace(std::string(stmt->columnText(0)),
                       deserialize(std::string(stmt->columnText(1))));
    return tables;
}

// Returns false and leaves `out` as it was when no declaration is recorded under the name.
bool recordedTable(backend::Connection& c, std::string_view name, TableDecl& out) {
    auto stmt = c.prepare("SELECT declaration FROM _torq_tables WHERE name = ?");
    stmt->bindText(1, name);
    if (!stmt->step()) return false;
    out = deserialize(std::string(stmt->columnText(0)));
    return true;
}

void createTable(backend::Connection& c, const backend::Backend& backend, const TableDecl& table,
                 const std::string& schema, const std::string& physical) {
    createBare(c, backend, table, schema, physical);
    for (const TagDecl& tag : table.tags) {
        createIndex(c, backend, schema, physical, tag);
        createSearchIndex(c, backend, schema, physical, tag);
    }
    createDeletedIndex(c, backend, schema, physical);
    // Only the database's own tables are recorded, under the declared name and not under
    // `physical`. Tables in a private schema leave no entry.
    if (schema.empty()) recordTable(c, table);
}

void createDatabase(backend::Connection& c, const backend::Backend& backend,
                    const Catalogue& catalogue, DatabaseKind kind) {
    ensureMeta(c);
    for (const TableDecl& table : catalogue.tables(kind))
        createTable(c, backend, table, "", table.name);
    writeStamp(c, kind, catalogue.version(kind));
}

bool needsUpgrade(backend::Connection& c, const Catalogue& catalogue, DatabaseKind kind,
                  const Stamp& stamp) {
    // The numbers in the stamp are compared first, since they need no query. The comparison of
    // declarations after it catches what was changed without a new version number.
    if (stamp.version < catalogue.version(kind) || stamp.format < kStorageFormat) return true;
    auto recorded = recordedTables(c);
    for (const TableDecl& table : catalogue.tables(kind)) {
        auto it = recorded.find(table.name);
        if (it == recorded.end()) return true;
        if (it->second.tags != table.tags) return true;
        if (it->second.roomForUpdates != table.roomForUpdates) return true;
        // A field counts as present by its name alone; a different width or type does not ask for
        // an upgrade. Fields that are recorded but not declared are not looked at, so those added
        // at run time do not cause one.
        for (const FieldDecl& f : table.fields)
            if (!hasField(it->second, f.name)) return true;
    }
    return false;
}

void upgrade(backend::Connection& c, const backend::Backend& backend, const Catalogue& catalogue,
             DatabaseKind kind, const Stamp& stamp) {
    // The format steps work on the recorded declarations, which describe the tables as the file
    // holds them. They have to come before the catalogue's changes, so that those find tables
    // already in the current format.
    if (stamp.format < 2) {
        for (const auto& [name, table] : recordedTables(c)) toWideFormat(c, backend, table);
    }
    if (stamp.format < 3 && backend.indexesListRecno()) {
        for (const auto& [name, table] : recordedTables(c))
            for (const TagDecl& tag : table.tags) {
                // Unique indexes are left as they are; the others are dropped and made again under
                // the same name.
                if (tag.unique) continue;
                dropIndex(c, backend, "", name, tag);
                createIndex(c, backend, "", name, tag);
            }
    }
    if (stamp.format < 4) {
        for (const auto& [name, table] : recordedTables(c)) createDeletedIndex(c, backend, "", name);
    }
    // Read once and then kept up to date in memory as tables and columns are added. After the loop
    // it describes the columns that the file really has.
    auto recorded = recordedTables(c);
    int target = catalogue.version(kind);
    // Steps in their order, then anything still missing (a field declared
    // without its step number) so that the file always ends complete.
    std::vector<int> steps;
    // A file at version 3 under a catalogue at 5 gets the steps 4, 5 and 0. A file that is not
    // behind gets step 0 alone, which still adds whatever is missing.
    for (int step = stamp.version + 1; step <= target; ++step) steps.push_back(step);
    steps.push_back(0);
    // The tables that gained columns: their declaration is recorded anew
    // even when the recorded one, with the columns added, now equals it.
    std::set<std::string> widened;
    for (int step : steps) {
        for (const TableDecl& table : catalogue.tables(kind)) {
            auto it = recorded.find(table.name);
            if (it == recorded.end()) {
                if (step != 0 && table.since != step) continue;
                // The table is created whole, with its later fields and its tags too. Entering it
                // in `recorded` lets the following steps see those fields as present and pass over
                // them.
                createTable(c, backend, table, "", table.name);
                recorded.emplace(table.name, table);
                continue;
            }
            TableDecl& have = it->second;
            std::vector<FieldDecl> added;
            for (const FieldDecl& f : table.fields) {
                // A field cannot come before its table, so the later of the two numbers counts: in
                // a table since 4, a field since 2 belongs to step 4 and a field since 5 to step
                // 5. Step 0 takes any field still missing.
                if (hasField(have, f.name) || (step != 0 && std::max(f.since, table.since) != step))
                    continue;
                c.exec("ALTER TABLE " + backend.quote(table.name) + " ADD COLUMN " +
                       backend.quote(f.name) + " " + columnType(backend, f) + " NOT NULL DEFAULT " +
                       storage::emptyLiteral(f));
                added.push_back(f);
            }
            for (FieldDecl& f : added) have.fields.push_back(f);
            if (!added.empty()) widened.insert(table.name);
        }
    }
    for (const TableDecl& table : catalogue.tables(kind)) {
        // at() finds every table, because step 0 has created those that were missing.
        TableDecl& have = recorded.at(table.name);
        // Tags wait until all columns are there, since their keys are computed from the fields.
        if (have.tags != table.tags) syncTags(c, backend, have, table, "");
        if (have.roomForUpdates != table.roomForUpdates)
            backend.setRoomForUpdates(c, backend.quote(table.name), table.roomForUpdates);
        // Fields added at run time (Session::addField) stay recorded.
        const TableDecl wanted = withExtraFields(table, have);
        if (widened.count(table.name) || !(have == wanted)) recordTable(c, wanted);
    }
    // A file whose version is ahead of the catalogue keeps its higher number.
    writeStamp(c, kind, std::max(target, stamp.version));
}

// Removes the table alone; a declaration recorded for it in _torq_tables stays.
void dropTable(backend::Connection& c, const TableState& state) {
    c.exec("DROP TABLE IF EXISTS " + state.sqlName());
}

// Validates the declaration with the new tag before the table is touched. The tag is not added to
// `state` here, nor is the new declaration recorded.
void addTag(backend::Connection& c, TableState& state, const TagDecl& tag) {
    TableDecl wanted = state.decl();
    wanted.tags.push_back(tag);
    validateDeclaration(wanted);
    TableDecl stored = state.decl();
    // Both declarations take the physical name, as syncTags finds its table through the
    // declaration.
    stored.name = state.physical();
    wanted.name = state.physical();
    syncTags(c, state.backend(), stored, wanted, state.schema());
}

bool holdsDeletedRows(backend::Connection& c, const TableState& state) {
    auto stmt = c.prepare("SELECT 1 FROM " + state.sqlName() + " WHERE _deleted <> 0 LIMIT 1");
    return stmt->step();
}

// `rowsRemoved` tells that rows have gone from the table itself. If row 2 of 3 was removed, no row
// is marked deleted but the numbers 1 and 3 have a gap, which a look at the marks would miss. The
// result says whether the table was written anew.
bool pack(backend::Connection& c, TableState& state, bool rowsRemoved) {
    // Record numbers run from 1 without a gap, so a table without deleted
    // rows is already what its pack would write.
    if (!rowsRemoved && !holdsDeletedRows(c, state)) return false;
    rebuild(c, state, false);
    return true;
}

// For rows added behind a known record number: rows up to and including `afterRecno` keep their
// keys.
void fillKeysAfter(backend::Connection& c, TableState& state, int64_t afterRecno,
                   const std::vector<int>& tags) {
    fillKeys(c, state, tags, afterRecno);
}

void zap(backend::Connection& c, TableState& state) {
    c.exec("DELETE FROM " + state.sqlName());
    // The backend may ask for a further statement once the rows are gone; an empty text means
    // there is none.
    std::string after = state.backend().afterZap(state.sqlName());
    if (!after.empty()) c.exec(after);
}

// Computes every key again from the stored fields. The indexes are not dropped; they follow the
// updates of their key columns.
void reindex(backend::Connection& c, TableState& state) {
    std::vector<int> all;
    for (size_t t = 0; t < state.tags().size(); ++t) all.push_back(static_cast<int>(t));
    fillKeys(c, state, all);
}

// Declared fields come first and keep their declared form, even where the recorded one differs;
// the recorded extras follow in their own order. Tags and all else are taken from `declared`.
TableDecl withExtraFields(const TableDecl& declared, const TableDecl& recorded) {
    TableDecl out = declared;
    for (const FieldDecl& f : recorded.fields)
        if (!hasField(declared, f.name)) out.fields.push_back(f);
    return out;
}

// A counter raised each time addColumn or dropColumn changes a table. It reads as 0 while there is
// no meta table or no such row, so the first change stores 1.
long long readLayout(backend::Connection& c) {
    if (!c.hasTable("_torq_meta")) return 0;
    auto stmt = c.prepare("SELECT value FROM _torq_meta WHERE name = 'layout'");
    return stmt->step() ? std::atoll(std::string(stmt->columnText(0)).c_str()) : 0;
}

namespace {

void bumpLayout(backend::Connection& c) {
    const long long next = readLayout(c) + 1;
    auto stmt = c.prepare(
        "INSERT INTO _torq_meta (name, value) VALUES ('layout', ?) "
        "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    stmt->bindText(1, std::to_string(next));
    stmt->step();
}

}  // namespace

// `wanted` must already contain the new field, for it is recorded as given. Existing rows get the
// field's empty value through the default, without which a NOT NULL column could not be added to a
// table with rows.
void addColumn(backend::Connection& c, const backend::Backend& backend, const TableDecl& wanted,
               const FieldDecl& field) {
    c.exec("ALTER TABLE " + backend.quote(wanted.name) + " ADD COLUMN " +
           backend.quote(field.name) + " " + columnType(backend, field) + " NOT NULL DEFAULT " +
           storage::emptyLiteral(field));
    recordTable(c, wanted);
    bumpLayout(c);
}

// The reverse of addColumn: here `wanted` must already be without the field. Raising the layout
// number lets a reader that remembers the earlier one notice the change.
void dropColumn(backend::Connection& c, const backend::Backend& backend, const TableDecl& wanted,
                const std::string& field) {
    c.exec("ALTER TABLE " + backend.quote(wanted.name) + " DROP COLUMN " + backend.quote(field));
    recordTable(c, wanted);
    bumpLayout(c);
}

// The look at the catalogue first avoids running a CREATE statement on each call. IF NOT EXISTS
// still covers a table that appears between the two.
void ensurePendingTable(backend::Connection& c) {
    if (c.hasTable("_torq_pending")) return;
    c.exec(
        "CREATE TABLE IF NOT EXISTS _torq_pending (key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
        "target TEXT NOT NULL, file TEXT NOT NULL, work TEXT NOT NULL)");
}

void ensureAppliedTable(backend::Connection& c) {
    if (c.hasTable("_torq_applied")) return;
    c.exec("CREATE TABLE IF NOT EXISTS _torq_applied (key TEXT PRIMARY KEY)");
}

}  // namespace torq::db::schema
