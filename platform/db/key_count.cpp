// Counting a key range of a cursor's order in the index alone.
#include "platform/db/key_count.h"

#include <string>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/value/utf8.h"

namespace torq::db {

// Builds and runs one count statement from the cursor's compiled filters and a range on the tag's
// key column. Orders and filters the statement cannot express are turned away before any SQL is
// put together. Placeholders are numbered filters first, then the lower and upper key bounds, and
// the values are bound in that same order, so a new condition has to be added in both places.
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
    // A half-open range stands for the prefix; without a next prefix the lower bound stands alone.
    if (!low.empty()) add(column + " >= " + p());
    if (!low.empty() && high) add(column + " < " + p());
    // A comparison with a bound already drops null keys, so this test is needed just when there is
    // no bound.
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

}  // namespace torq::db
