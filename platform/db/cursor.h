// A cursor: one open table or work cursor under an alias of a data session,
// with its row pointer, order, filter and locks. One API for both; writes go
// straight to the database (unbuffered, the default), each one atomic, or
// stay in the cursor's buffer until they are committed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/expr/expr.h"
#include "platform/value/value.h"

namespace torq::db {

class Cursor;
class Session;

// A row condition: an expression of the language over the cursor's fields
// (and other aliases of its session), or a C++ predicate over the cursor.
// An empty condition holds for every row. Expression conditions that
// compile to SQL are applied by the database; others row by row.
class Condition {
  public:
    Condition() = default;
    Condition(std::string_view expression) : text_(expression) {}
    Condition(const char* expression) : text_(expression) {}
    Condition(std::string expression) : text_(std::move(expression)) {}
    // An expression parsed already: the cursor binds this tree as it is,
    // and text() is its text, for showing only.
    explicit Condition(const expr::Expression& parsed)
        : text_(parsed.text()), parsed_(std::make_shared<expr::Expression>(parsed)) {}
    Condition(std::function<bool(const Cursor&)> predicate) : predicate_(std::move(predicate)) {}
    // Any callable taking the cursor and answering true or false.
    template <typename F,
              typename = std::enable_if_t<std::is_invocable_r_v<bool, F&, const Cursor&> &&
                                          !std::is_convertible_v<F, std::string_view>>>
    Condition(F predicate) : predicate_(std::move(predicate)) {}

    bool empty() const { return text_.empty() && !predicate_; }
    const std::string& text() const { return text_; }
    const std::function<bool(const Cursor&)>& predicate() const { return predicate_; }
    // The tree the condition was made from; null for a text or a predicate.
    const expr::Expression* parsed() const { return parsed_.get(); }

  private:
    std::string text_;
    std::shared_ptr<const expr::Expression> parsed_;
    std::function<bool(const Cursor&)> predicate_;
};

// Field name and value pairs for append and replace.
using FieldValues = std::vector<std::pair<std::string, Value>>;

// How a table is opened. A read-only open is shared and refuses every
// write (replace, append, delete marks, commits, zap, pack) with DbError 111.
enum class OpenMode { Shared, Exclusive, ReadOnly };

// Which buffered rows a commit or revert takes.
enum class BufferedRows { Current, All };

// Buffering modes of a cursor (its numbers are the modes' numbers).
namespace buffering {
constexpr int kNone = 1;              // every write goes straight to the database
constexpr int kRowPessimistic = 2;    // one row; locked at its first change
constexpr int kRowOptimistic = 3;     // one row; nothing locked before the commit
constexpr int kTablePessimistic = 4;  // many rows; each locked at its first change
constexpr int kTableOptimistic = 5;   // many rows; nothing locked before the commit
}  // namespace buffering

// Field states, for fieldState and deletionState.
namespace field_state {
constexpr int kUnchanged = 1;
constexpr int kChanged = 2;
constexpr int kNewUnchanged = 3;  // in an appended row, not written since
constexpr int kNewChanged = 4;    // in an appended row, written
}  // namespace field_state

// The row pointer. Record numbers grow in append order and stay stable
// until a pack; recno() at end of file is recordCount() + 1. At end of file
// no row is current and every read gives the field's empty value; at the
// beginning of file the first row stays current. Skipping forward at end of
// file throws DbError 4, back at beginning of file DbError 38.
//
// Orders: a tag (ascending or descending) or none (record-number order).
// Equal keys keep append order; descending reverses the whole order. Rows
// marked deleted are passed over while the session's DELETED is on; a filter
// passes over rows for which it is false. Every navigation, seek, count,
// scan and locate honours both.
//
// Values: C fields read padded to their width (text() trims), N fields as
// exact decimals at their decimals, D as dates (empty date = empty field).
// Writes check the value against the field: wrong type DbError 9, text
// longer than the field 1903, number too wide for N(w,d) 39 (numbers with
// more decimals are rounded half away from zero); nothing is written then.
// An unknown field is DbError 12.
//
// Rows are read in blocks ahead of the walk; this session's writes show at
// once in every cursor, another user's change to a row already read shows
// after refresh(), lock(), a seek, go() or top/bottom.
class Cursor : public expr::RowSource {
  public:
    ~Cursor() override;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::string& alias() const;
    // The table's name (lower case); a work cursor's is its alias.
    const std::string& tableName() const;
    bool isWorkCursor() const;
    bool isExclusive() const;
    const TableDecl& structure() const;
    Session& session() const;

