// Cursor writes over the storage mapping: the locks a write takes (a row,
// or the table once a unit of work holds many rows), inserting, replacing
// and deleting rows, and the public replace, append and delete calls.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/sql_compiler.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

// Rows a unit of work locks one by one before it locks the table instead.
constexpr size_t kUnitRowLocks = 64;

// Gives back, when it goes, the row locks a write outside a unit of work
// took for itself.
struct ReleaseTaken {
    // The list is held by reference and read only when the guard goes, so the guard can be made
    // while the list is still empty and covers rows locked later, even if the locking throws
    // halfway. Make it before the WriteUnit: locals go in reverse order, so the unit has ended
    // before the row locks are given up. Without a lock key nothing enters the list, and `lockKey`
    // is not touched.
    Cursor::Impl& impl;
    std::vector<long long>& rows;
    ~ReleaseTaken() {
        for (long long r : rows)
            impl.session->locks.unlockRecord(*impl.lockKey, static_cast<uint64_t>(r));
    }
};

// UPDATE ... SET `set` in the rows of `recnos`: every row in one statement
// where a list goes as one parameter, else 500 rows a statement; `bind`
// binds the SET's own `parameters` parameters (1 to n) of each statement.
void updateListedRows(Cursor::Impl& m, const std::string& set, int parameters,
                      const std::function<void(backend::Statement&)>& bind,
                      const std::vector<long long>& recnos) {
    // The list's parameter follows those of the SET: with two fields as ?1 and ?2 it is ?3. An
    // empty text means that the backend does not bind lists.
    const std::string listed =
        m.table->backend().listRows(parameters + 1, {backend::ColumnKind::Integer});
    if (!listed.empty()) {
        backend::ValueList list;
        for (long long r : recnos) list.number(r);
        backend::Statement& stmt =
            m.conn->statement("UPDATE " + m.table->sqlName() + " SET " + set +
                              " WHERE _recno IN (SELECT v.column1 FROM " + listed + ")");
        bind(stmt);
        stmt.bindText(parameters + 1, list.done());
        m.stepGuarded(stmt);
        return;
    }
    constexpr size_t kChunk = 500;
    // For 1200 rows this makes statements of 500, 500 and 200. The SET's values are bound again
    // for each one, and the record numbers follow them from `parameters` + 1.
    for (size_t first = 0; first < recnos.size(); first += kChunk) {
        const size_t count = std::min(kChunk, recnos.size() - first);
        std::string sql = "UPDATE " + m.table->sqlName() + " SET " + set + " WHERE _recno IN (";
        for (size_t i = 0; i < count; ++i)
            sql += std::string(i ? ", " : "") + "?" +
                   std::to_string(parameters + 1 + static_cast<int>(i));
        sql += ")";
        backend::Statement& stmt = m.conn->statement(sql);
        bind(stmt);
        for (size_t i = 0; i < count; ++i)
            stmt.bindInt(parameters + 1 + static_cast<int>(i), recnos[first + i]);
        m.stepGuarded(stmt);
    }
}

}  // namespace

// --- Impl: writing -------------------------------------------------------------

void Cursor::Impl::requireRow() const {
    // Freshness comes first: the current row may be out of date after a write that set curVersion
    // to 0, and `hasRow` is to be tested on what the re-read found.
    ensureFresh();
    if (!hasRow) throw DbError(err::kEndOfFile, alias);
}

void Cursor::Impl::requireExclusive() const {
    if (!exclusive && !work) throw DbError(err::kExclusiveRequired, alias);
}

bool Cursor::Impl::lockForWrite() {
    return lockForWrite(curRecno);
}

// Works in three steps: rows already covered are dropped, a large enough rest is traded for a
// table lock, and what remains is asked for in one call. On a refusal the rows granted by that
// call stay locked and are already noted, in the unit's hold or in `taken`, so that their owner
// can release them.
void Cursor::Impl::lockForWrite(const std::vector<long long>& recnos, std::vector<long long>& taken,
                                std::vector<long long>* refusedOut) {
    if (!lockKey) return;
    LockOwner& owner = session->locks;
    // What the unit holds already, or what escalates to the table, goes as
    // one row's lock would; the rest is asked for in one call.
    std::vector<std::uint64_t> ask;
    // A number listed twice is asked for once.
    std::unordered_set<std::uint64_t> seen;
    // Null outside a unit of work. That one pointer decides below who keeps the new locks: the
    // unit through its hold, or the caller through `taken`.
    Session::Impl::UnitHold* hold = session->transaction ? &session->unitHold(*lockKey) : nullptr;
    for (long long recno : recnos) {
        const auto r = static_cast<uint64_t>(recno);
        if (!hold) {
            if (owner.holdsTable(*lockKey) || owner.holdsRecord(*lockKey, r)) continue;
        } else {
            // `taken` and `tableTaken` note locks the unit took itself, `kept` and `tableKept`
            // those the session had before. Each kind covers the row, but they are recorded apart
            // because only the first belongs to the unit.
            if (hold->tableTaken || hold->tableKept || hold->taken.count(r) || hold->kept.count(r))
                continue;
            if (owner.holdsTable(*lockKey)) {
                hold->tableKept = true;
                continue;
            }
            if (owner.holdsRecord(*lockKey, r)) {
                hold->kept.insert(r);
                continue;
            }
        }
        if (seen.insert(r).second) ask.push_back(r);
    }
    if (ask.empty()) return;
    // The rows asked for count already: with 40 held, a call for 24 more reaches 64 and tries the
    // table, a call for 23 asks for rows. A failed try is remembered in the hold, so the unit does
    // not ask for the table again at each further write.
    if (hold && !hold->escalationFailed &&
        hold->taken.size() + hold->kept.size() + ask.size() >= kUnitRowLocks) {
        // A unit that writes many rows holds the table instead of each row.
        if (owner.tryLockTable(*lockKey)) {
            hold->tableTaken = true;
            return;
        }
        hold->escalationFailed = true;
    }
    // The sorted copy serves the lookups below; `refused` keeps the order it came in, because the
    // error names its first entry.
    const std::vector<std::uint64_t> refused = owner.tryLockRecords(*lockKey, ask);
    std::vector<std::uint64_t> refusedSorted(refused);
    std::sort(refusedSorted.begin(), refusedSorted.end());
    // The granted rows are noted before a refusal is reported. Thrown the other way round, the
    // error would leave locks that nobody knows to release.
    for (std::uint64_t r : ask) {
        if (std::binary_search(refusedSorted.begin(), refusedSorted.end(), r)) continue;
        if (hold)
            hold->taken.insert(r);
        else
            taken.push_back(static_cast<long long>(r));
    }
    if (refused.empty()) return;
    if (refusedOut) {
        for (std::uint64_t r : refused) refusedOut->push_back(static_cast<long long>(r));
        return;
    }
    throw DbError(err::kRecordInUse, alias + " record " + std::to_string(refused.front()));
}

// True means that this call took the lock and the caller must release it after the write. Inside a
// unit of work the answer is always false, even for a lock just taken, because the unit's hold
// owns it.
bool Cursor::Impl::lockForWrite(int64_t recno) {
    if (!lockKey) return false;
    LockOwner& owner = session->locks;
    uint64_t r = static_cast<uint64_t>(recno);
    if (!session->transaction) {
        if (owner.holdsTable(*lockKey) || owner.holdsRecord(*lockKey, r)) return false;
        if (!owner.tryLockRecord(*lockKey, r))
            throw DbError(err::kRecordInUse, alias + " record " + std::to_string(recno));
        return true;
    }
    // Inside a unit of work the row stays locked until the unit ends, so no
    // other user takes it over before the change is committed.
    Session::Impl::UnitHold& hold = session->unitHold(*lockKey);
    if (hold.tableTaken || hold.tableKept || hold.taken.count(r) || hold.kept.count(r))
        return false;
    if (owner.holdsTable(*lockKey)) {
        hold.tableKept = true;
        return false;
    }
    // The new row is not counted here: 64 rows go one by one and the 65th tries the table. If
    // another user's lock prevents that, the unit goes on row by row.
    if (!hold.escalationFailed && hold.taken.size() + hold.kept.size() >= kUnitRowLocks) {
        // A unit that writes many rows holds the table instead of each row.
        if (owner.tryLockTable(*lockKey)) {
            hold.tableTaken = true;
            return false;
        }
        hold.escalationFailed = true;
    }
    // A lock the session had before the unit is noted as kept, not taken a second time.
    if (owner.holdsRecord(*lockKey, r)) {
        hold.kept.insert(r);
        return false;
    }
    if (!owner.tryLockRecord(*lockKey, r))
        throw DbError(err::kRecordInUse, alias + " record " + std::to_string(recno));
    hold.taken.insert(r);
    return false;
}

