// Table engine against raw prepared SQLite statements on the same table
// shape and index: a million rows with a three-field tag; append, seek,
// skip, replace, a filtered full scan and a grouped query. Prints each
// operation's time and "ratio_<op>: engine / raw", and the resident memory
// around the scan.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::db;

namespace {

constexpr int kRows = 1000000;
constexpr int kProbes = 200000;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The row i of both tables: keys k1 C(5), k2 C(10), k3 C(6); amount N(13,2).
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

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    return s;
}

void exec(sqlite3* db, const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

void bindText(sqlite3_stmt* s, int i, const std::string& t) {
    sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

void report(const char* op, double engine, double raw) {
    std::printf("engine_%s_s: %.3f\nraw_%s_s: %.3f\nratio_%s: %.2f\n", op, engine, op, raw, op,
                engine / raw);
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    std::filesystem::path dir = pattern;

    auto catalogue = std::make_shared<Catalogue>();
    catalogue->declare(
        DatabaseKind::Company,
        TableDecl{"bt001",
                  {FieldDecl::character("k1", 5), FieldDecl::character("k2", 10),
                   FieldDecl::character("k3", 6), FieldDecl::numeric("amount", 13, 2),
                   FieldDecl::character("descr", 30), FieldDecl::date("d")},
                  {{"BT001A", "k1+k2+k3"}}});
    DatabaseOptions options;
    options.create = true;
    Installation installation(dir, catalogue, options);
    Location location(installation, "LOC", true);
    Session session(location);
    Cursor& t = session.use("bt001");

    sqlite3* raw = nullptr;
    sqlite3_open((dir / "raw.db").c_str(), &raw);
    exec(raw, "PRAGMA journal_mode=WAL");
    exec(raw, "PRAGMA synchronous=FULL");
    exec(raw,
         "CREATE TABLE raw (_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT 0, "
         "k1 TEXT NOT NULL, k2 TEXT NOT NULL, k3 TEXT NOT NULL, amount INTEGER NOT NULL, "
         "descr TEXT NOT NULL, d INTEGER NOT NULL)");
    exec(raw, "CREATE INDEX raw_k ON raw(k1, k2, k3)");
    Date day = Date::fromYmd(2024, 1, 1);
    const std::string description = "Service line";

    // --- append
    auto start = std::chrono::steady_clock::now();
    session.begin();
    for (int i = 0; i < kRows; ++i)
        t.append({{"k1", Value::character(key1(i))},
                  {"k2", Value::character(key2(i))},
                  {"k3", Value::character(key3(i))},
                  {"amount", Value::numeric(Decimal::fromScaled(cents(i), 2))},
                  {"descr", Value::character(description)},
                  {"d", Value::date(day)}});
    session.commit();
    double engine = seconds(start);
    start = std::chrono::steady_clock::now();
    exec(raw, "BEGIN");
    sqlite3_stmt* insert =
        prepare(raw, "INSERT INTO raw (k1, k2, k3, amount, descr, d) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i) {
        bindText(insert, 1, key1(i));
        bindText(insert, 2, key2(i));
        bindText(insert, 3, key3(i));
        sqlite3_bind_int64(insert, 4, Decimal::fromScaled(cents(i), 2).scaled(2));
        bindText(insert, 5, description);
        sqlite3_bind_int64(insert, 6, day.dayNumber());
        check(sqlite3_step(insert), raw);
        sqlite3_reset(insert);
    }
    exec(raw, "COMMIT");
    report("append", engine, seconds(start));

    std::mt19937 random(42);
    std::vector<int> probes(kProbes);
    for (int& p : probes) p = static_cast<int>(random() % kRows);

    // --- seek
    t.setOrder("BT001A");
    Decimal sink;
    start = std::chrono::steady_clock::now();
    for (int p : probes) {
        std::string key = key1(p);
        key.resize(5, ' ');
        std::string k2 = key2(p);
        k2.resize(10, ' ');
        if (!t.seek(key + k2 + key3(p))) return 2;
        sink += t.decimal("amount");
    }
    engine = seconds(start);
    sqlite3_stmt* seek =
        prepare(raw,
                "SELECT * FROM raw WHERE k1 = ? AND k2 = ? AND k3 = ? AND _deleted = 0 "
                "ORDER BY k1, k2, k3, _recno LIMIT 1");
    start = std::chrono::steady_clock::now();
    for (int p : probes) {
        bindText(seek, 1, key1(p));
        bindText(seek, 2, key2(p));
        bindText(seek, 3, key3(p));
        if (sqlite3_step(seek) != SQLITE_ROW) return 3;
        sink += Decimal::fromScaled(sqlite3_column_int64(seek, 5), 2);
        sqlite3_reset(seek);
    }
    report("seek", engine, seconds(start));

    // --- skip: the whole table in tag order
    start = std::chrono::steady_clock::now();
    long long rows = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        sink += t.decimal("amount");
        ++rows;
    }
    engine = seconds(start);
    if (rows != kRows) return 4;
    sqlite3_stmt* walk =
        prepare(raw, "SELECT * FROM raw WHERE _deleted = 0 ORDER BY k1, k2, k3, _recno");
    start = std::chrono::steady_clock::now();
    while (sqlite3_step(walk) == SQLITE_ROW)
        sink += Decimal::fromScaled(sqlite3_column_int64(walk, 5), 2);
    sqlite3_reset(walk);
    report("skip", engine, seconds(start));

    // --- replace: go to a row, change its amount
    start = std::chrono::steady_clock::now();
    session.begin();
    for (int p : probes) {
        t.go(p + 1);
        t.replace("amount", Decimal::fromScaled(cents(p) + 1, 2));
    }
    session.commit();
    engine = seconds(start);
    sqlite3_stmt* read = prepare(raw, "SELECT * FROM raw WHERE _recno = ?");
    sqlite3_stmt* update = prepare(raw, "UPDATE raw SET amount = ? WHERE _recno = ?");
    start = std::chrono::steady_clock::now();
    exec(raw, "BEGIN");
    for (int p : probes) {
        sqlite3_bind_int64(read, 1, p + 1);
        if (sqlite3_step(read) != SQLITE_ROW) return 5;
        sqlite3_reset(read);
        sqlite3_bind_int64(update, 1, Decimal::fromScaled(cents(p) + 1, 2).scaled(2));
        sqlite3_bind_int64(update, 2, p + 1);
        check(sqlite3_step(update), raw);
        sqlite3_reset(update);
    }
    exec(raw, "COMMIT");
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
    sqlite3_stmt* filtered =
        prepare(raw, "SELECT * FROM raw WHERE amount > ? AND _deleted = 0 ORDER BY _recno");
    sqlite3_bind_int64(filtered, 1, 50000000);
    long long rawMatched = 0;
    start = std::chrono::steady_clock::now();
    while (sqlite3_step(filtered) == SQLITE_ROW) {
        sink += Decimal::fromScaled(sqlite3_column_int64(filtered, 5), 2);
        ++rawMatched;
    }
    sqlite3_reset(filtered);
    report("scan", engine, seconds(start));
    if (matched != rawMatched) return 6;
    std::printf(
        "scan_rows: %lld\nrss_before_scan_kb: %ld\nrss_after_scan_kb: %ld\n"
        "peak_rss_before_scan_kb: %ld\npeak_rss_after_scan_kb: %ld\n",
        matched, rssBefore, rssAfter, peakBefore, peakAfter);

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
    exec(raw,
         "CREATE TEMP TABLE g (_recno INTEGER PRIMARY KEY, _deleted INTEGER NOT NULL DEFAULT 0, "
         "k1 TEXT NOT NULL DEFAULT '', total INTEGER NOT NULL DEFAULT 0, n INTEGER NOT NULL "
         "DEFAULT 0)");
    exec(raw,
         "INSERT INTO g (k1, total, n) SELECT k1, coalesce(sum(amount), 0), count(*) FROM raw "
         "WHERE _deleted = 0 GROUP BY k1 ORDER BY k1");
    report("query", engine, seconds(start));

    std::printf("checksum: %s\n", sink.toString().c_str());
    sqlite3_finalize(insert);
    sqlite3_finalize(seek);
    sqlite3_finalize(walk);
    sqlite3_finalize(read);
    sqlite3_finalize(update);
    sqlite3_finalize(filtered);
    sqlite3_close(raw);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
