// Posting speed: 100 batches of 1,000 journal lines (500 entry lines with a
// debit and a credit side each, a deposit item on every tenth line) posted
// into the current year of a fresh company database, each batch its own
// unit of work. The main figure is a sub-ledger journal's shape: 25 accounts
// and rising document numbers as control numbers. The spread figure puts the
// lines on 200 accounts with 50 recurring control numbers, so every order of
// the journal table is written all over. Prints journal lines per second.
//
// Beside each figure, the raw client library doing a batch's statements on
// a second company database made the same way: the same SQL on the same
// tables and indexes, prepared once, one transaction per batch. It looks the
// accounts and counters up by their tags, inserts the journal lines and bank
// items the engine wrote (read back from the engine's database, tag values
// and all) and updates each account's line counter and period total. The
// two alternate batch by batch; both databases have the first batch posted
// by the engine, so the ratio is over batches 2 to 100. On SQLite the raw side is SQLite's C API;
// with TORQ_TEST_PG naming a server, the same figures follow with the prefix "pg_", the raw side
// being libpq on the engine's schema, and a third company takes the same statements through
// libpq's pipeline mode (raw_pipeline_lines_per_s; ratio_posting_pipeline is the engine's time
// over that one's). The round trips of one of the engine's batches follow, by kind.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/server_schemas.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kBatches = torq::testing::benchSize(100, 5);
const int kEntryLines = torq::testing::benchSize(500, 50);
const char* const kCompany = "BENCH";

std::string accountCode(int n) {
    return std::to_string(10000 + n);
}

struct Shape {
    int accounts;
    bool risingControlNumbers;
};

ledger::GlBatch makeBatch(const Shape& shape, int b) {
    ledger::GlBatch batch;
    batch.year = ledger::FiscalYear::Current;
    batch.period = 1 + b % 12;
    for (int i = 0; i < kEntryLines; ++i) {
        ledger::EntryLine line;
        line.date = Date::fromYmd(2024, 1 + b % 12, 1 + i % 28);
        line.type = "J/E";
        line.description = "BENCHMARK LINE " + std::to_string(i);
        line.debitAccount = accountCode((i * 7 + b) % shape.accounts);
        line.creditAccount = accountCode((i * 13 + b + 1) % shape.accounts);
        line.debitAmount = Decimal::fromScaled(1000 + i, 2);
        line.creditAmount = line.debitAmount;
        line.deposit = i % 10 == 0;
        line.controlNumber = shape.risingControlNumbers
                                 ? std::to_string(1000000 + b * kEntryLines + i / 2)
                                 : "CTL" + std::to_string(i % 50);
        batch.lines.push_back(std::move(line));
    }
    return batch;
}

// A fresh company with the shape's chart of accounts.
struct Company {
    Company(const fs::path& root, const std::string& backend, const Shape& shape) {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        options = testing::databaseOptions(root, true, backend);
        installation = std::make_unique<db::Installation>(root, catalogue, options);
        location = std::make_unique<db::Location>(*installation, "LOC1", true);
        session = std::make_unique<db::Session>(*location);
        db::Session::Transaction unit(*session);
        db::Cursor& accounts = session->use("gl001");
        for (int n = 0; n < shape.accounts; ++n)
            accounts.append({{"gl100", Value::character(kCompany)},
                             {"gl101", Value::character(accountCode(n))},
                             {"gl103", Value::character(n % 2 ? "EXPENSE" : "CURRENT ASSETS")}});
        session->close("gl001");
        unit.commit();
        context.company = kCompany;
        context.userId = "BENCH";
        context.dealerType = "NV";
        context.retainedEarnings = accountCode(0);
    }
    db::Database& database() const { return *location->companyDatabase(); }

    // Posts batch b; false when it was refused.
    bool post(const Shape& shape, int b, Clock::duration& spent, int& journalLines,
              int& bankItems) {
        const ledger::GlBatch batch = makeBatch(shape, b);
        const db::backend::RoundTrips before = db::backend::roundTrips();
        const auto start = Clock::now();
        const ledger::PostingResult result = ledger::post_gl_batch(*session, context, batch);
        spent = Clock::now() - start;
        const db::backend::RoundTrips after = db::backend::roundTrips();
        trips.statements += after.statements - before.statements;
        trips.savepoints += after.savepoints - before.savepoints;
        trips.locks += after.locks - before.locks;
        journalLines = result.journalLines;
        bankItems = result.bankItems;
        return result.posted;
    }