// The unbuffered path runs in a fixed order: rules, row lock, write unit, new keys, UPDATE,
// commit, and last the cursor's own copy of the row. `cells[i]` belongs to `fields[i]`, and a
// field must not come twice, since the SET would name its column twice.
void Cursor::Impl::writeRow(const std::vector<int>& fields,
                            const std::vector<storage::Cell>& cells) {
    requireWritable();
    requireRow();
    if (buffered()) {
        bufferedWrite(fields, cells);
        return;
    }
    if (decl().rules) {
        if (!loadRecno(curRecno)) throw DbError(err::kRecordOutOfRange, alias);
        // loadRecno has just put the stored row in `own`. It serves as the old row of the check,
        // while the copy takes the new values.
        std::vector<storage::Cell> next = own;
        std::vector<uint8_t> written(next.size(), 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            next[fields[i]] = cells[i];
            written[fields[i]] = 1;
        }
        checkRow(TriggerKind::Update, next, &own, &written);
    }
    bool autoLocked = lockForWrite();
    // Declared before the WriteUnit, so it goes after it: the row stays locked until the unit has
    // committed or been given up. The record number is copied, so the release does not depend on
    // where the cursor stands by then.
    struct AutoUnlock {
        Impl* impl;
        bool held;
        int64_t recno;
        ~AutoUnlock() {
            if (held)
                impl->session->locks.unlockRecord(*impl->lockKey, static_cast<uint64_t>(recno));
        }
    } unlock{this, autoLocked, curRecno};

    const auto& tags = table->tags();
    // Positions of the tags that read a written field, in ascending order; the break keeps a tag
    // that reads several of them from being listed twice.
    std::vector<int> affected;
    for (size_t t = 0; t < tags.size(); ++t)
        for (int f : fields)
            if (std::find(tags[t]->dependsOn.begin(), tags[t]->dependsOn.end(), f) !=
                tags[t]->dependsOn.end()) {
                affected.push_back(static_cast<int>(t));
                break;
            }

    // Opened before the row is read for its keys, so that this read and the UPDATE belong to the
    // same unit.
    WriteUnit unit(*session, *conn);
    storage::RowImage& image = table->image();
    std::vector<storage::Key> keys(affected.size());
    if (!affected.empty()) {
        // Keys read other fields too: take them as stored now, not as fetched.
        if (!loadRecno(curRecno)) throw DbError(err::kRecordOutOfRange, alias);
        // With a tag over two fields of which one is replaced, the key needs the stored value of
        // the other. The image gets the whole stored row first and the new cells over it.
        image.cells() = own;
        for (size_t i = 0; i < fields.size(); ++i) image.cells()[fields[i]] = cells[i];
    }
    for (size_t a = 0; a < affected.size(); ++a) computeKey(*tags[affected[a]], image, keys[a]);

    // For two fields and one tag the text sets ?1, ?2 and ?3 and finds the row by ?4. The lists
    // are compared with their order, because the binding below follows it: the same fields in
    // another order need another text.
    if (fields != updateFields || affected != updateTags) {
        // The same fields are usually replaced again and again: keep the text.
        std::string sql = "UPDATE " + table->sqlName() + " SET ";
        int n = 0;
        for (int f : fields) {
            sql += std::string(n ? ", " : "") + table->column(f) + " = ?";
            sql += std::to_string(++n);
        }
        for (int t : affected) sql += ", " + table->tagColumnSql(t) + " = ?" + std::to_string(++n);
        sql += " WHERE _recno = ?" + std::to_string(++n);
        updateSql = std::move(sql);
        updateFields = fields;
        updateTags = affected;
    }
    backend::Statement& stmt = conn->statement(updateSql);
    // Binds in the order in which the text was numbered: fields, keys of the affected tags, record
    // number.
    int p = 1;
    for (size_t i = 0; i < fields.size(); ++i)
        bindCell(stmt, p++, decl().fields[fields[i]], cells[i]);
    for (const storage::Key& k : keys) bindKey(stmt, p++, k);
    stmt.bindInt(p, curRecno);
    bool uniqueTouched = false;
    for (int t : affected) uniqueTouched = uniqueTouched || decl().tags[t].unique;
    try {
        // A guarded step has its answer here, so a refusal can still be turned into one that names
        // the tag. done() is reached only if the step went through.
        if (uniqueTouched) {
            GuardedWrite guard(*session, *conn, *table);
            stmt.step();
            guard.done();
        } else {
            // No unique tag can refuse it: the write may wait for the unit's
            // next read or its commit.
            stmt.stepUnread(name + ": update of record " + std::to_string(curRecno));
        }
    } catch (const DbError& e) {
        // The statement is let go before the rollback and the reads of refuseUnique use the same
        // connection.
        stmt.reset();
        if (e.number() == err::kUniquenessViolated) {
            // A unit of the write's own ends here, so the tags can be read.
            if (!session->transaction && !session->snapshot) conn->connection->rollback();
            // The image still holds the new row, from which the clashing key is computed again. If
            // no other row has it any more, the call returns and the first error goes on below.
            refuseUnique(curRecno);
        }
        throw;
    }
    stmt.reset();
    unit.commit();

    // The current row becomes the cursor's own copy, because the block ahead holds the old values
    // and is dropped at the end. The new cells are then laid over that copy.
    detachCurrent();
    own.resize(decl().fields.size());
    for (size_t i = 0; i < fields.size(); ++i) own[fields[i]] = cells[i];
    // When the order in force reads a written field, the row has a new place in it, and the
    // cursor's key has to move along.
    for (size_t a = 0; a < affected.size(); ++a)
        if (affected[a] == order) curKey = keys[a];
    table->touch();
    // Taken after touch(): with the earlier version the row just written would count as out of
    // date.
    curVersion = table->version;
    invalidateAhead();
}

// `image` has to be the table's own image, as computeKeys and refuseUnique read that one and not
// the argument. Afterwards the cursor stands on the new row.
void Cursor::Impl::insertRow(storage::RowImage& image) {
    requireWritable();
    if (buffered()) {
        bufferedAppend(image);
        return;
    }
    checkRow(TriggerKind::Insert, image.cells(), nullptr, nullptr);
    // A scratch list shared through the table, with one key for each tag in tag order; this is why
    // keys[order] is the key of the order in force further down.
    std::vector<storage::Key>& keys = table->keyScratch();
    table->computeKeys(keys);
    const std::string& sql = table->insertSql();
    WriteUnit unit(*session, *conn);
    backend::Statement& stmt = conn->statement(sql);
    int p = 1;
    for (size_t f = 0; f < decl().fields.size(); ++f)
        bindCell(stmt, p++, decl().fields[f], image.cells()[f]);
    for (const storage::Key& k : keys) bindKey(stmt, p++, k);
    try {
        GuardedWrite guard(*session, *conn, *table);
        stmt.step();
        guard.done();
    } catch (const DbError& e) {
        stmt.reset();
        if (e.number() == err::kUniquenessViolated) {
            // A unit of the write's own ends here, so the tags can be read.
            if (!session->transaction && !session->snapshot) conn->connection->rollback();
            // The refused row has no record number yet, so there is none to leave out of the
            // search.
            refuseUnique(0);
        }
        throw;
    }
    stmt.reset();
    // Read directly after the insert, before another statement on this connection can change it.
    int64_t recno = conn->connection->lastInsertId();
    unit.commit();
    table->touch();
    // A swap saves copying the row. The image is left with the cursor's former cells, so whoever
    // fills it next must clear it first, as append and imageOfValues do.
    own.swap(image.cells());
    hasRow = true;
    eofFlag = false;
    bofFlag = false;
    curInAhead = false;
    curRecno = recno;
    curDeleted = false;
    if (order >= 0) curKey = keys[order];
    keyPending = false;
    curVersion = table->version;
    invalidateAhead();
}

// All rows are checked before the first is written: if the seventh breaks a rule, the six before
// it have not reached the table either. The inner call is then told that the checks are done.
void Cursor::Impl::insertRows(std::vector<std::vector<storage::Cell>>& rows) {
    requireWritable();
    if (buffered())
        throw DbError(err::kPendingChanges, alias + ": appendRows needs an unbuffered cursor");
    if (rows.empty()) return;
    for (const std::vector<storage::Cell>& row : rows)
        checkRow(TriggerKind::Insert, row, nullptr, nullptr);
    size_t at = 0;
    insertRows(
        [&]() -> const std::vector<storage::Cell>* {
            // Hands out pointers into `rows`, which stay good because the list is not changed
            // while the append runs.
            return at < rows.size() ? &rows[at++] : nullptr;
        },
        true);
}

