// Rows under many key prefixes: a range of the tag's keys for each, or one
// range over them all.
#include "platform/db/prefix_reads.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/table_state.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

// The fields asked for, after the checks both reads make of the cursor:
// an order that is a text tag (without a FOR condition unless `filtered`),
// and no buffer.
std::vector<int> checkedFields(Cursor::Impl& m, const char* read,
                               const std::vector<std::string>& fields, bool filtered = false) {
    if (m.order < 0) throw DbError(err::kFieldNotFound, m.alias + ": no order is set");
    if (m.buffered())
        throw DbError(err::kPendingChanges, m.alias + ": " + read + " needs an unbuffered cursor");
    const TagPlan& plan = *m.table->tags()[m.order];
    if ((plan.filter && !filtered) || plan.kind != storage::Key::Text)
        throw DbError(err::kDataTypeMismatch, m.alias + ": the order is not a plain text key");
    std::vector<int> wanted;
    for (const std::string& f : fields) wanted.push_back(m.fieldOrThrow(f));
    return wanted;
}

// Steps through the rows `stmt` reads (the record number, the fields
// `wanted`, then the key), handing each to `take` with its key, and
// resets the statement however it ends.
template <typename Take>
void readRows(const Cursor& cursor, backend::Statement& stmt, const std::vector<int>& wanted,
              Take take) {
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
            take(stmt.columnText(keyColumn), std::move(row));
        }
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
}

std::string columnsOf(const Cursor::Impl& m, const std::vector<int>& wanted) {
    std::string columns = "_recno";
    for (int f : wanted) columns += ", " + m.table->column(f);
    return columns + ", " + m.table->tagColumnSql(m.order);
}

// The prefixes asked for, each once with the places that asked for it, and
// a row's key looked up among them as a seek with EXACT off matches it
// (keyUnderPrefix): the prefix whole at the key's start, or the key equal to
// the prefix without its trailing blanks. An empty prefix finds nothing.
class AskedPrefixes {
  public:
    using Places = std::map<std::string, std::vector<size_t>, std::less<>>;

    explicit AskedPrefixes(const std::vector<std::string>& prefixes) {
        for (size_t i = 0; i < prefixes.size(); ++i) {
            const std::string& prefix = prefixes[i];
            if (prefix.empty()) continue;
            whole_[prefix].push_back(i);
            lengths_.insert(prefix.size());
            const std::string_view trimmed = storage::rtrim(prefix);
            if (trimmed.size() < prefix.size()) trimmed_[std::string(trimmed)].push_back(i);
        }
    }

    // Each prefix asked for once, in key order, with the places asking.
    const Places& whole() const { return whole_; }

    // The places of the prefixes `key` is under, in no given order; each
    // at most once (the key equal to a prefix without its blanks is shorter
    // than that prefix, so never has it at its start).
    std::vector<size_t> placesOf(std::string_view key) const {
        std::vector<size_t> places;
        for (size_t length : lengths_) {
            if (length > key.size()) break;
            const auto at = whole_.find(key.substr(0, length));
            if (at != whole_.end())
                places.insert(places.end(), at->second.begin(), at->second.end());
        }
        const auto at = trimmed_.find(key);
        if (at != trimmed_.end()) places.insert(places.end(), at->second.begin(), at->second.end());
        return places;
    }

  private:
    Places whole_;
    // Under each prefix with trailing blanks: the prefix without them.
    Places trimmed_;
    std::set<size_t> lengths_;
};

}  // namespace

