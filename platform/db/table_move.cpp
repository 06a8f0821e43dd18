// The set-based move of rows between twin tables.
#include "platform/db/table_move.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/batch_delete.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/table_state.h"

namespace torq::db {

namespace {

std::string lowered(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// An expression of `from`'s fields written over `to`'s: each name of a
// field of `from` becomes the name of `to`'s field at its place, every
// name in lower case; quoted texts stay as they are. None for one that
// reads the clock (DATE()), whose value the moved row's key need not keep.
std::optional<std::string> overTwin(const std::string& expression, const TableDecl& from,
                                    const TableDecl& to) {
    std::string out;
    const auto isName = [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    };
    for (size_t i = 0; i < expression.size();) {
        const char ch = expression[i];
        if (ch == '"' || ch == '\'') {
            const size_t end = expression.find(ch, i + 1);
            const size_t stop = end == std::string::npos ? expression.size() : end + 1;
            out += expression.substr(i, stop - i);
            i = stop;
        } else if (isName(ch)) {
            size_t end = i;
            while (end < expression.size() && isName(expression[end])) ++end;
            std::string name = lowered(expression.substr(i, end - i));
            const int f = from.fieldIndex(name);
            if (f >= 0)
                name = lowered(to.fields[f].name);
            else if (name == "date")
                return std::nullopt;
            out += name;
            i = end;
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

// Whether tag `t` of `to` holds, for a row copied field by field from
// `from`, the key `from`'s tag at the same place holds: the same key and
// condition over the twin fields, neither of them unique (a refusal there
// is the key computation's to report).
bool sameKeyAsTwin(const TableState& from, const TableState& to, size_t t) {
    if (t >= from.tags().size()) return false;
    const TagDecl& a = from.tags()[t]->decl;
    const TagDecl& b = to.tags()[t]->decl;
    if (a.unique || b.unique) return false;
    const auto key = overTwin(a.key, from.decl(), to.decl());
    const auto condition = overTwin(a.forCondition, from.decl(), to.decl());
    return key && condition && key == overTwin(b.key, to.decl(), to.decl()) &&
           condition == overTwin(b.forCondition, to.decl(), to.decl());
}

// How many rows of `table` are not marked deleted: every row but those the
// index of deleted rows lists, so that neither count reads the table's rows.
long long liveRows(backend::Connection& c, const TableState& table) {
    auto all = c.prepare("SELECT count(*) FROM " + table.sqlName());
    all->step();
    auto deleted = c.prepare("SELECT count(*) FROM " + table.sqlName() + " WHERE _deleted <> 0");
    deleted->step();
    return all->columnInt(0) - deleted->columnInt(0);
}

// Removes outright the rows of `table` that `match` (a WHERE clause, its
// one value bound by `bindKey`) finds, `removed` of the `live` rows not
// marked deleted, and packs the table. When they are every row not marked
// deleted the pack would leave the table empty: every row goes at once
// then, which the database does without reading each row and its keys, and
// there is no gap to close.
void removeAndPack(backend::Connection& c, TableState& table, const std::string& match,
                   const std::function<void(backend::Statement&)>& bindKey, long long removed,
                   long long live) {
    if (removed == live) {
        schema::zap(c, table);
        return;
    }
    auto remove = c.prepare("DELETE FROM " + table.sqlName() + match);
    bindKey(*remove);
    remove->step();
    schema::pack(c, table, true);
}

}  // namespace

long long moveRows(Cursor& from, Cursor& to, const Value& key, bool packFrom) {
    Cursor::Impl& f = from.impl();
    Cursor::Impl& t = to.impl();
    for (Cursor::Impl* m : {&f, &t}) {
        m->requireWritable();
        m->requireExclusive();
    }
    if (from.hasPendingChanges()) throw DbError(err::kPendingChanges, from.alias());
    if (to.hasPendingChanges()) throw DbError(err::kPendingChanges, to.alias());
    if (f.conn != t.conn)
        throw DbError(err::kStorageError, "rows move only between tables of one database");
    const TableDecl& fd = f.table->decl();
    const TableDecl& td = t.table->decl();
    if (fd.fields.empty() || fd.fields.size() != td.fields.size())
        throw DbError(err::kDataTypeMismatch, from.alias() + " and " + to.alias());
    for (size_t i = 0; i < fd.fields.size(); ++i)
        if (fd.fields[i].type != td.fields[i].type || fd.fields[i].width != td.fields[i].width ||
            fd.fields[i].decimals != td.fields[i].decimals)
            throw DbError(err::kDataTypeMismatch, fd.fields[i].name + " and " + td.fields[i].name);
    storage::Cell cell;
    storage::toCell(fd.fields[0], key, cell);
    const bool text = storage::storedAsText(fd.fields[0]);

    std::string sourceColumns, targetColumns;
    for (size_t i = 0; i < fd.fields.size(); ++i) {
        sourceColumns += ", " + f.table->column(static_cast<int>(i));
        targetColumns += ", " + t.table->column(static_cast<int>(i));
    }
    // A key the twin's tag holds already is copied with the row; the
    // others are computed afterwards.
    std::vector<int> computed;
    for (size_t g = 0; g < t.table->tags().size(); ++g) {
        const int tag = static_cast<int>(g);
        if (!sameKeyAsTwin(*f.table, *t.table, g)) {
            computed.push_back(tag);
            continue;
        }
        sourceColumns += ", " + f.table->tagColumnSql(tag);
        targetColumns += ", " + t.table->tagColumnSql(tag);
    }
    const std::string order =
        (f.table->tags().empty() ? std::string() : f.table->tagColumnSql(0) + ", ") + "_recno";
    const std::string match = " WHERE " + f.table->column(0) + " = ? AND _deleted = 0";

    WriteUnit unit(*f.session, *f.conn);
    backend::Connection& c = *f.conn->connection;
    int64_t last = 0;
    {
        auto top = c.prepare("SELECT coalesce(max(_recno), 0) FROM " + t.table->sqlName());
        top->step();
        last = top->columnInt(0);
    }
    // Record numbers follow the table's last one, in the source's order:
    // given here where the database does not number appended rows in the
    // order they come itself.
    const bool numbered = f.table->backend().numbersRows();
    auto insert = c.prepare(
        "INSERT INTO " + t.table->sqlName() + (numbered ? " (_recno, _deleted" : " (_deleted") +
        targetColumns + ") SELECT " +
        (numbered ? "? + row_number() OVER (ORDER BY " + order + "), 0" : std::string("0")) +
        sourceColumns + " FROM " + f.table->sqlName() + match + " ORDER BY " + order);
    int keyAt = 1;
    if (numbered) insert->bindInt(keyAt++, last);
    if (text)
        insert->bindText(keyAt, cell.s);
    else
        insert->bindInt(keyAt, cell.i);
    insert->step();
    const long long moved = c.changes();
    // Rows that a pack removes at once need no mark: they go outright and
    // the pack closes the gaps they leave.
    const bool removing = packFrom && moved > 0;
    const auto bindKey = [&](backend::Statement& stmt) {
        if (text)
            stmt.bindText(1, cell.s);
        else
            stmt.bindInt(1, cell.i);
    };
    if (removing) {
        removeAndPack(c, *f.table, match, bindKey, moved, liveRows(c, *f.table));
    } else {
        auto mark = c.prepare("UPDATE " + f.table->sqlName() + " SET _deleted = 1" + match);
        bindKey(*mark);
        mark->step();
    }
    schema::fillKeysAfter(c, *t.table, last, computed);
    unit.commit();
    f.afterRebuild();
    t.afterRebuild();
    return moved;
}

long long dropRows(Cursor& table, const Value& key) {
    Cursor::Impl& m = table.impl();
    m.requireWritable();
    m.requireExclusive();
    if (table.hasPendingChanges()) throw DbError(err::kPendingChanges, table.alias());
    const TableDecl& decl = m.table->decl();
    if (decl.fields.empty()) throw DbError(err::kDataTypeMismatch, table.alias());
    storage::Cell cell;
    storage::toCell(decl.fields[0], key, cell);
    const std::string match = " WHERE " + m.table->column(0) + " = ? AND _deleted = 0";
    const auto bindKey = [&](backend::Statement& stmt) {
        if (storage::storedAsText(decl.fields[0]))
            stmt.bindText(1, cell.s);
        else
            stmt.bindInt(1, cell.i);
    };
    backend::Connection& c = *m.conn->connection;
    const bool triggered =
        decl.rules && std::any_of(decl.rules->triggers.begin(), decl.rules->triggers.end(),
                                  [](const Trigger& t) { return t.kind == TriggerKind::Delete; });
    if (triggered) {
        std::vector<long long> recnos;
        {
            auto rows = c.prepare("SELECT _recno FROM " + m.table->sqlName() + match +
                                  " ORDER BY _recno");
            bindKey(*rows);
            while (rows->step()) recnos.push_back(rows->columnInt(0));
        }
        if (recnos.empty()) return 0;
        WriteUnit unit(*m.session, *m.conn);
        const long long marked = markDeletedRows(table, std::move(recnos));
        table.pack();
        unit.commit();
        return marked;
    }
    WriteUnit unit(*m.session, *m.conn);
    long long removed = 0;
    {
        auto count = c.prepare("SELECT count(*) FROM " + m.table->sqlName() + match);
        bindKey(*count);
        count->step();
        removed = count->columnInt(0);
    }
    if (removed > 0) removeAndPack(c, *m.table, match, bindKey, removed, liveRows(c, *m.table));
    unit.commit();
    m.afterRebuild();
    return removed;
}

}  // namespace torq::db
