// The inside of a cursor: its table on the session's connection, order,
// filters, row pointer and the block of rows fetched ahead of it. Rows are
// fetched in blocks that grow while a walk goes on; every fetch ends its
// statement, so no read snapshot is held between calls and a block is at
// most a few hundred rows. Engine code only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/lock_manager.h"
#include "platform/db/session_impl.h"
#include "platform/db/storage.h"
#include "platform/db/table_state.h"

namespace torq::db {

// Rows as fetched: record number, deleted mark, key of the order and the
// stored cells, texts kept in one arena.
class RowBlock {
  public:
    // `fields` lists the fields the block holds (null: every field).
    void clear(const TableDecl& decl, const std::vector<int>* fields, bool withKey,
               storage::Key::Kind kind);
    int size() const { return static_cast<int>(recnos_.size()); }
    bool complete() const { return complete_; }
    bool has(int f) const { return slot_[f] >= 0; }
    // Appends the statement's current row: _recno, _deleted, the fields, [key].
    void load(const backend::Statement& stmt);
    int64_t recno(int r) const { return recnos_[r]; }
    bool deleted(int r) const { return deleted_[r] != 0; }
    int64_t num(int r, int f) const { return nums_[static_cast<size_t>(r) * cols_ + slot_[f]]; }
    std::string_view text(int r, int f) const {
        size_t c = static_cast<size_t>(r) * cols_ + slot_[f];
        return std::string_view(arena_).substr(static_cast<size_t>(nums_[c]), lens_[c]);
    }
    void key(int r, storage::Key& out) const;

  private:
    std::vector<int> fields_;
    std::vector<uint8_t> isText_;
    std::vector<int> slot_;
    int cols_ = 0;
    bool complete_ = true;
    bool withKey_ = false;
    storage::Key::Kind kind_ = storage::Key::Text;
    std::vector<int64_t> recnos_;
    std::vector<uint8_t> deleted_;
    std::vector<int64_t> nums_;
    std::vector<uint32_t> lens_;
    std::vector<int64_t> keyNums_;
    std::vector<uint32_t> keyLens_;
    std::vector<uint8_t> keyNull_;
    std::string arena_;
};

// Where a fetch starts, in SQL terms.
enum class StartKind { Top, After, KeyGE, KeyLE, KeyLT };

struct FilterPart {
    Condition source;
    bool compiled = false;
    bool compiledExact = false;
    std::string sql;
    std::vector<storage::Key> params;
    std::unique_ptr<expr::BoundExpression> bound;  // text conditions, for row tests
};

struct Cursor::Impl {
    Cursor* self = nullptr;
    Session* sessionHandle = nullptr;
    Session::Impl* session = nullptr;
    ConnState* conn = nullptr;
    std::shared_ptr<TableState> table;
    std::string alias;
    std::string name;
    bool work = false;
    bool exclusive = false;
    std::optional<TableKey> lockKey;
    TableOpen open;

    int order = -1;
    bool descending = false;

    // [0] the filter, [1] the condition of a scan or locate in progress.
    FilterPart filters[2];
    int filterGeneration = 0;

    // The current row: in the block fetched ahead (aheadRow) or owned.
    bool hasRow = false;
    bool eofFlag = true;
    bool bofFlag = false;
    bool curInAhead = false;
    int aheadRow = 0;
    int64_t curRecno = 0;
    bool curDeleted = false;
    std::vector<storage::Cell> own;
    storage::Key curKey;
    bool keyPending = false;  // curKey is still in the block ahead
    uint64_t curVersion = 0;
    bool foundFlag = false;

    // The block ahead: rows fetched beyond the current one in `aheadDir`.
    RowBlock ahead;
    RowBlock single;  // scratch for reads of one row
    // Rows read ahead in record number order for a run of go(n), go(n + 1)
    // on an optimistically table-buffered cursor (a grid edited row after
    // row): the stored rows as they were read, kept while this connection
    // changes none of the table's stored rows. The commit checks each
    // edited row against the stored one, as for every buffered edit.
    RowBlock byRecno;
    uint64_t byRecnoVersion = 0;
    int byRecnoOrder = -2;  // the order whose keys the block holds; -2: no block
    int64_t lastGo = 0;
    std::vector<int> aheadPassing;
    size_t aheadPos = 0;
    int aheadDir = 0;
    uint64_t aheadVersion = 0;
    bool aheadDeletedSetting = true;
    bool aheadExhausted = false;
    int64_t aheadLastRecno = 0;
    storage::Key aheadLastKey;
    int batch = 0;

    // The buffer: pending rows by record number (provisional for appended
    // rows), mirrored in a private table of the same layout so that the
    // cursor's SQL reads the table with its pending rows laid over it.
    struct PendingRow {
        bool adding = false;
        std::vector<storage::Cell> original;  // as stored when first changed
        bool originalDeleted = false;
        std::vector<storage::Cell> cells;  // as pending
        bool deleted = false;
        std::vector<uint8_t> changed;  // per field
        bool deletionChanged = false;
        bool lockedForBuffer = false;  // locked at the first change (pessimistic modes)
    };
    int bufferMode = 1;
    std::map<int64_t, PendingRow> pending;
    std::shared_ptr<TableState> mirror;  // made at the first buffered change
    std::string source;                  // FROM text of reads; empty: the table itself
    std::string unionSource;             // the table under the mirror, once made
    // The mirror is brought up to date only before a read over it: a run of
    // edits or appends and their commit write nothing to it unless the
    // cursor walks, seeks or counts in between.
    std::set<int64_t> mirrored;     // record numbers the mirror holds
    std::set<int64_t> mirrorDirty;  // record numbers whose copy there is out of date