    // --- order -----------------------------------------------------------
    // Sets the order by tag name (case-insensitive) or by position (1 = the
    // first tag; 0 = no order). The current row stays current. Unknown tag:
    // DbError 12, no change.
    void setOrder(std::string_view tag, bool descending = false);
    void setOrder(int position, bool descending = false);
    void clearOrder();
    // The tag in force (as declared), empty when none.
    std::string order() const;
    bool isDescending() const;

    // --- filter ----------------------------------------------------------
    // Sets the filter; the row pointer does not move (call goTop). A filter
    // expression that does not parse or names an unknown field throws
    // DbError 10 or 12 and leaves the old filter.
    void setFilter(const Condition& condition);
    void clearFilter();
    // The filter in force (empty when none).
    const Condition& filter() const;

    // --- moving ----------------------------------------------------------
    void goTop();
    void goBottom();
    // Goes to a record number, deleted or filtered rows included. A number
    // outside 1..recordCount() throws DbError 5 and leaves the pointer.
    void go(long long recno);
    // Moves n visible rows in the current order (negative: back).
    void skip(long long n = 1);
    bool eof() const;
    bool bof() const;
    long long recno() const;
    // Re-reads the current row from the database. On a row with pending
    // changes the fields not changed take the stored values, and the stored
    // row becomes the one a later commit is checked against.
    void refresh();

    // --- seek ------------------------------------------------------------
    // Finds the first row in the current order whose key matches `key`;
    // needs an order (DbError 12 "no order"), a key of the tag's type
    // (DbError 9). Texts: with EXACT off the key is a prefix test (trailing
    // blanks of the key count), with EXACT on the whole key must be equal
    // (trailing blanks ignored). Not found: end of file, or with NEAR on the
    // row where the key would be (the next greater key, ascending; the next
    // smaller, descending); found() is false in both cases.
    bool seek(const Value& key);
    bool seek(std::string_view key);
    bool seek(const char* key) { return seek(std::string_view(key)); }
    bool seek(const Decimal& key);
    bool seek(Date key);
    // The result of the last seek or locate.
    bool found() const;

    // --- reading ---------------------------------------------------------
    int fieldCount() const;
    // The field's position (0-based), or -1.
    int fieldIndex(std::string_view field) const;
    Value value(std::string_view field) const;
    // The value at a field position (also the expr::RowSource slot value).
    Value value(int fieldIndex) const override;
    std::string text(std::string_view field) const;    // trailing blanks removed
    std::string padded(std::string_view field) const;  // padded to the width
    Decimal decimal(std::string_view field) const;     // N and I fields
    long long integer(std::string_view field) const;   // I fields, N fields without decimals
    Date date(std::string_view field) const;
    DateTime dateTime(std::string_view field) const;
    bool logical(std::string_view field) const;
    // Every field of the current row in stored order (empty values at end of file).
    std::vector<Value> rowValues() const;
    bool isDeleted() const;

    // --- writing ---------------------------------------------------------
    // Changes fields of the current row (DbError 4 at end of file). Tag keys
    // follow at once: a row whose key changed stays current at its new place.
    void replace(std::string_view field, const Value& value);
    void replace(std::string_view field, std::string_view text);
    void replace(std::string_view field, const char* text) {
        replace(field, std::string_view(text));
    }
    void replace(std::string_view field, const Decimal& number);
    void replace(std::string_view field, long long number);
    void replace(std::string_view field, int number) {
        replace(field, static_cast<long long>(number));
    }
    void replace(std::string_view field, Date date);
    void replace(std::string_view field, DateTime dateTime);
    void replace(std::string_view field, bool logical);
    // Several fields in one write; all are checked before anything is written.
    void replace(const FieldValues& values);