    db::DatabaseOptions options;
    db::backend::RoundTrips trips;  // of every batch posted
    std::unique_ptr<db::Installation> installation;
    std::unique_ptr<db::Location> location;
    std::unique_ptr<db::Session> session;
    ledger::PostingContext context;
};

// --- The raw client libraries behind one small interface -------------------

// A stored value as the client library returns it.
struct Cell {
    enum Kind { Null, Int, Real, Text } kind = Null;
    long long i = 0;
    double d = 0;
    std::string s;
};

class RawStatement {
  public:
    virtual ~RawStatement() = default;
    virtual void bind(int index, const Cell& value) = 0;
    void bindInt(int index, long long value) { bind(index, Cell{Cell::Int, value, 0, {}}); }
    void bindText(int index, std::string value) {
        bind(index, Cell{Cell::Text, 0, 0, std::move(value)});
    }
    // True while a row is available.
    virtual bool step() = 0;
    virtual Cell column(int index) const = 0;
    virtual void reset() = 0;
};

class RawLink {
  public:
    virtual ~RawLink() = default;
    // `sql` has the engine's "?N" placeholders.
    virtual std::unique_ptr<RawStatement> prepare(const std::string& sql) = 0;
    virtual void exec(const std::string& sql) = 0;
    // A write transaction as the engine takes one.
    virtual void begin() = 0;
    void commit() { exec("COMMIT"); }
};

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "raw: %s\n", what.c_str());
    std::exit(1);
}

class SqliteStatement : public RawStatement {
  public:
    SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK)
            die(sqlite3_errmsg(db));
    }
    ~SqliteStatement() override { sqlite3_finalize(s_); }
    void bind(int index, const Cell& v) override {
        switch (v.kind) {
            case Cell::Null:
                sqlite3_bind_null(s_, index);
                break;
            case Cell::Int:
                sqlite3_bind_int64(s_, index, v.i);
                break;
            case Cell::Real:
                sqlite3_bind_double(s_, index, v.d);
                break;
            case Cell::Text:
                sqlite3_bind_text(s_, index, v.s.data(), static_cast<int>(v.s.size()),
                                  SQLITE_TRANSIENT);
                break;
        }
    }
    bool step() override {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) die(sqlite3_errmsg(db_));
        return false;
    }
    Cell column(int index) const override {
        switch (sqlite3_column_type(s_, index)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
                return {Cell::Int, sqlite3_column_int64(s_, index), 0, {}};
            case SQLITE_FLOAT:
                return {Cell::Real, 0, sqlite3_column_double(s_, index), {}};
            default:
                return {Cell::Text, 0, 0,
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(s_, index)),
                                    sqlite3_column_bytes(s_, index))};
        }
    }
    void reset() override { sqlite3_reset(s_); }

  private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// The company file with the engine's connection settings.
class SqliteLink : public RawLink {
  public:
    explicit SqliteLink(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            die(file.string());
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=OFF");
        exec("PRAGMA temp_store=FILE");
        exec("PRAGMA wal_autocheckpoint=10000");
    }
    ~SqliteLink() override { sqlite3_close(db_); }
    std::unique_ptr<RawStatement> prepare(const std::string& sql) override {
        return std::make_unique<SqliteStatement>(db_, sql);
    }
    void exec(const std::string& sql) override {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            die(sqlite3_errmsg(db_));
    }
    void begin() override { exec("BEGIN IMMEDIATE"); }

  private:
    sqlite3* db_ = nullptr;
};

// "?N" as the server's "$N".
std::string serverPlaceholders(const std::string& sql) {
    std::string out;
    for (char c : sql) out += c == '?' ? '$' : c;
    return out;
}

