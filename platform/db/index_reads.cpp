// Counting a key range of a cursor's order, and finding the row at a place
// in it, by one query over its index.
#include "platform/db/index_reads.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/storage.h"
#include "platform/value/utf8.h"

namespace torq::db {

std::optional<long long> keyCount(const Cursor& cursor, std::string_view prefix, int width) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    if (m.order < 0) return std::nullopt;
    const TagPlan& plan = *m.table->tags()[size_t(m.order)];
    if (!plan.plain || plan.filter || plan.kind != storage::Key::Text) return std::nullopt;
    m.refreshFilters();
    if (m.hasResidual()) return std::nullopt;
    const std::string column = m.table->tagColumnSql(m.order);
    Cursor::Impl::Where where = m.filterWhere();
    const std::vector<std::string> bounds = where.addPrefix(column, prefix);
    if (m.deletedHidden()) where.add("_deleted = 0");
    const std::string counted =
        width > 0 ? "count(DISTINCT substr(" + column + ", 1, " + std::to_string(width) + "))"
                  : std::string("count(*)");
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT " + counted + " FROM " + m.readSource() + where.sql);
    int index = m.bindFilters(stmt);
    for (const std::string& bound : bounds) stmt.bindText(index++, bound);
    long long n = 0;
    try {
        stmt.step();
        n = stmt.columnInt(0);
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return n;
}

std::optional<long long> recnoAt(const Cursor& cursor, long long place) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    m.refreshFilters();
    if (m.hasResidual()) return std::nullopt;
    if (place < 0) return 0;
    Cursor::Impl::Where where = m.filterWhere();
    const bool ordered = m.order >= 0;
    const std::string direction = ordered && m.descending ? " DESC" : "";
    std::string orderBy = " ORDER BY _recno" + direction;
    if (ordered) {
        const std::string column = m.table->tagColumnSql(m.order);
        where.add(column + " IS NOT NULL");
        orderBy = " ORDER BY " + column + direction + ", _recno" + direction;
    }
    if (m.deletedHidden()) where.add("_deleted = 0");
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT _recno FROM " + m.readSource() + where.sql + orderBy +
                          " LIMIT 1 OFFSET " + where.param());
    const int index = m.bindFilters(stmt);
    stmt.bindInt(index, place);
    long long recno = 0;
    try {
        if (stmt.step()) recno = stmt.columnInt(0);
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return recno;
}

std::optional<std::vector<KeyGroupSum>> keyGroupSums(const Cursor& cursor, std::string_view prefix,
                                                     int width, std::string_view field) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    if (m.order < 0 || width <= 0) return std::nullopt;
    const TagPlan& plan = *m.table->tags()[size_t(m.order)];
    if (!plan.plain || plan.filter || plan.kind != storage::Key::Text) return std::nullopt;
    const int f = m.fieldOrThrow(field);
    const FieldDecl& decl = cursor.structure().fields[size_t(f)];
    if ((decl.type != Type::Numeric && decl.type != Type::Integer) || storage::storedAsText(decl))
        return std::nullopt;
    m.refreshFilters();
    if (m.hasResidual()) return std::nullopt;
    const std::string column = m.table->tagColumnSql(m.order);
    Cursor::Impl::Where where = m.filterWhere();
    const std::vector<std::string> bounds = where.addPrefix(column, prefix);
    if (m.deletedHidden()) where.add("_deleted = 0");
    const std::string group = "substr(" + column + ", 1, " + std::to_string(width) + ")";
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT " + group + ", count(*), sum(" + m.table->column(f) + ") FROM " +
                          m.readSource() + where.sql + " GROUP BY " + group + " ORDER BY " + group);
    int index = m.bindFilters(stmt);
    for (const std::string& bound : bounds) stmt.bindText(index++, bound);
    std::vector<KeyGroupSum> out;
    try {
        while (stmt.step()) {
            KeyGroupSum g;
            g.key = std::string(stmt.columnText(0));
            g.key.append(size_t(width) - std::min(size_t(width), g.key.size()), ' ');
            g.rows = stmt.columnInt(1);
            g.sum = storage::toValue(decl, stmt.columnInt(2), {}).asDecimal();
            out.push_back(std::move(g));
        }
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return out;
}

