// The storage backend interface under the table engine: connections,
// prepared statements and the few dialect differences. The engine writes
// portable SQL against it ("?" and "?N" placeholders, no engine-specific
// functions); the backends are SQLite (one file per database) and a
// PostgreSQL server (one schema per database). Engine code only; screens and
// reports never see it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
struct DatabaseOptions;
}

namespace torq::db::backend {

// A prepared statement. Parameters are 1-based, columns 0-based. step()
// returns true while a row is available; errors throw DbError (2052, or
// 1884 for a unique violation, 108 when the database stays locked past the
// busy timeout).
class Statement {
  public:
    virtual ~Statement() = default;
    virtual void bindInt(int index, int64_t value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, std::string_view value) = 0;
    // bindText of a text the caller keeps as it is until the next step has
    // returned; it binds the parameter again before any later step. Where
    // the statement runs at once the text is not copied.
    virtual void bindTextKept(int index, std::string_view value) { bindText(index, value); }
    virtual void bindNull(int index) = 0;
    virtual bool step() = 0;
    virtual bool columnIsNull(int column) const = 0;
    virtual int64_t columnInt(int column) const = 0;
    virtual double columnDouble(int column) const = 0;
    // Valid until the next step or reset.
    virtual std::string_view columnText(int column) const = 0;
    virtual int columnCount() const = 0;
    // Ends the current run (releasing its read snapshot); bindings stay.
    virtual void reset() = 0;
    // Runs a write whose outcome the caller does not read: no rows, no
    // count of changes, no new record number, and no unique tag it could
    // break. Inside a unit of work a backend may hold it back and send it
    // with others before the unit's next read or its commit; a failure is
    // then thrown there, its message naming `what` (the table, the kind of
    // statement and the row), and the unit is failed: nothing of it is
    // written and its commit is refused. Leaves the statement reset.
    virtual void stepUnread(std::string_view what) {
        step();
        reset();
    }
};

// Rows streamed into one table, field by field in the column order given
// when it was opened. Nothing is stored until finish(); a stream dropped
// unfinished stores nothing and leaves the unit of work failed on the server.
class RowStream {
  public:
    virtual ~RowStream() = default;
    virtual void text(std::string_view value) = 0;
    virtual void integer(int64_t value) = 0;
    // No value (a row outside a tag's FOR condition).
    virtual void null() = 0;
    virtual void endRow() = 0;
    // Sends what is left and returns the rows stored.
    virtual int64_t finish() = 0;
};

// One connection to one database file. Not shared between sessions.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    // Runs statements without results (DDL, pragmas).
    virtual void exec(std::string_view sql) = 0;
    // Write transaction: taken at once (a bounded wait for other writers).
    virtual void begin() = 0;
    // Read transaction: every read until commit or rollback sees the
    // database as one snapshot, taken at its first read, whatever others
    // commit meanwhile; it takes no writer lock and holds no writer back.
    // Writes of the session's own work tables may join it.
    virtual void beginRead() = 0;
    // Refused (DbError 2052, the unit rolled back) when a write of the unit
    // failed: a stepUnread on either backend, any statement on a server,
    // where a failed statement ends the server's transaction.
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual int64_t lastInsertId() const = 0;
    virtual int64_t changes() const = 0;
    // A stream of rows into `table` (quoted, maybe qualified) over
    // `columns`, for a backend where one stream beats many-row INSERTs (a
    // server, which parses neither statement nor parameters for it); null
    // where statements are as fast. A stream fails as its rows' INSERT
    // would, except that a unique index's refusal cannot be told apart, so
    // the engine streams only into tables without one.
    virtual std::unique_ptr<RowStream> streamRows(const std::string& table,
                                                  const std::string& columns) {
        return nullptr;
    }
    // The plan of a query as text lines, for tests that check index use.
    virtual std::vector<std::string> queryPlan(std::string_view sql) = 0;
    // Around one write that a unique tag may refuse inside a unit of work:
    // where a refused statement would end the whole unit (on a server), the
    // backend marks the unit before it and goes back to the mark when it
    // fails, so the unit goes on without it, as on SQLite.
    virtual void beginGuarded() {}
    virtual void endGuarded(bool failed) {}
    // Commits that need not each wait for the disk (on) until turned off
    // again, which makes every one of them as lasting as any other commit:
    // meanwhile a commit is whole and survives a crash of the program, but a
    // crash of the machine may undo the latest ones, each wholly and never
    // one without those after it. Outside a transaction only.
    virtual void deferSync(bool on) {}
    // Writes the database as it stands at one moment to `file`, a new file,
    // page for page (the engine's online backup: other connections go on
    // writing meanwhile, each committed unit in the copy whole or not at
    // all), forced to disk before it returns. Only where a database is one
    // file; returns false elsewhere, having written nothing. Throws DbError
    // when the copy fails; what it wrote of `file` is left to the caller.
    virtual bool copyInto(const std::filesystem::path& file) { return false; }
    // Makes the statement running on this connection fail as soon as it
    // can; the one call that another thread may make. Nothing where the
    // backend has no such call.
    virtual void interrupt() {}
    // True when the database holds a table of that (lower-case) name.
    virtual bool hasTable(std::string_view name) = 0;
    // The number of tables in the database (a new one has none).
    virtual int64_t tableCount() = 0;
};

