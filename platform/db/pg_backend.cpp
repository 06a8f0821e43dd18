// The PostgreSQL backend: the databases of an installation are schemas of one
// server database, and a session reaches all of them over one link, so a unit
// of work over several databases is one server transaction. The engine's
// semantics are kept as on SQLite: texts compare byte by byte ("C"
// collation), numbers are exact integers, record numbers follow append order,
// and a unit's first write makes other writers of that database wait until
// it ends (bounded, error 108).
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace torq::db::backend {
namespace {

// How long a unit waits for another writer of the same database.
constexpr int kWriteWaitMs = 2000;
// The oldest and newest server major versions the backend is known to work with.
constexpr int kOldestServer = 12;
constexpr int kNewestServer = 17;

// Type identifiers of the parameters the engine binds.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;
constexpr Oid kFloat8 = 701;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Lower-case letters, digits and single underscores.
std::string identifierPart(std::string_view text, size_t limit) {
    std::string out;
    for (char c : text) {
        char l = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        bool ok = (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9');
        if (ok)
            out += l;
        else if (!out.empty() && out.back() != '_')
            out += '_';
        if (out.size() >= limit) break;
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

std::string hex8(std::uint64_t h) {
    static const char* digits = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, h >>= 4) out[i] = digits[h & 15];
    return out;
}

// The schema of a database: the installation's name, the readable part of
// the database's path and a hash of the whole path, within the server's
// 63-byte identifiers.
std::string schemaOf(const std::string& installation, const std::string& name) {
    std::string path = name;
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0)
        path.resize(path.size() - 3);
    std::string prefix = identifierPart(installation, 16);
    if (prefix.empty()) prefix = "torq";
    if (prefix[0] >= '0' && prefix[0] <= '9') prefix = "t" + prefix;
    std::string readable = identifierPart(path, 34);
    return prefix + "_" + (readable.empty() ? "db" : readable) + "_" + hex8(fnv1a(name));
}

std::string quoteIdentifier(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The server's message without the connection details.
std::string serverMessage(PGconn* conn, PGresult* result) {
    const char* text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

[[noreturn]] void fail(PGconn* conn, PGresult* result, std::string_view what) {
    std::string message = std::string(what) + ": " + serverMessage(conn, result);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    if (result) PQclear(result);
    // A link that went down (the network, the server stopping, the
    // connection ended by an administrator): the server has rolled the
    // unit back; the operation is given up, never reported done.
    if ((conn && PQstatus(conn) == CONNECTION_BAD) || code.rfind("08", 0) == 0 ||
        code.rfind("57P", 0) == 0)
        throw DbError(err::kFileAccessDenied,
                      "the connection to the database server was lost; nothing of the unit "
                      "under way was kept: " +
                          message);
    if (code == "23505") throw DbError(err::kUniquenessViolated, message);
    if (code == "55P03" || code == "40P01" || code == "40001" || code == "55006")
        throw DbError(err::kFileInUseByAnother, message);
    if (code.rfind("28", 0) == 0 || code == "42501" || code == "3D000")
        throw DbError(err::kFileAccessDenied, message);
    throw DbError(err::kStorageError, message);
}

// The engine's "?" and "?N" placeholders as the server's "$N", outside quotes.
std::string translate(std::string_view sql, int& params) {
    std::string out;
    out.reserve(sql.size() + 8);
    int plain = 0;
    params = 0;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        size_t j = i + 1;
        int number = 0;
        while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9')
            number = number * 10 + (sql[j++] - '0');
        if (j == i + 1) number = ++plain;
        out += "$" + std::to_string(number);
        if (number > params) params = number;
        i = j - 1;
    }
    return out;
}

// The table an "INSERT INTO table ..." statement writes, qualified with
// `schema` when the statement names it bare; empty for other statements.
std::string insertTarget(std::string_view sql, const std::string& schema) {
    constexpr std::string_view kInsert = "INSERT INTO ";
    if (sql.substr(0, kInsert.size()) != kInsert) return {};
    std::string_view rest = sql.substr(kInsert.size());
    size_t end = 0;
    bool quoted = false;
    while (end < rest.size()) {
        const char c = rest[end];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '('))
            break;
        ++end;
    }
    const std::string table(rest.substr(0, end));
    if (table.empty()) return {};
    bool qualified = false;
    quoted = false;
    for (char c : table) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '.' && !quoted)
            qualified = true;
    }
    return qualified ? table : quoteIdentifier(schema) + "." + table;
}

std::atomic<std::uint64_t> tripsOf[3];

// A write sent in pipeline mode, its result read at the next sync.
struct Queued {
    std::string what;    // the statement, for a failure's message
    std::string target;  // the table an INSERT writes (qualified), for the analysis tallies
};

// One link to the server, shared by the connections of one session.
struct Link {
    PGconn* conn = nullptr;
    std::string searchPath;
    bool inTx = false;
    std::uint64_t generation = 0;
    int members = 0;
    std::vector<std::string> writing;  // schemas whose writer lock the transaction holds
    int64_t lastId = 0;
    int64_t changes = 0;
    std::uint64_t nextStatement = 0;
    std::uint64_t epoch = 1;  // a new one after a reset: prepared statements are gone
    // Rows inserted into each table (its qualified name) since this link
    // last had the server analyse it, and the rows the server's statistics
    // counted when this link last read them.
    std::map<std::string, int64_t> inserted;
    std::map<std::string, double> counted;
    // Writes whose results nobody reads at once go out in pipeline mode,
    // many to a round trip; the next read, the commit or a full queue
    // synchronises. A failure among them fails the transaction, and the
    // commit is then refused.
    static constexpr size_t kQueueBound = 1000;
    bool piped = false;
    std::vector<Queued> queued;
    std::string failure;  // the first failure of the transaction's writes
    int deferred = 0;     // the connections of the link whose commits defer their sync

