// The SQLite backend: one file per database in WAL mode with full sync, so a
// committed unit survives a crash of the process and of the machine; a short
// bounded busy timeout, so a database held by another writer is reported,
// never waited on for ever.
#include <sqlite3.h>
#include <cstring>
#include <string_view>

#include <QString>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace torq::db::backend {
namespace {

// How long a write waits for another connection's write to finish.
constexpr int kBusyTimeoutMs = 2000;

// The error of a result code, with its message.
[[noreturn]] void raise(int rc, const std::string& message) {
    int primary = rc & 0xff;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DbError(err::kUniquenessViolated, message);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw DbError(err::kFileInUseByAnother, message);
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
        primary == SQLITE_NOTADB || primary == SQLITE_AUTH)
        throw DbError(err::kFileAccessDenied, message);
    throw DbError(err::kStorageError, message);
}

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view what) {
    raise(rc, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// UPPER and LOWER with the same case rules as the expression language, so
// a condition compiled to SQL selects what it selects when evaluated.
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int length = sqlite3_value_bytes(argv[0]);
    const char from = upper ? 'a' : 'A';
    const char to = upper ? 'z' : 'Z';
    bool ascii = true;
    int first = -1;  // the first letter that changes
    for (int i = 0; i < length && ascii; ++i) {
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
        if (first < 0 && text[i] >= from && text[i] <= to) first = i;
    }
    if (ascii) {
        // Text already in the case asked for (most stored names) is its own
        // result: a search over many rows copies nothing.
        if (first < 0) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        char* out = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(length) + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        std::memcpy(out, text, static_cast<size_t>(length));
        for (int i = first; i < length; ++i)
            if (out[i] >= from && out[i] <= to)
                out[i] = static_cast<char>(out[i] + (upper ? -32 : 32));
        sqlite3_result_text64(ctx, out, static_cast<sqlite3_uint64>(length), sqlite3_free,
                              SQLITE_UTF8);
        return;
    }
    QString s = QString::fromUtf8(text, length);
    QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// torq_holds(text, needle): 1 when `text` in capitals, as torq_upper gives
// it, holds `needle` (in capitals) anywhere, else 0; null when either is
// null. A key of plain ASCII is searched as it is, letters compared in
// capitals, so a search over many keys copies none.
void holdsInCapitals(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const size_t length = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    const char* needle = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const size_t size = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
    if (size == 0) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i) ascii = text[i] < 0x80;
    if (!ascii) {
        const QByteArray upper =
            QString::fromUtf8(reinterpret_cast<const char*>(text), qsizetype(length))
                .toUpper()
                .toUtf8();
        const std::string_view all(upper.constData(), size_t(upper.size()));
        sqlite3_result_int(ctx, all.find(std::string_view(needle, size)) != std::string_view::npos);
        return;
    }
    const auto capital = [](unsigned char c) {
        return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    };
    const auto* wanted = reinterpret_cast<const unsigned char*>(needle);
    for (size_t at = 0; at + size <= length; ++at) {
        if (capital(text[at]) != wanted[0]) continue;
        size_t i = 1;
        while (i < size && capital(text[at + i]) == wanted[i]) ++i;
        if (i == size) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

// Why the open transaction failed, when one of its unread writes did.
struct UnitFailure {
    std::string why;
};

class SqliteStatement : public Statement {
  public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, UnitFailure* failure)
        : db_(db), stmt_(stmt), failure_(failure) {}
    ~SqliteStatement() override { sqlite3_finalize(stmt_); }

    void bindInt(int index, int64_t value) override {
        check(sqlite3_bind_int64(stmt_, index, value));
    }
    void bindDouble(int index, double value) override {
        check(sqlite3_bind_double(stmt_, index, value));
    }
    void bindText(int index, std::string_view value) override {
        check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    void bindTextKept(int index, std::string_view value) override {
        check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_STATIC));
    }
    void bindNull(int index) override { check(sqlite3_bind_null(stmt_, index)); }

    bool step() override {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        int ext = sqlite3_extended_errcode(db_);
        sqlite3_reset(stmt_);
        fail(db_, ext, "step");
    }
    bool columnIsNull(int column) const override {
        return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
    }
    int64_t columnInt(int column) const override { return sqlite3_column_int64(stmt_, column); }
    double columnDouble(int column) const override { return sqlite3_column_double(stmt_, column); }
    std::string_view columnText(int column) const override {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        if (!text) return {};
        return {reinterpret_cast<const char*>(text),
                static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
    }
    int columnCount() const override { return sqlite3_column_count(stmt_); }
    void reset() override { sqlite3_reset(stmt_); }
    // Run at once; a failure inside a transaction fails it, as a server's
    // pipeline does.
    void stepUnread(std::string_view what) override {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
            sqlite3_reset(stmt_);
            return;
        }
        int ext = sqlite3_extended_errcode(db_);
        std::string message =
            std::string("step: ") + sqlite3_errmsg(db_) + " (" + std::string(what) + ")";
        sqlite3_reset(stmt_);
        if (sqlite3_get_autocommit(db_) == 0 && failure_->why.empty()) failure_->why = message;
        raise(ext, message);
    }

  private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(db_, rc, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    UnitFailure* failure_;
};

class SqliteConnection : public Connection {
  public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) fail(db_, sqlite3_extended_errcode(db_), "prepare");
        return std::make_unique<SqliteStatement>(db_, stmt, &failure_);
    }
    void exec(std::string_view sql) override {
        std::string text(sql);
        char* message = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            sqlite3_free(message);
            fail(db_, sqlite3_extended_errcode(db_), "exec");
        }
    }
    void begin() override {
        exec("BEGIN IMMEDIATE");
        failure_.why.clear();
    }
    // Deferred: the read snapshot (WAL) is taken at the first read and kept
    // until the end; writes to the private (temp) tables lock nothing else.
    void beginRead() override {
        exec("BEGIN DEFERRED");
        failure_.why.clear();
    }
    void commit() override {
        if (!failure_.why.empty()) {
            const std::string why = std::move(failure_.why);
            failure_.why.clear();
            rollback();
            throw DbError(err::kStorageError,
                          "the unit of work was rolled back, a write in it failed: " + why);
        }
        exec("COMMIT");
    }
    void rollback() override {
        failure_.why.clear();
        if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
    }
    bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
    // Off: every commit forces the write-ahead log to disk. On: the log is
    // written at each commit and forced at its checkpoints, so that turning
    // it off again forces it once, with every commit made meanwhile.
    void deferSync(bool on) override {
        if (on) {
            exec("PRAGMA synchronous=NORMAL");
            return;
        }
        exec("PRAGMA synchronous=FULL");
        sqlite3_file* log = nullptr;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
            !log || !log->pMethods)
            return;  // no log open: nothing was committed
        const int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
        if (rc != SQLITE_OK) fail(db_, rc, "sync");
    }
    int64_t lastInsertId() const override { return sqlite3_last_insert_rowid(db_); }
    int64_t changes() const override { return sqlite3_changes64(db_); }

    std::vector<std::string> queryPlan(std::string_view sql) override {
        auto stmt = prepare("EXPLAIN QUERY PLAN " + std::string(sql));
        std::vector<std::string> lines;
        while (stmt->step()) lines.emplace_back(stmt->columnText(3));
        return lines;
    }
    // One step over every page holds one read snapshot for the whole copy.
    // The new file is written with the engine's default full sync, so the
    // copy is on disk when the backup's last step returns.
    bool copyInto(const std::filesystem::path& file) override {
        sqlite3* out = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &out,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        struct Closing {
            sqlite3* db;
            ~Closing() { sqlite3_close_v2(db); }
        } closing{out};
        if (rc != SQLITE_OK) fail(out, rc, "copy: " + file.string());
        sqlite3_backup* copy = sqlite3_backup_init(out, "main", db_, "main");
        if (!copy) fail(out, sqlite3_extended_errcode(out), "copy");
        rc = sqlite3_backup_step(copy, -1);
        const int finished = sqlite3_backup_finish(copy);
        // A step that fails tells why by its code (the source busy, the disk
        // full); the finish reports what failed on the new file.
        if (rc != SQLITE_DONE) fail(nullptr, rc == SQLITE_OK ? SQLITE_ERROR : rc, "copy");
        if (finished != SQLITE_OK) fail(out, finished, "copy");
        return true;
    }
    void interrupt() override { sqlite3_interrupt(db_); }
    bool hasTable(std::string_view name) override {
        auto stmt = prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        stmt->bindText(1, name);
        stmt->step();
        return stmt->columnInt(0) > 0;
    }
    int64_t tableCount() override {
        auto stmt = prepare("SELECT count(*) FROM sqlite_master");
        stmt->step();
        return stmt->columnInt(0);
    }

  private:
    sqlite3* db_;
    UnitFailure failure_;
};