// Round trips to database servers since the program started, by kind, for
// benchmarks and tests that count them; SQLite makes none.
enum class RoundTrip { Statement, Savepoint, Lock };
struct RoundTrips {
    std::uint64_t statements = 0;  // reads, writes, pipeline syncs, begin and commit
    std::uint64_t savepoints = 0;  // the marks around writes a unique tag may refuse
    std::uint64_t locks = 0;       // row and table locks on the lock connection
};
RoundTrips roundTrips();
void countRoundTrip(RoundTrip kind);

// The column kinds the engine stores.
enum class ColumnKind { Text, Integer };

// The text of a list bound as one parameter (Backend::listRows): values
// added in turn, each a number, a text or none.
class ValueList {
  public:
    void number(int64_t value);
    void text(std::string_view value);
    void none();
    const std::string& done();
    bool empty() const { return count_ == 0; }

  private:
    void next();
    std::string text_ = "{";
    size_t count_ = 0;
    bool done_ = false;
};

// The dialect and connection factory of one kind of storage. A database is
// named by `name`: a file path on SQLite, the path relative to the
// installation's root on a server (see DatabaseOptions).
class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // True when the database exists (a file, a schema on the server).
    virtual bool exists(const std::string& name) const = 0;
    // Opens a connection; `create` allows a new database. Throws DbError 1
    // for a missing database without `create`, 1705 when it cannot be
    // opened.
    virtual std::unique_ptr<Connection> open(const std::string& name, bool create) const = 0;
    // A connection to another database that shares `sibling`'s link to the
    // server, so one unit of work over both is one server transaction; null
    // where every database needs a connection of its own (SQLite).
    virtual std::unique_ptr<Connection> openBeside(Connection& sibling,
                                                   const std::string& name) const {
        return nullptr;
    }
    // Identifier quoting; identifiers come only from the catalogue.
    virtual std::string quote(std::string_view identifier) const = 0;
    // The column definition of the record number (append order, reused
    // only after zap).
    virtual std::string recnoColumn() const = 0;
    // The column type of a stored kind.
    virtual std::string columnType(ColumnKind kind) const = 0;
    // The schema qualifier for session-private tables ("temp").
    virtual std::string privateSchema() const = 0;
    // The INSERT of one row into `table` (quoted, maybe qualified): columns
    // and their values, which the backend may complete with the record
    // number; lastInsertId() then gives the new row's number.
    virtual std::string insertRow(const std::string& table, const std::string& columns,
                                  const std::string& values) const = 0;
    // True when a many-row INSERT must give each row its record number
    // (the first value of each tuple, column _recno); false when the
    // database numbers appended rows in the tuples' order itself.
    virtual bool numbersRows() const { return false; }
    // How many bound values a many-row INSERT should carry at most: where
    // each statement is a round trip, many; where statements are local, few
    // enough that preparing one costs less than the rows it saves.
    virtual size_t insertParameterLimit() const { return 30000; }
    // False where statements are local and an append into a table that no
    // unique tag guards is cheaper as one-row INSERTs stepped in turn:
    // SQLite copies every page a many-row INSERT changes into a statement
    // journal, so that it can undo the statement halfway.
    virtual bool insertsManyRows() const { return true; }
    // The INSERT of several rows in one statement, each a tuple of values;
    // record numbers follow the tuples' order.
    virtual std::string insertRows(const std::string& table, const std::string& columns,
                                   const std::vector<std::string>& tuples) const {
        std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES ";
        for (size_t i = 0; i < tuples.size(); ++i) sql += (i ? ", (" : "(") + tuples[i] + ")";
        return sql;
    }
    // CREATE INDEX of `column` of `table` in `schema` (empty: the database's
    // own tables), over the rows where the column is not null.
    virtual std::string createIndex(const std::string& schema, const std::string& index,
                                    const std::string& table, const std::string& column,
                                    bool unique) const = 0;
    // True when createIndex lists the record number after the key of a tag
    // that is not unique, as an index must for the order of equal keys where
    // the database does not keep it itself; files of an older storage format
    // get such indexes anew.
    virtual bool indexesListRecno() const { return false; }
    // Makes, where the database can, the second index of a searched tag's
    // key column `column` of the database's own table `table`: one that
    // finds the rows whose key, put in capitals by torq_upper, matches a
    // LIKE pattern of a text anywhere inside it (what Cursor::keysHolding
    // asks), without reading every key. Nothing where the database cannot:
    // the search then reads the tag's index, which finds the same rows.
    virtual void createSearchIndex(Connection& c, const std::string& index,
                                   const std::string& table, const std::string& column) const {}
    // What follows the column list of a CREATE TABLE so that the database
    // leaves `room` percent of each page free for rows changed after they
    // are written (TableDecl::roomForUpdates); empty where it cannot.
    virtual std::string tableStorage(int room) const { return {}; }
    // The same setting for a table that exists (`table` quoted), for the
    // pages it writes from now on; 0 puts the database's own back.
    virtual void setRoomForUpdates(Connection& c, const std::string& table, int room) const {}
    // What removing every row of a table must do beyond DELETE, so that
    // record numbers start at 1 again; empty when nothing.
    virtual std::string afterZap(const std::string& table) const { return {}; }
    // Integer division of two whole-number expressions, truncated toward 0.
    virtual std::string integerDivide(const std::string& a, const std::string& b) const = 0;
    // The function that tells whether a text, put in capitals as torq_upper
    // puts it, holds a text already in capitals anywhere: "f(text, needle)",
    // 1 when it does. Empty where the database matches a LIKE pattern
    // against torq_upper's result faster than a function of ours would.
    virtual std::string holdsFunction() const { return {}; }
    // Where one bound parameter can carry a whole list of values (a server,
    // which otherwise parses every parameter and plans a long statement
    // again): the FROM item of the rows of lists bound at ?first, ?first+1,
    // ..., one list a column of the kind given, named v with columns
    // column1, column2, ...; each list is a ValueList's text. Empty where a
    // list must go one parameter a value.
    virtual std::string listRows(int first, const std::vector<ColumnKind>& kinds) const {
        return {};
    }
    // The rows of many key ranges in one statement whose size does not grow
    // with their number: "the table of `lows` and `highs`" (two text
    // parameters, each a list made by textList) as a FROM item of columns
    // lo, hi and i (the range's place, from 1). Empty where a statement of
    // OR'ed ranges does as well (the ranges are then written out).
    virtual std::string keyRangesSource(const std::string& lows, const std::string& highs) const {
        return {};
    }
    // `texts` as one parameter's value for keyRangesSource.
    virtual std::string textList(const std::vector<std::string>& texts) const { return {}; }
    // Where the locks of a database live, for the lock manager: the path of
    // a lock file's database on SQLite, "server:..." on a server.
    virtual std::string lockSpace(const std::string& name) const = 0;
    // The server schema that holds the database `name`; empty on SQLite.
    virtual std::string schemaName(const std::string& name) const { return {}; }
    // The libpq connection text of the server (no password); empty on SQLite.
    virtual std::string serverConninfo() const { return {}; }
};

// The backend that the options name, bound to their server; DbError 1 when
// there is none. Backends for one server are shared.
std::shared_ptr<const Backend> backendFor(const DatabaseOptions& options);
// The names of every backend built in ("sqlite", "postgres").
std::vector<std::string> backendNames();

}  // namespace torq::db::backend