    ~Link() {
        if (conn) PQfinish(conn);
    }

    PGresult* run(const std::string& sql, RoundTrip kind = RoundTrip::Statement) {
        settle();
        countRoundTrip(kind);
        PGresult* r = PQexec(conn, sql.c_str());
        ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            noteFailure();
            fail(conn, r, "exec");
        }
        return r;
    }
    void exec(const std::string& sql, RoundTrip kind = RoundTrip::Statement) {
        PQclear(run(sql, kind));
    }

    // Sends one write into the pipeline, entering it first when needed.
    // `send` issues the libpq call and returns its status.
    void enterPipeline() {
        if (piped) return;
        if (PQenterPipelineMode(conn) != 1) fail(conn, nullptr, "pipeline");
        piped = true;
    }
    void enqueue(Queued entry, const std::function<int()>& send) {
        enterPipeline();
        if (send() != 1) {
            noteFailure();
            fail(conn, nullptr, "step (" + entry.what + ")");
        }
        queued.push_back(std::move(entry));
        if (queued.size() >= kQueueBound) settle();
    }

    // Synchronises the pipeline: one round trip for every write queued. The
    // first failure among them is thrown, naming its statement; the writes
    // after it were not done, and the transaction is failed.
    void settle() {
        if (!piped) return;
        piped = false;
        std::vector<Queued> sent;
        sent.swap(queued);
        countRoundTrip(RoundTrip::Statement);
        PGresult* failed = nullptr;
        std::string failedWhat;
        std::vector<std::pair<std::string, int64_t>> tallies;
        bool lost = PQpipelineSync(conn) != 1;
        for (size_t i = 0; i < sent.size() && !lost; ++i) {
            PGresult* r = PQgetResult(conn);
            if (!r) {
                lost = true;
                break;
            }
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_FATAL_ERROR && !failed) {
                failed = r;
                failedWhat = sent[i].what;
            } else {
                if (s == PGRES_COMMAND_OK && !sent[i].target.empty()) {
                    const char* affected = PQcmdTuples(r);
                    if (affected && *affected)
                        tallies.emplace_back(sent[i].target, std::strtoll(affected, nullptr, 10));
                }
                PQclear(r);
            }
            // Each query's results end with a null.
            while (PGresult* more = PQgetResult(conn)) PQclear(more);
        }
        while (!lost) {
            PGresult* r = PQgetResult(conn);
            if (!r) {
                lost = PQstatus(conn) != CONNECTION_OK;
                if (lost) break;
                continue;
            }
            const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (synced) break;
        }
        if (!lost && PQexitPipelineMode(conn) != 1) lost = true;
        if (!failed && !lost) {
            for (const auto& [table, rows] : tallies) noteInserted(table, rows);
            return;
        }
        // Statements prepared in the pipeline may not exist: forget them all.
        ++epoch;
        const std::string what = failed ? failedWhat : sent.empty() ? "" : sent.front().what;
        if (failure.empty())
            failure =
                "step: " + serverMessage(conn, failed) + (what.empty() ? "" : " (" + what + ")");
        noteFailure();
        fail(conn, failed, "step (" + what + ")");
    }

    // Results of a pipeline the unit gives up are read and dropped.
    void discard() {
        if (!piped) return;
        piped = false;
        queued.clear();
        if (PQstatus(conn) != CONNECTION_OK) return;
        if (PQpipelineSync(conn) == 1) {
            for (;;) {
                PGresult* r = PQgetResult(conn);
                if (!r) {
                    if (PQstatus(conn) != CONNECTION_OK) return;
                    continue;
                }
                const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (synced) break;
            }
        }
        PQexitPipelineMode(conn);
    }

    // After a failed statement: a transaction the server ended is ours no more.
    void noteFailure() {
        PGTransactionStatusType t = PQtransactionStatus(conn);
        if (t == PQTRANS_IDLE || t == PQTRANS_UNKNOWN) {
            inTx = false;
            members = 0;
            writing.clear();
            failure.clear();
        }
    }

    // A link lost outside a transaction is made again before it is used.
    void revive() {
        if (PQstatus(conn) == CONNECTION_OK || inTx) return;
        piped = false;
        queued.clear();
        PQreset(conn);
        if (PQstatus(conn) != CONNECTION_OK)
            throw DbError(err::kFileAccessDenied, "the database server cannot be reached");
        ++epoch;
        searchPath.clear();
        exec("SET client_min_messages TO warning");
        exec("SET lock_timeout TO '10s'");
    }

    // The server plans its queries from statistics that only an analysis
    // brings up to date, and a freshly filled table has none until the
    // background worker gets to it: a join over it may then be planned as
    // if it were empty and run for minutes. A table that grew by many rows
    // is analysed once the rows are committed, when the rows added since
    // outnumber those its statistics counted: once statistics exist the
    // server scales them by the table's size on disk, so a table that grows
    // steadily (a journal posted batch by batch) is analysed at 20,000
    // rows, 40,000, 80,000 and so on, not at every 20,000, and the rest is
    // left to the background worker. The analysis reads a small sample
    // (its statistics target 10, where the server's own is 100): enough to
    // give the planner the table's size and its columns' spread in a few
    // milliseconds; the background worker's later analysis refines them.
    // A table without statistics gets its first at a thousand rows: the
    // plan a prepared statement keeps is made from what the server believes
    // of the table, and one made while the table was thought empty (a read
    // from the top as a scan of every row and a sort) stays while the table
    // grows, until an analysis makes the server plan it again.
    // A failure here only means older statistics, so it is passed over.
    static constexpr int64_t kRowsBeforeAnalysis = 20000;
    static constexpr int64_t kRowsBeforeFirstAnalysis = 1000;
    static constexpr int kQuickStatisticsTarget = 10;
    static constexpr size_t kTalliesKept = 256;
    void noteInserted(const std::string& table, int64_t rows) {
        if (rows <= 0) return;
        // Work cursors take a new name each, so a long session would keep a
        // tally for every one it ever filled; small tallies are let go
        // between units once there are many.
        if (!inTx && inserted.size() > kTalliesKept)
            std::erase_if(inserted,
                          [](const auto& t) { return t.second < kRowsBeforeAnalysis / 10; });
        inserted[table] += rows;
        if (!inTx) analyseGrown();
    }
    void analyseGrown() {
        for (auto it = inserted.begin(); it != inserted.end();) {
            if (it->second < kRowsBeforeFirstAnalysis) {
                ++it;
                continue;
            }
            if (counted.size() > kTalliesKept) counted.clear();
            auto known = counted.find(it->first);
            if (known == counted.end())
                known = counted.emplace(it->first, statisticsRows(it->first)).first;
            const bool first = known->second <= 0;
            if ((!first && it->second < kRowsBeforeAnalysis) ||
                double(it->second) <= known->second) {
                ++it;
                continue;
            }
            countRoundTrip(RoundTrip::Statement);
            PQclear(PQexec(conn, ("SET default_statistics_target TO " +
                                  std::to_string(kQuickStatisticsTarget) + "; ANALYZE " +
                                  it->first + "; RESET default_statistics_target")
                                     .c_str()));
            known->second = statisticsRows(it->first);
            it = inserted.erase(it);
        }
    }
    // The rows the server's statistics count for a table (none when it was
    // never analysed, or when they cannot be read).
    double statisticsRows(const std::string& table) {
        countRoundTrip(RoundTrip::Statement);
        const char* values[] = {table.c_str()};
        PGresult* r = PQexecParams(conn, "SELECT reltuples FROM pg_class WHERE oid = $1::regclass",
                                   1, nullptr, values, nullptr, nullptr, 0);
        double rows = 0;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
            rows = std::max(0.0, std::atof(PQgetvalue(r, 0, 0)));
        PQclear(r);
        return rows;
    }

    void usePath(const std::string& schema) {
        if (searchPath == schema) return;
        const std::string sql = "SET search_path TO " + quoteIdentifier(schema);
        if (piped)
            enqueue({"search path", {}}, [&] {
                return PQsendQueryParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr,
                                         0);
            });
        else
            exec(sql);
        searchPath = schema;
    }
};