class PgStatement : public RawStatement {
  public:
    PgStatement(PGconn* c, const std::string& sql, int number) : c_(c) {
        name_ = "raw" + std::to_string(number);
        const std::string text = serverPlaceholders(sql);
        int params = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '$') params = std::max(params, std::atoi(text.c_str() + i + 1));
        values_.resize(params);
        null_.assign(params, true);
        PGresult* r = PQprepare(c, name_.c_str(), text.c_str(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) die(PQresultErrorMessage(r));
        PQclear(r);
    }
    ~PgStatement() override { reset(); }
    void bind(int index, const Cell& v) override {
        null_[index - 1] = v.kind == Cell::Null;
        if (v.kind == Cell::Int) values_[index - 1] = std::to_string(v.i);
        if (v.kind == Cell::Text) values_[index - 1] = v.s;
        if (v.kind == Cell::Real) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.17g", v.d);
            values_[index - 1] = buffer;
        }
    }
    bool step() override {
        if (!r_) {
            std::vector<const char*> values(values_.size());
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = null_[i] ? nullptr : values_[i].c_str();
            r_ = PQexecPrepared(c_, name_.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0);
            if (PQresultStatus(r_) != PGRES_COMMAND_OK && PQresultStatus(r_) != PGRES_TUPLES_OK)
                die(PQresultErrorMessage(r_));
            row_ = -1;
        }
        return ++row_ < PQntuples(r_);
    }
    Cell column(int index) const override {
        if (PQgetisnull(r_, row_, index)) return {};
        const char* v = PQgetvalue(r_, row_, index);
        switch (PQftype(r_, index)) {
            case 20:
                return {Cell::Int, std::strtoll(v, nullptr, 10), 0, {}};
            case 701:
                return {Cell::Real, 0, std::strtod(v, nullptr), {}};
            default:
                return {Cell::Text, 0, 0, v};
        }
    }
    void reset() override {
        if (r_) PQclear(r_);
        r_ = nullptr;
    }

  private:
    PGconn* c_;
    std::string name_;
    std::vector<std::string> values_;
    std::vector<bool> null_;
    PGresult* r_ = nullptr;
    int row_ = -1;
};

// A connection in the engine's schema.
class PgLink : public RawLink {
  public:
    PgLink(const std::string& conninfo, const std::string& schema) : schema_(schema) {
        c_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(c_) != CONNECTION_OK) die(PQerrorMessage(c_));
        exec("SET client_encoding TO 'UTF8'");
        exec("SET client_min_messages TO warning");
        exec("SET search_path TO \"" + schema + "\"");
    }
    ~PgLink() override { PQfinish(c_); }
    std::unique_ptr<RawStatement> prepare(const std::string& sql) override {
        return std::make_unique<PgStatement>(c_, sql, ++statements_);
    }
    void exec(const std::string& sql) override {
        PGresult* r = PQexec(c_, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            die(PQresultErrorMessage(r));
        PQclear(r);
    }
    // BEGIN and the unit's hold on the schema's writes.
    void begin() override {
        exec("BEGIN");
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char ch : "writer:" + schema_) h = (h ^ ch) * 1099511628211ull;
        exec("SELECT pg_try_advisory_xact_lock(" + std::to_string(static_cast<int64_t>(h)) + ")");
    }

  private:
    PGconn* c_ = nullptr;
    std::string schema_;
    int statements_ = 0;
};

std::unique_ptr<RawLink> rawLink(const Company& company) {
    const db::Database& database = company.database();
    if (database.serverSchema().empty()) return std::make_unique<SqliteLink>(database.path());
    return std::make_unique<PgLink>(std::getenv("TORQ_TEST_PG"), database.serverSchema());
}

// --- The engine's statement texts for one table ------------------------------

struct TableSql {
    TableSql(const db::Database& database, const std::string& table) {
        db::TableDecl decl;
        if (!database.findTable(table, decl)) die("no table " + table);
        const db::backend::Backend& backend = database.backend();
        name = backend.quote(table);
        std::string columns = "_deleted", values = "0";
        int n = 0;
        for (const db::FieldDecl& f : decl.fields) {
            fields.push_back(f.name);
            quoted.push_back(backend.quote(f.name));
            select += ", " + quoted.back();
            columns += ", " + quoted.back();
            values += ", ?" + std::to_string(++n);
        }
        for (const db::TagDecl& t : decl.tags) {
            std::string tag = "_tag_";
            for (char c : t.name)
                tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            tags.push_back(backend.quote(tag));
            columns += ", " + tags.back();
            values += ", ?" + std::to_string(++n);
        }
        select = "_recno, _deleted" + select;
        insert = backend.insertRow(name, columns, values);
    }
    int field(const std::string& f) const {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == f) return static_cast<int>(i);
        die("no field " + f);
    }
    // The first row at or after a key of the first tag.
    std::string seek(bool hideDeleted) const {
        return "SELECT " + select + ", " + tags[0] + " FROM " + name + " WHERE " + tags[0] +
               " >= ?1 AND " + tags[0] + " IS NOT NULL" + (hideDeleted ? " AND _deleted = 0" : "") +
               " ORDER BY " + tags[0] + ", _recno LIMIT ?2";
    }
    // Every stored value but the record number and the deleted mark, of the
    // rows after a record number.
    std::string rows() const {
        std::string list;
        for (size_t f = 0; f < quoted.size(); ++f) list += (f ? ", " : "") + quoted[f];
        for (const std::string& t : tags) list += ", " + t;
        return "SELECT " + list + " FROM " + name + " WHERE _recno > ?1 ORDER BY _recno";
    }

    std::string name, select, insert;
    std::vector<std::string> fields, quoted, tags;
};

