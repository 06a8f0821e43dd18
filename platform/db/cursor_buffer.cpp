// A cursor's buffer: pending edits, appends and deletion marks, their field
// states, and their commit, revert and refresh. Pending rows are kept here
// and mirrored in a private table of the table's layout; while any row is
// pending the cursor reads the table through a union that lays the mirror
// over it, so its own navigation, seeks, filters and counts see them. The
// mirror is written only when such a read needs it.
#include <algorithm>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"

namespace torq::db {

namespace {

// Stored cells compared by the kind each field is stored as.
bool sameCells(const TableDecl& decl, const std::vector<storage::Cell>& a,
               const std::vector<storage::Cell>& b) {
    if (a.size() != b.size()) return false;
    // Each field is held in one half of its cell, text in s and other kinds in i, so only that
    // half is compared. The other half may hold a leftover from an earlier row and must not count
    // as a difference.
    for (size_t f = 0; f < a.size(); ++f)
        if (storage::storedAsText(decl.fields[f]) ? a[f].s != b[f].s : a[f].i != b[f].i)
            return false;
    return true;
}

// Rows a commit outside a unit of work locks one by one before it tries the
// table instead.
constexpr size_t kCommitRowLocks = 64;

// The fields of a row a statement reads as _recno, _deleted, f1 .. fn.
bool sameAsStored(const TableDecl& decl, const backend::Statement& stmt,
                  const std::vector<storage::Cell>& cells) {
    for (size_t f = 0; f < cells.size(); ++f) {
        // Columns 0 and 1 are _recno and _deleted, so field 0 is read from column 2 and field 3
        // from column 5. The deletion mark is not compared here; the caller checks it separately.
        int column = static_cast<int>(f) + 2;
        if (storage::storedAsText(decl.fields[f]) ? stmt.columnText(column) != cells[f].s
                                                  : stmt.columnInt(column) != cells[f].i)
            return false;
    }
    return true;
}

// Returns a copy of the record numbers in ascending order. The callers hand it to commitRows and
// revertRows, which erase from the same map as they go, so iterating the map itself there would
// break.
std::vector<int64_t> keysOf(const std::map<int64_t, Cursor::Impl::PendingRow>& rows) {
    std::vector<int64_t> out;
    for (const auto& [recno, row] : rows) out.push_back(recno);
    return out;
}

// The columns a row of the table is read with, tag keys included.
std::string allColumns(const TableState& table) {
    // Both halves of the mirror union and the mirror's insert use this list, so their columns line
    // up by position: record number, deletion mark, fields, then tag keys.
    std::string columns = table.selectList();
    for (size_t t = 0; t < table.tags().size(); ++t)
        columns += ", " + table.tagColumnSql(static_cast<int>(t));
    return columns;
}

}  // namespace

int64_t Cursor::Impl::lastRecno(const std::string& from) {
    backend::Statement& stmt = conn->statement("SELECT max(_recno) FROM " + from);
    stmt.step();
    // max() over an empty table still gives one row, holding null. That is read as 0, so the first
    // row appended to an empty table gets provisional number 1.
    int64_t n = stmt.columnIsNull(0) ? 0 : stmt.columnInt(0);
    stmt.reset();
    return n;
}

// Reads one row straight from the table, past pending edits, and returns false when no row has
// that number. In each cell only the half that matches the field's stored kind is set.
bool Cursor::Impl::readStored(int64_t recno, std::vector<storage::Cell>& cells, bool& deleted) {
    backend::Statement& stmt = conn->statement("SELECT " + table->selectList() + " FROM " +
                                               table->sqlName() + " WHERE _recno = ?1");
    stmt.bindInt(1, recno);
    single.clear(decl(), nullptr, false, storage::Key::Int);
    bool found = false;
    try {
        found = stmt.step();
        if (found) single.load(stmt);
    } catch (...) {
        // Statements are shared through the connection and found again by their SQL text, so one
        // left in mid-read would be met by its next user. It is reset before the error goes on.
        stmt.reset();
        throw;
    }
    stmt.reset();
    if (!found) return false;
    cells.resize(decl().fields.size());
    for (size_t f = 0; f < cells.size(); ++f) {
        if (storage::storedAsText(decl().fields[f]))
            cells[f].s.assign(single.text(0, static_cast<int>(f)));
        else
            cells[f].i = single.num(0, static_cast<int>(f));
    }
    deleted = single.deleted(0);
    return true;
}

void Cursor::Impl::makeMirror() {
    if (mirror) return;
    const backend::Backend& backend = conn->database->backend();
    // The counter belongs to the session, so two cursors over the same table get different mirror
    // names: if nextWork is 4, this mirror is wb_5.
    std::string physical = "wb_" + std::to_string(++session->nextWork);
    schema::createTable(*conn->connection, backend, decl(), backend.privateSchema(), physical);
    mirror = std::make_shared<TableState>(decl(), backend.privateSchema(), physical, backend);
    mirrored.clear();
    mirrorDirty.clear();
    // A stored row under a pending one of its record number is left out by
    // a probe of the mirror's key, so a read of a few rows stays a few probes.
    std::string columns = allColumns(*table);
    // With stored rows 1, 2, 3 and pending rows 2 and 4, the first half yields 1 and 3 and the
    // second half 2 and 4, so a reader sees four rows with the pending version of row 2.
    unionSource = "(SELECT " + columns + " FROM " + table->sqlName() +
                  " stored_rows WHERE NOT EXISTS (SELECT 1 FROM " + mirror->sqlName() +
                  " mirror_rows WHERE mirror_rows._recno = stored_rows._recno) UNION ALL SELECT " +
                  columns + " FROM " + mirror->sqlName() + ") buffered_rows";
}

// Records that a row's mirror copy is out of date without writing it. It has to run before
// sourceChanged, because making the mirror is what fills unionSource, the text sourceChanged
// switches to.
void Cursor::Impl::putMirror(int64_t recno) {
    makeMirror();
    // An empty mirror takes every pending row at the next read anyway.
    if (!mirrored.empty()) mirrorDirty.insert(recno);
}

// A row already written to the mirror must be deleted from it at the next sync, so it is marked.
// One that was never written leaves nothing behind, and its mark is simply taken away.
void Cursor::Impl::dropMirror(int64_t recno) {
    if (mirrored.count(recno))
        mirrorDirty.insert(recno);
    else
        mirrorDirty.erase(recno);
}

// Brings the mirror in line with the pending rows. With nothing pending the cursor reads the plain
// table, so leftover mirror rows are not seen and their marks can wait for a later sync.
void Cursor::Impl::syncMirror() {
    if (pending.empty()) return;
    makeMirror();
    // putMirror sets no marks while the mirror is empty, so the marks alone may not name the
    // pending rows; here they are all added.
    if (mirrored.empty())
        for (const auto& [r, row] : pending) mirrorDirty.insert(r);
    if (mirrorDirty.empty()) return;
    // Every row the mirror holds is out of date (a commit went by): one
    // statement empties it.
    if (!mirrored.empty() && mirrored.size() <= mirrorDirty.size() &&
        std::includes(mirrorDirty.begin(), mirrorDirty.end(), mirrored.begin(), mirrored.end())) {
        // With mirrored rows 1, 2, 3 and marks 1, 2, 3, 4 this one statement replaces three
        // deletes. Clearing the set afterwards makes the loop below skip its own delete for those
        // rows.
        conn->connection->exec("DELETE FROM " + mirror->sqlName());
        mirrored.clear();
    }
    std::string insert;
    // The mirror's own scratch: the table's may hold a row being written.
    std::vector<storage::Key>& keys = mirror->keyScratch();
    // A mark is removed only after its row has been dealt with, and the mirrored set follows each
    // delete and insert. If an insert fails, that row and the ones after it stay marked and the
    // next sync takes them up again.
    while (!mirrorDirty.empty()) {
        int64_t recno = *mirrorDirty.begin();
        if (mirrored.count(recno)) {
            backend::Statement& stmt =
                conn->statement("DELETE FROM " + mirror->sqlName() + " WHERE _recno = ?1");
            stmt.bindInt(1, recno);
            stmt.step();
            stmt.reset();
            mirrored.erase(recno);
        }
        // A marked number that is no longer pending was committed or reverted, so the delete above
        // is all it needs.
        auto it = pending.find(recno);
        if (it != pending.end()) {
            const PendingRow& row = it->second;
            mirror->image().cells() = row.cells;
            mirror->computeKeys(keys);
            if (insert.empty()) {
                // The text is built once per sync, at the first row that needs it. With 3 fields
                // and 2 tags it ends at ?7: record number, deletion mark, ?3 to ?5 for the fields,
                // ?6 and ?7 for the keys, which is the order of the binds below.
                insert = "INSERT INTO " + mirror->sqlName() + " (" + allColumns(*mirror) +
                         ") VALUES (?1, ?2";
                int n = 2;
                for (size_t c = 0; c < decl().fields.size() + keys.size(); ++c)
                    insert += ", ?" + std::to_string(++n);
                insert += ")";
            }
            backend::Statement& stmt = conn->statement(insert);
            stmt.bindInt(1, recno);
            stmt.bindInt(2, row.deleted ? 1 : 0);
            int p = 3;
            for (size_t f = 0; f < decl().fields.size(); ++f)
                bindCell(stmt, p++, decl().fields[f], row.cells[f]);
            for (const storage::Key& k : keys) bindKey(stmt, p++, k);
            try {
                stmt.step();
            } catch (...) {
                stmt.reset();
                throw;
            }
            stmt.reset();
            mirrored.insert(recno);
        }
        mirrorDirty.erase(mirrorDirty.begin());
    }
}

// Takes the larger of the stored and the pending maximum, so several appended rows get numbers of
// their own before any is written: with a last stored row of 10 and 11 already pending, the next
// append becomes 12.
int64_t Cursor::Impl::highestRecno() {
    int64_t n = lastRecno(table->sqlName());
    if (!pending.empty()) n = std::max(n, pending.rbegin()->first);
    return n;
}

// To be called after any change to the pending rows. The navigation statements were prepared for
// the old source, so they are dropped when the source switches between the plain table and the
// union, but kept when only the rows in it changed.
void Cursor::Impl::sourceChanged() {
    static const std::string none;
    const std::string& want = pending.empty() ? none : unionSource;
    if (want != source) {
        source = want;
        navStatements.clear();
    }
    // Pending rows changed, not stored ones: rows read ahead stay as read.
    const bool blockHeld = byRecnoVersion == table->version;
    ++table->version;
    if (blockHeld) byRecnoVersion = table->version;
    invalidateAhead();
}

// Makes a pending row the cursor's current one from memory, without reading the mirror. The row
// must be pending, as at() throws otherwise.
void Cursor::Impl::loadPending(int64_t recno) {
    const PendingRow& row = pending.at(recno);
    own = row.cells;
    hasRow = true;
    eofFlag = false;
    curInAhead = false;
    curRecno = recno;
    curDeleted = row.deleted;
    // With a tag in control, the current key is worked out from the pending cells, so navigation
    // goes on from where the edited row now sorts, not from its stored place.
    if (order >= 0) {
        storage::RowImage& image = table->image();
        image.cells() = row.cells;
        computeKey(*table->tags()[order], image, curKey);
    }
    keyPending = false;
    // Stamps the row with the present version. Callers therefore run sourceChanged first; the
    // other way round, the version would move on and the row just shown would count as out of
    // date.
    curVersion = table->version;
}

void Cursor::Impl::showPending(int64_t recno) {
    loadPending(recno);
    bofFlag = false;
    invalidateAhead();
}

// Returns the pending entry of the current row, making it at the first change. A new entry starts
// as a copy of the stored row with no field marked as changed, so the caller sets the values and
// flags it alters.
Cursor::Impl::PendingRow& Cursor::Impl::pendingCurrent() {
    auto it = pending.find(curRecno);
    if (it != pending.end()) return it->second;
    uint64_t r = static_cast<uint64_t>(curRecno);
    bool locked = false;
    // A lock is taken only if the session does not already hold the record or its table.
    // lockedForBuffer thus marks a lock this entry took itself and has to give back, and leaves
    // locks held for other reasons alone.
    if (pessimistic() && lockKey && !session->locks.holdsTable(*lockKey) &&
        !session->locks.holdsRecord(*lockKey, r)) {
        if (!session->locks.tryLockRecord(*lockKey, r))
            throw DbError(err::kRecordInUse, alias + " record " + std::to_string(curRecno));
        locked = true;
    }
    PendingRow row;
    row.lockedForBuffer = locked;
    // The commit is checked against the row as this cursor read it; under a
    // pessimistic mode, against the row as stored under the lock just taken.
    if (!pessimistic() && (!curInAhead || ahead.complete())) {
        // The row as the cursor holds it becomes the original. A row that sits in a read-ahead
        // block without complete data cannot serve for this, so it goes to readStored in the
        // branch below.
        detachCurrent();
        row.original = own;
        row.originalDeleted = curDeleted;
    } else if (!readStored(curRecno, row.original, row.originalDeleted)) {
        // The row went away before it could be read. The lock just taken is given back here
        // because no pending entry exists yet that could release it later.
        if (locked) session->locks.unlockRecord(*lockKey, r);
        throw DbError(err::kRecordOutOfRange, alias + " " + std::to_string(curRecno));
    }
    row.cells = row.original;
    row.deleted = row.originalDeleted;
    row.changed.assign(decl().fields.size(), 0);
    return pending.emplace(curRecno, std::move(row)).first->second;
}

// Under row buffering, moving off a row commits it. Under table buffering this does nothing, and
// rows stay pending until a commit or revert is asked for.
void Cursor::Impl::leaveRow() {
    if (!rowBuffered() || pending.empty()) return;
    commitRows(keysOf(pending), false);
}

void Cursor::Impl::bufferedWrite(const std::vector<int>& fields,
                                 const std::vector<storage::Cell>& cells) {
    // Row buffering keeps at most one row pending, so a different pending row is committed before
    // this one is touched. If that commit throws, the new edit has not been recorded.
    if (rowBuffered() && !pending.empty() && !pending.count(curRecno))
        commitRows(keysOf(pending), false);
    int64_t recno = curRecno;
    PendingRow& row = pendingCurrent();
    for (size_t i = 0; i < fields.size(); ++i) {
        row.cells[fields[i]] = cells[i];
        // The flag is set even when the new value equals the old one, so a field that was assigned
        // counts as changed and is written at the commit.
        row.changed[fields[i]] = 1;
    }
    // The order matters: putMirror makes sure the union text exists, sourceChanged switches to it
    // and raises the version, and showPending then loads the row at that new version.
    putMirror(recno);
    sourceChanged();
    showPending(recno);
}

void Cursor::Impl::bufferedAppend(storage::RowImage& image) {
    PendingRow row;
    row.adding = true;
    // The cells are copied out before the commit below, which uses the table's image as scratch
    // space and could overwrite them if that is the image passed in.
    row.cells = image.cells();
    // The commit of the row left works in the table's image.
    if (rowBuffered() && !pending.empty()) commitRows(keysOf(pending), false);
    image.clear();
    // The cleared image is the blank row an appended one is compared with. A new row whose only
    // value different from blank is an amount of 5 gets just that field flagged, and oldValue
    // reports blanks for it.
    row.original = image.cells();
    row.changed.assign(decl().fields.size(), 0);
    for (size_t f = 0; f < row.cells.size(); ++f)
        row.changed[f] = row.cells[f].i != row.original[f].i || row.cells[f].s != row.original[f].s;
    // The number is provisional. The table gives the real one at the insert, and it may differ if
    // other rows were added in the meantime; commitRows then maps one to the other.
    int64_t recno = highestRecno() + 1;
    pending.emplace(recno, std::move(row));
    putMirror(recno);
    sourceChanged();
    showPending(recno);
}

void Cursor::Impl::bufferedMark(bool deleted) {
    if (rowBuffered() && !pending.empty() && !pending.count(curRecno))
        commitRows(keysOf(pending), false);
    int64_t recno = curRecno;
    PendingRow& row = pendingCurrent();
    row.deleted = deleted;
    // Set even when the mark equals the stored one, so that refreshPending keeps the user's choice
    // and does not take over the stored mark.
    row.deletionChanged = true;
    putMirror(recno);
    sourceChanged();
    showPending(recno);
}

// Throws if a row to be committed no longer matches what the buffer was based on. Appended rows
// have no stored counterpart and are left out. With force, differing contents are accepted, but a
// row that is gone is still a conflict.
void Cursor::Impl::checkConflicts(const std::vector<int64_t>& recnos, bool force) {
    std::vector<int64_t> rows;
    for (int64_t r : recnos)
        if (!pending.at(r).adding) rows.push_back(r);
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end());
    auto conflict = [&](int64_t r) {
        return DbError(err::kUpdateConflict, alias + " record " + std::to_string(r));
    };
    int64_t low = rows.front(), high = rows.back();
    // Rows 10, 12 and 14 span 5 numbers, not more than twice 3, and are read as one range. Rows 1,
    // 50 and 100 span 100 and are read one by one, which avoids passing over many rows that are
    // not pending.
    if (rows.size() == 1 || static_cast<size_t>(high - low + 1) > 2 * rows.size()) {
        std::vector<storage::Cell> now;
        bool nowDeleted = false;
        for (int64_t r : rows) {
            const PendingRow& row = pending.at(r);
            if (!readStored(r, now, nowDeleted)) throw conflict(r);
            if (!force &&
                (nowDeleted != row.originalDeleted || !sameCells(decl(), now, row.original)))
                throw conflict(r);
        }
        return;
    }
    // A dense run of rows (a table-buffered edit of many) is read in one go.
    backend::Statement& stmt =
        conn->statement("SELECT " + table->selectList() + " FROM " + table->sqlName() +
                        " WHERE _recno >= ?1 AND _recno <= ?2 ORDER BY _recno");
    stmt.bindInt(1, low);
    stmt.bindInt(2, high);
    // Rows are compared as they come; `i` stops at the first row that is
    // gone or differs.
    size_t i = 0;
    try {
        // Both sides run in ascending order. With pending rows 4, 6, 7 and stored rows 4, 5, 7,
        // row 4 matches, 5 is skipped as not pending, and 7 is past 6, so the loop ends and record
        // 6 is reported as the conflict.
        while (i < rows.size() && stmt.step()) {
            int64_t recno = stmt.columnInt(0);
            if (recno < rows[i]) continue;
            if (recno > rows[i]) break;
            const PendingRow& row = pending.at(rows[i]);
            if (!force && ((stmt.columnInt(1) != 0) != row.originalDeleted ||
                           !sameAsStored(decl(), stmt, row.original)))
                break;
            ++i;
        }
    } catch (...) {
        stmt.reset();
        throw;
    }
    stmt.reset();
    if (i < rows.size()) throw conflict(rows[i]);
}