class PgConnection;

class PgStatement : public Statement {
  public:
    PgStatement(std::shared_ptr<Link> link, std::string schema, std::string_view sql)
        : link_(std::move(link)), schema_(std::move(schema)) {
        int params = 0;
        sql_ = translate(sql, params);
        values_.resize(params);
        isNull_.assign(params, true);
        types_.assign(params, 0);
        std::string_view tail(sql_);
        returnsRecno_ = tail.size() > 17 && tail.substr(tail.size() - 17) == " RETURNING _recno";
        insertTarget_ = insertTarget(sql_, schema_);
    }
    ~PgStatement() override {
        clear();
        if (!prepared_.empty() && link_->conn && epoch_ == link_->epoch && !link_->piped &&
            PQstatus(link_->conn) == CONNECTION_OK &&
            PQtransactionStatus(link_->conn) != PQTRANS_INERROR) {
            for (const auto& [signature, name] : prepared_)
                PQclear(PQexec(link_->conn, ("DEALLOCATE " + name).c_str()));
        }
    }

    void bindInt(int index, int64_t value) override { set(index, std::to_string(value), kInt8); }
    void bindDouble(int index, double value) override {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        set(index, buffer, kFloat8);
    }
    void bindText(int index, std::string_view value) override {
        if (value.find('\0') != std::string_view::npos)
            throw DbError(err::kDataTypeMismatch,
                          "a text holding a NUL character cannot go to the database server");
        set(index, std::string(value), kText);
    }
    void bindNull(int index) override {
        check(index);
        isNull_[index - 1] = true;
        types_[index - 1] = 0;
    }

    bool step() override {
        if (!executed_) execute();
        if (++row_ < rows_) return true;
        return false;
    }
    bool columnIsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
    int64_t columnInt(int column) const override {
        const char* v = PQgetvalue(result_, row_, column);
        if (!v || !*v) return 0;
        if (v[0] == 't') return 1;
        if (v[0] == 'f') return 0;
        return std::strtoll(v, nullptr, 10);
    }
    double columnDouble(int column) const override {
        const char* v = PQgetvalue(result_, row_, column);
        return v && *v ? std::strtod(v, nullptr) : 0.0;
    }
    std::string_view columnText(int column) const override {
        return {PQgetvalue(result_, row_, column),
                static_cast<size_t>(PQgetlength(result_, row_, column))};
    }
    int columnCount() const override { return result_ ? PQnfields(result_) : 0; }
    void reset() override { clear(); }