    // Appends, unbuffered or buffered, give the fields the append leaves
    // out the table's declared defaults. Every write, unbuffered or at a
    // commit, first passes the table's rules and triggers (see TableRules).
    // Appends a row of empty values (APPEND BLANK) and makes it current.
    void appendBlank();
    // Appends a row with the given fields, the others empty; checks first.
    void append(const FieldValues& values);
    // Appends a row from values by position (fewer values than fields: the
    // rest empty). Each value must suit its field, as for replace.
    void appendValues(const std::vector<Value>& values);
    // Appends a row copied field by field, by position, from the current row
    // of `source` (a twin table: same layout under other names). Fields
    // beyond the shorter layout are left empty; types must agree (DbError 9).
    void appendFrom(const Cursor& source);
    // Appends many rows, each as appendValues takes it, in a few statements
    // of many rows each (on a server one stream for a table without a
    // unique tag): every row is checked first, then all are written in one
    // unit of work (the session's open one, else one of their own) or none.
    // A row a unique tag refuses is named in the error 1884 (its place in
    // `rows` and its key). Record numbers
    // follow the order of `rows`. The pointer does not move. Unbuffered
    // cursors only (DbError 1545 otherwise).
    void appendRows(const std::vector<std::vector<Value>>& rows);
    // Appends the rows `next` makes, each as appendValues takes it, until it
    // returns false; it fills the row it is handed, empty on each call. The
    // rows go to the database as they come, so `next` may work meanwhile
    // but must not use this session's tables. Each row is checked as it
    // comes: a refused one (or an exception of `next`) ends the append and
    // undoes it with its own unit of work; in the session's open unit the
    // rows before it stay until that unit is rolled back. One unit of work
    // as appendRows otherwise.
    void appendRows(const std::function<bool(std::vector<Value>&)>& next);
    // Sets the same fields to the same values in the live rows of `recnos`,
    // as replace would row by row, in a few statements: the rows are locked
    // for the write as replace locks them; a change of fields that an
    // index tag reads has the rows read a few statements' worth at a time
    // and each row's keys written with it; a table with a record rule or
    // trigger, or a change that a unique tag reads, is written row by row.
    // One unit of work as appendRows; the pointer does not move.
    void replaceInRows(const std::vector<long long>& recnos, const FieldValues& values);
    // Sets, in the rows of `recnos`, each first field of `moves` to the value
    // its second field held before the write (an empty second name: the
    // field's empty value), as replace of those values would row by row, in
    // a few statements that move the values inside the database (a year's
    // figures rolled back into the year before). The two fields of a move
    // must be declared alike, type, width and decimals (DbError 9). The rows
    // are locked as replaceInRows locks them; a change that a tag reads, or
    // a table with a rule or trigger, goes row by row. One unit of work as
    // appendRows; the pointer does not move.
    void replaceFromFields(const std::vector<long long>& recnos,
                           const std::vector<std::pair<std::string, std::string>>& moves);
    // The same, and in the same write each row of `own` (listed in
    // `recnos` too) takes its own values besides, as replaceEach would
    // write them after the moves (a field both moved and given takes the
    // given value): each row is written once, those with values of their
    // own one statement each, which need not wait for their answers. What
    // goes row by row above goes through replaceFromFields and replaceEach.
    void replaceFromFields(const std::vector<long long>& recnos,
                           const std::vector<std::pair<std::string, std::string>>& moves,
                           const std::vector<std::pair<long long, FieldValues>>& own);
    // Sets each listed row's fields to its own values, as replace would at
    // that row, and leaves the pointer where it was: the rows are locked as
    // replace locks them, in one call to a lock server; rows whose change
    // an index tag reads, or that a record rule or trigger watches, are
    // written through replace one by one. One unit of work as appendRows.
    // Unbuffered cursors only (DbError 1545).
    void replaceEach(const std::vector<std::pair<long long, FieldValues>>& rows);
    // Locks the listed rows for this session as a write to each would lock
    // it (see lock), in one call to a lock server: inside a unit of work
    // until the unit ends (a unit holding many rows holds the table
    // instead), else until unlock. Reads nothing and leaves the pointer.
    // Returns the rows another user holds (empty when all are locked);
    // outside a unit the rows this call took are released again then.
    std::vector<long long> lockRows(const std::vector<long long>& recnos);

    // The rows that exact seeks of `keys` in the current order would find,
    // read together (a few statements, however many keys): for each key,
    // at its place, the record number of the row a seek with exact
    // comparison would make current (0 when none), under the session's
    // deleted setting and without the filter, and the values of `fields`
    // there. Takes no lock and does not move the pointer. DbError 12 without
    // an order, 1545 for a buffered cursor, 12 for an unknown field.
    struct KeyedRow {
        long long recno = 0;
        std::vector<Value> values;
    };
    std::vector<KeyedRow> seekEach(const std::vector<Value>& keys,
                                   const std::vector<std::string>& fields);

    // Marks the current row deleted / not deleted; it stays current.
    void markDeleted();
    void recall();