// Writes the given pending rows as one whole. Checks, locks, uniqueness and conflicts come before
// the writes, and entries leave the pending map only after the unit has committed, so a commit
// that throws before then leaves them pending.
void Cursor::Impl::commitRows(const std::vector<int64_t>& recnos, bool force) {
    std::vector<int64_t> todo;
    // Numbers that are not pending are dropped, so committing a current row without changes does
    // nothing.
    for (int64_t r : recnos)
        if (pending.count(r)) todo.push_back(r);
    if (todo.empty()) return;
    requireWritable();

    // The table's checks in their order over every row, before anything is
    // locked or written.
    auto kindOf = [](const PendingRow& row) {
        // An appended row counts as an insert even if it is marked deleted. Delete means the mark
        // is newly set; editing a row that was already deleted, or recalling one, is an update.
        if (row.adding) return TriggerKind::Insert;
        return row.deleted && !row.originalDeleted ? TriggerKind::Delete : TriggerKind::Update;
    };
    if (decl().rules) {
        // Each kind of check runs over the whole set before the next begins, so a field rule
        // broken in the last row is reported before a record rule broken in the first. Rows being
        // deleted skip both sets of rules but still go through the triggers.
        for (int64_t r : todo) {
            const PendingRow& row = pending.at(r);
            if (kindOf(row) != TriggerKind::Delete)
                checkFieldRules(row.cells, row.adding ? nullptr : &row.changed);
        }
        for (int64_t r : todo) {
            const PendingRow& row = pending.at(r);
            if (kindOf(row) != TriggerKind::Delete)
                checkRecordRules(row.cells, row.adding ? nullptr : &row.original);
        }
        for (int64_t r : todo) {
            const PendingRow& row = pending.at(r);
            checkTriggers(kindOf(row), row.cells, row.adding ? nullptr : &row.original);
        }
    }

    // Rows not locked yet are locked for the write; outside a unit of work
    // the locks taken here go when the commit ends.
    std::vector<int64_t> released;
    bool tableTaken = false;
    // Gives back the locks taken here on every way out, thrown errors included. It refers to the
    // list and the flag, which are filled later, and it is declared outside the block of the write
    // unit, so the locks go only after that unit has ended.
    struct Release {
        Impl* impl;
        std::vector<int64_t>& rows;
        bool& table;
        ~Release() {
            for (int64_t r : rows)
                impl->session->locks.unlockRecord(*impl->lockKey, static_cast<uint64_t>(r));
            if (table) impl->session->locks.unlockTable(*impl->lockKey);
        }
    } release{this, released, tableTaken};
    std::vector<PendingRow*> rows;
    for (int64_t r : todo) rows.push_back(&pending.at(r));
    size_t toLock = 0;
    for (const PendingRow* row : rows)
        if (!row->adding && !row->lockedForBuffer) ++toLock;
    // Rows that are appended or already locked do not count. 64 rows still to be locked are taken
    // one by one; 65 make it try the table first.
    if (toLock > kCommitRowLocks && lockKey && !session->transaction &&
        !session->locks.holdsTable(*lockKey)) {
        // A commit of many rows holds the table for its length, as a unit of
        // work does, when no other user holds any of it; else row by row.
        LockWait wait = session->locks.wait();
        // The wait is set to zero so that the attempt gives up at once when someone else holds
        // part of the table. The session's own setting is put back on both paths.
        session->locks.setWait({0, 0});
        try {
            tableTaken = session->locks.tryLockTable(*lockKey);
        } catch (...) {
            session->locks.setWait(wait);
            throw;
        }
        session->locks.setWait(wait);
    }
    // Appended rows need no lock, as no stored row exists for them yet. Only locks that
    // lockForWrite reports as taken here are listed for release, so ones held from before stay.
    if (!tableTaken)
        for (size_t i = 0; i < todo.size(); ++i)
            if (!rows[i]->adding && lockForWrite(todo[i])) released.push_back(todo[i]);

    std::map<int64_t, int64_t> stored;  // appended rows: provisional to real record numbers
    dropRecnoBlock();
    {
        WriteUnit unit(*session, *conn);
        // Inside the session's unit this commit is undone alone when it fails.
        bool savepoint = session->transaction;
        if (savepoint) conn->connection->exec("SAVEPOINT buffer_commit");
        try {
            // Unique tags against the stored rows (pending rows among
            // themselves are refused by the write).
            const auto& tags = table->tags();
            for (size_t t = 0; t < tags.size(); ++t) {
                if (!decl().tags[t].unique) continue;
                backend::Statement& stmt = conn->statement(
                    "SELECT count(*) FROM " + table->sqlName() + " WHERE " +
                    table->tagColumnSql(static_cast<int>(t)) + " = ?1 AND _recno <> ?2");
                for (int64_t r : todo) {
                    const PendingRow& row = pending.at(r);
                    storage::RowImage& image = table->image();
                    image.cells() = row.cells;
                    storage::Key key;
                    computeKey(*tags[t], image, key);
                    // Null keys are not checked, so several rows may have a null key in a unique
                    // tag.
                    if (key.kind == storage::Key::Null) continue;
                    bindKey(stmt, 1, key);
                    // A changed row must not be counted as its own duplicate. An appended row
                    // passes 0, because its provisional number may by now belong to a stored row,
                    // which has to be counted.
                    stmt.bindInt(2, row.adding ? 0 : r);
                    stmt.step();
                    bool taken = stmt.columnInt(0) > 0;
                    stmt.reset();
                    if (taken)
                        throw DbError(err::kUniquenessViolated, {}, decl().tags[t].name, alias);
                }
            }
            checkConflicts(todo, force);
            // Without force the stored row is the row as first read (checked
            // just now under the lock), so only the changed fields and the
            // tags over them are written; a forced commit writes every field.
            // One statement per set of fields written, with the tags over them.
            struct Update {
                std::vector<int> tags;
                backend::Statement* stmt = nullptr;
            };
            // Keyed by the change flags: 200 rows with only the second field changed share one
            // UPDATE, while flags 1,0,0 and 0,1,0 give two.
            std::map<std::vector<uint8_t>, Update> updates;
            std::vector<uint8_t> all(decl().fields.size(), 1);
            std::vector<storage::Key> keys;
            storage::RowImage& image = table->image();
            for (size_t i = 0; i < todo.size(); ++i) {
                int64_t r = todo[i];
                const PendingRow& row = *rows[i];
                int64_t target = r;
                if (row.adding) {
                    image.cells() = row.cells;
                    std::vector<storage::Key>& every = table->keyScratch();
                    table->computeKeys(every);
                    backend::Statement& stmt = conn->statement(table->insertSql());
                    int p = 1;
                    for (size_t f = 0; f < decl().fields.size(); ++f)
                        bindCell(stmt, p++, decl().fields[f], row.cells[f]);
                    for (const storage::Key& k : every) bindKey(stmt, p++, k);
                    {
                        GuardedWrite guard(*session, *conn, *table);
                        stmt.step();
                        guard.done();
                    }
                    stmt.reset();
                    target = conn->connection->lastInsertId();
                    stored[r] = target;
                    // The insert carries fields and keys but no deletion mark. A row appended and
                    // then marked deleted goes on to the update below, which sets the mark under
                    // its real number.
                    if (!row.deleted) continue;
                }
                const std::vector<uint8_t>& fields = force || row.adding ? all : row.changed;
                Update& update = updates[fields];
                if (!update.stmt) {
                    // A tag's key must be stored again if a field it depends on is written;
                    // otherwise the index would keep the old key. One such field is enough, hence
                    // the break.
                    for (size_t t = 0; t < tags.size(); ++t)
                        for (int f : tags[t]->dependsOn)
                            if (fields[f]) {
                                update.tags.push_back(static_cast<int>(t));
                                break;
                            }
                    // With fields 0 and 2 changed and one tag over them, ?1 is the deletion mark,
                    // ?2 and ?3 the fields, ?4 the key and ?5 the record number. The mark is part
                    // of each update, so a row with nothing but a changed mark still gives a valid
                    // statement.
                    std::string sql = "UPDATE " + table->sqlName() + " SET _deleted = ?1";
                    int n = 1;
                    for (size_t f = 0; f < fields.size(); ++f)
                        if (fields[f])
                            sql += ", " + table->column(static_cast<int>(f)) + " = ?" +
                                   std::to_string(++n);
                    for (int t : update.tags)
                        sql += ", " + table->tagColumnSql(t) + " = ?" + std::to_string(++n);
                    sql += " WHERE _recno = ?" + std::to_string(++n);
                    update.stmt = &conn->statement(sql);
                }
                if (!update.tags.empty()) {
                    image.cells() = row.cells;
                    keys.resize(update.tags.size());
                    for (size_t k = 0; k < update.tags.size(); ++k)
                        computeKey(*tags[update.tags[k]], image, keys[k]);
                }
                backend::Statement& stmt = *update.stmt;
                int p = 1;
                stmt.bindInt(p++, row.deleted ? 1 : 0);
                for (size_t f = 0; f < fields.size(); ++f)
                    if (fields[f]) bindCell(stmt, p++, decl().fields[f], row.cells[f]);
                for (size_t k = 0; k < update.tags.size(); ++k) bindKey(stmt, p++, keys[k]);
                stmt.bindInt(p, target);
                {
                    GuardedWrite guard(*session, *conn, *table);
                    stmt.step();
                    guard.done();
                }
                stmt.reset();
            }
            if (savepoint) conn->connection->exec("RELEASE SAVEPOINT buffer_commit");
        } catch (...) {
            if (savepoint) {
                try {
                    // An error while undoing is swallowed so that the caller gets the one that
                    // made the commit fail.
                    conn->connection->exec("ROLLBACK TO SAVEPOINT buffer_commit");
                    conn->connection->exec("RELEASE SAVEPOINT buffer_commit");
                } catch (...) {
                }
            }
            // Rows read during the failed commit may show values that were undone, so the version
            // is raised to have them read again.
            ++table->version;
            throw;
        }
        unit.commit();
    }

    // Worked out before the entries are erased. If the cursor stands on appended row 11 and the
    // table numbered it 13, the cursor is moved to 13 further down.
    bool currentDone = hasRow && std::find(todo.begin(), todo.end(), curRecno) != todo.end();
    int64_t current = curRecno;
    if (currentDone && stored.count(current)) current = stored[current];
    std::vector<std::pair<int64_t, PendingRow>> committed;
    for (size_t i = 0; i < todo.size(); ++i) {
        int64_t r = todo[i];
        PendingRow& row = *rows[i];
        bool held = row.lockedForBuffer && lockKey;
        if (held) {
            uint64_t u = static_cast<uint64_t>(r);
            if (session->transaction) {
                // The unit keeps the row until it ends, then lets it go.
                Session::Impl::UnitHold& hold = session->unitHold(*lockKey);
                hold.kept.erase(u);
                hold.taken.insert(u);
            } else {
                session->locks.unlockRecord(*lockKey, u);
            }
            row.lockedForBuffer = false;
        }
        dropMirror(r);
        // Inside a unit of work the commit can still be rolled back, so the entry is moved into an
        // undo record instead of being lost. Outside one it is simply erased.
        if (session->transaction) {
            // Kept with the row: it held its lock until this commit.
            row.lockedForBuffer = held;
            committed.emplace_back(r, std::move(row));
        }
        pending.erase(r);
    }
    if (!committed.empty()) {
        Impl* self_ = this;
        auto rows =
            std::make_shared<std::vector<std::pair<int64_t, PendingRow>>>(std::move(committed));
        session->bufferUndo.push_back({self, [self_, rows] { self_->restoreCommitted(*rows); }});
    }
    sourceChanged();
    if (currentDone || hasRow) {
        // Reloading the current row is not a move by the user, so the beginning-of-file flag is
        // kept as it was. If the row can no longer be found, the cursor goes to the end.
        bool bof = bofFlag;
        if (loadRecno(current))
            bofFlag = bof;
        else
            setEof();
    }
}