    // Inside a transaction the write joins the link's pipeline.
    void stepUnread(std::string_view what) override {
        Link& link = *link_;
        if (!link.inTx || returnsRecno_) {
            step();
            reset();
            return;
        }
        clear();
        if (epoch_ != link.epoch) {
            prepared_.clear();
            epoch_ = link.epoch;
        }
        link.enterPipeline();
        link.usePath(schema_);
        std::vector<const char*> values(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            values[i] = isNull_[i] ? nullptr : values_[i].c_str();
        const int n = static_cast<int>(values.size());
        std::string signature(reinterpret_cast<const char*>(types_.data()),
                              types_.size() * sizeof(Oid));
        Queued entry{std::string(what), insertTarget_};
        auto it = prepared_.find(signature);
        if (it == prepared_.end() && ++runs_ >= 2) {
            std::string name = "t" + std::to_string(++link.nextStatement);
            link.enqueue({"prepare (" + std::string(what) + ")", {}}, [&] {
                return PQsendPrepare(link.conn, name.c_str(), sql_.c_str(), n, types_.data());
            });
            it = prepared_.emplace(signature, name).first;
        }
        if (it != prepared_.end())
            link.enqueue(std::move(entry), [&] {
                return PQsendQueryPrepared(link.conn, it->second.c_str(), n, values.data(), nullptr,
                                           nullptr, 0);
            });
        else
            link.enqueue(std::move(entry), [&] {
                return PQsendQueryParams(link.conn, sql_.c_str(), n, types_.data(), values.data(),
                                         nullptr, nullptr, 0);
            });
        link.changes = 0;
    }

  private:
    void check(int index) const {
        if (index < 1 || index > static_cast<int>(values_.size()))
            throw DbError(err::kStorageError, "bind: no parameter " + std::to_string(index));
    }
    void set(int index, std::string value, Oid type) {
        check(index);
        values_[index - 1] = std::move(value);
        isNull_[index - 1] = false;
        types_[index - 1] = type;
    }
    void clear() {
        if (result_) PQclear(result_);
        result_ = nullptr;
        executed_ = false;
        rows_ = 0;
        row_ = -1;
    }

    void execute() {
        clear();
        Link& link = *link_;
        link.revive();
        link.settle();
        link.usePath(schema_);
        std::vector<const char*> values(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            values[i] = isNull_[i] ? nullptr : values_[i].c_str();
        const int n = static_cast<int>(values.size());
        if (epoch_ != link.epoch) {
            prepared_.clear();
            epoch_ = link.epoch;
        }
        std::string signature(reinterpret_cast<const char*>(types_.data()),
                              types_.size() * sizeof(Oid));
        PGresult* r = nullptr;
        auto it = prepared_.find(signature);
        countRoundTrip(RoundTrip::Statement);
        if (it != prepared_.end()) {
            r = PQexecPrepared(link.conn, it->second.c_str(), n, values.data(), nullptr, nullptr,
                               0);
        } else if (++runs_ < 2) {
            // A statement run once is not worth a prepared plan on the server.
            r = PQexecParams(link.conn, sql_.c_str(), n, types_.data(), values.data(), nullptr,
                             nullptr, 0);
        } else {
            std::string name = "t" + std::to_string(++link.nextStatement);
            countRoundTrip(RoundTrip::Statement);
            PGresult* p = PQprepare(link.conn, name.c_str(), sql_.c_str(), n, types_.data());
            if (PQresultStatus(p) != PGRES_COMMAND_OK) {
                link.noteFailure();
                fail(link.conn, p, "prepare");
            }
            PQclear(p);
            prepared_.emplace(signature, name);
            r = PQexecPrepared(link.conn, name.c_str(), n, values.data(), nullptr, nullptr, 0);
        }
        ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            link.noteFailure();
            fail(link.conn, r, "step");
        }
        const char* affected = PQcmdTuples(r);
        link.changes = affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
        if (!insertTarget_.empty()) link.noteInserted(insertTarget_, link.changes);
        result_ = r;
        executed_ = true;
        rows_ = PQntuples(r);
        if (returnsRecno_) {
            if (rows_ > 0) link.lastId = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
            rows_ = 0;
        }
    }

    std::shared_ptr<Link> link_;
    std::string schema_;
    std::string sql_;
    std::vector<std::string> values_;
    std::vector<bool> isNull_;
    std::vector<Oid> types_;
    std::map<std::string, std::string> prepared_;
    std::uint64_t epoch_ = 0;
    int runs_ = 0;
    bool returnsRecno_ = false;
    std::string insertTarget_;  // the table an INSERT writes, qualified
    PGresult* result_ = nullptr;
    bool executed_ = false;
    int rows_ = 0;
    int row_ = -1;
};

// COPY ... FROM STDIN in its text form: fields by tabs, rows by newlines,
// a backslash escaping the characters that would end either.
class PgRowStream : public RowStream {
  public:
    PgRowStream(std::shared_ptr<Link> link, const std::string& schema, const std::string& table,
                const std::string& columns)
        : link_(std::move(link)), target_(insertTarget("INSERT INTO " + table + " ", schema)) {
        Link& l = *link_;
        l.revive();
        l.settle();
        l.usePath(schema);
        countRoundTrip(RoundTrip::Statement);
        PGresult* r = PQexec(l.conn, ("COPY " + table + " (" + columns + ") FROM STDIN").c_str());
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            l.noteFailure();
            fail(l.conn, r, "copy");
        }
        PQclear(r);
        open_ = true;
        buffer_.reserve(kChunk + 4096);
    }
    ~PgRowStream() override {
        if (!open_) return;
        PQputCopyEnd(link_->conn, "abandoned");
        while (PGresult* r = PQgetResult(link_->conn)) PQclear(r);
        link_->noteFailure();
    }