std::optional<std::vector<FieldGroupSum>> fieldGroupSums(const Cursor& cursor,
                                                         std::string_view prefix,
                                                         const std::vector<std::string>& groupBy,
                                                         std::string_view field) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    if (m.order < 0 || groupBy.empty()) return std::nullopt;
    const TagPlan& plan = *m.table->tags()[size_t(m.order)];
    if (!plan.plain || plan.filter || plan.kind != storage::Key::Text) return std::nullopt;
    const int f = m.fieldOrThrow(field);
    const FieldDecl& decl = cursor.structure().fields[size_t(f)];
    if ((decl.type != Type::Numeric && decl.type != Type::Integer) || storage::storedAsText(decl))
        return std::nullopt;
    std::vector<int> grouped;
    std::string columns;
    for (const std::string& g : groupBy) {
        grouped.push_back(m.fieldOrThrow(g));
        columns += (columns.empty() ? "" : ", ") + m.table->column(grouped.back());
    }
    m.refreshFilters();
    if (m.hasResidual()) return std::nullopt;
    const std::string column = m.table->tagColumnSql(m.order);
    Cursor::Impl::Where where = m.filterWhere();
    const std::vector<std::string> bounds = where.addPrefix(column, prefix);
    if (m.deletedHidden()) where.add("_deleted = 0");
    m.syncMirror();
    backend::Statement& stmt = m.conn->statement(
        "SELECT " + columns + ", count(*), sum(" + m.table->column(f) + "), max(" + column +
        ") FROM " + m.readSource() + where.sql + " GROUP BY " + columns);
    int index = m.bindFilters(stmt);
    for (const std::string& bound : bounds) stmt.bindText(index++, bound);
    const int n = static_cast<int>(grouped.size());
    std::vector<FieldGroupSum> out;
    try {
        while (stmt.step()) {
            FieldGroupSum g;
            for (int w = 0; w < n; ++w) {
                const FieldDecl& by = cursor.structure().fields[size_t(grouped[size_t(w)])];
                g.values.push_back(storage::storedAsText(by)
                                       ? storage::toValue(by, 0, stmt.columnText(w))
                                       : storage::toValue(by, stmt.columnInt(w), {}));
            }
            g.rows = stmt.columnInt(n);
            g.sum = storage::toValue(decl, stmt.columnInt(n + 1), {}).asDecimal();
            g.lastKey = std::string(stmt.columnText(n + 2));
            out.push_back(std::move(g));
        }
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return out;
}