using Row = std::vector<Cell>;

long long number(const Cell& c) {
    return c.kind == Cell::Int ? c.i : c.kind == Cell::Real ? static_cast<long long>(c.d) : 0;
}

// Reads a table's rows as they are added, for the raw side to write again.
class Reader {
  public:
    Reader(RawLink& link, const db::Database& database, const std::string& table)
        : sql_(database, table), stmt_(link.prepare(sql_.rows())) {}
    // The rows added since the last call.
    std::vector<Row> added() {
        std::vector<Row> rows;
        const size_t n = sql_.fields.size() + sql_.tags.size();
        stmt_->bindInt(1, last_);
        while (stmt_->step()) {
            Row row(n);
            for (size_t c = 0; c < n; ++c) row[c] = stmt_->column(static_cast<int>(c));
            rows.push_back(std::move(row));
        }
        stmt_->reset();
        last_ += static_cast<long long>(rows.size());
        return rows;
    }

  private:
    TableSql sql_;
    std::unique_ptr<RawStatement> stmt_;
    long long last_ = 0;
};

// A batch's statements through the raw link: the period check, the
// accounts and counters looked up by their tags, the journal lines and
// bank items inserted, each account's line counter and period total
// updated, in one transaction.
class RawPoster {
  public:
    RawPoster(RawLink& link, const db::Database& database)
        : link_(link),
          accounts_(database, "gl001"),
          journal_(database, "gl003"),
          bank_(database, "gl006"),
          counters_(database, "bc001"),
          periods_(database, "gl008") {
        account_ = journal_.field("gl301");
        amount_ = journal_.field("gl307");
        counterColumn_ = 2 + accounts_.field(ledger::lineCounterField(kYear));
        counterValue_ = 2 + counters_.field("bc102");
        closed_ = link.prepare("SELECT " + periods_.select + " FROM " + periods_.name +
                               " WHERE _deleted = 0 ORDER BY _recno LIMIT ?1");
        seekAccount_ = link.prepare(accounts_.seek(true));
        seekCounter_ = link.prepare(counters_.seek(false));
        drawCounter_ =
            link.prepare("UPDATE " + counters_.name + " SET \"bc102\" = ?1 WHERE _recno = ?2");
        insertJournal_ = link.prepare(journal_.insert);
        insertBank_ = link.prepare(bank_.insert);
        readAccount_ = link.prepare("SELECT " + accounts_.select + ", " + accounts_.tags[0] +
                                    " FROM " + accounts_.name + " WHERE _recno = ?1");
    }

