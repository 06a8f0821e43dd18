// Rows under many key prefixes, a range of the tag's keys for each.
#include "platform/db/prefix_reads.h"

#include <algorithm>
#include <set>

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/table_state.h"
#include "platform/value/utf8.h"

namespace torq::db {

std::vector<Cursor::KeyedRow> readKeyPrefixes(Cursor& cursor,
                                              const std::vector<std::string>& prefixes,
                                              const std::vector<std::string>& fields) {
    Cursor::Impl& m = cursor.impl();
    if (m.order < 0) throw DbError(err::kFieldNotFound, m.alias + ": no order is set");
    if (m.buffered())
        throw DbError(err::kPendingChanges,
                      m.alias + ": readKeyPrefixes needs an unbuffered cursor");
    const TagPlan& plan = *m.table->tags()[m.order];
    if (plan.filter || plan.kind != storage::Key::Text)
        throw DbError(err::kDataTypeMismatch, m.alias + ": the order is not a plain text key");
    std::vector<int> wanted;
    for (const std::string& f : fields) wanted.push_back(m.fieldOrThrow(f));
    // Each range once; a prefix inside another's range adds nothing.
    std::set<std::string> ranges;
    for (const std::string& p : prefixes)
        if (!p.empty()) ranges.insert(p);
    std::vector<std::pair<std::string, std::string>> bounds;
    for (const std::string& low : ranges) {
        if (!bounds.empty() && low.compare(0, bounds.back().first.size(), bounds.back().first) == 0)
            continue;
        const std::optional<std::string> next = utf8::nextPrefix(low);
        bounds.emplace_back(low, next ? *next : std::string("\xF4\x8F\xBF\xBF"));
    }
    std::string columns = "_recno";
    for (int f : wanted) columns += ", " + m.table->column(f);
    const std::string tag = m.table->tagColumnSql(m.order);
    std::vector<std::pair<std::string, Cursor::KeyedRow>> rows;
    constexpr size_t kChunk = 250;  // two bounds a range
    for (size_t first = 0; first < bounds.size(); first += kChunk) {
        const size_t count = std::min(kChunk, bounds.size() - first);
        std::string sql =
            "SELECT " + columns + ", " + tag + " FROM " + m.table->sqlName() + " WHERE (";
        for (size_t i = 0; i < count; ++i)
            sql += std::string(i ? " OR " : "") + "(" + tag + " >= ?" + std::to_string(2 * i + 1) +
                   " AND " + tag + " < ?" + std::to_string(2 * i + 2) + ")";
        sql += ")";
        if (m.deletedHidden()) sql += " AND _deleted = 0";
        backend::Statement& stmt = m.conn->statement(sql);
        for (size_t i = 0; i < count; ++i) {
            stmt.bindText(static_cast<int>(2 * i + 1), bounds[first + i].first);
            stmt.bindText(static_cast<int>(2 * i + 2), bounds[first + i].second);
        }
        const int keyColumn = static_cast<int>(wanted.size()) + 1;
        try {
            while (stmt.step()) {
                Cursor::KeyedRow row;
                row.recno = stmt.columnInt(0);
                for (size_t w = 0; w < wanted.size(); ++w) {
                    const FieldDecl& field = cursor.structure().fields[wanted[w]];
                    const int c = static_cast<int>(w) + 1;
                    row.values.push_back(storage::storedAsText(field)
                                             ? storage::toValue(field, 0, stmt.columnText(c))
                                             : storage::toValue(field, stmt.columnInt(c), {}));
                }
                rows.emplace_back(std::string(stmt.columnText(keyColumn)), std::move(row));
            }
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
    }
    // Key order as the tag keeps it, equal keys by record number.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::pair(std::string_view(a.first), a.second.recno) <
               std::pair(std::string_view(b.first), b.second.recno);
    });
    std::vector<Cursor::KeyedRow> out;
    out.reserve(rows.size());
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    if (m.descending) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace torq::db