// Makes rows pending again after the unit that had committed them was rolled back. Keys of
// appended rows stay negative until afterRollback gives them new numbers.
void Cursor::Impl::restoreCommitted(std::vector<std::pair<int64_t, PendingRow>>& rows) {
    for (auto& [r, row] : rows) {
        // A row locked at its first change stays locked while it is pending
        // again: the unit's hold on it is taken over before the unit lets go.
        bool locked = false;
        if (row.lockedForBuffer && lockKey) {
            uint64_t u = static_cast<uint64_t>(r);
            locked = session->unitHold(*lockKey).taken.erase(u) > 0 ||
                     session->locks.tryLockRecord(*lockKey, u);
        }
        auto at = pending.find(r);
        if (row.adding || at == pending.end()) {
            // An appended row is numbered again later.
            row.lockedForBuffer = locked;
            // An appended row that was 11 comes back under -11, so it cannot collide with another
            // row 11 that is pending now.
            int64_t key = row.adding ? -r : r;
            pending[key] = std::move(row);
            continue;
        }
        // Edited again since: checked against the row as it was before the unit.
        PendingRow& again = at->second;
        // The later edit keeps its cells, but its original goes back to the state before the unit.
        // The flags are merged: 1,0 from the earlier commit and 0,1 from the later edit give 1,1,
        // so the next commit writes both fields.
        again.original = row.original;
        again.originalDeleted = row.originalDeleted;
        for (size_t f = 0; f < row.changed.size(); ++f) again.changed[f] |= row.changed[f];
        again.deletionChanged |= row.deletionChanged;
        again.lockedForBuffer = again.lockedForBuffer || locked;
    }
}