    Clock::duration post(int period, const std::vector<Row>& journal,
                         const std::vector<Row>& bank) {
        auto& update = updates_[period];
        if (!update)
            update = link_.prepare("UPDATE " + accounts_.name + " SET \"" +
                                   ledger::lineCounterField(kYear) + "\" = ?1, \"" +
                                   ledger::periodTotalField(kYear, period) +
                                   "\" = ?2 WHERE _recno = ?3");
        const int totalColumn = 2 + accounts_.field(ledger::periodTotalField(kYear, period));
        const auto start = Clock::now();
        link_.begin();
        closed_->bindInt(1, 1);
        while (closed_->step()) {
        }
        closed_->reset();
        // Each account of the batch, in the order its lines name them.
        struct Touched {
            long long recno = 0, sides = 0, delta = 0;
        };
        std::map<std::string, Touched> touched;
        std::vector<std::string> order;
        for (const Row& line : journal) {
            const std::string& code = line[account_].s;
            auto [it, fresh] = touched.try_emplace(code);
            it->second.sides += 1;
            it->second.delta += number(line[amount_]);
            if (!fresh) continue;
            order.push_back(code);
            seekAccount_->bindText(1, kCompany + code);
            seekAccount_->bindInt(2, 1);
            if (!seekAccount_->step()) die("no account " + code);
            it->second.recno = number(seekAccount_->column(0));
            seekAccount_->reset();
        }
        for (const char* code : {"021", "002"}) {
            seekCounter_->bindText(1, std::string(kCompany) + code);
            seekCounter_->bindInt(2, 1);
            if (!seekCounter_->step()) die(std::string("no counter ") + code);
            const long long recno = number(seekCounter_->column(0));
            const long long value = number(seekCounter_->column(counterValue_));
            seekCounter_->reset();
            drawCounter_->bindInt(1, value + 1);
            drawCounter_->bindInt(2, recno);
            drawCounter_->step();
            drawCounter_->reset();
        }
        for (const Row& row : journal) insert(*insertJournal_, row);
        for (const Row& row : bank) insert(*insertBank_, row);
        for (const std::string& code : order) {
            const Touched& t = touched[code];
            readAccount_->bindInt(1, t.recno);
            if (!readAccount_->step()) die("account " + code + " is gone");
            const long long counter = number(readAccount_->column(counterColumn_));
            const long long total = number(readAccount_->column(totalColumn));
            readAccount_->reset();
            update->bindInt(1, counter + t.sides);
            update->bindInt(2, total + t.delta);
            update->bindInt(3, t.recno);
            update->step();
            update->reset();
        }
        link_.commit();
        return Clock::now() - start;
    }

  private:
    static constexpr ledger::FiscalYear kYear = ledger::FiscalYear::Current;

    // The server returns the new record number, as the engine asks it to.
    void insert(RawStatement& stmt, const Row& row) {
        for (size_t c = 0; c < row.size(); ++c) stmt.bind(static_cast<int>(c) + 1, row[c]);
        if (stmt.step()) lastRecno_ = number(stmt.column(0));
        stmt.reset();
    }

    RawLink& link_;
    TableSql accounts_, journal_, bank_, counters_, periods_;
    int account_ = 0, amount_ = 0, counterColumn_ = 0, counterValue_ = 0;
    std::unique_ptr<RawStatement> closed_, seekAccount_, seekCounter_, drawCounter_, insertJournal_,
        insertBank_, readAccount_;
    std::map<int, std::unique_ptr<RawStatement>> updates_;
    long long lastRecno_ = 0;
};