    bool buffered() const { return bufferMode > 1; }
    bool rowBuffered() const { return bufferMode == 2 || bufferMode == 3; }
    bool pessimistic() const { return bufferMode == 2 || bufferMode == 4; }
    // What reads select from: the table, or the table under the pending rows.
    const std::string& readSource() const { return source.empty() ? table->sqlName() : source; }
    // Before a statement over readSource() runs: the mirror as the buffer is.
    void syncMirror();
    // The highest record number the cursor sees, pending appends included.
    int64_t highestRecno();
    // The pending row at the current record, made from the row as stored.
    PendingRow& pendingCurrent();
    // The pending row `recno` changed (or went): its copy in the mirror is due.
    void putMirror(int64_t recno);
    void dropMirror(int64_t recno);
    void makeMirror();
    void sourceChanged();
    // Commits the pending row before a move under row buffering.
    void leaveRow();
    void bufferedWrite(const std::vector<int>& fields, const std::vector<storage::Cell>& cells);
    void bufferedAppend(storage::RowImage& image);
    void bufferedMark(bool deleted);
    void commitRows(const std::vector<int64_t>& recnos, bool force);
    // Throws 1585 for the first of the pending rows `recnos` that is gone
    // from the table or, without force, no longer stored as first read.
    void checkConflicts(const std::vector<int64_t>& recnos, bool force);
    void revertRows(const std::vector<int64_t>& recnos);
    // After the session's unit rolled back, before it lets its locks go:
    // the rows that the unit's commits wrote are pending again.
    void restoreCommitted(std::vector<std::pair<int64_t, PendingRow>>& rows);
    // Shows the pending row `recno` as the current one.
    void showPending(int64_t recno);
    // Makes the pending row `recno` the current row, as loadRecno does.
    void loadPending(int64_t recno);
    void closeBuffer();
    // A view's declaration and its parameter values (null: no view).
    const ViewDecl* view = nullptr;
    std::vector<Value> viewParameters;
    // Writes the view rows `recnos` to their base rows, then commits them.
    void commitView(const std::vector<int64_t>& recnos, bool force);
    // The base rows of the view rows `recnos` through the base table's
    // cursor `b`: appended, replaced or marked deleted, with its checks.
    void writeBaseRows(Cursor& b, const std::vector<int64_t>& recnos, bool force);
    // Moves the children of this cursor's relations after a move.
    void followRelations();
    // After the session's unit rolled back: the mirror again from the buffer.
    void afterRollback();
    // refresh() of a pending row; false when the current row is not pending.
    bool refreshPending();
    // The stored row `recno` of the table itself; false when there is none.
    bool readStored(int64_t recno, std::vector<storage::Cell>& cells, bool& deleted);
    int64_t lastRecno(const std::string& from);

    Condition locateFor, locateWhile;
    std::unique_ptr<expr::BoundExpression> whileBound;
    std::string whileText;

    std::unordered_map<uint64_t, backend::Statement*> navStatements;
    std::string loadSql;    // the read of one row by record number, in the order in force
    std::string updateSql;  // the last UPDATE, for updateFields and updateTags
    std::vector<int> updateFields, updateTags;

    // Block fetches read only the fields read so far (a report over a wide
    // table reads a few of its fields); a field read for the first time is
    // read with its row and joins the next blocks.
    std::vector<uint8_t> used;
    std::vector<int> usedFields;
    int projection = 0;

    const TableDecl& decl() const { return table->decl(); }
    bool deletedHidden() const;
    void invalidateAhead() { aheadDir = 0; }
    bool aheadValid(int dir) const;

    // Navigation primitives.
    backend::Statement& navStatement(StartKind kind, bool sqlAscending, bool partial);
    int bindFilters(backend::Statement& stmt);
    // A WHERE clause that begins with the compiled filters' conditions;
    // bindFilters binds their parameters, then the ones added after them.
    struct Where {
        std::string sql;  // " WHERE ..." or empty
        int params = 0;   // the parameters numbered so far
        void add(const std::string& condition) {
            sql += (sql.empty() ? " WHERE " : " AND ") + condition;
        }
        // "?n" for the next parameter.
        std::string param() { return "?" + std::to_string(++params); }
        // The rows whose key `column` begins with `prefix` (every row the
        // index holds for an empty one); gives the texts to bind, in order.
        std::vector<std::string> addPrefix(const std::string& column, std::string_view prefix);
    };
    Where filterWhere() const;
    void refreshFilters();
    void fetch(StartKind kind, const storage::Key* key, int64_t recno, int dir, int limit);
    bool advance(StartKind kind, const storage::Key* key, int64_t recno, int dir, int limit);
    bool nextRow(int dir);
    void setCurrentFromAhead(int row);
    void detachCurrent();
    void setEof();
    bool loadRecno(int64_t recno);
    // loadRecno through the block of rows read ahead (see byRecno).
    bool loadRecnoAhead(int64_t recno);
    void dropRecnoBlock() { byRecnoOrder = -2; }
    void ensureFresh() const;
    const storage::Key& currentKey();
    void markUsed(int f);
    bool passesResidual();
    bool hasResidual() const;