// Drops pending changes without writing anything to the table. Numbers that are not pending are
// skipped.
void Cursor::Impl::revertRows(const std::vector<int64_t>& recnos) {
    bool currentGone = false;
    for (int64_t r : recnos) {
        auto it = pending.find(r);
        if (it == pending.end()) continue;
        if (it->second.lockedForBuffer && lockKey && !session->transaction)
            session->locks.unlockRecord(*lockKey, static_cast<uint64_t>(r));
        // An appended row exists nowhere but in the buffer, so reverting the one the cursor stands
        // on leaves no row to show and the cursor goes to the end. A changed row is read again
        // from the table instead.
        if (it->second.adding && hasRow && r == curRecno) currentGone = true;
        dropMirror(r);
        pending.erase(it);
    }
    sourceChanged();
    if (currentGone) {
        setEof();
    } else if (hasRow) {
        bool bof = bofFlag;
        if (loadRecno(curRecno))
            bofFlag = bof;
        else
            setEof();
    }
}

// Takes in the stored state beneath a pending row and returns whether the current row is pending
// at all. True also comes back when nothing was refreshed, for an appended row or one no longer
// stored.
bool Cursor::Impl::refreshPending() {
    auto it = pending.find(curRecno);
    if (it == pending.end()) return false;
    PendingRow& row = it->second;
    if (row.adding) return true;
    std::vector<storage::Cell> now;
    bool nowDeleted = false;
    if (!readStored(curRecno, now, nowDeleted)) return true;
    // Fields the user changed keep their values and the rest follow the table. If the user set
    // field 0 and another user field 1, the row then shows both changes.
    for (size_t f = 0; f < now.size(); ++f)
        if (!row.changed[f]) row.cells[f] = now[f];
    if (!row.deletionChanged) row.deleted = nowDeleted;
    // The next commit is compared with this newer state, so a change by others that has been taken
    // in here no longer counts as a conflict.
    row.original = std::move(now);
    row.originalDeleted = nowDeleted;
    int64_t recno = curRecno;
    putMirror(recno);
    sourceChanged();
    showPending(recno);
    return true;
}

