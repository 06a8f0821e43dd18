// Counting a key range of a cursor's order, and finding the row at a place
// in it, by one query over its index.
#include "platform/db/index_reads.h"

#include <string>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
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
    std::string where;
    int params = 0;
    const auto add = [&](const std::string& condition) {
        where += (where.empty() ? " WHERE " : " AND ") + condition;
    };
    for (const FilterPart& f : m.filters)
        if (f.compiled) {
            add(f.sql);
            params += static_cast<int>(f.params.size());
        }
    const auto p = [&] { return "?" + std::to_string(++params); };
    const std::string low(prefix);
    const std::optional<std::string> high = utf8::nextPrefix(low);
    if (!low.empty()) add(column + " >= " + p());
    if (!low.empty() && high) add(column + " < " + p());
    if (low.empty()) add(column + " IS NOT NULL");
    if (m.deletedHidden()) add("_deleted = 0");
    const std::string counted =
        width > 0 ? "count(DISTINCT substr(" + column + ", 1, " + std::to_string(width) + "))"
                  : std::string("count(*)");
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT " + counted + " FROM " + m.readSource() + where);
    int index = m.bindFilters(stmt);
    if (!low.empty()) stmt.bindText(index++, low);
    if (!low.empty() && high) stmt.bindText(index++, *high);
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
    std::string where;
    const auto add = [&](const std::string& condition) {
        where += (where.empty() ? " WHERE " : " AND ") + condition;
    };
    int params = 0;
    for (const FilterPart& f : m.filters)
        if (f.compiled) {
            add(f.sql);
            params += static_cast<int>(f.params.size());
        }
    const bool ordered = m.order >= 0;
    const std::string direction = ordered && m.descending ? " DESC" : "";
    std::string orderBy = " ORDER BY _recno" + direction;
    if (ordered) {
        const std::string column = m.table->tagColumnSql(m.order);
        add(column + " IS NOT NULL");
        orderBy = " ORDER BY " + column + direction + ", _recno" + direction;
    }
    if (m.deletedHidden()) add("_deleted = 0");
    m.syncMirror();
    backend::Statement& stmt =
        m.conn->statement("SELECT _recno FROM " + m.readSource() + where + orderBy +
                          " LIMIT 1 OFFSET ?" + std::to_string(params + 1));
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

}  // namespace torq::db
