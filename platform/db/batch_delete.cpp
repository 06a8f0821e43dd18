// Deletion marks for a list of rows, in chunks of bound record numbers.
#include "platform/db/batch_delete.h"

#include <algorithm>

#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/session_impl.h"
#include "platform/db/table_state.h"

namespace torq::db {
namespace {

// Record numbers bound in one statement: within every backend's limit on
// parameters. A shorter last chunk repeats its last number, so that every
// chunk runs the same cached statement.
constexpr size_t kChunk = 500;
// Outside a unit of work, a batch of more rows than this takes the table.
constexpr size_t kTableLockRows = 64;

std::string chunkList() {
    std::string list;
    for (size_t i = 1; i <= kChunk; ++i) list += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return list;
}

void bindChunk(backend::Statement& stmt, const std::vector<long long>& recnos, size_t from) {
    for (size_t i = 0; i < kChunk; ++i)
        stmt.bindInt(static_cast<int>(i + 1), recnos[std::min(from + i, recnos.size() - 1)]);
}

// A cached statement is left reset and ready, also when it fails.
struct ResetAfter {
    backend::Statement& stmt;
    ~ResetAfter() { stmt.reset(); }
};

bool hasDeleteTrigger(const TableDecl& decl) {
    if (!decl.rules) return false;
    return std::any_of(decl.rules->triggers.begin(), decl.rules->triggers.end(),
                       [](const Trigger& t) { return t.kind == TriggerKind::Delete; });
}

// The listed rows not marked deleted, each passed through the delete
// triggers; the rows gone or marked already are left out of the list.
void checkLiveRows(Cursor::Impl& m, std::vector<long long>& recnos) {
    const TableDecl& decl = m.table->decl();
    const std::string sql = "SELECT " + m.table->selectList() + " FROM " + m.table->sqlName() +
                            " WHERE _deleted = 0 AND _recno IN (" + chunkList() + ")";
    std::vector<long long> live;
    RowBlock rows;
    std::vector<storage::Cell> cells(decl.fields.size());
    const std::vector<uint8_t> none(decl.fields.size(), 0);
    for (size_t from = 0; from < recnos.size(); from += kChunk) {
        backend::Statement& stmt = m.conn->statement(sql);
        bindChunk(stmt, recnos, from);
        rows.clear(decl, nullptr, false, storage::Key::Int);
        {
            ResetAfter done{stmt};
            while (stmt.step()) rows.load(stmt);
        }
        for (int r = 0; r < rows.size(); ++r) {
            for (size_t f = 0; f < cells.size(); ++f) {
                if (storage::storedAsText(decl.fields[f]))
                    cells[f].s.assign(rows.text(r, static_cast<int>(f)));
                else
                    cells[f].i = rows.num(r, static_cast<int>(f));
            }
            m.checkRow(TriggerKind::Delete, cells, &cells, &none);
            live.push_back(rows.recno(r));
        }
    }
    std::sort(live.begin(), live.end());
    recnos.swap(live);
}

// The locks a batch outside a unit of work takes for itself, given back
// when it ends whichever way.
class OwnLocks {
  public:
    explicit OwnLocks(Cursor::Impl& m) : m_(m) {}
    ~OwnLocks() {
        LockOwner& owner = m_.session->locks;
        if (table_) owner.unlockTable(*m_.lockKey);
        for (long long r : rows_) owner.unlockRecord(*m_.lockKey, static_cast<uint64_t>(r));
    }
    OwnLocks(const OwnLocks&) = delete;
    OwnLocks& operator=(const OwnLocks&) = delete;

    void take(const std::vector<long long>& recnos) {
        if (!m_.lockKey || recnos.empty()) return;
        LockOwner& owner = m_.session->locks;
        if (recnos.size() > kTableLockRows && !owner.holdsTable(*m_.lockKey)) {
            // Many rows: the table for the length of the batch, as a unit of
            // work holds it, when no other user holds any of it (asked
            // without waiting); else row by row.
            const LockWait wait = owner.wait();
            owner.setWait({0, 0});
            try {
                table_ = owner.tryLockTable(*m_.lockKey);
            } catch (...) {
                owner.setWait(wait);
                throw;
            }
            owner.setWait(wait);
            if (table_) return;
        }
        for (long long r : recnos)
            if (m_.lockForWrite(r)) rows_.push_back(r);
    }