// The rows take one of three ways: a stream, one statement for each row, or blocks of many rows. A
// table with a unique tag always goes in blocks, the one way that waits for the answer and can
// name the refused row. All of it is one write unit, so an error on the way means that none of the
// append is committed.
void Cursor::Impl::insertRows(const std::function<const std::vector<storage::Cell>*()>& next,
                              bool checked) {
    requireWritable();
    if (buffered())
        throw DbError(err::kPendingChanges, alias + ": appendRows needs an unbuffered cursor");
    // Fetched before the write unit opens, so an append of no rows starts no write.
    const std::vector<storage::Cell>* row = next();
    if (!row) return;
    storage::RowImage& image = table->image();
    const bool tagged = !table->tags().empty();
    // As many rows per statement as the backends' parameter limits allow.
    const size_t per = table->insertParameters();
    // The cap is 500 rows or what the parameter limit allows, and at least one. With a limit of
    // 999 and 12 parameters a row, 999 / 12 gives 83 rows. The inner max keeps the division from a
    // zero.
    const size_t chunk = std::max<size_t>(
        1, std::min<size_t>(500, table->backend().insertParameterLimit() / std::max<size_t>(1, per)));
    WriteUnit unit(*session, *conn);
    // The last number given out. With 41 as the highest stored number the first new row becomes
    // 42. For a table that does not number its rows here it stays 0 and is not sent.
    int64_t last = 0;
    if (table->numbersRows()) {
        // Read under the unit's writer lock: no other user appends meanwhile.
        backend::Statement& max =
            conn->statement("SELECT coalesce(max(_recno), 0) FROM " + table->sqlName());
        max.step();
        last = max.columnInt(0);
        max.reset();
    }
    bool unique = false;
    for (const TagDecl& tag : decl().tags) unique = unique || tag.unique;
    // Without a unique tag the rows can go to a server in one stream instead
    // of statements, each as it comes, while the caller makes the next.
    std::unique_ptr<backend::RowStream> stream =
        !unique ? conn->connection->streamRows(table->sqlName(), table->streamColumns()) : nullptr;
    // The block being gathered: keys[r] holds the keys of pending[r], so the two lists grow and
    // are cleared together.
    std::vector<std::vector<storage::Cell>> pending;
    std::vector<std::vector<storage::Key>> keys;
    // Stays empty for a table without tags; bindRow then binds no keys after the fields.
    std::vector<storage::Key> rowKeys;
    size_t done = 0;                            // rows of the append stored before `pending`
    std::vector<std::set<std::string>> stored;  // their unique keys, by tag
    // Binds a row and its keys from parameter p on; they stay as they are
    // until the statement has run.
    const auto bindRow = [&](backend::Statement& stmt, const std::vector<storage::Cell>& cells,
                             const std::vector<storage::Key>& tagKeys, int p) {
        // Counts the record number up while binding, so a row must be bound once and in its turn.
        // The lambda returns the next free parameter: a numbered row with three fields and two
        // tags takes 1 to 6, and the row after it starts at 7.
        if (table->numbersRows()) stmt.bindInt(p++, ++last);
        for (size_t f = 0; f < decl().fields.size(); ++f)
            bindCell(stmt, p++, decl().fields[f], cells[f], true);
        for (const storage::Key& k : tagKeys) bindKey(stmt, p++, k, true);
        return p;
    };
    // Rows no unique tag can refuse go one by one, straight from the caller,
    // where the backend prefers one-row statements; a unique tag's refusal
    // undoes a whole statement of many rows, as before.
    backend::Statement* each = !table->backend().insertsManyRows() && !unique && !stream
                                   ? &conn->statement(table->insertOneSql())
                                   : nullptr;
    const std::string eachWhat = name + ": insert of row ";
    std::string what;
    const auto flush = [&] {
        if (pending.empty()) return;
        // The text depends on the number of rows, so the shorter last block has a statement of its
        // own.
        backend::Statement& stmt = conn->statement(table->insertManySql(pending.size()));
        int p = 1;
        for (size_t r = 0; r < pending.size(); ++r) p = bindRow(stmt, pending[r], keys[r], p);
        try {
            // The label counts over the whole append: with 500 rows done and 120 pending it reads
            // "rows 501 to 620".
            if (unique)
                stepGuarded(stmt);
            else
                stmt.stepUnread(name + ": insert of rows " + std::to_string(done + 1) + " to " +
                                std::to_string(done + pending.size()) + " of an append");
        } catch (const DbError& e) {
            if (e.number() == err::kUniquenessViolated) {
                // A unit of the append's own ends here, so the tags can be read.
                if (!session->transaction && !session->snapshot) conn->connection->rollback();
                // `keys` are those of the refused block alone; the keys of earlier blocks are in
                // `stored`. Both are needed, because after the rollback above the earlier blocks
                // are no longer in the table to be found there.
                refuseUniqueAmong(pending, keys, done, stored);
            }
            throw;
        }
        // Done only after the block went in. Keys noted earlier would make each row of a refused
        // block clash with itself.
        if (unique) rememberUnique(keys, stored);
        done += pending.size();
        pending.clear();
        keys.clear();
    };
    for (; row; row = next()) {
        if (!checked) checkRow(TriggerKind::Insert, *row, nullptr, nullptr);
        // The values must come in the order of streamColumns(): the record number if the table
        // numbers its rows, a 0, the fields, then one key for each tag, with an explicit null
        // where a row has none.
        if (stream) {
            if (table->numbersRows()) stream->integer(++last);
            stream->integer(0);
            for (size_t f = 0; f < decl().fields.size(); ++f) {
                if (storage::storedAsText(decl().fields[f]))
                    stream->text((*row)[f].s);
                else
                    stream->integer((*row)[f].i);
            }
            if (tagged) {
                // computeKeys reads the table's image, so the row is copied there first; the same
                // goes for the two other ways below.
                image.cells() = *row;
                table->computeKeys(rowKeys);
                for (const storage::Key& k : rowKeys) {
                    if (k.kind == storage::Key::Null)
                        stream->null();
                    else if (k.kind == storage::Key::Int)
                        stream->integer(k.i);
                    else
                        stream->text(k.s);
                }
            }
            stream->endRow();
            continue;
        }
        if (each) {
            if (tagged) {
                image.cells() = *row;
                table->computeKeys(rowKeys);
            }
            bindRow(*each, *row, rowKeys, 1);
            // `done` counts the rows on this way too, one at a time, and the label names the row.
            // A refusal may show only at a later statement, so the label is what ties it to its
            // row.
            what.assign(eachWhat).append(std::to_string(++done)).append(" of an append");
            each->stepUnread(what);
            continue;
        }
        // An entry is added even without tags, so that keys[r] exists for every pending row.
        keys.emplace_back();
        if (tagged) {
            image.cells() = *row;
            table->computeKeys(keys.back());
        }
        pending.push_back(*row);
        if (pending.size() == chunk) flush();
    }
    // After the one-row way nothing is pending, and flush returns at once.
    if (stream)
        stream->finish();
    else
        flush();
    unit.commit();
    // The cursor is not moved to the new rows, unlike after insertRow. The new table version makes
    // its current row and any block fetched earlier out of date.
    table->touch();
    invalidateAhead();
}

// Resets the statement whether it succeeds or throws, so callers can bind it again without a
// cleanup of their own.
void Cursor::Impl::stepGuarded(backend::Statement& stmt) {
    try {
        GuardedWrite guard(*session, *conn, *table);
        stmt.step();
        guard.done();
    } catch (const DbError&) {
        stmt.reset();
        throw;
    }
    stmt.reset();
}

namespace {

// Gives a key one text form for the sets below. An integer key 12 and a text key "12" look alike
// here, which does no harm because each tag has its own set.
std::string keyText(const storage::Key& key) {
    return key.kind == storage::Key::Int ? std::to_string(key.i) : key.s;
}

}  // namespace

// Null keys are left out, since they do not clash. The test against row.size() covers rows that
// came without keys.
void Cursor::Impl::rememberUnique(const std::vector<std::vector<storage::Key>>& keys,
                                  std::vector<std::set<std::string>>& seen) const {
    const auto& tags = decl().tags;
    seen.resize(tags.size());
    for (const std::vector<storage::Key>& row : keys)
        for (size_t t = 0; t < tags.size() && t < row.size(); ++t)
            if (tags[t].unique && row[t].kind != storage::Key::Null)
                seen[t].insert(keyText(row[t]));
}