    void text(std::string_view value) override {
        if (value.find('\0') != std::string_view::npos)
            throw DbError(err::kDataTypeMismatch,
                          "a text holding a NUL character cannot go to the database server");
        separate();
        for (char c : value) {
            switch (c) {
                case '\\':
                    buffer_ += "\\\\";
                    break;
                case '\t':
                    buffer_ += "\\t";
                    break;
                case '\n':
                    buffer_ += "\\n";
                    break;
                case '\r':
                    buffer_ += "\\r";
                    break;
                default:
                    buffer_ += c;
            }
        }
    }
    void integer(int64_t value) override {
        separate();
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        buffer_.append(digits, end);
    }
    void null() override {
        separate();
        buffer_ += "\\N";
    }
    void endRow() override {
        buffer_ += '\n';
        first_ = true;
        if (buffer_.size() >= kChunk) send();
    }
    int64_t finish() override {
        send();
        Link& l = *link_;
        open_ = false;
        countRoundTrip(RoundTrip::Statement);
        if (PQputCopyEnd(l.conn, nullptr) != 1) {
            l.noteFailure();
            fail(l.conn, nullptr, "copy");
        }
        PGresult* r = PQgetResult(l.conn);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const char* affected = ok ? PQcmdTuples(r) : nullptr;
        const int64_t rows = affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
        while (PGresult* more = PQgetResult(l.conn)) PQclear(more);
        if (!ok) {
            l.noteFailure();
            fail(l.conn, r, "copy");
        }
        PQclear(r);
        l.changes = rows;
        if (!target_.empty()) l.noteInserted(target_, rows);
        return rows;
    }

  private:
    // Small enough that the server starts on the first rows while the
    // caller makes the next ones.
    static constexpr size_t kChunk = 1 << 13;
    void separate() {
        if (!first_) buffer_ += '\t';
        first_ = false;
    }
    void send() {
        if (buffer_.empty()) return;
        if (PQputCopyData(link_->conn, buffer_.data(), static_cast<int>(buffer_.size())) != 1) {
            link_->noteFailure();
            fail(link_->conn, nullptr, "copy");
        }
        buffer_.clear();
    }

    std::shared_ptr<Link> link_;
    std::string target_;
    std::string buffer_;
    bool first_ = true;
    bool open_ = false;
};

class PgConnection : public Connection {
  public:
    PgConnection(std::shared_ptr<Link> link, std::string schema)
        : link_(std::move(link)), schema_(std::move(schema)) {}
    ~PgConnection() override {
        try {
            rollback();
        } catch (...) {
        }
    }

    const std::shared_ptr<Link>& link() const { return link_; }
    const std::string& schema() const { return schema_; }

    std::unique_ptr<Statement> prepare(std::string_view sql) override {
        return std::make_unique<PgStatement>(link_, schema_, sql);
    }
    void exec(std::string_view sql) override {
        link_->revive();
        link_->usePath(schema_);
        link_->exec(std::string(sql));
    }

    std::unique_ptr<RowStream> streamRows(const std::string& table,
                                          const std::string& columns) override {
        return std::make_unique<PgRowStream>(link_, schema_, table, columns);
    }

    void begin() override {
        Link& link = *link_;
        bool began = false;
        bool locked = false;
        if (!link.inTx) {
            link.revive();
            // The transaction and the first try for its writer lock go to
            // the server together: one round trip for a single write.
            PGresult* r = nullptr;
            try {
                r = link.run("BEGIN; " + writerLockSql());
            } catch (const DbError&) {
                if (PQtransactionStatus(link.conn) == PQTRANS_INERROR)
                    PQclear(PQexec(link.conn, "ROLLBACK"));
                throw;
            }
            locked = PQgetvalue(r, 0, 0)[0] == 't';
            PQclear(r);
            link.inTx = true;
            ++link.generation;
            link.members = 0;
            link.writing.clear();
            began = true;
        }
        if (joined_ != link.generation) {
            joined_ = link.generation;
            ++link.members;
        }
        if (std::find(link.writing.begin(), link.writing.end(), schema_) != link.writing.end())
            return;
        if (!locked && !takeWriterLock()) {
            if (began) {
                try {
                    link.exec("ROLLBACK");
                } catch (const DbError&) {
                }
                link.inTx = false;
                link.members = 0;
                link.writing.clear();
            } else {
                --link.members;
            }
            joined_ = 0;
            throw DbError(err::kFileInUseByAnother, "another user is writing to the database");
        }
        link.writing.push_back(schema_);
    }
    // Repeatable read: the server takes the snapshot at the first statement
    // and keeps it for the whole transaction; no writer lock is taken.
    void beginRead() override {
        Link& link = *link_;
        if (!link.inTx) {
            link.revive();
            link.exec("BEGIN ISOLATION LEVEL REPEATABLE READ");
            link.inTx = true;
            ++link.generation;
            link.members = 0;
            link.writing.clear();
        }
        if (joined_ != link.generation) {
            joined_ = link.generation;
            ++link.members;
        }
    }
    void commit() override {
        if (!inTransaction()) return;
        Link& link = *link_;
        joined_ = 0;
        if (--link.members > 0) return;
        try {
            link.settle();
            // A statement that failed ended the server's transaction, whose
            // COMMIT would then roll back without a word: refused instead.
            if (!link.failure.empty() || PQtransactionStatus(link.conn) == PQTRANS_INERROR)
                throw DbError(err::kStorageError,
                              "the unit of work was rolled back, a write in it failed" +
                                  (link.failure.empty() ? std::string() : ": " + link.failure));
            link.inTx = false;
            link.writing.clear();
            link.exec("COMMIT");
        } catch (...) {
            abandon();
            throw;
        }
        link.analyseGrown();
    }
    void rollback() override {
        if (!inTransaction()) return;
        joined_ = 0;
        abandon();
    }
    bool inTransaction() const override { return link_->inTx && joined_ == link_->generation; }
    // The server's asynchronous commit for the link while any of its
    // connections asks for it. A commit that waits for its log record waits
    // for every record before it, so the end waits for one of its own.
    void deferSync(bool on) override {
        Link& link = *link_;
        link.revive();
        if (on) {
            if (link.deferred++ == 0) link.exec("SET synchronous_commit TO off");
            return;
        }
        if (link.deferred == 0 || --link.deferred > 0) return;
        link.exec("SET synchronous_commit TO DEFAULT");
        link.exec("SELECT txid_current()");
    }
    void beginGuarded() override {
        if (inTransaction()) link_->exec("SAVEPOINT torq_guarded", RoundTrip::Savepoint);
    }
    void endGuarded(bool failed) override {
        if (!inTransaction() || PQstatus(link_->conn) != CONNECTION_OK) return;
        // A SET of the search path since the savepoint goes with it.
        if (failed) link_->searchPath.clear();
        link_->exec(
            failed ? "ROLLBACK TO SAVEPOINT torq_guarded" : "RELEASE SAVEPOINT torq_guarded",
            RoundTrip::Savepoint);
    }
    int64_t lastInsertId() const override { return link_->lastId; }
    int64_t changes() const override { return link_->changes; }

