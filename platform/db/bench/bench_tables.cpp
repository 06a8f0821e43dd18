// Table engine against the raw client library on the same table shape and
// index: rows with a three-field tag; append, seek, skip, replace, a
// filtered full scan and a grouped query. Prints each operation's time and
// "ratio_<op>: engine / raw", and the resident memory around the scan. On
// SQLite the raw side is prepared SQLite statements on a table of its own
// file; with TORQ_TEST_PG naming a server, the same figures on the server
// follow with the prefix "pg_", the raw side being libpq running the
// engine's own statements (prepared once) on a twin table the engine made
// in the same schema, with the same transaction boundaries.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/server_schemas.h"
#include "platform/testing/test_database.h"

using namespace torq;
using namespace torq::db;

namespace {

const int kRows = torq::testing::benchSize(1000000, 10000);
const int kProbes = torq::testing::benchSize(200000, 2000);
// The server answers every statement over a socket: fewer rows keep the run short.
const int kServerRows = torq::testing::benchSize(200000, 2000);
const int kServerProbes = torq::testing::benchSize(40000, 400);

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The row i of every table: keys k1 C(5), k2 C(10), k3 C(6); amount N(13,2).
std::string key1(int i) {
    return "C" + std::to_string(i % 7);
}
std::string key2(int i) {
    return "P" + std::to_string((i * 7919) % 100003);
}
std::string key3(int i) {
    return std::to_string(i % 997);
}
long long cents(int i) {
    return (static_cast<long long>(i) * 104729) % 100000000;
}
std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}
// The tag k1+k2+k3 of row i as a seek names it.
std::string tagKey(int i) {
    return padded(key1(i), 5) + padded(key2(i), 10) + key3(i);
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// What the raw side does for each measured operation, on its own table.
class RawSide {
  public:
    virtual ~RawSide() = default;
    virtual void append(int rows) = 0;
    // Returns false when a probe finds no row.
    virtual bool seek(const std::vector<int>& probes, Decimal& sink) = 0;
    // The rows walked in tag order.
    virtual long long skip(Decimal& sink) = 0;
    virtual bool replace(const std::vector<int>& probes) = 0;
    // The rows with an amount above 500000.00, in record order.
    virtual long long scan(Decimal& sink) = 0;
    virtual void query() = 0;
};

// --- SQLite ----------------------------------------------------------------

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

class SqliteRaw : public RawSide {
  public:
    explicit SqliteRaw(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec(
            "CREATE TABLE raw (_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT 0, "
            "k1 TEXT NOT NULL, k2 TEXT NOT NULL, k3 TEXT NOT NULL, amount INTEGER NOT NULL, "
            "descr TEXT NOT NULL, d INTEGER NOT NULL)");
        exec("CREATE INDEX raw_k ON raw(k1, k2, k3)");
    }
    ~SqliteRaw() override {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void append(int rows) override {
        const Date day = Date::fromYmd(2024, 1, 1);
        const std::string description = "Service line";
        exec("BEGIN");
        sqlite3_stmt* insert =
            prepare("INSERT INTO raw (k1, k2, k3, amount, descr, d) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < rows; ++i) {
            bindText(insert, 1, key1(i));
            bindText(insert, 2, key2(i));
            bindText(insert, 3, key3(i));
            sqlite3_bind_int64(insert, 4, Decimal::fromScaled(cents(i), 2).scaled(2));
            bindText(insert, 5, description);
            sqlite3_bind_int64(insert, 6, day.dayNumber());
            check(sqlite3_step(insert), db_);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
    }
    bool seek(const std::vector<int>& probes, Decimal& sink) override {
        sqlite3_stmt* seek = prepare(
            "SELECT * FROM raw WHERE k1 = ? AND k2 = ? AND k3 = ? AND _deleted = 0 "
            "ORDER BY k1, k2, k3, _recno LIMIT 1");
        for (int p : probes) {
            bindText(seek, 1, key1(p));
            bindText(seek, 2, key2(p));
            bindText(seek, 3, key3(p));
            if (sqlite3_step(seek) != SQLITE_ROW) return false;
            sink += Decimal::fromScaled(sqlite3_column_int64(seek, 5), 2);
            sqlite3_reset(seek);
        }
        return true;
    }
    long long skip(Decimal& sink) override {
        sqlite3_stmt* walk =
            prepare("SELECT * FROM raw WHERE _deleted = 0 ORDER BY k1, k2, k3, _recno");
        long long rows = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            sink += Decimal::fromScaled(sqlite3_column_int64(walk, 5), 2);
            ++rows;
        }
        sqlite3_reset(walk);
        return rows;
    }
    bool replace(const std::vector<int>& probes) override {
        sqlite3_stmt* read = prepare("SELECT * FROM raw WHERE _recno = ?");
        sqlite3_stmt* update = prepare("UPDATE raw SET amount = ? WHERE _recno = ?");
        exec("BEGIN");
        for (int p : probes) {
            sqlite3_bind_int64(read, 1, p + 1);
            if (sqlite3_step(read) != SQLITE_ROW) return false;
            sqlite3_reset(read);
            sqlite3_bind_int64(update, 1, Decimal::fromScaled(cents(p) + 1, 2).scaled(2));
            sqlite3_bind_int64(update, 2, p + 1);
            check(sqlite3_step(update), db_);
            sqlite3_reset(update);
        }
        exec("COMMIT");
        return true;
    }
    long long scan(Decimal& sink) override {
        sqlite3_stmt* filtered =
            prepare("SELECT * FROM raw WHERE amount > ? AND _deleted = 0 ORDER BY _recno");
        sqlite3_bind_int64(filtered, 1, 50000000);
        long long matched = 0;
        while (sqlite3_step(filtered) == SQLITE_ROW) {
            sink += Decimal::fromScaled(sqlite3_column_int64(filtered, 5), 2);
            ++matched;
        }
        sqlite3_reset(filtered);
        return matched;
    }
    void query() override {
        exec(
            "CREATE TEMP TABLE g (_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT "
            "0, k1 TEXT NOT NULL DEFAULT '', total INTEGER NOT NULL DEFAULT 0, n INTEGER NOT "
            "NULL DEFAULT 0)");
        exec(
            "INSERT INTO g (k1, total, n) SELECT k1, coalesce(sum(amount), 0), count(*) FROM raw "
            "WHERE _deleted = 0 GROUP BY k1 ORDER BY k1");
    }

  private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr), db_);
        statements_.push_back(s);
        return s;
    }
    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_); }
    static void bindText(sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// --- PostgreSQL --------------------------------------------------------------

constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

// The statements the engine sends for the cursor operations, on table bt002
// of the engine's schema: its columns, its tag column and its paging.
class PgRaw : public RawSide {
  public:
    PgRaw(const std::string& conninfo, const std::string& schema) : schema_(schema) {
        c_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(c_) != CONNECTION_OK) die(nullptr, "connect");
        exec("SET client_encoding TO 'UTF8'");
        exec("SET client_min_messages TO warning");
        exec("SET search_path TO \"" + schema + "\"");
    }
    ~PgRaw() override { PQfinish(c_); }

    void append(int rows) override {
        const std::string day = std::to_string(Date::fromYmd(2024, 1, 1).dayNumber());
        const std::string description = "Service line";
        prepare("insert",
                "INSERT INTO \"bt002\" (_recno, _deleted, \"k1\", \"k2\", \"k3\", \"amount\", "
                "\"descr\", \"d\", \"_tag_bt002a\") VALUES ((SELECT coalesce(max(_recno), 0) + 1 "
                "FROM \"bt002\"), 0, $1, $2, $3, $4, $5, $6, $7) RETURNING _recno",
                {kText, kText, kText, kInt8, kText, kInt8, kText});
        begin();
        for (int i = 0; i < rows; ++i) {
            const std::string k1 = key1(i), k2 = key2(i), k3 = key3(i),
                              amount = std::to_string(cents(i)), tag = tagKey(i);
            const char* values[] = {k1.c_str(),          k2.c_str(),  k3.c_str(), amount.c_str(),
                                    description.c_str(), day.c_str(), tag.c_str()};
            PGresult* r = run("insert", 7, values);
            lastId_ = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
            PQclear(r);
        }
        exec("COMMIT");
    }
    bool seek(const std::vector<int>& probes, Decimal& sink) override {
        prepare("seek",
                "SELECT " + kColumns +
                    ", \"_tag_bt002a\" FROM \"bt002\" WHERE \"_tag_bt002a\" >= "
                    "$1 AND \"_tag_bt002a\" IS NOT NULL AND _deleted = 0 ORDER BY \"_tag_bt002a\", "
                    "_recno LIMIT $2",
                {kText, kInt8});
        for (int p : probes) {
            const std::string key = tagKey(p);
            const char* values[] = {key.c_str(), "1"};
            PGresult* r = run("seek", 2, values);
            bool found = PQntuples(r) == 1 &&
                         std::string_view(PQgetvalue(r, 0, 8)).substr(0, key.size()) == key;
            if (found) sink += amount(r, 0);
            PQclear(r);
            if (!found) return false;
        }
        return true;
    }
    long long skip(Decimal& sink) override {
        // The first row, then pages after the last row fetched, growing to 512.
        prepare("top",
                "SELECT " + kColumns +
                    ", \"_tag_bt002a\" FROM \"bt002\" WHERE \"_tag_bt002a\" IS "
                    "NOT NULL AND _deleted = 0 ORDER BY \"_tag_bt002a\", _recno LIMIT $1",
                {kInt8});
        prepare("page",
                "SELECT _recno, _deleted, \"amount\", \"_tag_bt002a\" FROM \"bt002\" WHERE "
                "(\"_tag_bt002a\", _recno) > ($1, $2) AND \"_tag_bt002a\" IS NOT NULL AND "
                "_deleted = 0 ORDER BY \"_tag_bt002a\", _recno LIMIT $3",
                {kText, kInt8, kInt8});
        return walk("top", "page", 8, sink);
    }
    bool replace(const std::vector<int>& probes) override {
        prepare("read", "SELECT " + kColumns + ", \"_tag_bt002a\" FROM \"bt002\" WHERE _recno = $1",
                {kInt8});
        prepare("update", "UPDATE \"bt002\" SET \"amount\" = $1 WHERE _recno = $2", {kInt8, kInt8});
        begin();
        for (int p : probes) {
            const std::string recno = std::to_string(p + 1);
            const std::string value = std::to_string(cents(p) + 1);
            const char* read[] = {recno.c_str()};
            PGresult* r = run("read", 1, read);
            bool found = PQntuples(r) == 1;
            PQclear(r);
            if (!found) return false;
            const char* update[] = {value.c_str(), recno.c_str()};
            PQclear(run("update", 2, update));
        }
        exec("COMMIT");
        return true;
    }
    long long scan(Decimal& sink) override {
        prepare("scantop",
                "SELECT " + kColumns +
                    " FROM \"bt002\" WHERE (\"amount\" > ($1 * 100)) AND _deleted = 0 "
                    "ORDER BY _recno LIMIT $2",
                {kInt8, kInt8});
        prepare("scanpage",
                "SELECT _recno, _deleted, \"amount\" FROM \"bt002\" WHERE (\"amount\" > ($1 * "
                "100)) AND "
                "_recno > $2 AND _deleted = 0 ORDER BY _recno LIMIT $3",
                {kInt8, kInt8, kInt8});
        return walk("scantop", "scanpage", -1, sink);
    }
    void query() override {
        // The work table and its rows, each in a unit of its own.
        begin();
        exec(
            "CREATE TABLE pg_temp.\"g\" (_recno BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY "
            "KEY, _deleted BIGINT NOT NULL DEFAULT 0, \"k1\" TEXT COLLATE \"C\" NOT NULL DEFAULT "
            "'', \"total\" BIGINT NOT NULL DEFAULT 0, \"n\" BIGINT NOT NULL DEFAULT 0)");
        exec("COMMIT");
        begin();
        exec(
            "INSERT INTO pg_temp.\"g\" (\"k1\", \"total\", \"n\") SELECT \"bt002\".\"k1\" AS "
            "\"k1\", coalesce(sum(\"bt002\".\"amount\"), 0) AS \"total\", count(*) AS \"n\" FROM "
            "\"bt002\" AS \"bt002\" WHERE \"bt002\"._deleted = 0 GROUP BY \"bt002\".\"k1\" ORDER "
            "BY \"k1\"");
        exec("COMMIT");
    }

  private:
    inline static const std::string kColumns =
        "_recno, _deleted, \"k1\", \"k2\", \"k3\", \"amount\", \"descr\", \"d\"";

    [[noreturn]] void die(PGresult* r, const char* what) {
        std::fprintf(stderr, "pg %s: %s\n", what, r ? PQresultErrorMessage(r) : PQerrorMessage(c_));
        std::exit(1);
    }
    void exec(const std::string& sql) {
        PGresult* r = PQexec(c_, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            die(r, "exec");
        PQclear(r);
    }
    // BEGIN and the unit's hold on the schema's writes, as the engine takes them.
    void begin() {
        exec("BEGIN");
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char ch : "writer:" + schema_) h = (h ^ ch) * 1099511628211ull;
        exec("SELECT pg_try_advisory_xact_lock(" + std::to_string(static_cast<int64_t>(h)) + ")");
    }
    void prepare(const char* name, const std::string& sql, const std::vector<Oid>& types) {
        PGresult* r =
            PQprepare(c_, name, sql.c_str(), static_cast<int>(types.size()), types.data());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) die(r, "prepare");
        PQclear(r);
    }
    PGresult* run(const char* name, int n, const char* const* values) {
        PGresult* r = PQexecPrepared(c_, name, n, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            die(r, "step");
        return r;
    }
    static Decimal amount(PGresult* r, int row, int column = 5) {
        return Decimal::fromScaled(std::strtoll(PQgetvalue(r, row, column), nullptr, 10), 2);
    }
    // The engine's walk: one row from the top, then pages of 64, 256 and 512
    // rows after the last one fetched. The first statement returns every
    // column, the pages only those the walk reads. With `tagColumn` < 0 the
    // walk is in record order under the amount filter, whose bound is the
    // first parameter of both statements.
    long long walk(const char* first, const char* next, int tagColumn, Decimal& sink) {
        const bool filtered = tagColumn < 0;
        const std::string bound = "500000";
        std::string limit = "1", lastKey, lastRecno;
        std::vector<const char*> values;
        if (filtered) values.push_back(bound.c_str());
        values.push_back(limit.c_str());
        PGresult* r = run(first, static_cast<int>(values.size()), values.data());
        int amountColumn = 5, keyColumn = tagColumn, batch = 1;
        long long rows = 0;
        for (;;) {
            const int n = PQntuples(r);
            for (int row = 0; row < n; ++row) sink += amount(r, row, amountColumn);
            rows += n;
            if (n < batch) break;
            lastRecno = PQgetvalue(r, n - 1, 0);
            if (!filtered) lastKey = PQgetvalue(r, n - 1, keyColumn);
            PQclear(r);
            batch = std::min(std::max(batch, 16) * 4, 512);
            limit = std::to_string(batch);
            values.clear();
            if (filtered) values.push_back(bound.c_str());
            if (!filtered) values.push_back(lastKey.c_str());
            values.push_back(lastRecno.c_str());
            values.push_back(limit.c_str());
            r = run(next, static_cast<int>(values.size()), values.data());
            amountColumn = 2;
            keyColumn = 3;
        }
        PQclear(r);
        return rows;
    }

    PGconn* c_ = nullptr;
    std::string schema_;
    int64_t lastId_ = 0;
};