// Walks the rows in append order and finds the first one whose key is in the table or in an
// earlier row. `seen` is passed by value: this search adds the keys of the refused rows, which the
// caller must not keep.
void Cursor::Impl::refuseUniqueAmong(const std::vector<std::vector<storage::Cell>>& rows,
                                     const std::vector<std::vector<storage::Key>>& keys,
                                     size_t before, std::vector<std::set<std::string>> seen) {
    const auto& tags = decl().tags;
    seen.resize(tags.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t t = 0; t < tags.size(); ++t) {
            if (!tags[t].unique || t >= keys[r].size()) continue;
            const storage::Key& key = keys[r][t];
            if (key.kind == storage::Key::Null) continue;
            const std::string text = keyText(key);
            // The insert fails when an earlier row of the append has the same key. Only a key new
            // to the append costs a query.
            bool taken = !seen[t].insert(text).second;
            if (!taken) {
                backend::Statement& stmt =
                    conn->statement("SELECT count(*) FROM " + table->sqlName() + " WHERE " +
                                    table->tagColumnSql(static_cast<int>(t)) + " = ?1");
                bindKey(stmt, 1, key);
                stmt.step();
                // No record is left out of the count, because the refused statement stored none of
                // these rows.
                taken = stmt.columnInt(0) > 0;
                stmt.reset();
            }
            // The row is counted from 1 over the whole append: with 500 rows before this block,
            // the third row of the block is reported as 503.
            if (taken)
                throw DbError(err::kUniquenessViolated,
                              std::string(errorText(err::kUniquenessViolated)) + ": " +
                                  tags[t].name + " (" + name + ": row " +
                                  std::to_string(before + r + 1) + " of an append, key \"" +
                                  std::string(storage::rtrim(text)) + "\")",
                              tags[t].name, alias);
        }
    }
}

// Deleting sets a mark and the row stays stored, which is why recall can take it back through the
// same method. The keys do not change, so no tag is computed.
void Cursor::Impl::setDeletedMark(bool deleted) {
    requireWritable();
    requireRow();
    if (buffered()) {
        bufferedMark(deleted);
        return;
    }
    if (decl().rules) {
        if (!loadRecno(curRecno)) throw DbError(err::kRecordOutOfRange, alias);
        // No field counts as written, so a recall skips the field rules but still meets the record
        // rules and update triggers; a delete meets only its own triggers. Old and new row are the
        // same, as no value changes.
        std::vector<uint8_t> none(own.size(), 0);
        checkRow(deleted ? TriggerKind::Delete : TriggerKind::Update, own, &own, &none);
    }
    uint64_t r = static_cast<uint64_t>(curRecno);
    bool autoLocked = lockForWrite();
    // The unit lives inside the try block and has therefore ended before either unlock runs:
    // nobody else gets the row while the change is still open.
    try {
        WriteUnit unit(*session, *conn);
        backend::Statement& stmt =
            conn->statement("UPDATE " + table->sqlName() + " SET _deleted = ?1 WHERE _recno = ?2");
        stmt.bindInt(1, deleted ? 1 : 0);
        stmt.bindInt(2, curRecno);
        stmt.step();
        stmt.reset();
        unit.commit();
    } catch (...) {
        if (autoLocked) session->locks.unlockRecord(*lockKey, r);
        throw;
    }
    if (autoLocked) session->locks.unlockRecord(*lockKey, r);
    detachCurrent();
    curDeleted = deleted;
    table->touch();
    curVersion = table->version;
    invalidateAhead();
}

// For use after the table's layout was changed: everything prepared or worded for the old layout
// is thrown away, and this cursor is left at the end of file.
void Cursor::Impl::afterRebuild() {
    table->touch();
    conn->statements.clear();
    // Goes over all cursors of the session, since those on the same connection may point to the
    // statements just destroyed. Clearing `updateFields` is enough to have the UPDATE worded
    // again, as a write always has at least one field to compare with it.
    for (auto& c : session->cursors) {
        c->impl().navStatements.clear();
        c->impl().loadSql.clear();
        c->impl().updateFields.clear();
    }
    setEof();
}

void Cursor::replace(std::string_view field, const Value& value) {
    replace({{std::string(field), value}});
}
// The typed forms only wrap their argument in a Value. Conversion to the field's stored form
// happens in one place, the form that takes a list.
void Cursor::replace(std::string_view field, std::string_view text) {
    replace(field, Value::character(std::string(text)));
}
void Cursor::replace(std::string_view field, const Decimal& number) {
    replace(field, Value::numeric(number));
}
void Cursor::replace(std::string_view field, long long number) {
    replace(field, Value::integer(number));
}
void Cursor::replace(std::string_view field, Date date) {
    replace(field, Value::date(date));
}
void Cursor::replace(std::string_view field, DateTime dateTime) {
    replace(field, Value::dateTime(dateTime));
}
void Cursor::replace(std::string_view field, bool logical) {
    replace(field, Value::logical(logical));
}

// Every value is converted before writeRow is called, so an unknown field or an unsuitable value
// leaves the row as it was.
void Cursor::replace(const FieldValues& values) {
    Impl& m = *impl_;
    m.requireRow();
    std::vector<int> fields;
    std::vector<storage::Cell> cells;
    for (const auto& [name, value] : values) {
        int f = m.fieldOrThrow(name);
        storage::Cell cell;
        storage::toCell(structure().fields[f], value, cell);
        auto at = std::find(fields.begin(), fields.end(), f);
        // A field named twice keeps its first place and takes its last value: A 1, B 2, A 3
        // becomes fields A, B with cells 3, 2.
        if (at != fields.end()) {
            cells[at - fields.begin()] = std::move(cell);
            continue;
        }
        fields.push_back(f);
        cells.push_back(std::move(cell));
    }
    if (fields.empty()) return;
    m.writeRow(fields, cells);
}

void Cursor::appendBlank() {
    append({});
}

// Fills the table's shared image, which may hold another row's cells and is cleared first.
void Cursor::append(const FieldValues& values) {
    Impl& m = *impl_;
    storage::RowImage& image = m.table->image();
    image.clear();
    std::vector<uint8_t> given(structure().fields.size(), 0);
    for (const auto& [name, value] : values) {
        int f = m.fieldOrThrow(name);
        storage::toCell(structure().fields[f], value, image.cells()[f]);
        // Marks the field even if the value given is an empty one, so that a default does not
        // replace it.
        given[f] = 1;
    }
    m.applyDefaults(image, given);
    m.insertRow(image);
}

// Values go by position: two values for a table of five fields fill the first two, and the other
// three get their defaults or stay empty. More values than fields are refused before the image is
// touched.
void Cursor::Impl::imageOfValues(const std::vector<Value>& values, std::vector<uint8_t>& given) {
    const std::vector<FieldDecl>& fields = decl().fields;
    if (values.size() > fields.size())
        throw DbError(err::kDataTypeMismatch, alias + ": more values than fields");
    storage::RowImage& image = table->image();
    image.clear();
    // Callers reuse `given` from row to row, so the marks of the row before have to go.
    given.assign(fields.size(), 0);
    for (size_t f = 0; f < values.size(); ++f) {
        storage::toCell(fields[f], values[f], image.cells()[f]);
        given[f] = 1;
    }
    applyDefaults(image, given);
}

void Cursor::appendValues(const std::vector<Value>& values) {
    Impl& m = *impl_;
    std::vector<uint8_t> given;
    m.imageOfValues(values, given);
    m.insertRow(m.table->image());
}

// Converts the whole list before writing, so a bad value in a late row stops the append before it
// begins. The price is that all rows are in memory at once; the form with a callback holds fewer.
void Cursor::appendRows(const std::vector<std::vector<Value>>& rows) {
    Impl& m = *impl_;
    std::vector<std::vector<storage::Cell>> cells;
    cells.reserve(rows.size());
    std::vector<uint8_t> given;
    for (const std::vector<Value>& values : rows) {
        m.imageOfValues(values, given);
        // The next row's image starts from a clear one anyway.
        cells.push_back(std::move(m.table->image().cells()));
    }
    m.insertRows(cells);
}