class SqliteBackend : public Backend {
  public:
    const char* name() const override { return "sqlite"; }
    // An append into a table without a unique tag steps one prepared
    // one-row INSERT per row. Elsewhere statements of a thousand values:
    // they prepare quickly, longer ones cost more to parse than they save.
    size_t insertParameterLimit() const override { return 1000; }
    bool insertsManyRows() const override { return false; }

    bool exists(const std::string& name) const override {
        std::error_code ec;
        return std::filesystem::exists(name, ec);
    }

    std::unique_ptr<Connection> open(const std::string& name, bool create) const override {
        const std::filesystem::path path(name);
        std::error_code ec;
        if (!create && !std::filesystem::exists(path, ec))
            throw DbError(err::kFileNotFound, path.string());
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = path.string() + ": " + sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            throw DbError(err::kFileAccessDenied, message);
        }
        auto connection = std::make_unique<SqliteConnection>(db);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_create_function_v2(
            db, "torq_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, true); },
            nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(
            db, "torq_lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, false); },
            nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "torq_holds", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   holdsInCapitals, nullptr, nullptr, nullptr);
        connection->exec("PRAGMA journal_mode=WAL");
        connection->exec("PRAGMA synchronous=FULL");
        connection->exec("PRAGMA foreign_keys=OFF");
        connection->exec("PRAGMA temp_store=FILE");
        // Checkpoint the write-ahead log every 10000 pages rather than 1000:
        // a posting run of many rows copies its pages back far less often.
        connection->exec("PRAGMA wal_autocheckpoint=10000");
        return connection;
    }