  private:
    Cursor::Impl& m_;
    bool table_ = false;
    std::vector<long long> rows_;
};

// The removal's write as one statement of lists (Backend::listRows): the
// record numbers and each moved key a list. False, with nothing sent, when
// a tag's keys mix numbers and texts, which no one list holds.
bool writeListed(Cursor::Impl& m, const std::vector<int>& fields,
                 const std::vector<storage::Cell>& cells, const std::vector<int>& affected,
                 const std::vector<long long>& rows, const std::vector<storage::Key>& keys) {
    const TableDecl& decl = m.table->decl();
    std::vector<backend::ColumnKind> kinds{backend::ColumnKind::Integer};
    std::vector<backend::ValueList> lists(affected.size() + 1);
    for (size_t a = 0; a < affected.size(); ++a) {
        bool numbers = false;
        bool texts = false;
        for (size_t r = 0; r < rows.size(); ++r) {
            const storage::Key& key = keys[r * affected.size() + a];
            numbers = numbers || key.kind == storage::Key::Int;
            texts = texts || key.kind == storage::Key::Text || key.kind == storage::Key::Number;
        }
        if (numbers && texts) return false;
        kinds.push_back(numbers ? backend::ColumnKind::Integer : backend::ColumnKind::Text);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        lists[0].number(rows[r]);
        for (size_t a = 0; a < affected.size(); ++a) {
            const storage::Key& key = keys[r * affected.size() + a];
            if (key.kind == storage::Key::Null)
                lists[a + 1].none();
            else if (key.kind == storage::Key::Int)
                lists[a + 1].number(key.i);
            else
                lists[a + 1].text(key.s);
        }
    }
    std::string sql = "UPDATE " + m.table->sqlName() + " SET _deleted = 1";
    int n = 0;
    for (int f : fields) sql += ", " + m.table->column(f) + " = ?" + std::to_string(++n);
    for (size_t a = 0; a < affected.size(); ++a)
        sql += ", " + m.table->tagColumnSql(affected[a]) + " = v.column" + std::to_string(a + 2);
    sql += " FROM " + m.table->backend().listRows(n + 1, kinds) +
           " WHERE _recno = v.column1 AND _deleted = 0";
    backend::Statement& write = m.conn->statement(sql);
    int p = 1;
    for (size_t i = 0; i < fields.size(); ++i)
        bindCell(write, p++, decl.fields[fields[i]], cells[i]);
    for (backend::ValueList& list : lists) write.bindText(p++, list.done());
    write.stepUnread(m.name + ": removal of " + std::to_string(rows.size()) + " records from " +
                     std::to_string(rows.front()));
    write.reset();
    return true;
}

}  // namespace

long long markDeletedRows(Cursor& table, std::vector<long long> recnos) {
    Cursor::Impl& m = table.impl();
    m.requireWritable();
    if (m.buffered()) throw DbError(err::kPendingChanges, m.alias);
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    recnos.erase(std::remove_if(recnos.begin(), recnos.end(), [](long long r) { return r <= 0; }),
                 recnos.end());
    if (recnos.empty()) return 0;
    if (hasDeleteTrigger(m.table->decl())) {
        checkLiveRows(m, recnos);
        if (recnos.empty()) return 0;
    }

    // Inside a unit of work the rows are locked in one call, until it ends.
    OwnLocks own(m);
    if (m.session->transaction) {
        std::vector<long long> taken;
        m.lockForWrite(recnos, taken);
    } else {
        own.take(recnos);
    }
    // Where a list goes as one parameter, every row is marked by one statement.
    const std::string listed = m.table->backend().listRows(1, {backend::ColumnKind::Integer});
    std::string recnoList;
    if (!listed.empty()) {
        backend::ValueList list;
        for (long long r : recnos) list.number(r);
        recnoList = list.done();
    }
    const std::string sql =
        "UPDATE " + m.table->sqlName() + " SET _deleted = 1 WHERE _deleted = 0 AND _recno IN (" +
        (listed.empty() ? chunkList() : "SELECT v.column1 FROM " + listed) + ")";
    // The cursor's current row and every block read ahead of the table
    // read again at their next use, with the marks (also after a failure,
    // which may leave some marked in the session's unit).
    m.detachCurrent();
    struct Touch {
        Cursor::Impl& m;
        ~Touch() {
            m.table->touch();
            m.invalidateAhead();
        }
    } touch{m};
    long long marked = 0;
    WriteUnit unit(*m.session, *m.conn);
    for (size_t from = 0; from < recnos.size(); from += kChunk) {
        backend::Statement& stmt = m.conn->statement(sql);
        if (recnoList.empty()) {
            bindChunk(stmt, recnos, from);
        } else {
            stmt.bindTextKept(1, recnoList);
            from = recnos.size();
        }
        {
            ResetAfter done{stmt};
            stmt.step();
        }
        marked += m.conn->connection->changes();
    }
    unit.commit();
    return marked;
}

long long removeRows(Cursor& table, std::vector<long long> recnos, const FieldValues& values) {
    Cursor::Impl& m = table.impl();
    m.requireWritable();
    if (m.buffered()) throw DbError(err::kPendingChanges, m.alias);
    if (values.empty()) return markDeletedRows(table, std::move(recnos));
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    recnos.erase(std::remove_if(recnos.begin(), recnos.end(), [](long long r) { return r <= 0; }),
                 recnos.end());
    if (recnos.empty()) return 0;
    const TableDecl& decl = m.table->decl();
    std::vector<int> fields;
    std::vector<storage::Cell> cells;
    for (const auto& [name, value] : values) {
        const int f = m.fieldOrThrow(name);
        storage::Cell cell;
        storage::toCell(decl.fields[f], value, cell);
        fields.push_back(f);
        cells.push_back(std::move(cell));
    }
    bool twoSteps =
        decl.rules && (!decl.rules->recordRules.empty() || !decl.rules->triggers.empty());
    std::vector<int> affected;
    const auto& tags = m.table->tags();
    for (size_t t = 0; t < tags.size(); ++t)
        for (int f : fields)
            if (std::find(tags[t]->dependsOn.begin(), tags[t]->dependsOn.end(), f) !=
                tags[t]->dependsOn.end()) {
                affected.push_back(static_cast<int>(t));
                twoSteps = twoSteps || decl.tags[t].unique;
                break;
            }
    if (twoSteps) {
        table.replaceInRows(recnos, values);
        return markDeletedRows(table, std::move(recnos));
    }
    if (decl.rules) {
        // Field rules read their own field only: tested once on the values.
        std::vector<storage::Cell> row(decl.fields.size());
        std::vector<uint8_t> written(row.size(), 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            row[fields[i]] = cells[i];
            written[fields[i]] = 1;
        }
        m.checkFieldRules(row, &written);
    }

    // Inside a unit of work the rows are locked in one call, until it ends.
    OwnLocks own(m);
    if (m.session->transaction) {
        std::vector<long long> taken;
        m.lockForWrite(recnos, taken);
    } else {
        own.take(recnos);
    }
    m.detachCurrent();
    struct Touch {
        Cursor::Impl& m;
        ~Touch() {
            m.table->touch();
            m.invalidateAhead();
        }
    } touch{m};
    // Only the fields the moved keys read come back with each row.
    std::vector<int> read;
    for (int t : affected)
        for (int f : tags[t]->dependsOn)
            if (std::find(read.begin(), read.end(), f) == read.end()) read.push_back(f);
    std::string select = "SELECT _recno";
    for (int f : read) select += ", " + m.table->column(f);
    select +=
        " FROM " + m.table->sqlName() + " WHERE _deleted = 0 AND _recno IN (" + chunkList() + ")";
    storage::RowImage& image = m.table->image();
    const backend::Backend& dialect = m.table->backend();
    // Where a list goes as one parameter, the rows are read and written in
    // one statement each.
    const std::string listed = dialect.listRows(1, {backend::ColumnKind::Integer});
    std::string recnoList;
    if (!listed.empty()) {
        backend::ValueList list;
        for (long long r : recnos) list.number(r);
        recnoList = list.done();
        select = select.substr(0, select.find(" AND _recno IN (")) +
                 " AND _recno IN (SELECT v.column1 FROM " + listed + ")";
    }
    // Every chunk's rows and keys are read first, then the writes go out
    // one after the other without waiting for each other's answers.
    std::vector<long long> rows;
    std::vector<storage::Key> keys;
    {
        std::vector<storage::Cell>& row = image.cells();
        row.assign(decl.fields.size(), storage::Cell{});
        for (size_t from = 0; from < recnos.size(); from += kChunk) {
            backend::Statement& stmt = m.conn->statement(select);
            if (recnoList.empty())
                bindChunk(stmt, recnos, from);
            else
                stmt.bindTextKept(1, recnoList);
            ResetAfter done{stmt};
            if (!recnoList.empty()) from = recnos.size();
            while (stmt.step()) {
                rows.push_back(stmt.columnInt(0));
                for (size_t c = 0; c < read.size(); ++c) {
                    if (storage::storedAsText(decl.fields[read[c]]))
                        row[read[c]].s.assign(stmt.columnText(static_cast<int>(c) + 1));
                    else
                        row[read[c]].i = stmt.columnInt(static_cast<int>(c) + 1);
                }
                for (size_t i = 0; i < fields.size(); ++i) row[fields[i]] = cells[i];
                for (int t : affected) computeKey(*tags[t], image, keys.emplace_back());
            }
        }
    }
    WriteUnit unit(*m.session, *m.conn);
    if (!recnoList.empty() && !rows.empty() &&
        writeListed(m, fields, cells, affected, rows, keys)) {
        const long long removed = static_cast<long long>(rows.size());
        unit.commit();
        return removed;
    }
    for (size_t first = 0; first < rows.size(); first += kChunk) {
        const size_t count = std::min(kChunk, rows.size() - first);
        // The new fields and keys of the chunk's rows, joined on their
        // record numbers, with the deletion mark: one statement.
        std::string sql = "UPDATE " + m.table->sqlName() + " SET _deleted = 1";
        int n = 0;
        for (int f : fields) sql += ", " + m.table->column(f) + " = ?" + std::to_string(++n);
        for (size_t a = 0; a < affected.size(); ++a)
            sql +=
                ", " + m.table->tagColumnSql(affected[a]) + " = v.column" + std::to_string(a + 2);
        sql += " FROM (VALUES ";
        for (size_t r = 0; r < count; ++r) {
            sql += r ? ", (" : "(";
            for (size_t c = 0; c <= affected.size(); ++c)
                sql += (c ? ", ?" : "?") + std::to_string(++n);
            sql += ")";
        }
        sql += ") AS v WHERE _recno = v.column1 AND _deleted = 0";
        backend::Statement& write = m.conn->statement(sql);
        int p = 1;
        for (size_t i = 0; i < fields.size(); ++i)
            bindCell(write, p++, decl.fields[fields[i]], cells[i]);
        for (size_t r = first; r < first + count; ++r) {
            write.bindInt(p++, rows[r]);
            for (size_t a = 0; a < affected.size(); ++a)
                bindKey(write, p++, keys[r * affected.size() + a]);
        }
        write.stepUnread(m.name + ": removal of " + std::to_string(count) + " records from " +
                         std::to_string(rows[first]));
        write.reset();
    }
    const long long removed = static_cast<long long>(rows.size());
    unit.commit();
    return removed;
}

}  // namespace torq::db