// The callback fills `values` and returns false at the end. Rows are converted and checked as they
// come, inside the write unit, so an error in a late row ends an append already under way, which
// is then not committed.
void Cursor::appendRows(const std::function<bool(std::vector<Value>&)>& next) {
    Impl& m = *impl_;
    std::vector<uint8_t> given;
    std::vector<Value> values;
    std::vector<storage::Cell> cells;
    m.insertRows(
        [&]() -> const std::vector<storage::Cell>* {
            values.clear();
            if (!next(values)) return nullptr;
            m.imageOfValues(values, given);
            // Copied out, because the image is filled again while the keys are computed and must
            // not be the row that insertRows points to.
            cells = m.table->image().cells();
            return &cells;
        },
        false);
}

// Gives the same values to many rows and picks the cheapest way that keeps the checks: row by row
// through replace(), a keyed batch when only tags that are not unique are moved, or a plain UPDATE
// over the list.
void Cursor::replaceInRows(const std::vector<long long>& recnos, const FieldValues& values) {
    Impl& m = *impl_;
    m.requireWritable();
    if (m.buffered())
        throw DbError(err::kPendingChanges, m.alias + ": replaceInRows needs an unbuffered cursor");
    if (recnos.empty() || values.empty()) return;
    std::vector<int> fields;
    std::vector<storage::Cell> cells;
    for (const auto& [name, value] : values) {
        int f = m.fieldOrThrow(name);
        storage::Cell cell;
        storage::toCell(structure().fields[f], value, cell);
        fields.push_back(f);
        cells.push_back(std::move(cell));
    }
    // The tags whose keys the change moves: their keys are computed from
    // each row as stored, as replace computes them. A unique one goes row
    // by row, so that a refusal names its row.
    bool rowByRow = false;
    std::vector<int> affected;
    const auto& tags = m.table->tags();
    for (size_t t = 0; t < tags.size(); ++t)
        for (int f : fields)
            if (std::find(tags[t]->dependsOn.begin(), tags[t]->dependsOn.end(), f) !=
                tags[t]->dependsOn.end()) {
                affected.push_back(static_cast<int>(t));
                rowByRow = rowByRow || structure().tags[t].unique;
                break;
            }
    if (const TableRules* rules = structure().rules.get()) {
        // Record rules and triggers look at the whole old and new row, which a statement over many
        // rows does not bring here.
        rowByRow = rowByRow || !rules->recordRules.empty() || !rules->triggers.empty();
        // Field rules read their own field only: tested once on the values.
        std::vector<storage::Cell> row(structure().fields.size());
        // The fields that are not written stay blank in this row; their rules are skipped through
        // `written`, so the blanks are not tested.
        std::vector<uint8_t> written(row.size(), 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            row[fields[i]] = cells[i];
            written[fields[i]] = 1;
        }
        if (!rowByRow) m.checkFieldRules(row, &written);
    }
    if (rowByRow) {
        // 0 stands for no current row. The way back at the end is taken only after success: when a
        // row is refused, the cursor stays on it.
        const long long at = m.hasRow ? m.curRecno : 0;
        std::optional<Session::Transaction> unit;
        // One unit around all the rows makes them succeed or fail together. If the caller has a
        // unit open, the rows join it and its commit is left to the caller.
        if (!session().inTransaction()) unit.emplace(session());
        for (long long r : recnos) {
            go(r);
            replace(values);
        }
        if (unit) unit->commit();
        if (at > 0) go(at);
        return;
    }
    std::string set;
    int n = 0;
    for (int f : fields) {
        if (n > 0) set += ", ";
        ++n;
        set += m.table->column(f) + " = ?" + std::to_string(n);
    }
    // Outside a unit of work the locks taken here go when the write ends.
    std::vector<long long> taken;
    // The order of these declarations counts: unit, guard and list go in that order at the end, so
    // the locks outlast the write.
    const ReleaseTaken release{m, taken};
    WriteUnit unit(*m.session, *m.conn);
    m.lockForWrite(recnos, taken);
    if (!affected.empty()) {
        // All rows take the same values, so the list holds one pointer to `cells` for each record.
        m.replaceKeyedRows(recnos, fields,
                           std::vector<const std::vector<storage::Cell>*>(recnos.size(), &cells),
                           affected);
        unit.commit();
        m.table->touch();
        m.invalidateAhead();
        m.curVersion = 0;
        return;
    }
    updateListedRows(
        m, set, n,
        [&](backend::Statement& stmt) {
            for (size_t i = 0; i < fields.size(); ++i)
                bindCell(stmt, static_cast<int>(i) + 1, structure().fields[fields[i]], cells[i]);
        },
        recnos);
    unit.commit();
    m.table->touch();
    m.invalidateAhead();
    m.curVersion = 0;  // the current row is read again when next used
}

void Cursor::replaceFromFields(const std::vector<long long>& recnos,
                               const std::vector<std::pair<std::string, std::string>>& moves) {
    replaceFromFields(recnos, moves, {});
}

// Sets fields from other fields of the same row, or empties them, without bringing the rows here;
// `own` adds values of single rows. Locks are taken for `recnos` alone, so a record in `own` has
// to be among them.
void Cursor::replaceFromFields(const std::vector<long long>& recnos,
                               const std::vector<std::pair<std::string, std::string>>& moves,
                               const std::vector<std::pair<long long, FieldValues>>& own) {
    Impl& m = *impl_;
    m.requireWritable();
    if (m.buffered())
        throw DbError(err::kPendingChanges,
                      m.alias + ": replaceFromFields needs an unbuffered cursor");
    if (recnos.empty() || moves.empty()) return;
    const std::vector<FieldDecl>& declared = structure().fields;
    std::vector<std::pair<int, int>> fields;  // target, source (-1: empty)
    for (const auto& [to, from] : moves) {
        const int t = m.fieldOrThrow(to);
        const int f = from.empty() ? -1 : m.fieldOrThrow(from);
        // The column is copied inside the database as it is stored, with no conversion, so both
        // fields must share type, width and decimals.
        if (f >= 0 && (declared[t].type != declared[f].type ||
                       declared[t].width != declared[f].width ||
                       declared[t].decimals != declared[f].decimals))
            throw DbError(err::kDataTypeMismatch,
                          m.alias + ": " + to + " and " + from + " are not declared alike");
        fields.emplace_back(t, f);
    }
    bool rowByRow = false;
    // Here field rules also force the slow way, unlike in replaceInRows: the new values are not
    // known until the database copies them.
    if (const TableRules* rules = structure().rules.get())
        rowByRow = !rules->fieldRules.empty() || !rules->recordRules.empty() ||
                   !rules->triggers.empty();
    // A tag that reads a target needs a new key from each row, and the statements below compute
    // none.
    for (const auto& tag : m.table->tags())
        for (const auto& [t, f] : fields)
            rowByRow = rowByRow || std::find(tag->dependsOn.begin(), tag->dependsOn.end(), t) !=
                                       tag->dependsOn.end();
    // The rows' own values, checked before anything is written; one that
    // a tag reads goes, with the rest, the way replaceEach goes.
    struct Own {
        std::vector<int> fields;
        std::vector<storage::Cell> cells;
    };
    std::unordered_map<long long, Own> owned;
    for (const auto& [recno, values] : own) {
        if (recno < 1) throw DbError(err::kRecordOutOfRange, m.alias + " " + std::to_string(recno));
        // Entries for the same record gather in one Own; of a field given twice the later value
        // counts.
        Own& o = owned[recno];
        for (const auto& [name, value] : values) {
            const int f = m.fieldOrThrow(name);
            storage::Cell cell;
            storage::toCell(declared[f], value, cell);
            for (const auto& tag : m.table->tags())
                rowByRow = rowByRow || std::find(tag->dependsOn.begin(), tag->dependsOn.end(),
                                                 f) != tag->dependsOn.end();
            const auto at = std::find(o.fields.begin(), o.fields.end(), f);
            if (at != o.fields.end()) {
                o.cells[at - o.fields.begin()] = std::move(cell);
                continue;
            }
            o.fields.push_back(f);
            o.cells.push_back(std::move(cell));
        }
    }
    if (rowByRow) {
        const long long at = m.hasRow ? m.curRecno : 0;
        std::optional<Session::Transaction> unit;
        if (!session().inTransaction()) unit.emplace(session());
        // All sources are read before replace() writes, so two fields can trade places, as they
        // can in the single statement below.
        for (long long r : recnos) {
            go(r);
            FieldValues values;
            for (const auto& [t, f] : fields)
                values.emplace_back(declared[t].name, f < 0 ? Value::empty(declared[t].type)
                                                            : value(f));
            replace(values);
        }
        // The rows' own values come after the moves and win over them. The faster way reaches the
        // same by leaving such targets out of the SET.
        if (!own.empty()) replaceEach(own);
        if (unit) unit->commit();
        if (at > 0) go(at);
        return;
    }
    // Every value on the right of a SET is the row's before the statement.
    const auto setOf = [&](const std::vector<int>& given) {
        // `given` names the targets a row sets itself. With A taken from B and C emptied, a row
        // with its own A gets a SET for C only.
        std::string set;
        for (const auto& [t, f] : fields) {
            if (std::find(given.begin(), given.end(), t) != given.end()) continue;
            if (!set.empty()) set += ", ";
            set += m.table->column(t) + " = " +
                   (f < 0 ? storage::emptyLiteral(declared[t]) : m.table->column(f));
        }
        return set;
    };
    std::vector<long long> taken;
    const ReleaseTaken release{m, taken};
    WriteUnit unit(*m.session, *m.conn);
    m.lockForWrite(recnos, taken);
    std::vector<long long> shared;
    // Rows without own values share statements; the others are written one by one below.
    for (long long r : recnos)
        if (!owned.count(r)) shared.push_back(r);
    // The SET is made of column names and literals, so it has 0 parameters and nothing to bind.
    if (!shared.empty()) updateListedRows(m, setOf({}), 0, [](backend::Statement&) {}, shared);
    // One statement for each list of own fields, written once: rows of the
    // same fields (most of them, as a rule) share it.
    std::map<std::vector<int>, backend::Statement*> updates;
    for (const auto& [recno, values] : own) {
        const Own& o = owned.at(recno);
        backend::Statement*& prepared = updates[o.fields];
        // A null pointer means the field list is met for the first time. If the row's own fields
        // cover every target, setOf returns an empty text and the first of them goes without a
        // comma.
        if (!prepared) {
            std::string set = setOf(o.fields);
            for (size_t i = 0; i < o.fields.size(); ++i)
                set += std::string(set.empty() ? "" : ", ") + m.table->column(o.fields[i]) +
                       " = ?" + std::to_string(i + 1);
            prepared = &m.conn->statement("UPDATE " + m.table->sqlName() + " SET " + set +
                                          " WHERE _recno = ?" +
                                          std::to_string(o.fields.size() + 1));
        } else {
            prepared->reset();
        }
        backend::Statement& stmt = *prepared;
        for (size_t i = 0; i < o.fields.size(); ++i)
            bindCell(stmt, static_cast<int>(i) + 1, declared[o.fields[i]], o.cells[i]);
        stmt.bindInt(static_cast<int>(o.fields.size()) + 1, recno);
        stmt.stepUnread(m.name + ": update of record " + std::to_string(recno));
    }
    unit.commit();
    m.table->touch();
    m.invalidateAhead();
    m.curVersion = 0;  // the current row is read again when next used
}