    // --- views ---------------------------------------------------------------
    // 1 for a view, 3 for a table or work cursor.
    int kind() const;
    // Runs a view's query again with new parameter values (or the last
    // ones); its rows replace the old ones and the cursor goes to the top.
    // False, with nothing changed, when the cursor is no view, changes are
    // pending, or the values or the query fail.
    bool requery();
    bool requery(const std::vector<Value>& parameters);
    // The view's key fields ("code,line"), its parameters with their type
    // letters ("cust,'C';year,'N'"), whether it sends updates and its
    // updatable fields with their base names ("name rl001.name,qty
    // rl001.qty"); empty texts and false for a table. A view's commit
    // (commitBuffer) writes each changed row's updatable fields to the base
    // row its key fields find, with the base table's checks, and fails
    // with 1585 when the base row changed since the view read it (unless
    // `force`) or is gone; views cannot append or delete (DbError 111).
    std::string keyFieldList() const;
    std::string parameterList() const;
    // The parameter values the view last ran with, in declared order;
    // empty for a table.
    std::vector<Value> parameterValues() const;
    bool sendsUpdates() const;
    std::string updateNameList() const;

    // --- buffering ---------------------------------------------------------
    // Under buffering (modes 2 to 5, see `buffering`) replace, append,
    // markDeleted and recall change the cursor's buffer, not the table: the
    // cursor's own reads, seeks, filters, orders and counts see the pending
    // rows (appended ones under provisional record numbers after the
    // table's last), other cursors and sessions only after the commit. A
    // value is checked as for an unbuffered write when it is set (nothing
    // is buffered when it is refused). Pessimistic modes lock a row at its
    // first change (DbError 109 when another user holds it); optimistic
    // ones take the lock at the commit. Under row buffering a change to
    // another row, or any move off the changed row, commits it first; a
    // failing commit throws and the pointer stays.
    // Changing the mode while changes are pending throws DbError 1545; a
    // mode outside 1..5 DbError 11. Work cursors buffer too.
    void setBuffering(int mode);
    int buffering() const;
    // 1 unchanged, 2 changed, 3 and 4 the same in an appended row (see
    // `field_state`), for a field of the current row; DbError 12 unknown field.
    int fieldState(std::string_view field) const;
    // Sets a field's state on the current row of a buffered cursor: 1 or 2
    // on a stored row, 3 or 4 on an appended one; the value stays. A commit
    // writes the fields in state 2 or 4, so 3 leaves a value the program
    // filled in to count as untouched and 4 has an unchanged one written
    // (a view sends only those to its base table). DbError 11 for another
    // state, an unbuffered cursor or no current row; 12 unknown field.
    void setFieldState(std::string_view field, int state);
    // The state of the current row's deletion mark, in the same numbers.
    int deletionState() const;
    // The field's value as stored when the current row was first changed
    // (the current value for a row without pending changes; empty for an
    // appended row).
    Value oldValue(std::string_view field) const;
    // True when the current row is an appended row not yet committed.
    bool isAdding() const;
    // True when any row of the cursor has pending changes.
    bool hasPendingChanges() const;
    // Writes the pending changes of the current row or of every row, in one
    // unit of work: the session's open one, else one of its own. Before
    // anything is written each row is checked against the table as it is
    // now: a row another cursor or session changed or deleted since this
    // cursor read it is DbError 1585 unless `force` (which writes over it;
    // a row that no longer exists stays 1585). A unique tag refuses with
    // 1884, another user's lock with 109. A failing commit writes nothing
    // and keeps every change pending. When the session's unit rolls back
    // after a commit in it, the committed rows are pending again. Appended
    // rows get their record numbers at the commit. Nothing pending: no-op.
    void commitBuffer(BufferedRows rows = BufferedRows::Current, bool force = false);
    // Drops the pending changes of the current row or of every row;
    // appended rows vanish (the pointer goes to end of file when it stood
    // on one). Locks taken for the buffer are released.
    void revertBuffer(BufferedRows rows = BufferedRows::Current);