// Rebuilds the buffer's numbers and mirror after a rollback, when stored rows and mirror contents
// may have gone back to an earlier state.
void Cursor::Impl::afterRollback() {
    if (pending.empty() && !mirror) return;
    if (mirror) {
        // What the mirror held went back with the unit: it starts empty.
        try {
            conn->connection->exec("DELETE FROM " + mirror->sqlName());
        } catch (const DbError&) {
            // Made inside the unit, it went with it: a new one is made.
            mirror.reset();
        }
        mirrored.clear();
        mirrorDirty.clear();
    }
    // Appended rows take provisional numbers after the table's last again,
    // in the order they were appended (rows restored from the unit first).
    std::map<int64_t, PendingRow> renumbered;
    std::vector<std::pair<int64_t, PendingRow*>> added;
    for (auto& [r, row] : pending)
        if (row.adding) added.emplace_back(r, &row);
    // Negative keys are rows restored from the unit and come first, in falling order because -11
    // was appended before -12. With a last stored row of 10, the keys -12, -11 and 13 are sorted
    // to -11, -12, 13 and become 11, 12 and 13.
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) {
        bool ar = a.first < 0, br = b.first < 0;
        if (ar != br) return ar;
        return ar ? a.first > b.first : a.first < b.first;
    });
    int64_t next = lastRecno(table->sqlName());
    bool currentWas = false;
    int64_t currentNow = 0;
    for (auto& [r, row] : added) {
        ++next;
        if (hasRow && r == curRecno) {
            currentWas = true;
            currentNow = next;
        }
        renumbered.emplace(next, std::move(*row));
    }
    // The adding flag is still set on entries whose contents were moved out above, so they are
    // passed over here and not entered twice.
    for (auto& [r, row] : pending)
        if (!row.adding) renumbered.emplace(r, std::move(row));
    pending = std::move(renumbered);
    for (const auto& [r, row] : pending) putMirror(r);
    // Emptying the source makes sourceChanged see a difference while rows are pending, so the
    // navigation statements are built again even if the union's text is unchanged.
    source.clear();
    sourceChanged();
    if (currentWas) curRecno = currentNow;
    if (hasRow && !loadRecno(curRecno)) setEof();
}