namespace {

// An UPDATE of many distinct rows a statement where the backend binds a
// list as one parameter (Backend::listRows): the record numbers and each
// column's values go as one list each, so the server parses and plans one
// statement for thousands of rows, where a statement a row costs it a
// parse, a plan and an execution each. Inside the caller's write unit, the
// rows locked; the statements need not wait for their answers.
class ListedUpdate {
  public:
    // Whether the backend of `m` binds lists.
    static bool possible(const Cursor::Impl& m) {
        // Probes with a single integer column; an empty text is the backend's no.
        return !m.table->backend().listRows(1, {backend::ColumnKind::Integer}).empty();
    }
    // The update of the columns `columns` (their SQL names), of the kinds
    // `kinds`.
    ListedUpdate(Cursor::Impl& m, const std::vector<std::string>& columns,
                 const std::vector<backend::ColumnKind>& kinds)
        : m_(m), lists_(columns.size() + 1) {
        // One list more than there are columns: list 0 holds the record numbers and is v.column1,
        // so columns[0] reads v.column2, columns[1] v.column3 and so on. column() applies the same
        // shift by one.
        std::vector<backend::ColumnKind> all{backend::ColumnKind::Integer};
        all.insert(all.end(), kinds.begin(), kinds.end());
        sql_ = "UPDATE " + m.table->sqlName() + " SET ";
        for (size_t i = 0; i < columns.size(); ++i)
            sql_ += std::string(i ? ", " : "") + columns[i] + " = v.column" + std::to_string(i + 2);
        sql_ += " FROM " + m.table->backend().listRows(1, all) + " WHERE _recno = v.column1";
    }
    // Begins the row `recno`; its values follow through column(), one for
    // each column in their order.
    void row(long long recno) {
        // A full chunk goes out when the next row begins, because only then are the values of its
        // last row complete. Row 2001 thus sends the first 2000, and the caller must call send()
        // once more for the rest.
        if (count_ == kChunk) send();
        if (count_++ == 0) first_ = recno;
        lists_[0].number(recno);
    }
    backend::ValueList& column(size_t i) { return lists_[i + 1]; }
    // Writes the rows given since the last statement.
    void send() {
        // Makes the closing call harmless when nothing is waiting.
        if (count_ == 0) return;
        backend::Statement& write = m_.conn->statement(sql_);
        for (size_t i = 0; i < lists_.size(); ++i)
            write.bindText(static_cast<int>(i) + 1, lists_[i].done());
        write.stepUnread(m_.name + ": update of " + std::to_string(count_) +
                         " records from record " + std::to_string(first_));
        write.reset();
        // The next chunk starts with new lists, in step with the count going back to 0.
        lists_.assign(lists_.size(), backend::ValueList());
        count_ = 0;
    }

  private:
    static constexpr size_t kChunk = 2000;
    Cursor::Impl& m_;
    std::string sql_;
    std::vector<backend::ValueList> lists_;
    size_t count_ = 0;
    long long first_ = 0;
};

// Has to agree with addCell: a column announced as text gets its values through text(), any other
// through number().
backend::ColumnKind kindOf(const FieldDecl& field) {
    return storage::storedAsText(field) ? backend::ColumnKind::Text : backend::ColumnKind::Integer;
}

void addCell(backend::ValueList& list, const FieldDecl& field, const storage::Cell& cell) {
    if (storage::storedAsText(field))
        list.text(cell.s);
    else
        list.number(cell.i);
}

}  // namespace