    // --- counting, scanning ------------------------------------------------
    // Every row of the table, deleted ones included (RECCOUNT()).
    long long recordCount() const;
    // The visible rows: passing the filter and, while DELETED is on, not deleted.
    long long count() const;
    long long count(const Condition& forCondition) const;
    // The visible rows that come before the current row in the current order
    // (its place in a list of count() rows, 0 for the first), in one count
    // query over the order's index; a filter that is tested row by row
    // makes it a walk from the top. At end of file: count(). A current row
    // that is itself hidden counts the visible rows before its place. The
    // pointer does not move.
    long long position() const;
    // Up to `limit` record numbers of the rows, in the current (ascending)
    // order and filter, whose key begins with `prefix` and holds `text`
    // anywhere, case aside as Query::whereContains compares, after the row
    // `afterRecno` (0: from the first such row), nearest first. The keys
    // are tested in the order's index alone, so rows marked deleted are
    // among them: the caller reads each row found and tests it (a test of
    // the mark here would read every row of the range). nullopt when the order is not a text key
    // the index holds as it is (a key of plain fields without a FOR condition), is descending, or a
    // filter is tested row by row: the caller walks then. The pointer does not move.
    std::optional<std::vector<long long>> keysHolding(std::string_view prefix,
                                                      std::string_view text, long long afterRecno,
                                                      int limit) const;

    // Visits the visible rows in the current order, from the top (or from the
    // current row when `rest`), calling `body` for each row for which `forCondition`
    // holds, until `whileCondition` fails or end of file. The body may replace
    // fields of the current row and move nothing. Returns the rows visited.
    struct ScanOptions {
        Condition forCondition;
        Condition whileCondition;
        bool rest = false;
    };
    long long scan(const ScanOptions& options, const std::function<void(Cursor&)>& body);
    long long scan(const std::function<void(Cursor&)>& body) { return scan({}, body); }
    // Goes to the first visible row from the top for which the condition
    // holds; end of file and found() false when none. continueLocate goes on
    // from the row after the current one with the same conditions.
    bool locate(const Condition& forCondition, const Condition& whileCondition = {});
    bool continueLocate();

    // --- table maintenance (exclusive use; DbError 110 otherwise) ---------
    // Zap and pack refuse a cursor with pending buffered changes (DbError
    // 1545): they would renumber or remove the rows those changes are for.
    // Removes every row; record numbers start again at 1.
    void zap();
    // Removes the rows marked deleted; the rest get consecutive record
    // numbers in their old order; tags are rebuilt. A table holding no row
    // marked deleted is left as it is, which is what its pack would write
    // (found through its index of such rows, without a walk of the table).
    // Leaves the cursor at top.
    void pack();
    // Rebuilds every tag from the rows.
    void reindex();
    // Compacts the memo texts of the table. Memo texts are stored in their
    // rows, so the database reuses their space itself and nothing is left
    // to move: the call checks for exclusive use and leaves every row,
    // memo texts included, as it was.
    void packMemo();
    // Adds a tag (INDEX ON ... TAG) and builds it; work cursors and tables
    // open for exclusive use only. Invalid key: DbError 10 or 12, no change.
    // The order does not change.
    void addTag(const TagDecl& tag);

    // --- locks -----------------------------------------------------------
    // Locks the current row for this session and re-reads it; false when
    // another user holds it. A row lock is held until unlock or close; with
    // the session's MULTILOCKS off it releases the session's other rows of
    // the table. A write to a row this session has not locked locks it for
    // the write (inside a unit of work until the unit ends) and fails with
    // DbError 109 while another user holds it. Rows written inside a unit
    // stay locked until it ends, however they were locked and whatever
    // releases them meanwhile (unlock, closing the cursor, MULTILOCKS off);
    // a release asked meanwhile is carried out when the unit ends.
    bool lock();
    // Locks the whole table; false when another user holds a lock in it.
    bool lockTable();
    // Releases the session's locks in this table (rows and table), but for
    // what an open unit of work wrote (see lock).
    void unlock();
    bool isLocked() const;

    // --- expr::RowSource ---------------------------------------------------
    // Resolves `field` (alias empty or this alias) to the field's position.
    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override;
    const ValueSettings& settings() const override;

    struct Impl;
    Impl& impl() const { return *impl_; }

  private:
    friend struct CursorAccess;
    explicit Cursor(std::unique_ptr<Impl> impl);
    void skipRows(long long n);
    std::unique_ptr<Impl> impl_;
};

// Releases the session's locks in `cursor`'s table when it goes, unless the
// current row was already locked when it was made: that lock is its
// holder's to release. Made just before a lock that must go on every way
// out of a scope; a failing release is ignored, as it runs while leaving.
class UnlockOnExit {
  public:
    explicit UnlockOnExit(Cursor& cursor) : cursor_(cursor), keep_(cursor.isLocked()) {}
    ~UnlockOnExit();
    UnlockOnExit(const UnlockOnExit&) = delete;
    UnlockOnExit& operator=(const UnlockOnExit&) = delete;

  private:
    Cursor& cursor_;
    bool keep_;
};

}  // namespace torq::db