// Discards the buffer with its uncommitted rows. The undo records go first, because they hold a
// plain pointer to this object and would call into it at a later rollback.
void Cursor::Impl::closeBuffer() {
    auto& undo = session->bufferUndo;
    undo.erase(std::remove_if(undo.begin(), undo.end(),
                              [&](const Session::Impl::BufferUndo& u) { return u.cursor == self; }),
               undo.end());
    pending.clear();
    mirrored.clear();
    mirrorDirty.clear();
    if (!mirror) return;
    try {
        schema::dropTable(*conn->connection, *mirror);
    } catch (const DbError&) {
        // The table goes with the connection when the session ends.
    }
    // The name is copied while the mirror still exists. Cached statements are found by their SQL
    // text, and those that mention the dropped table are of no further use.
    std::string name = mirror->sqlName();
    for (auto s = conn->statements.begin(); s != conn->statements.end();)
        s = s->first.find(name) != std::string::npos ? conn->statements.erase(s) : std::next(s);
    mirror.reset();
}

// --- Cursor ----------------------------------------------------------------------

void Cursor::setBuffering(int mode) {
    Impl& m = *impl_;
    // The range test relies on the mode constants being consecutive, with kNone lowest and
    // kTableOptimistic highest.
    if (mode < buffering::kNone || mode > buffering::kTableOptimistic)
        throw DbError(err::kInvalidArgument, m.alias + ": buffering " + std::to_string(mode));
    if (m.view && mode == buffering::kNone)
        throw DbError(err::kInvalidArgument, m.alias + ": a view is always buffered");
    // Pending rows were collected, and perhaps locked, under the rules of the present mode, so
    // they must be committed or reverted before a switch. Setting the same mode again is allowed.
    if (mode != m.bufferMode && !m.pending.empty()) throw DbError(err::kPendingChanges, m.alias);
    m.bufferMode = mode;
}