// Every figure on one storage; `prefix` starts each printed name.
// `makeRaw` makes the raw side once the engine's databases exist.
int measure(const std::string& prefix, int rowCount, int probeCount,
            const std::filesystem::path& dir, const DatabaseOptions& options,
            const std::function<std::unique_ptr<RawSide>(Database& company)>& makeRaw) {
    const auto report = [&](const char* op, double engine, double raw) {
        const char* p = prefix.c_str();
        std::printf("%sengine_%s_s: %.3f\n%sraw_%s_s: %.3f\n%sratio_%s: %.2f\n", p, op, engine, p,
                    op, raw, p, op, engine / raw);
        std::fflush(stdout);
    };
    std::printf("%srows: %d\n%sprobes: %d\n", prefix.c_str(), rowCount, prefix.c_str(), probeCount);

    auto catalogue = std::make_shared<Catalogue>();
    const std::vector<FieldDecl> fields = {
        FieldDecl::character("k1", 5),     FieldDecl::character("k2", 10),
        FieldDecl::character("k3", 6),     FieldDecl::numeric("amount", 13, 2),
        FieldDecl::character("descr", 30), FieldDecl::date("d")};
    catalogue->declare(DatabaseKind::Company, TableDecl{"bt001", fields, {{"BT001A", "k1+k2+k3"}}});
    // The raw side's twin, where the raw side works on the engine's own table.
    catalogue->declare(DatabaseKind::Company, TableDecl{"bt002", fields, {{"BT002A", "k1+k2+k3"}}});
    Installation installation(dir, catalogue, options);
    Location location(installation, "LOC", true);
    Session session(location);
    Cursor& t = session.use("bt001");
    std::unique_ptr<RawSide> raw = makeRaw(*location.companyDatabase());
    Date day = Date::fromYmd(2024, 1, 1);
    const std::string description = "Service line";

    // --- append
    auto start = std::chrono::steady_clock::now();
    session.begin();
    for (int i = 0; i < rowCount; ++i)
        t.append({{"k1", Value::character(key1(i))},
                  {"k2", Value::character(key2(i))},
                  {"k3", Value::character(key3(i))},
                  {"amount", Value::numeric(Decimal::fromScaled(cents(i), 2))},
                  {"descr", Value::character(description)},
                  {"d", Value::date(day)}});
    session.commit();
    double engine = seconds(start);
    start = std::chrono::steady_clock::now();
    raw->append(rowCount);
    report("append", engine, seconds(start));

    std::mt19937 random(42);
    std::vector<int> probes(probeCount);
    for (int& p : probes) p = static_cast<int>(random() % rowCount);

    // --- seek
    t.setOrder("BT001A");
    Decimal sink;
    start = std::chrono::steady_clock::now();
    for (int p : probes) {
        if (!t.seek(tagKey(p))) return 2;
        sink += t.decimal("amount");
    }
    engine = seconds(start);
    start = std::chrono::steady_clock::now();
    if (!raw->seek(probes, sink)) return 3;
    report("seek", engine, seconds(start));

    // --- skip: the whole table in tag order
    start = std::chrono::steady_clock::now();
    long long rows = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        sink += t.decimal("amount");
        ++rows;
    }
    engine = seconds(start);
    if (rows != rowCount) return 4;
    start = std::chrono::steady_clock::now();
    rows = raw->skip(sink);
    report("skip", engine, seconds(start));
    if (rows != rowCount) return 4;

    // --- replace: go to a row, change its amount
    start = std::chrono::steady_clock::now();
    session.begin();
    for (int p : probes) {
        t.go(p + 1);
        t.replace("amount", Decimal::fromScaled(cents(p) + 1, 2));
    }
    session.commit();
    engine = seconds(start);
    start = std::chrono::steady_clock::now();
    if (!raw->replace(probes)) return 5;
    report("replace", engine, seconds(start));

    // --- filtered full scan, in record order
    t.clearOrder();
    std::ofstream("/proc/self/clear_refs") << "5";
    long rssBefore = statusKb("VmRSS:"), peakBefore = statusKb("VmHWM:");
    start = std::chrono::steady_clock::now();
    long long matched =
        t.scan({"amount > 500000", {}, false}, [&](Cursor& c) { sink += c.decimal("amount"); });
    engine = seconds(start);
    long rssAfter = statusKb("VmRSS:"), peakAfter = statusKb("VmHWM:");
    start = std::chrono::steady_clock::now();
    long long rawMatched = raw->scan(sink);
    report("scan", engine, seconds(start));
    if (matched != rawMatched) return 6;
    const char* p = prefix.c_str();
    std::printf(
        "%sscan_rows: %lld\n%srss_before_scan_kb: %ld\n%srss_after_scan_kb: %ld\n"
        "%speak_rss_before_scan_kb: %ld\n%speak_rss_after_scan_kb: %ld\n",
        p, matched, p, rssBefore, p, rssAfter, p, peakBefore, p, peakAfter);

    // --- grouped query into a work cursor
    start = std::chrono::steady_clock::now();
    Cursor& groups = Query(session)
                         .from("bt001")
                         .select("k1")
                         .select(Aggregate::Sum, "amount", "total")
                         .select(Aggregate::Count, "*", "n")
                         .groupBy("k1")
                         .orderBy("k1")
                         .into("groups");
    engine = seconds(start);
    if (groups.recordCount() != 7) return 7;
    start = std::chrono::steady_clock::now();
    raw->query();
    report("query", engine, seconds(start));

    std::printf("%schecksum: %s\n", p, sink.toString().c_str());
    return 0;
}

std::filesystem::path temporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int main() {
    std::filesystem::path dir = temporaryFolder();
    if (dir.empty()) return 1;
    DatabaseOptions options;
    options.create = true;
    int rc = measure("", kRows, kProbes, dir, options,
                     [&](Database&) { return std::make_unique<SqliteRaw>(dir / "raw.db"); });
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (rc != 0) return rc;

    const char* server = std::getenv("TORQ_TEST_PG");
    if (!server || !*server) {
        std::printf("pg: left out, TORQ_TEST_PG names no server\n");
        return 0;
    }
    dir = temporaryFolder();
    if (dir.empty()) return 1;
    DatabaseOptions pg = testing::databaseOptions(dir, true, "postgres");
    try {
        rc = measure("pg_", kServerRows, kServerProbes, dir, pg, [&](Database& company) {
            return std::make_unique<PgRaw>(server, company.serverSchema());
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pg: %s\n", e.what());
        rc = 1;
    }
    torq::testing::dropServerSchemas(server, pg.server.installation);
    std::filesystem::remove_all(dir, ec);
    return rc;
}