    std::vector<std::string> queryPlan(std::string_view sql) override {
        auto stmt = prepare("EXPLAIN " + std::string(sql));
        std::vector<std::string> lines;
        while (stmt->step()) lines.emplace_back(stmt->columnText(0));
        return lines;
    }
    bool hasTable(std::string_view name) override {
        auto stmt = prepare(
            "SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = ? AND tablename = ?");
        stmt->bindText(1, schema_);
        stmt->bindText(2, name);
        stmt->step();
        return stmt->columnInt(0) > 0;
    }
    int64_t tableCount() override {
        auto stmt = prepare("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = ?");
        stmt->bindText(1, schema_);
        stmt->step();
        return stmt->columnInt(0);
    }

  private:
    // Ends the link's transaction without keeping anything of it.
    void abandon() {
        Link& link = *link_;
        // A SET of the search path inside the transaction goes with it.
        link.searchPath.clear();
        link.inTx = false;
        link.members = 0;
        link.writing.clear();
        link.inserted.clear();
        link.failure.clear();
        link.discard();
        if (PQstatus(link.conn) != CONNECTION_OK) return;
        if (PQtransactionStatus(link.conn) == PQTRANS_IDLE) return;
        link.exec("ROLLBACK");
    }

    // The transaction's hold on the database's writes: a transaction-level
    // advisory lock on the schema, in the one-number key space that row and
    // table locks never use.
    std::string writerLockSql() const {
        return "SELECT pg_try_advisory_xact_lock(" +
               std::to_string(static_cast<int64_t>(fnv1a("writer:" + schema_))) + ")";
    }

    bool takeWriterLock() {
        using namespace std::chrono;
        const std::string sql = writerLockSql();
        const auto deadline = steady_clock::now() + milliseconds(kWriteWaitMs);
        microseconds sleep(100);
        for (;;) {
            PGresult* r = link_->run(sql);
            bool got = PQgetvalue(r, 0, 0)[0] == 't';
            PQclear(r);
            if (got) return true;
            if (steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(sleep);
            sleep = std::min<microseconds>(sleep * 2, milliseconds(10));
        }
    }

    std::shared_ptr<Link> link_;
    std::string schema_;
    std::uint64_t joined_ = 0;
};

class PgBackend : public Backend {
  public:
    explicit PgBackend(const ServerAddress& server)
        : conninfo_(server.conninfo()),
          display_(server.display()),
          installation_(server.installation) {}

    const char* name() const override { return "postgres"; }
    std::string serverConninfo() const override { return conninfo_; }

    bool exists(const std::string& name) const override {
        auto link = connect();
        return schemaExists(*link, schemaOf(installation_, name));
    }

    std::unique_ptr<Connection> open(const std::string& name, bool create) const override {
        auto link = connect();
        std::string schema = schemaOf(installation_, name);
        if (!schemaExists(*link, schema)) {
            if (!create) throw DbError(err::kFileNotFound, name);
            try {
                link->exec("CREATE SCHEMA IF NOT EXISTS " + quoteIdentifier(schema));
            } catch (const DbError&) {
                // Another workstation made it at the same moment.
                if (!schemaExists(*link, schema)) throw;
            }
        }
        if (create) installFunctions(*link, schema);
        link->usePath(schema);
        return std::make_unique<PgConnection>(std::move(link), schema);
    }

    std::unique_ptr<Connection> openBeside(Connection& sibling,
                                           const std::string& name) const override {
        auto* other = dynamic_cast<PgConnection*>(&sibling);
        if (!other) return nullptr;
        std::string schema = schemaOf(installation_, name);
        return std::make_unique<PgConnection>(other->link(), schema);
    }