int Cursor::buffering() const {
    return impl_->bufferMode;
}

int Cursor::fieldState(std::string_view field) const {
    Impl& m = *impl_;
    int f = m.fieldOrThrow(field);
    m.ensureFresh();
    // Without a current row the search is skipped and the result is the same as for a row that is
    // not pending: unchanged.
    auto it = m.hasRow ? m.pending.find(m.curRecno) : m.pending.end();
    if (it == m.pending.end()) return field_state::kUnchanged;
    bool changed = it->second.changed[f] != 0;
    if (it->second.adding) return changed ? field_state::kNewChanged : field_state::kNewUnchanged;
    return changed ? field_state::kChanged : field_state::kUnchanged;
}

void Cursor::setFieldState(std::string_view field, int state) {
    Impl& m = *impl_;
    int f = m.fieldOrThrow(field);
    m.ensureFresh();
    bool adding = isAdding();
    // The two new-row states fit only an appended row and the other two only a stored one, so a
    // row cannot be turned from one sort into the other here.
    bool fits = adding ? state == field_state::kNewUnchanged || state == field_state::kNewChanged
                       : state == field_state::kUnchanged || state == field_state::kChanged;
    if (!m.buffered() || !m.hasRow || !fits)
        throw DbError(err::kInvalidArgument, m.alias + ": field state " + std::to_string(state) +
                                                 " for " + std::string(field));
    bool changed = state == field_state::kChanged || state == field_state::kNewChanged;
    // Marking a field unchanged in a row without pending changes has no effect. Returning here
    // avoids making an entry, and under a pessimistic mode taking a lock, for nothing.
    if (!changed && !m.pending.count(m.curRecno)) return;
    int64_t recno = m.curRecno;
    Impl::PendingRow& row = m.pendingCurrent();
    // Only the flag moves; the cell keeps its value. A stored row committed without force then
    // leaves an unflagged field out of the update, while an appended row is inserted with all its
    // cells either way.
    row.changed[f] = changed ? 1 : 0;
    m.putMirror(recno);
    m.sourceChanged();
    m.showPending(recno);
}