namespace {

// A stored row's values of the fields `wanted`, from column 1 of `stmt` on
// after the record number's column `at`.
Cursor::KeyedRow keyedRow(const Cursor::Impl& m, backend::Statement& stmt, int at,
                          const std::vector<int>& wanted) {
    Cursor::KeyedRow row;
    row.recno = stmt.columnInt(at);
    for (size_t w = 0; w < wanted.size(); ++w) {
        const FieldDecl& field = m.table->decl().fields[size_t(wanted[w])];
        const int c = at + 1 + static_cast<int>(w);
        row.values.push_back(storage::storedAsText(field)
                                 ? storage::toValue(field, 0, stmt.columnText(c))
                                 : storage::toValue(field, stmt.columnInt(c), {}));
    }
    return row;
}

// The rows (the first `limit` of each, 0: all) of every prefix's key range
// in one statement where the backend binds the ranges as two lists (its
// size the same however many ranges): each range is a short walk of its
// own along the index, so a range costs what a seek does, where in a
// statement of OR'ed ranges on the server each costs more the more there
// are (a month-end's retirement reads thousands of customers' orders and
// letters a unit). False where the backend cannot, or where a prefix has
// no end to its range.
bool readRangesTogether(const Cursor::Impl& m, const std::vector<std::string>& distinct,
                        const std::map<std::string, std::vector<size_t>>& asked,
                        const std::vector<int>& wanted, const std::string& columns,
                        const std::string& tag, size_t limit,
                        std::vector<std::vector<Cursor::KeyedRow>>& out) {
    const backend::Backend& backend = m.table->backend();
    if (distinct.empty() || backend.keyRangesSource("?1", "?2").empty()) return false;
    std::vector<std::string> lows, highs;
    for (const std::string& prefix : distinct) {
        const std::optional<std::string> high = utf8::nextPrefix(prefix);
        if (!high) return false;
        lows.push_back(std::string(storage::rtrim(prefix)));
        highs.push_back(*high);
    }
    std::string inner = "SELECT " + columns + ", " + tag + " AS k FROM " + m.readSource() +
                        " WHERE " + tag + " >= r.lo AND " + tag + " < r.hi";
    if (m.deletedHidden()) inner += " AND _deleted = 0";
    inner += " ORDER BY " + tag + ", _recno";
    if (limit > 0) inner += " LIMIT ?3";
    const std::string sql = "SELECT r.i, t.* FROM " + backend.keyRangesSource("?1", "?2") +
                            " CROSS JOIN LATERAL (" + inner + ") t ORDER BY r.i, t.k, t._recno";
    backend::Statement& stmt = m.conn->statement(sql);
    stmt.bindText(1, backend.textList(lows));
    stmt.bindText(2, backend.textList(highs));
    if (limit > 0) stmt.bindInt(3, static_cast<int64_t>(limit));
    try {
        while (stmt.step()) {
            const long long range = stmt.columnInt(0);
            if (range < 1 || range > static_cast<long long>(distinct.size())) continue;
            const Cursor::KeyedRow row = keyedRow(m, stmt, 1, wanted);
            for (size_t i : asked.at(distinct[size_t(range - 1)])) out[i].push_back(row);
        }
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    return true;
}

}  // namespace

std::optional<std::vector<std::vector<Cursor::KeyedRow>>> rowsOfPrefixes(
    const Cursor& cursor, const std::vector<std::string>& prefixes,
    const std::vector<std::string>& fields, size_t limit) {
    Cursor::Impl& m = cursor.impl();
    m.ensureFresh();
    if (m.order < 0) return std::nullopt;
    const TagPlan& plan = *m.table->tags()[size_t(m.order)];
    if (!plan.plain || plan.filter || plan.kind != storage::Key::Text) return std::nullopt;
    std::vector<int> wanted;
    for (const std::string& f : fields) wanted.push_back(m.fieldOrThrow(f));
    std::vector<std::vector<Cursor::KeyedRow>> out(prefixes.size());
    // Each prefix once, with the places that asked for it, and the lengths
    // a row's key is cut to when it is looked up among them.
    std::map<std::string, std::vector<size_t>> asked;
    std::set<size_t> lengths;
    for (size_t i = 0; i < prefixes.size(); ++i) {
        if (prefixes[i].empty()) continue;
        asked[prefixes[i]].push_back(i);
        lengths.insert(prefixes[i].size());
    }
    std::vector<std::string> distinct;
    for (const auto& [prefix, at] : asked) distinct.push_back(prefix);
    std::string columns = "_recno";
    for (int f : wanted) columns += ", " + m.table->column(f);
    const std::string tag = m.table->tagColumnSql(m.order);
    m.syncMirror();
    if (readRangesTogether(m, distinct, asked, wanted, columns, tag, limit, out)) return out;
    constexpr size_t kChunk = 200;
    for (size_t first = 0; first < distinct.size(); first += kChunk) {
        const size_t count = std::min(kChunk, distinct.size() - first);
        // A stored key has no trailing blanks: its range begins at the
        // prefix without them, and the rows found are tested against the
        // prefix padded.
        std::vector<std::string> bounds;
        std::string where;
        for (size_t i = 0; i < count; ++i) {
            const std::string& prefix = distinct[first + i];
            const std::optional<std::string> high = utf8::nextPrefix(prefix);
            std::string range = tag + " >= ?" + std::to_string(bounds.size() + 1);
            bounds.push_back(std::string(storage::rtrim(prefix)));
            if (high) {
                range += " AND " + tag + " < ?" + std::to_string(bounds.size() + 1);
                bounds.push_back(*high);
            }
            where += (i ? " OR (" : "(") + range + ")";
        }
        std::string sql =
            "SELECT " + columns + ", " + tag + " FROM " + m.readSource() + " WHERE (" + where + ")";
        if (m.deletedHidden()) sql += " AND _deleted = 0";
        sql += " ORDER BY " + tag + ", _recno";
        backend::Statement& stmt = m.conn->statement(sql);
        for (size_t b = 0; b < bounds.size(); ++b) stmt.bindText(int(b + 1), bounds[b]);
        const int keyColumn = static_cast<int>(wanted.size()) + 1;
        try {
            while (stmt.step()) {
                const std::string key(stmt.columnText(keyColumn));
                bool read = false;
                Cursor::KeyedRow row;
                for (size_t length : lengths) {
                    std::string cut = key.substr(0, length);
                    cut.append(length - cut.size(), ' ');
                    const auto it = asked.find(cut);
                    if (it == asked.end()) continue;
                    if (!read) {
                        row.recno = stmt.columnInt(0);
                        for (size_t w = 0; w < wanted.size(); ++w) {
                            const FieldDecl& field = cursor.structure().fields[size_t(wanted[w])];
                            const int c = static_cast<int>(w) + 1;
                            row.values.push_back(
                                storage::storedAsText(field)
                                    ? storage::toValue(field, 0, stmt.columnText(c))
                                    : storage::toValue(field, stmt.columnInt(c), {}));
                        }
                        read = true;
                    }
                    for (size_t i : it->second)
                        if (limit == 0 || out[i].size() < limit) out[i].push_back(row);
                }
            }
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
    }
    return out;
}

}  // namespace torq::db