// rowCells[i] belongs to recnos[i] and follows the order of `fields`. The caller opens the unit
// and commits it; this method does neither, nor does it touch the table's version.
void Cursor::Impl::replaceKeyedRows(const std::vector<long long>& recnos,
                                    const std::vector<int>& fields,
                                    const std::vector<const std::vector<storage::Cell>*>& rowCells,
                                    const std::vector<int>& affected) {
    // Each row's stored fields are read, many rows a statement, and each
    // row gets its new keys; no unique tag is among them, so the updates
    // need not wait for their answers. Where lists go as one parameter (a
    // server) the rows share statements (ListedUpdate), else each row has
    // its own.
    std::optional<ListedUpdate> listed;
    if (ListedUpdate::possible(*this)) {
        std::vector<std::string> columns;
        std::vector<backend::ColumnKind> kinds;
        for (int f : fields) {
            columns.push_back(table->column(f));
            kinds.push_back(kindOf(decl().fields[f]));
        }
        for (int t : affected) {
            columns.push_back(table->tagColumnSql(t));
            // Text and number keys are stored as text, the other kinds as integers. The kind
            // announced here must fit the way the keys are added below.
            kinds.push_back(table->tags()[t]->kind == storage::Key::Text ||
                                    table->tags()[t]->kind == storage::Key::Number
                                ? backend::ColumnKind::Text
                                : backend::ColumnKind::Integer);
        }
        listed.emplace(*this, columns, kinds);
    }
    // Used where lists are not possible: the fields come first, then the keys, and the record
    // number is the last parameter.
    std::string update = "UPDATE " + table->sqlName() + " SET ";
    int n = 0;
    for (int f : fields) {
        if (n > 0) update += ", ";
        ++n;
        update += table->column(f) + " = ?" + std::to_string(n);
    }
    for (int t : affected) {
        ++n;
        update += ", " + table->tagColumnSql(t) + " = ?" + std::to_string(n);
    }
    update += " WHERE _recno = ?" + std::to_string(n + 1);
    const auto& tags = table->tags();
    const std::vector<FieldDecl>& declared = decl().fields;
    storage::RowImage& image = table->image();
    std::vector<storage::Key> keys(affected.size());
    // The rows come back in record order: each finds its cells by number.
    std::unordered_map<long long, size_t> at;
    at.reserve(recnos.size());
    for (size_t i = 0; i < recnos.size(); ++i) at.emplace(recnos[i], i);
    RowBlock block;
    constexpr size_t kChunk = 500;
    for (size_t first = 0; first < recnos.size(); first += kChunk) {
        const size_t count = std::min(kChunk, recnos.size() - first);
        std::string sql =
            "SELECT " + table->selectList() + " FROM " + table->sqlName() + " WHERE _recno IN (";
        for (size_t i = 0; i < count; ++i)
            sql += std::string(i ? ", " : "") + "?" + std::to_string(i + 1);
        sql += ") ORDER BY _recno";
        backend::Statement& read = conn->statement(sql);
        for (size_t i = 0; i < count; ++i) read.bindInt(static_cast<int>(i) + 1, recnos[first + i]);
        block.clear(decl(), nullptr, false, storage::Key::Int);
        try {
            while (read.step()) block.load(read);
        } catch (...) {
            read.reset();
            throw;
        }
        // The whole block has been read and the read ended before the first of its rows is
        // updated, so no open read stands over the table being written.
        read.reset();
        for (int r = 0; r < block.size(); ++r) {
            std::vector<storage::Cell>& row = image.cells();
            row.resize(declared.size());
            for (size_t f = 0; f < declared.size(); ++f) {
                if (storage::storedAsText(declared[f]))
                    row[f].s.assign(block.text(r, static_cast<int>(f)));
                else
                    row[f].i = block.num(r, static_cast<int>(f));
            }
            // Works from the rows found: a record number without a stored row is passed over. The
            // new cells go over the stored ones before the keys are computed, as in writeRow.
            const std::vector<storage::Cell>& cells = *rowCells[at.at(block.recno(r))];
            for (size_t i = 0; i < fields.size(); ++i) row[fields[i]] = cells[i];
            for (size_t a = 0; a < affected.size(); ++a)
                computeKey(*tags[affected[a]], image, keys[a]);
            if (listed) {
                // The lists grow together: row() first, then one value for each column, the fields
                // ahead of the keys. A value left out would shift the column for all later rows,
                // hence none() for a null key.
                listed->row(block.recno(r));
                for (size_t i = 0; i < fields.size(); ++i)
                    addCell(listed->column(i), declared[fields[i]], cells[i]);
                for (size_t a = 0; a < keys.size(); ++a) {
                    backend::ValueList& list = listed->column(fields.size() + a);
                    if (keys[a].kind == storage::Key::Null)
                        list.none();
                    else if (keys[a].kind == storage::Key::Int)
                        list.number(keys[a].i);
                    else
                        list.text(keys[a].s);
                }
                continue;
            }
            backend::Statement& stmt = conn->statement(update);
            int p = 1;
            for (size_t i = 0; i < fields.size(); ++i)
                bindCell(stmt, p++, declared[fields[i]], cells[i]);
            for (const storage::Key& k : keys) bindKey(stmt, p++, k);
            stmt.bindInt(p, block.recno(r));
            stmt.stepUnread(name + ": update of record " + std::to_string(block.recno(r)));
            stmt.reset();
        }
    }
    // Sends the last rows, fewer than a full chunk as a rule.
    if (listed) listed->send();
}

namespace {

// One row's write of replaceEach: its fields and their stored values.
struct RowChange {
    long long recno;
    std::vector<int> fields;
    std::vector<storage::Cell> cells;
};

// Writes `fields` of the rows `group` (distinct, each setting those fields
// and no tag reading them) by statements of many rows each; inside the
// caller's write unit, the rows locked.
void writeListedChanges(Cursor::Impl& m, const std::vector<int>& fields,
                        const std::vector<const RowChange*>& group) {
    const std::vector<FieldDecl>& declared = m.table->decl().fields;
    std::vector<std::string> columns;
    std::vector<backend::ColumnKind> kinds;
    for (int f : fields) {
        columns.push_back(m.table->column(f));
        kinds.push_back(kindOf(declared[f]));
    }
    ListedUpdate update(m, columns, kinds);
    // The group shares one field list with its order, so the cells of each row can be taken by
    // position.
    for (const RowChange* c : group) {
        update.row(c->recno);
        for (size_t i = 0; i < fields.size(); ++i)
            addCell(update.column(i), declared[fields[i]], c->cells[i]);
    }
    update.send();
}

}  // namespace

// Gives each row its own values. All names, values and record numbers are checked before the first
// write; then the rows go row by row, as one keyed batch, or in groups that set the same fields.
void Cursor::replaceEach(const std::vector<std::pair<long long, FieldValues>>& rows) {
    Impl& m = *impl_;
    m.requireWritable();
    if (m.buffered())
        throw DbError(err::kPendingChanges, m.alias + ": replaceEach needs an unbuffered cursor");
    if (rows.empty()) return;
    std::vector<RowChange> changes;
    bool rowByRow = false;
    if (const TableRules* rules = structure().rules.get())
        rowByRow = !rules->recordRules.empty() || !rules->triggers.empty();
    for (const auto& [recno, values] : rows) {
        if (recno < 1) throw DbError(err::kRecordOutOfRange, m.alias + " " + std::to_string(recno));
        RowChange& c = changes.emplace_back();
        c.recno = recno;
        for (const auto& [name, value] : values) {
            const int f = m.fieldOrThrow(name);
            storage::Cell cell;
            storage::toCell(structure().fields[f], value, cell);
            auto at = std::find(c.fields.begin(), c.fields.end(), f);
            if (at != c.fields.end()) {
                c.cells[at - c.fields.begin()] = std::move(cell);
                continue;
            }
            c.fields.push_back(f);
            c.cells.push_back(std::move(cell));
        }
    }
    // Changes that move tag keys go in one keyed batch when every row
    // writes the same fields, no row comes twice and no such tag is
    // unique (a refusal names its row); otherwise row by row.
    std::vector<int> affected;
    const auto& tags = m.table->tags();
    // One change that moves a tag's key is enough to list the tag, and the break keeps it from
    // being listed again for the next row.
    for (size_t t = 0; t < tags.size(); ++t)
        for (const RowChange& c : changes) {
            const bool moves = std::any_of(c.fields.begin(), c.fields.end(), [&](int f) {
                return std::find(tags[t]->dependsOn.begin(), tags[t]->dependsOn.end(), f) !=
                       tags[t]->dependsOn.end();
            });
            if (!moves) continue;
            affected.push_back(static_cast<int>(t));
            rowByRow = rowByRow || structure().tags[t].unique;
            break;
        }
    if (!affected.empty() && !rowByRow) {
        std::unordered_set<long long> distinct;
        // The batch takes one field list for all rows and cells by position, so rows that set A, B
        // and B, A do not go together. A record listed twice would find only one of its entries
        // there.
        for (const RowChange& c : changes)
            if (c.fields.empty() || c.fields != changes.front().fields ||
                !distinct.insert(c.recno).second) {
                rowByRow = true;
                break;
            }
    }
    if (rowByRow) {
        const long long at = m.hasRow ? m.curRecno : 0;
        std::optional<Session::Transaction> unit;
        if (!session().inTransaction()) unit.emplace(session());
        // Keeps the order of the list, so a record that comes twice ends with the later values.
        for (const auto& [recno, values] : rows) {
            go(recno);
            replace(values);
        }
        if (unit) unit->commit();
        if (at > 0) go(at);
        return;
    }
    // On the other way replace() makes these checks. Here they run on the new values alone, before
    // any lock is taken.
    if (const TableRules* rules = structure().rules.get(); rules && !rules->fieldRules.empty())
        for (const RowChange& c : changes) {
            std::vector<storage::Cell> row(structure().fields.size());
            std::vector<uint8_t> written(row.size(), 0);
            for (size_t i = 0; i < c.fields.size(); ++i) {
                row[c.fields[i]] = c.cells[i];
                written[c.fields[i]] = 1;
            }
            m.checkFieldRules(row, &written);
        }
    std::vector<long long> recnos;
    for (const RowChange& c : changes) recnos.push_back(c.recno);
    // Outside a unit of work the locks taken here go when the write ends.
    std::vector<long long> taken;
    const ReleaseTaken release{m, taken};
    WriteUnit unit(*m.session, *m.conn);
    m.lockForWrite(recnos, taken);
    if (!affected.empty()) {
        std::vector<const std::vector<storage::Cell>*> rowCells;
        for (const RowChange& c : changes) rowCells.push_back(&c.cells);
        m.replaceKeyedRows(recnos, changes.front().fields, rowCells, affected);
        // The batch has written everything, so the loops below must find nothing to do; commit and
        // cleanup are shared. The pointers in `rowCells` lead into `changes`, which is why it is
        // cleared only after the call.
        changes.clear();
    }
    // Where lists go as one parameter (a server), rows that set the same
    // fields share one statement with their values bound as lists: a
    // statement a row costs the server a parse, a plan and an execution
    // each. A row listed twice keeps the order of its writes, row by row.
    std::map<std::vector<int>, std::vector<const RowChange*>> listed;
    if (ListedUpdate::possible(m)) {
        std::unordered_set<long long> distinct;
        bool once = true;
        // A single repeated record leaves `listed` empty, and all rows then go one by one in their
        // order.
        for (const RowChange& c : changes) once = once && distinct.insert(c.recno).second;
        if (once)
            for (const RowChange& c : changes)
                if (!c.fields.empty()) listed[c.fields].push_back(&c);
        // A group of one gains nothing from lists. With three rows setting A and one setting B,
        // the three share a statement and the fourth gets its own below.
        std::erase_if(listed, [](const auto& group) { return group.second.size() < 2; });
    }
    for (const auto& [fields, group] : listed) writeListedChanges(m, fields, group);
    for (const RowChange& c : changes) {
        // Skips rows that set nothing and rows already written with their group.
        if (c.fields.empty() || listed.count(c.fields)) continue;
        std::string sql = "UPDATE " + m.table->sqlName() + " SET ";
        int n = 0;
        for (int f : c.fields) {
            sql += std::string(n ? ", " : "") + m.table->column(f) + " = ?" + std::to_string(n + 1);
            ++n;
        }
        sql += " WHERE _recno = ?" + std::to_string(n + 1);
        backend::Statement& stmt = m.conn->statement(sql);
        int p = 1;
        for (size_t i = 0; i < c.fields.size(); ++i)
            bindCell(stmt, p++, structure().fields[c.fields[i]], c.cells[i]);
        stmt.bindInt(p, c.recno);
        stmt.stepUnread(m.name + ": update of record " + std::to_string(c.recno));
    }
    unit.commit();
    m.table->touch();
    m.invalidateAhead();
    m.curVersion = 0;  // the current row is read again when next used
}

