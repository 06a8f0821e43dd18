// The storage backend interface under the table engine: connections,
// prepared statements and the few dialect differences. The engine writes
// portable SQL against it; SQLite is the one backend today. Engine code
// only; screens and reports never see it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual int64_t lastInsertId() const = 0;
    virtual int64_t changes() const = 0;
    // The plan of a query as text lines, for tests that check index use.
    virtual std::vector<std::string> queryPlan(std::string_view sql) = 0;
};

// The dialect and connection factory of one kind of storage.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Opens a connection; `create` allows a new file. Throws DbError 1 for
    // a missing file without `create`, 1705 when it cannot be opened.
    virtual std::unique_ptr<Connection> open(const std::filesystem::path& path,
                                             bool create) const = 0;
    // Identifier quoting; identifiers come only from the catalogue.
    virtual std::string quote(std::string_view identifier) const = 0;
    // The column definition of the record number (append order, reused
    // only after zap).
    virtual std::string recnoColumn() const = 0;
    // The schema qualifier for session-private tables ("temp").
    virtual std::string privateSchema() const = 0;
};

// The backend of that name; DbError 1 when there is none.
const Backend& backendByName(std::string_view name);
// The names of every backend built in ("sqlite").
std::vector<std::string> backendNames();

}  // namespace torq::db::backend