// The same statements as RawPoster, sent to the server in libpq's pipeline
// mode: the look-ups in one round trip, the counters, lines, items and
// account reads in a second, the account updates and the commit in a third.
class PipelinePoster {
  public:
    PipelinePoster(const std::string& conninfo, const db::Database& database)
        : schema_(database.serverSchema()),
          accounts_(database, "gl001"),
          journal_(database, "gl003"),
          bank_(database, "gl006"),
          counters_(database, "bc001"),
          periods_(database, "gl008") {
        c_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(c_) != CONNECTION_OK) die(PQerrorMessage(c_));
        exec("SET client_encoding TO 'UTF8'");
        exec("SET client_min_messages TO warning");
        exec("SET search_path TO \"" + schema_ + "\"");
        account_ = journal_.field("gl301");
        amount_ = journal_.field("gl307");
        counterColumn_ = 2 + accounts_.field(ledger::lineCounterField(kYear));
        counterValue_ = 2 + counters_.field("bc102");
        prepare("closed", "SELECT " + periods_.select + " FROM " + periods_.name +
                              " WHERE _deleted = 0 ORDER BY _recno LIMIT ?1");
        prepare("seek_account", accounts_.seek(true));
        prepare("seek_counter", counters_.seek(false));
        prepare("draw_counter",
                "UPDATE " + counters_.name + " SET \"bc102\" = ?1 WHERE _recno = ?2");
        prepare("insert_journal", journal_.insert);
        prepare("insert_bank", bank_.insert);
        prepare("read_account", "SELECT " + accounts_.select + ", " + accounts_.tags[0] + " FROM " +
                                    accounts_.name + " WHERE _recno = ?1");
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char ch : "writer:" + schema_) h = (h ^ ch) * 1099511628211ull;
        writerLock_ =
            "SELECT pg_try_advisory_xact_lock(" + std::to_string(static_cast<int64_t>(h)) + ")";
    }
    ~PipelinePoster() { PQfinish(c_); }

    Clock::duration post(int period, const std::vector<Row>& journal,
                         const std::vector<Row>& bank) {
        const std::string update = "update_" + std::to_string(period);
        if (!updates_.count(period)) {
            prepare(update, "UPDATE " + accounts_.name + " SET \"" +
                                ledger::lineCounterField(kYear) + "\" = ?1, \"" +
                                ledger::periodTotalField(kYear, period) +
                                "\" = ?2 WHERE _recno = ?3");
            updates_.insert(period);
        }
        const int totalColumn = 2 + accounts_.field(ledger::periodTotalField(kYear, period));
        struct Touched {
            long long recno = 0, sides = 0, delta = 0;
        };
        std::map<std::string, Touched> touched;
        std::vector<std::string> order;
        for (const Row& line : journal) {
            const std::string& code = line[account_].s;
            auto [it, fresh] = touched.try_emplace(code);
            it->second.sides += 1;
            it->second.delta += number(line[amount_]);
            if (fresh) order.push_back(code);
        }
        const auto start = Clock::now();
        if (PQenterPipelineMode(c_) != 1) die("pipeline mode");
        send("BEGIN");
        send(writerLock_);
        sendPrepared("closed", {"1"});
        for (const std::string& code : order) sendPrepared("seek_account", {kCompany + code, "1"});
        for (const char* code : {"021", "002"})
            sendPrepared("seek_counter", {std::string(kCompany) + code, "1"});
        std::vector<PGresult*> looked = sync(3 + order.size() + 2);
        for (size_t i = 0; i < order.size(); ++i) {
            PGresult* r = looked[3 + i];
            if (PQntuples(r) < 1) die("no account " + order[i]);
            touched[order[i]].recno = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
        }
        std::vector<std::pair<std::string, std::string>> draws;
        for (size_t k = 0; k < 2; ++k) {
            PGresult* r = looked[3 + order.size() + k];
            if (PQntuples(r) < 1) die("no counter");
            draws.emplace_back(
                std::to_string(std::strtoll(PQgetvalue(r, 0, counterValue_), nullptr, 10) + 1),
                PQgetvalue(r, 0, 0));
        }
        clear(looked);
        for (const auto& [value, recno] : draws) sendPrepared("draw_counter", {value, recno});
        for (const Row& row : journal) sendRow("insert_journal", row);
        for (const Row& row : bank) sendRow("insert_bank", row);
        for (const std::string& code : order)
            sendPrepared("read_account", {std::to_string(touched[code].recno)});
        const size_t written = draws.size() + journal.size() + bank.size();
        std::vector<PGresult*> read = sync(written + order.size());
        std::vector<std::vector<std::string>> updates;
        for (size_t i = 0; i < order.size(); ++i) {
            PGresult* r = read[written + i];
            if (PQntuples(r) < 1) die("account " + order[i] + " is gone");
            const Touched& t = touched[order[i]];
            const long long counter = std::strtoll(PQgetvalue(r, 0, counterColumn_), nullptr, 10);
            const long long total = std::strtoll(PQgetvalue(r, 0, totalColumn), nullptr, 10);
            updates.push_back({std::to_string(counter + t.sides), std::to_string(total + t.delta),
                               std::to_string(t.recno)});
        }
        clear(read);
        for (const auto& u : updates) sendPrepared(update, u);
        send("COMMIT");
        clear(sync(updates.size() + 1));
        if (PQexitPipelineMode(c_) != 1) die("pipeline mode");
        return Clock::now() - start;
    }

  private:
    static constexpr ledger::FiscalYear kYear = ledger::FiscalYear::Current;

    void exec(const std::string& sql) {
        PGresult* r = PQexec(c_, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            die(PQresultErrorMessage(r));
        PQclear(r);
    }
    void prepare(const std::string& name, const std::string& sql) {
        PGresult* r = PQprepare(c_, name.c_str(), serverPlaceholders(sql).c_str(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) die(PQresultErrorMessage(r));
        PQclear(r);
    }
    void send(const std::string& sql) {
        if (PQsendQueryParams(c_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
            die(PQerrorMessage(c_));
    }
    void sendPrepared(const std::string& name, const std::vector<std::string>& params) {
        std::vector<const char*> values;
        for (const std::string& p : params) values.push_back(p.c_str());
        if (PQsendQueryPrepared(c_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0) != 1)
            die(PQerrorMessage(c_));
    }
    // A stored row as text parameters, nulls as nulls.
    void sendRow(const std::string& name, const Row& row) {
        std::vector<std::string> texts(row.size());
        std::vector<const char*> values(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            const Cell& v = row[c];
            if (v.kind == Cell::Null) {
                values[c] = nullptr;
                continue;
            }
            if (v.kind == Cell::Int) texts[c] = std::to_string(v.i);
            if (v.kind == Cell::Text) texts[c] = v.s;
            if (v.kind == Cell::Real) {
                char buffer[40];
                std::snprintf(buffer, sizeof buffer, "%.17g", v.d);
                texts[c] = buffer;
            }
            values[c] = texts[c].c_str();
        }
        if (PQsendQueryPrepared(c_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0) != 1)
            die(PQerrorMessage(c_));
    }
    // Synchronises and returns the results of the `count` queries sent.
    std::vector<PGresult*> sync(size_t count) {
        if (PQpipelineSync(c_) != 1) die(PQerrorMessage(c_));
        std::vector<PGresult*> results;
        for (size_t i = 0; i < count; ++i) {
            PGresult* r = PQgetResult(c_);
            if (!r) die("pipeline: a result is missing");
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                die(PQresultErrorMessage(r));
            results.push_back(r);
            while (PGresult* end = PQgetResult(c_)) PQclear(end);
        }
        PGresult* synced = PQgetResult(c_);
        if (!synced || PQresultStatus(synced) != PGRES_PIPELINE_SYNC) die("pipeline: no sync");
        PQclear(synced);
        return results;
    }
    static void clear(const std::vector<PGresult*>& results) {
        for (PGresult* r : results) PQclear(r);
    }

    PGconn* c_ = nullptr;
    std::string schema_;
    TableSql accounts_, journal_, bank_, counters_, periods_;
    int account_ = 0, amount_ = 0, counterColumn_ = 0, counterValue_ = 0;
    std::string writerLock_;
    std::set<int> updates_;
};

struct Rates {
    double engine = -1;             // journal lines per second, every batch
    double engineLater = -1;        // batches 2 to 100
    double raw = -1;                // batches 2 to 100
    double rawPipeline = -1;        // batches 2 to 100, on a server only
    db::backend::RoundTrips trips;  // per batch, rounded down
};

fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "torq-bench-posting-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The engine's rates and the raw side's for one shape on one backend. The
// engine posts each batch to its company, then the raw side posts the same
// batch to the other, so both meet the machine in the same state.
Rates postingRates(const Shape& shape, const std::string& backend) {
    Rates rates;
    const fs::path engineRoot = temporaryFolder(), rawRoot = temporaryFolder();
    if (engineRoot.empty() || rawRoot.empty()) return rates;
    const bool server = backend == "postgres";
    const fs::path pipelineRoot = server ? temporaryFolder() : fs::path();
    std::vector<std::string> installations;
    bool posted = true;
    {
        Company engine(engineRoot, backend, shape), twin(rawRoot, backend, shape);
        installations = {engine.options.server.installation, twin.options.server.installation};
        std::unique_ptr<Company> piped;
        std::unique_ptr<PipelinePoster> pipeline;
        if (server) {
            piped = std::make_unique<Company>(pipelineRoot, backend, shape);
            installations.push_back(piped->options.server.installation);
            pipeline =
                std::make_unique<PipelinePoster>(std::getenv("TORQ_TEST_PG"), piped->database());
        }
        auto engineLink = rawLink(engine), twinLink = rawLink(twin);
        Reader journal(*engineLink, engine.database(), "gl003");
        Reader bank(*engineLink, engine.database(), "gl006");
        RawPoster raw(*twinLink, twin.database());
        Clock::duration all{}, later{}, rawSpent{}, pipelineSpent{};
        long long lines = 0, laterLines = 0;
        for (int b = 0; b < kBatches && posted; ++b) {
            Clock::duration spent;
            int journalLines = 0, bankItems = 0;
            posted = engine.post(shape, b, spent, journalLines, bankItems);
            all += spent;
            lines += journalLines;
            const std::vector<Row> newLines = journal.added(), newItems = bank.added();
            if (b == 0) {
                posted = posted && twin.post(shape, b, spent, journalLines, bankItems);
                if (piped) posted = posted && piped->post(shape, b, spent, journalLines, bankItems);
                continue;
            }
            later += spent;
            laterLines += journalLines;
            rawSpent += raw.post(makeBatch(shape, b).period, newLines, newItems);
            if (pipeline)
                pipelineSpent += pipeline->post(makeBatch(shape, b).period, newLines, newItems);
        }
        if (posted) {
            rates.engine = lines / std::chrono::duration<double>(all).count();
            rates.engineLater = laterLines / std::chrono::duration<double>(later).count();
            rates.raw = laterLines / std::chrono::duration<double>(rawSpent).count();
            if (pipeline)
                rates.rawPipeline =
                    laterLines / std::chrono::duration<double>(pipelineSpent).count();
            rates.trips = {engine.trips.statements / kBatches, engine.trips.savepoints / kBatches,
                           engine.trips.locks / kBatches};
            // The raw side wrote what the engine wrote.
            Reader engineAccounts(*engineLink, engine.database(), "gl001");
            Reader twinAccounts(*twinLink, twin.database(), "gl001");
            const std::vector<Row> a = engineAccounts.added(), b = twinAccounts.added();
            bool same = a.size() == b.size() && journal.added().empty();
            for (size_t r = 0; same && r < a.size(); ++r)
                for (size_t c = 0; same && c < a[r].size(); ++c)
                    same = a[r][c].kind == b[r][c].kind && a[r][c].i == b[r][c].i &&
                           a[r][c].s == b[r][c].s;
            if (!same) std::fprintf(stderr, "raw posting: the accounts differ from the engine's\n");
        }
    }
    if (backend == "postgres")
        for (const std::string& installation : installations)
            torq::testing::dropServerSchemas(std::getenv("TORQ_TEST_PG"), installation);
    std::error_code ec;
    fs::remove_all(engineRoot, ec);
    fs::remove_all(rawRoot, ec);
    if (!pipelineRoot.empty()) fs::remove_all(pipelineRoot, ec);
    return rates;
}

bool report(const std::string& prefix, const std::string& backend) {
    const Rates journal = postingRates({25, true}, backend);
    const Rates spread = postingRates({200, false}, backend);
    if (journal.raw < 0 || spread.raw < 0) return false;
    const char* p = prefix.c_str();
    std::printf("%sposting_batches: %d\n", p, kBatches);
    std::printf("%sposting_journal_lines_per_batch: %d\n", p, 2 * kEntryLines);
    std::printf("%sposting_lines_per_s: %.0f\n", p, journal.engine);
    std::printf("%sposting_entry_lines_per_s: %.0f\n", p, journal.engine / 2);
    std::printf("%sposting_spread_lines_per_s: %.0f\n", p, spread.engine);
    std::printf("%sposting_later_batches_lines_per_s: %.0f\n", p, journal.engineLater);
    std::printf("%sraw_posting_lines_per_s: %.0f\n", p, journal.raw);
    std::printf("%sratio_posting: %.2f\n", p, journal.raw / journal.engineLater);
    std::printf("%sposting_spread_later_batches_lines_per_s: %.0f\n", p, spread.engineLater);
    std::printf("%sraw_posting_spread_lines_per_s: %.0f\n", p, spread.raw);
    std::printf("%sratio_posting_spread: %.2f\n", p, spread.raw / spread.engineLater);
    if (journal.rawPipeline > 0) {
        std::printf("%sraw_pipeline_lines_per_s: %.0f\n", p, journal.rawPipeline);
        std::printf("%sratio_posting_pipeline: %.2f\n", p,
                    journal.rawPipeline / journal.engineLater);
        std::printf("%sraw_pipeline_spread_lines_per_s: %.0f\n", p, spread.rawPipeline);
        std::printf("%sratio_posting_spread_pipeline: %.2f\n", p,
                    spread.rawPipeline / spread.engineLater);
    }
    std::printf("%sposting_round_trips_per_batch: %llu statements, %llu savepoints, %llu locks\n",
                p, static_cast<unsigned long long>(journal.trips.statements),
                static_cast<unsigned long long>(journal.trips.savepoints),
                static_cast<unsigned long long>(journal.trips.locks));
    std::printf(
        "%sposting_spread_round_trips_per_batch: %llu statements, %llu savepoints, %llu locks\n", p,
        static_cast<unsigned long long>(spread.trips.statements),
        static_cast<unsigned long long>(spread.trips.savepoints),
        static_cast<unsigned long long>(spread.trips.locks));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