// All or nothing outside a unit of work: if one row is refused, those just taken are released, and
// an empty answer means that every row is held and stays so for the caller to release. Inside a
// unit `taken` stays empty, so rows granted beside a refused one remain with the unit.
std::vector<long long> Cursor::lockRows(const std::vector<long long>& recnos) {
    Impl& m = *impl_;
    std::vector<long long> refused;
    if (!m.lockKey || recnos.empty()) return refused;
    std::vector<long long> taken;
    m.lockForWrite(recnos, taken, &refused);
    if (!refused.empty())
        for (long long r : taken)
            m.session->locks.unlockRecord(*m.lockKey, static_cast<uint64_t>(r));
    return refused;
}

// Answers many seeks at once without moving the cursor. out[i] belongs to keys[i], and an entry
// that keeps record number 0 was not found.
std::vector<Cursor::KeyedRow> Cursor::seekEach(const std::vector<Value>& keys,
                                               const std::vector<std::string>& fields) {
    Impl& m = *impl_;
    if (m.order < 0) throw DbError(err::kFieldNotFound, m.alias + ": no order is set");
    if (m.buffered())
        throw DbError(err::kPendingChanges, m.alias + ": seekEach needs an unbuffered cursor");
    std::vector<int> wanted;
    for (const std::string& f : fields) wanted.push_back(m.fieldOrThrow(f));
    std::vector<KeyedRow> out(keys.size());
    const TagPlan& plan = *m.table->tags()[m.order];
    // The stored form of each key; one a tag cannot hold finds nothing.
    std::map<std::string, std::vector<size_t>> asked;
    std::vector<storage::Key> stored;
    const auto text = [](const storage::Key& k) {
        return k.kind == storage::Key::Int ? std::to_string(k.i) : k.s;
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        bool representable = true;
        storage::Key k = seekKey(plan, keys[i], representable);
        if (!representable || k.kind == storage::Key::Null) continue;
        // Keys that differ only in trailing blanks become one.
        if (k.kind == storage::Key::Text) k.s.assign(storage::rtrim(k.s));
        auto& at = asked[text(k)];
        if (at.empty()) stored.push_back(k);
        at.push_back(i);
    }
    std::string columns = "_recno";
    for (int f : wanted) columns += ", " + m.table->column(f);
    const std::string tag = m.table->tagColumnSql(m.order);
    // Where a list goes as one parameter, many keys a statement in it;
    // otherwise a parameter each.
    const bool listable = plan.kind == storage::Key::Int || plan.kind == storage::Key::Text;
    const std::string listed =
        listable ? m.table->backend().listRows(1, {plan.kind == storage::Key::Int
                                                       ? backend::ColumnKind::Integer
                                                       : backend::ColumnKind::Text})
                 : std::string();
    // A list is a single parameter whatever its length, so it can carry far more keys than a
    // statement with a parameter for each.
    const size_t chunk = listed.empty() ? 500 : 10000;
    for (size_t first = 0; first < stored.size(); first += chunk) {
        const size_t count = std::min(chunk, stored.size() - first);
        std::string sql = "SELECT " + columns + ", " + tag + " FROM " + m.table->sqlName() +
                          " WHERE " + tag + " IN (";
        if (!listed.empty())
            sql += "SELECT v.column1 FROM " + listed;
        else
            for (size_t i = 0; i < count; ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
        sql += ")";
        if (m.deletedHidden()) sql += " AND _deleted = 0";
        sql += " ORDER BY _recno";
        backend::Statement& stmt = m.conn->statement(sql);
        if (!listed.empty()) {
            backend::ValueList list;
            for (size_t i = 0; i < count; ++i) {
                const storage::Key& k = stored[first + i];
                if (k.kind == storage::Key::Int)
                    list.number(k.i);
                else
                    list.text(k.s);
            }
            stmt.bindText(1, list.done());
        } else {
            for (size_t i = 0; i < count; ++i)
                bindKey(stmt, static_cast<int>(i + 1), stored[first + i]);
        }
        // The row read is the record number in column 0, the wanted fields from 1 on, and the key
        // after them.
        const int keyColumn = static_cast<int>(wanted.size()) + 1;
        storage::Key found;
        while (stmt.step()) {
            readKey(stmt, keyColumn, plan.kind, found);
            auto it = asked.find(text(found));
            if (it == asked.end()) continue;
            const long long recno = stmt.columnInt(0);
            // Equal keys in append order: a seek finds the first, or the
            // last in a descending order.
            KeyedRow& first = out[it->second.front()];
            // With records 12 and 30 under one key, an ascending order keeps 12 and passes over
            // 30; in a descending one the later row overwrites, and 30 stays. Both rest on the
            // ORDER BY _recno above.
            if (first.recno != 0 && !m.descending) continue;
            KeyedRow row;
            row.recno = recno;
            for (size_t w = 0; w < wanted.size(); ++w) {
                const FieldDecl& field = structure().fields[wanted[w]];
                const int c = static_cast<int>(w) + 1;
                row.values.push_back(storage::storedAsText(field)
                                         ? storage::toValue(field, 0, stmt.columnText(c))
                                         : storage::toValue(field, stmt.columnInt(c), {}));
            }
            // Every place that asked for the key gets its own copy. The test above may look at the
            // first place alone because they are filled together.
            for (size_t i : it->second) out[i] = row;
        }
        stmt.reset();
    }
    return out;
}

// Fields are matched by position, not by name. A source of eight fields gives its first five to a
// table of five; a shorter source leaves the rest to the defaults.
void Cursor::appendFrom(const Cursor& source) {
    std::vector<Value> values = source.rowValues();
    size_t n = std::min(values.size(), structure().fields.size());
    values.resize(n);
    for (size_t f = 0; f < n; ++f) {
        Type want = structure().fields[f].type;
        Type have = values[f].type();
        // Any text goes into any text field and any number into a numeric or integer one; other
        // types must be the same. The whole row is tested before it is appended.
        bool text = storage::isText(want) && values[f].isText();
        bool number = (want == Type::Numeric || want == Type::Integer) && values[f].isNumber();
        if (!(text || number || want == have))
            throw DbError(err::kDataTypeMismatch, structure().fields[f].name);
    }
    appendValues(values);
}

void Cursor::markDeleted() {
    impl_->setDeletedMark(true);
}
void Cursor::recall() {
    impl_->setDeletedMark(false);
}

}  // namespace torq::db