    // Reading the current row; present() makes sure field f is at hand.
    void present(int f) const;
    int64_t numCell(int f) const;
    std::string_view textCell(int f) const;
    Value fieldValue(int f) const;

    // Conditions.
    void installFilter(int slot, const Condition& condition);
    bool holds(const Condition& condition, std::unique_ptr<expr::BoundExpression>& cache,
               std::string& cacheText);
    int fieldOrThrow(std::string_view field) const;

    // Rules, triggers and defaults of the table (cursor_rules.cpp).
    bool readOnly = false;
    void requireWritable() const;
    void checkFieldRules(const std::vector<storage::Cell>& cells,
                         const std::vector<uint8_t>* written) const;
    void checkRecordRules(const std::vector<storage::Cell>& cells,
                          const std::vector<storage::Cell>* old) const;
    void checkTriggers(TriggerKind kind, const std::vector<storage::Cell>& cells,
                       const std::vector<storage::Cell>* old) const;
    // Every check in order; `written` (null: every field) picks the field rules.
    void checkRow(TriggerKind kind, const std::vector<storage::Cell>& cells,
                  const std::vector<storage::Cell>* old, const std::vector<uint8_t>* written) const;
    // Throws 1884 naming the first unique tag under which another row than
    // `recno` has the key of the row in the table's image; returns if none.
    void refuseUnique(int64_t recno);
    // Defaults of the fields `given` does not mark.
    void applyDefaults(storage::RowImage& image, const std::vector<uint8_t>& given);

    // Writing.
    void requireRow() const;
    // Locks the current row for a write unless this session holds it; true
    // when the caller releases the lock after the write.
    bool lockForWrite();
    bool lockForWrite(int64_t recno);
    // Locks the rows `recnos` for a write as lockForWrite locks each, in one
    // call where the lock store allows; outside a unit of work `taken`
    // receives the rows the caller releases after the write. Throws 109
    // naming a row another user holds, or, given `refused`, lists them there.
    void lockForWrite(const std::vector<long long>& recnos, std::vector<long long>& taken,
                      std::vector<long long>* refused = nullptr);
    void writeRow(const std::vector<int>& fields, const std::vector<storage::Cell>& cells);
    // Writes `fields` of the rows `recnos` (distinct), row i taking the
    // cells rowCells[i], where the tags `affected` (none of them unique)
    // read those fields; the rows locked already, inside the caller's
    // write unit.
    void replaceKeyedRows(const std::vector<long long>& recnos, const std::vector<int>& fields,
                          const std::vector<const std::vector<storage::Cell>*>& rowCells,
                          const std::vector<int>& affected);
    // Fills the table's row image from values by position, the rest empty
    // or their defaults; `given` marks the fields given.
    void imageOfValues(const std::vector<Value>& values, std::vector<uint8_t>& given);
    void insertRow(storage::RowImage& image);
    void insertRows(std::vector<std::vector<storage::Cell>>& rows);
    // Inserts the rows `next` hands over until it returns null, each checked
    // as it comes unless `checked`; the pointed-to row may be reused.
    void insertRows(const std::function<const std::vector<storage::Cell>*()>& next, bool checked);
    // Runs a write statement under the unique tags' guard and resets it.
    void stepGuarded(backend::Statement& stmt);
    // After a many-row INSERT of `rows` (with their tag `keys`) was refused
    // for a unique tag: throws 1884 naming the tag, the first row whose key
    // is taken (counted from the append's first row, `before` rows having
    // gone in already, their unique keys in `seen` by tag) and the key;
    // returns if it finds none.
    void refuseUniqueAmong(const std::vector<std::vector<storage::Cell>>& rows,
                           const std::vector<std::vector<storage::Key>>& keys, size_t before,
                           std::vector<std::set<std::string>> seen);
    // Adds the unique tags' keys of rows stored by an append to `seen`.
    void rememberUnique(const std::vector<std::vector<storage::Key>>& keys,
                        std::vector<std::set<std::string>>& seen) const;
    void setDeletedMark(bool deleted);
    void requireExclusive() const;
    void afterRebuild();
};

struct CursorAccess {
    static std::unique_ptr<Cursor> make(std::unique_ptr<Cursor::Impl> impl) {
        return std::unique_ptr<Cursor>(new Cursor(std::move(impl)));
    }
};

// Creates a cursor over `table` on `conn` for the session.
std::unique_ptr<Cursor> makeCursor(Session& session, Session::Impl& impl, ConnState& conn,
                                   std::shared_ptr<TableState> table, std::string alias, bool work);

}  // namespace torq::db