std::vector<Cursor::KeyedRow> readKeyPrefixes(Cursor& cursor,
                                              const std::vector<std::string>& prefixes,
                                              const std::vector<std::string>& fields) {
    Cursor::Impl& m = cursor.impl();
    const std::vector<int> wanted = checkedFields(m, "readKeyPrefixes", fields);
    const AskedPrefixes asked(prefixes);
    // A range for each prefix, from the prefix without its trailing blanks
    // (a stored key keeps none) to the end of the keys beginning with it; a
    // prefix beginning with one already ranged adds nothing, as every key
    // under it is under the shorter one too.
    std::vector<std::pair<std::string, std::string>> bounds;
    std::string_view ranged;
    for (const auto& [prefix, places] : asked.whole()) {
        if (!bounds.empty() && prefix.starts_with(ranged)) continue;
        ranged = prefix;
        const std::optional<std::string> next = utf8::nextPrefix(prefix);
        bounds.emplace_back(std::string(storage::rtrim(prefix)),
                            next ? *next : std::string("\xF4\x8F\xBF\xBF"));
    }
    const std::string columns = columnsOf(m, wanted);
    const std::string tag = m.table->tagColumnSql(m.order);
    std::vector<std::pair<std::string, Cursor::KeyedRow>> rows;
    constexpr size_t kChunk = 250;  // two bounds a range
    for (size_t first = 0; first < bounds.size(); first += kChunk) {
        const size_t count = std::min(kChunk, bounds.size() - first);
        std::string sql = "SELECT " + columns + " FROM " + m.table->sqlName() + " WHERE (";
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
        // A range from a prefix without its blanks also holds the keys
        // between that and the prefix whole (a control character after the
        // shorter text), which no seek of it finds.
        readRows(cursor, stmt, wanted, [&](std::string_view key, Cursor::KeyedRow&& row) {
            if (!asked.placesOf(key).empty()) rows.emplace_back(std::string(key), std::move(row));
        });
    }
    // Key order as the tag keeps it, equal keys by record number; a row two
    // statements' ranges hold, once.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::pair(std::string_view(a.first), a.second.recno) <
               std::pair(std::string_view(b.first), b.second.recno);
    });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) {
                               return a.second.recno == b.second.recno && a.first == b.first;
                           }),
               rows.end());
    std::vector<Cursor::KeyedRow> out;
    out.reserve(rows.size());
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    if (m.descending) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<std::vector<Cursor::KeyedRow>> readKeySpan(Cursor& cursor,
                                                       const std::vector<std::string>& prefixes,
                                                       const std::vector<std::string>& fields) {
    Cursor::Impl& m = cursor.impl();
    // A row a FOR condition leaves out holds no key, so is in no range.
    const std::vector<int> wanted = checkedFields(m, "readKeySpan", fields, true);
    std::vector<std::vector<Cursor::KeyedRow>> out(prefixes.size());
    const AskedPrefixes asked(prefixes);
    if (asked.whole().empty()) return out;
    // The range: from the lowest prefix without its trailing blanks (a
    // stored key keeps none) to the highest end of any prefix's keys (a
    // prefix of another ends after it), no end when one has none.
    std::optional<std::string> low, high;
    bool bounded = true;
    for (const auto& [prefix, places] : asked.whole()) {
        const std::string_view trimmed = storage::rtrim(prefix);
        if (!low || trimmed < *low) low = std::string(trimmed);
        const std::optional<std::string> end = utf8::nextPrefix(prefix);
        if (!end)
            bounded = false;
        else if (!high || *high < *end)
            high = end;
    }
    std::string sql = "SELECT " + columnsOf(m, wanted) + " FROM " + m.table->sqlName() + " WHERE " +
                      m.table->tagColumnSql(m.order) + " >= ?1";
    if (bounded) sql += " AND " + m.table->tagColumnSql(m.order) + " < ?2";
    if (m.deletedHidden()) sql += " AND _deleted = 0";
    sql += " ORDER BY " + m.table->tagColumnSql(m.order) + ", _recno";
    backend::Statement& stmt = m.conn->statement(sql);
    stmt.bindText(1, *low);
    if (bounded) stmt.bindText(2, *high);
    readRows(cursor, stmt, wanted, [&](std::string_view key, Cursor::KeyedRow&& row) {
        const std::vector<size_t> places = asked.placesOf(key);
        for (size_t p = 0; p + 1 < places.size(); ++p) out[places[p]].push_back(row);
        if (!places.empty()) out[places.back()].push_back(std::move(row));
    });
    if (m.descending)
        for (std::vector<Cursor::KeyedRow>& rows : out) std::reverse(rows.begin(), rows.end());
    return out;
}

}  // namespace torq::db