int Cursor::deletionState() const {
    Impl& m = *impl_;
    m.ensureFresh();
    auto it = m.hasRow ? m.pending.find(m.curRecno) : m.pending.end();
    if (it == m.pending.end()) return field_state::kUnchanged;
    bool changed = it->second.deletionChanged;
    if (it->second.adding) return changed ? field_state::kNewChanged : field_state::kNewUnchanged;
    return changed ? field_state::kChanged : field_state::kUnchanged;
}

Value Cursor::oldValue(std::string_view field) const {
    Impl& m = *impl_;
    int f = m.fieldOrThrow(field);
    m.ensureFresh();
    auto it = m.hasRow ? m.pending.find(m.curRecno) : m.pending.end();
    // A row without a pending entry has no separate old value, so its current one is returned.
    if (it == m.pending.end()) return m.fieldValue(f);
    const FieldDecl& decl = structure().fields[f];
    const storage::Cell& cell = it->second.original[f];
    return storage::storedAsText(decl) ? storage::toValue(decl, 0, cell.s)
                                       : storage::toValue(decl, cell.i, {});
}

bool Cursor::isAdding() const {
    Impl& m = *impl_;
    m.ensureFresh();
    if (!m.hasRow) return false;
    auto it = m.pending.find(m.curRecno);
    return it != m.pending.end() && it->second.adding;
}

// Looks at the whole buffer, not just the current row, and also counts entries whose values ended
// up equal to the stored ones.
bool Cursor::hasPendingChanges() const {
    return !impl_->pending.empty();
}

void Cursor::commitBuffer(BufferedRows rows, bool force) {
    Impl& m = *impl_;
    std::vector<int64_t> recnos;
    if (rows == BufferedRows::All)
        recnos = keysOf(m.pending);
    else if (m.hasRow)
        recnos = {m.curRecno};
    if (m.view)
        m.commitView(recnos, force);
    else
        m.commitRows(recnos, force);
}

void Cursor::revertBuffer(BufferedRows rows) {
    Impl& m = *impl_;
    if (rows == BufferedRows::All) {
        m.revertRows(keysOf(m.pending));
    } else if (m.hasRow) {
        m.revertRows({m.curRecno});
    }
}

}  // namespace torq::db