    std::string quote(std::string_view identifier) const override {
        std::string out = "\"";
        for (char c : identifier) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
        return out;
    }
    std::string recnoColumn() const override { return "_recno INTEGER PRIMARY KEY"; }
    std::string columnType(ColumnKind kind) const override {
        switch (kind) {
            case ColumnKind::Text:
                return "TEXT";
            case ColumnKind::Integer:
                break;
        }
        return "INTEGER";
    }
    std::string privateSchema() const override { return "temp"; }
    std::string insertRow(const std::string& table, const std::string& columns,
                          const std::string& values) const override {
        return "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";
    }
    std::string createIndex(const std::string& schema, const std::string& index,
                            const std::string& table, const std::string& column,
                            bool unique) const override {
        std::string c = quote(column);
        return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
               (schema.empty() ? std::string() : schema + ".") + quote(index) + " ON " +
               quote(table) + "(" + c + ") WHERE " + c + " IS NOT NULL";
    }
    std::string integerDivide(const std::string& a, const std::string& b) const override {
        return "((" + a + ") / (" + b + "))";
    }
    std::string holdsFunction() const override { return "torq_holds"; }
    std::string lockSpace(const std::string& name) const override { return name; }
};

}  // namespace

// The server backend, made in pg_backend.cpp.
std::shared_ptr<const Backend> postgresBackend(const DatabaseOptions& options);

std::shared_ptr<const Backend> backendFor(const DatabaseOptions& options) {
    static const auto sqlite = std::make_shared<const SqliteBackend>();
    if (options.backend == "sqlite") return sqlite;
    if (options.backend == "postgres") return postgresBackend(options);
    throw DbError(err::kFileNotFound, "backend " + options.backend);
}

std::vector<std::string> backendNames() {
    return {"sqlite", "postgres"};
}

}  // namespace torq::db::backend