    std::string quote(std::string_view identifier) const override {
        return quoteIdentifier(identifier);
    }
    std::string recnoColumn() const override {
        return "_recno BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    }
    std::string columnType(ColumnKind kind) const override {
        switch (kind) {
            case ColumnKind::Text:
                return "TEXT COLLATE \"C\"";
            case ColumnKind::Integer:
                break;
        }
        return "BIGINT";
    }
    std::string privateSchema() const override { return "pg_temp"; }
    std::string insertRow(const std::string& table, const std::string& columns,
                          const std::string& values) const override {
        // Under the unit's writer lock no other user appends to the table.
        return "INSERT INTO " + table + " (_recno, " + columns +
               ") VALUES ((SELECT coalesce(max(_recno), 0) + 1 FROM " + table + "), " + values +
               ") RETURNING _recno";
    }
    // Under the unit's writer lock no other user appends: a many-row
    // INSERT numbers its rows from the last one, read once before it.
    bool numbersRows() const override { return true; }
    std::string createIndex(const std::string& schema, const std::string& index,
                            const std::string& table, const std::string& column,
                            bool unique) const override {
        // Rows of equal keys come in record-number order: a tag's walks and
        // seeks order by the key and then _recno, which an index of the key
        // alone leaves the server to sort over the whole run of equal keys.
        std::string c = quote(column);
        return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + quote(index) +
               " ON " + (schema.empty() ? std::string() : schema + ".") + quote(table) + " (" + c +
               (unique ? "" : ", _recno") + ") WHERE " + c + " IS NOT NULL";
    }
    bool indexesListRecno() const override { return true; }
    // An index of the three-letter pieces of each key in capitals, from the
    // server's trigram extension; the server reads the keys it points to and
    // tests each against the pattern, so it finds exactly the rows a walk of
    // every key would find.
    void createSearchIndex(Connection& c, const std::string& index, const std::string& table,
                           const std::string& column) const override {
        const std::string operators = trigramOperators(c);
        if (operators.empty()) return;
        c.exec("CREATE INDEX " + quote(index) + " ON " + table + " USING gin (torq_upper(" +
               quote(column) + ") " + operators + ")");
    }
    std::string tableStorage(int room) const override {
        if (room <= 0) return {};
        return " WITH (fillfactor = " + std::to_string(100 - room) + ")";
    }
    void setRoomForUpdates(Connection& c, const std::string& table, int room) const override {
        c.exec("ALTER TABLE " + table +
               (room > 0 ? " SET (fillfactor = " + std::to_string(100 - room) + ")"
                         : std::string(" RESET (fillfactor)")));
    }
    std::string afterZap(const std::string& table) const override {
        return "ALTER TABLE " + table + " ALTER COLUMN _recno RESTART WITH 1";
    }
    std::string integerDivide(const std::string& a, const std::string& b) const override {
        return "div((" + a + ")::numeric, (" + b + ")::numeric)";
    }
    std::string listRows(int first, const std::vector<ColumnKind>& kinds) const override {
        std::string lists;
        std::string names;
        for (size_t i = 0; i < kinds.size(); ++i) {
            lists += (i ? ", ?" : "?") + std::to_string(first + static_cast<int>(i)) +
                     (kinds[i] == ColumnKind::Integer ? "::bigint[]" : "::text[]");
            names += (i ? ", column" : "column") + std::to_string(i + 1);
        }
        return "unnest(" + lists + ") AS v(" + names + ")";
    }
    // The ranges as the rows of two arrays, each bound as one parameter.
    std::string keyRangesSource(const std::string& lows, const std::string& highs) const override {
        // The lists come through subqueries so that the planner does not
        // count their elements: counted, thousands of ranges, each guessed
        // to hold a share of the table, make the plan look so costly that
        // the server first compiles it, which takes longer than the reads.
        // The plan is the same walk of the index per range.
        return "unnest((SELECT " + lows + "::text[]), (SELECT " + highs +
               "::text[])) WITH ORDINALITY AS r(lo, hi, i)";
    }
    // An array's text form (ValueList's: quotes and backslashes escaped).
    std::string textList(const std::vector<std::string>& texts) const override {
        ValueList list;
        for (const std::string& text : texts) list.text(text);
        return list.done();
    }
    std::string lockSpace(const std::string& name) const override {
        // Locks are held on the server, so every workstation meets them.
        return "pgsql:" + schemaOf(installation_, name) + ":" + conninfo_;
    }
    std::string schemaName(const std::string& name) const override {
        return schemaOf(installation_, name);
    }

  private:
    std::shared_ptr<Link> connect() const {
        auto link = std::make_shared<Link>();
        link->conn = PQconnectdb(conninfo_.c_str());
        if (PQstatus(link->conn) != CONNECTION_OK) {
            if (PQconnectionNeedsPassword(link->conn))
                throw DbError(err::kFileAccessDenied,
                              "the database server " + display_ +
                                  " asks for a password: keep it in your password file "
                                  "(~/.pgpass, readable by you only)");
            throw DbError(err::kFileAccessDenied,
                          "the database server " + display_ +
                              " cannot be reached or refused the connection: " +
                              serverMessage(link->conn, nullptr));
        }
        int version = PQserverVersion(link->conn) / 10000;
        if (version < kOldestServer || version > kNewestServer)
            throw DbError(err::kFileAccessDenied, "the database server " + display_ +
                                                      " runs version " + std::to_string(version) +
                                                      "; this program works with versions " +
                                                      std::to_string(kOldestServer) + " to " +
                                                      std::to_string(kNewestServer));
        const char* encoding = PQparameterStatus(link->conn, "server_encoding");
        if (!encoding || std::strcmp(encoding, "UTF8") != 0)
            throw DbError(err::kFileAccessDenied, "the server database on " + display_ +
                                                      " is not in UTF-8 and cannot hold the "
                                                      "company's data");
        link->exec("SET client_encoding TO 'UTF8'");
        link->exec("SET client_min_messages TO warning");
        // No statement waits without bound on a lock the server holds for
        // another user (a table being packed, for one): it fails with 108.
        link->exec("SET lock_timeout TO '10s'");
        return link;
    }

    static bool schemaExists(Link& link, const std::string& schema) {
        const char* values[] = {schema.c_str()};
        PGresult* r = PQexecParams(
            link.conn, "SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = $1", 1,
            nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(link.conn, r, "schema");
        bool found = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10) > 0;
        PQclear(r);
        return found;
    }

    // The trigram extension's operator class for a text index, qualified by
    // the schema that holds it. The extension is added, to the public schema
    // (no installation drops it), when the server offers it and this user may
    // add it; a failed attempt leaves the open transaction as it was. Empty
    // when it cannot be had, and on a database whose own collation comes from
    // ICU: there the extension puts a word in lower case with an eye to the
    // letters around it (a Greek final sigma), so a text cut out of a key
    // could give other pieces than the key and the index could miss the key.
    static std::string trigramOperators(Connection& c) {
        {
            auto provider = c.prepare(
                "SELECT coalesce(to_jsonb(d) ->> 'datlocprovider', 'c') FROM "
                "pg_catalog.pg_database d WHERE d.datname = current_database()");
            if (provider->step() && provider->columnText(0) == "i") return {};
        }
        const auto extensionSchema = [&] {
            auto found = c.prepare(
                "SELECT n.nspname FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n "
                "ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'");
            return found->step() ? std::string(found->columnText(0)) : std::string();
        };
        std::string schema = extensionSchema();
        if (schema.empty()) {
            auto offered = c.prepare(
                "SELECT count(*) FROM pg_catalog.pg_available_extensions WHERE name = 'pg_trgm'");
            if (!offered->step() || offered->columnInt(0) == 0) return {};
            c.beginGuarded();
            bool failed = false;
            try {
                c.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public");
            } catch (const DbError&) {
                failed = true;
            }
            c.endGuarded(failed);
            // Another user may have added it meanwhile, in the same or another schema.
            schema = extensionSchema();
        }
        return schema.empty() ? std::string() : quoteIdentifier(schema) + ".gin_trgm_ops";
    }

    // The few functions the engine's SQL calls that the server lacks under
    // these names: case mapping by the full Unicode rules (as the expression
    // language does) and a text search.
    static bool functionsPresent(Link& link, const std::string& schema) {
        const char* values[] = {schema.c_str()};
        PGresult* r = PQexecParams(link.conn,
                                   "SELECT count(*) FROM pg_catalog.pg_proc p JOIN "
                                   "pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE "
                                   "n.nspname = $1 AND p.proname IN ('torq_upper', 'torq_lower', "
                                   "'instr')",
                                   1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(link.conn, r, "functions");
        const bool present = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10) == 3;
        PQclear(r);
        return present;
    }

    // Two workstations making one company at once would both create the
    // functions, and the server refuses a function made meanwhile by the
    // other ("duplicate key"): they are made in turn, under a lock on the
    // schema's name held to the end of the transaction, and looked for
    // again once it is held.
    static void installFunctions(Link& link, const std::string& schema) {
        if (functionsPresent(link, schema)) return;
        link.exec("BEGIN");
        try {
            const char* values[] = {schema.c_str()};
            PGresult* r = PQexecParams(
                link.conn, "SELECT pg_advisory_xact_lock(hashtext('torq functions ' || $1))", 1,
                nullptr, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(link.conn, r, "functions lock");
            PQclear(r);
            if (!functionsPresent(link, schema)) createFunctions(link, schema);
            link.exec("COMMIT");
        } catch (...) {
            PQclear(PQexec(link.conn, "ROLLBACK"));
            throw;
        }
    }

    static void createFunctions(Link& link, const std::string& schema) {
        // Unicode case rules need the server's ICU collation; a server
        // built without it maps the case of ASCII letters only.
        PGresult* icu = PQexec(link.conn,
                               "SELECT count(*) FROM pg_catalog.pg_collation WHERE collname = "
                               "'und-x-icu'");
        const bool haveIcu = PQresultStatus(icu) == PGRES_TUPLES_OK &&
                             std::strtoll(PQgetvalue(icu, 0, 0), nullptr, 10) > 0;
        PQclear(icu);
        const std::string collate = haveIcu ? " COLLATE \"und-x-icu\"" : "";
        const std::string s = quoteIdentifier(schema);
        link.exec("CREATE OR REPLACE FUNCTION " + s +
                  ".torq_upper(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                  "$$ SELECT upper(t" +
                  collate + ") $$");
        link.exec("CREATE OR REPLACE FUNCTION " + s +
                  ".torq_lower(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                  "$$ SELECT lower(t" +
                  collate + ") $$");
        link.exec("CREATE OR REPLACE FUNCTION " + s +
                  ".instr(t text, n text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                  "$$ SELECT strpos(t, n) $$");
    }

    std::string conninfo_;
    std::string display_;
    std::string installation_;
};

}  // namespace

// The server's array literal: texts quoted, with their quotes and
// backslashes escaped; NULL for none.
void ValueList::next() {
    if (count_++ > 0) text_ += ',';
}

void ValueList::number(int64_t value) {
    next();
    text_ += std::to_string(value);
}

void ValueList::text(std::string_view value) {
    next();
    text_ += '"';
    for (char c : value) {
        if (c == '"' || c == '\\') text_ += '\\';
        text_ += c;
    }
    text_ += '"';
}

void ValueList::none() {
    next();
    text_ += "NULL";
}

const std::string& ValueList::done() {
    if (!done_) text_ += '}';
    done_ = true;
    return text_;
}

RoundTrips roundTrips() {
    return {tripsOf[0].load(), tripsOf[1].load(), tripsOf[2].load()};
}

void countRoundTrip(RoundTrip kind) {
    tripsOf[static_cast<int>(kind)].fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const Backend> postgresBackend(const DatabaseOptions& options) {
    static std::mutex mutex;
    static auto* backends = new std::map<std::string, std::weak_ptr<const Backend>>;
    std::lock_guard<std::mutex> guard(mutex);
    std::string key = options.server.conninfo() + "\n" + options.server.installation;
    auto& slot = (*backends)[key];
    if (auto existing = slot.lock()) return existing;
    auto made = std::make_shared<const PgBackend>(options.server);
    slot = made;
    return made;
}

}  // namespace torq::db::backend
