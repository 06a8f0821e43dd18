// Record and table locks and exclusive opens as session-level advisory locks
// on a PostgreSQL server. Each owner has its own connection, so owners
// conflict whether they share a process or not, and the server drops an
// owner's locks when that connection ends, cleanly or not.
#include "platform/db/server_locks.h"

#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/backend.h"

namespace torq::db::lockdetail {

// Layout of the advisory lock keys, in the two-int4 form. Every copy of the
// program computes the same keys, so none of this may change. A table's slot
// (30 bits, from its schema and name) gives two first keys:
//   key1 = slot << 1        the rows: key2 is the record number's 32 bits
//                           read as an int4; held exclusively per row lock
//   key1 = slot << 1 | 1    key2 = 0, the table: every owner holding row
//                           locks in it holds this shared, a table lock
//                           holds it exclusively
//                           key2 = 1, the open marker: shared per shared
//                           open, exclusive for an exclusive one
// A session's own locks never conflict with its own requests, so the
// owner's row locks survive its table lock. Each owner holds each key at
// most once in each mode: the server counts repeated session locks, the
// owner does not.
// Row keys are taken after the table key and released before it, so while
// an owner holds the table key exclusively no other owner holds a row key.
// Advisory locks belong to one database of the server: every workstation of
// an installation names the same one.
namespace {

constexpr std::int32_t kTableKey2 = 0;
constexpr std::int32_t kOpenKey2 = 1;

std::int32_t rowKey1(std::uint32_t slot) {
    return std::int32_t(slot << 1);
}
std::int32_t tableKey1(std::uint32_t slot) {
    return std::int32_t(slot << 1 | 1);
}
std::int32_t recordKey2(std::uint32_t record) {
    return std::int32_t(record);  // the same 32 bits
}

// Statements prepared on every lock connection. Parameters are key1, key2
// pairs; "release" takes arrays of pairs to release, exclusive ones first.
struct Statement {
    const char* name;
    const char* text;
};
constexpr Statement kStatements[] = {
    {"lock", "SELECT pg_try_advisory_lock($1::int4, $2::int4)"},
    {"lock_shared", "SELECT pg_try_advisory_lock_shared($1::int4, $2::int4)"},
    // A first row of a slot: the table key shared, then the row's key.
    {"lock_row_and_table",
     "SELECT CASE WHEN NOT pg_try_advisory_lock_shared($1::int4, 0) THEN false"
     " WHEN pg_try_advisory_lock($2::int4, $3::int4) THEN true"
     " ELSE NOT pg_advisory_unlock_shared($1::int4, 0) END"},
    // Rows of a slot at once ($2 the rows' key1, $3 their key2s): the ones
    // refused, or null when the table key ($1, shared) was refused too.
    {"lock_rows",
     "SELECT CASE WHEN NOT pg_try_advisory_lock_shared($1::int4, 0) THEN NULL"
     " ELSE (SELECT coalesce(array_agg(x.r), '{}') FROM unnest($3::int4[]) AS x(r)"
     " WHERE NOT pg_try_advisory_lock($2::int4, x.r)) END"},
    {"lock_more_rows",
     "SELECT coalesce(array_agg(x.r), '{}') FROM unnest($2::int4[]) AS x(r)"
     " WHERE NOT pg_try_advisory_lock($1::int4, x.r)"},
    // A release of one key, or of one exclusive and one shared: the common
    // ones, cheaper than the arrays.
    {"unlock", "SELECT pg_advisory_unlock($1::int4, $2::int4)"},
    {"unlock_shared", "SELECT pg_advisory_unlock_shared($1::int4, $2::int4)"},
    {"unlock_and_shared",
     "SELECT pg_advisory_unlock($1::int4, $2::int4), pg_advisory_unlock_shared($3::int4, "
     "$4::int4)"},
    {"release",
     "SELECT (SELECT count(*) FROM unnest($1::int4[], $2::int4[]) AS x(a, b)"
     " WHERE pg_advisory_unlock(x.a, x.b)),"
     " (SELECT count(*) FROM unnest($3::int4[], $4::int4[]) AS y(a, b)"
     " WHERE pg_advisory_unlock_shared(y.a, y.b))"},
    // Other sessions holding a row's key, or its table's key exclusively.
    {"holders",
     "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted"
     " AND pid <> pg_backend_pid() AND objsubid = 2"
     " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"
     " AND ((classid = $1::oid AND objid = $2::oid)"
     " OR (classid = $3::oid AND objid = 0 AND mode = 'ExclusiveLock'))"},
};

// Never destroyed, so that keys and owners that outlive main() still find it.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::unordered_map<std::string, std::weak_ptr<ServerSpace>>& registry() {
    static auto* spaces = new std::unordered_map<std::string, std::weak_ptr<ServerSpace>>;
    return *spaces;
}

std::string quoted(const char* value) {
    std::string out = "'";
    for (const char* c = value; *c; ++c) {
        if (*c == '\'' || *c == '\\') out += '\\';
        out += *c;
    }
    return out + "'";
}

std::string firstLine(const char* text) {
    std::string s = text ? text : "";
    s = s.substr(0, s.find('\n'));
    return s.empty() ? "no answer" : s;
}

std::string arrayText(const std::vector<std::int32_t>& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out + "}";
}

void ignoreNotice(void*, const char*) {}

}  // namespace

struct ServerSpace {
    std::string options;  // canonical spelling: the registry's key
    std::string where;    // host, port and database, for messages; never more
    std::vector<ServerOwner::Connection*> owners;
    ~ServerSpace();
};

ServerSpace::~ServerSpace() {
    std::lock_guard<std::mutex> guard(registryMutex());
    auto it = registry().find(options);
    if (it != registry().end() && it->second.expired()) registry().erase(it);
}

std::shared_ptr<ServerSpace> serverSpaceFor(std::string_view options, std::string& canonical) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(std::string(options).c_str(), &error);
    if (!parsed) {
        // libpq's message may quote the options: keep it out.
        PQfreemem(error);
        throw std::invalid_argument("lock space: malformed server connection options");
    }
    std::string spelling, where;
    bool password = false;
    for (const PQconninfoOption* o = parsed; o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        const std::string keyword = o->keyword;
        if (keyword == "password") password = true;
        if (!spelling.empty()) spelling += ' ';
        spelling += keyword + "=" + quoted(o->val);
        if (keyword == "host" || keyword == "hostaddr" || keyword == "port" || keyword == "dbname")
            where += (where.empty() ? "" : " ") + keyword + "=" + o->val;
    }
    PQconninfoFree(parsed);
    if (password)
        throw std::invalid_argument(
            "lock space: a server password belongs in the password file, not in the options");

    canonical = spelling;
    std::lock_guard<std::mutex> guard(registryMutex());
    std::weak_ptr<ServerSpace>& entry = registry()[spelling];
    if (auto existing = entry.lock()) return existing;
    auto space = std::make_shared<ServerSpace>();
    space->options = spelling;
    space->where = where.empty() ? "default server" : where;
    entry = space;
    return space;
}

namespace {

// What the server holds for one owner in one slot: derived from the owner's
// tables, and the same as long as every change goes through the server.
struct Held {
    std::set<std::uint32_t> rows;
    bool table = false;
    OpenMarker marker = OpenMarker::None;

    bool rowsInTable() const { return !rows.empty(); }
};

Held heldIn(const Slots& slots, std::uint32_t slotId) {
    Held h;
    auto it = slots.find(slotId);
    if (it == slots.end()) return h;
    for (const TableState& t : it->second.tables) h.rows.insert(t.records.begin(), t.records.end());
    h.table = it->second.anyTableLocked();
    h.marker = it->second.marker();
    return h;
}

}  // namespace

// The keys to give back after one or more slots changed, sent in one statement.
struct Release {
    std::vector<std::int32_t> exclusive1, exclusive2, shared1, shared2;

    void add(std::uint32_t slot, const Held& before, const Held& after) {
        for (std::uint32_t r : before.rows)
            if (!after.rows.count(r)) exclusive(rowKey1(slot), recordKey2(r));
        if (before.table && !after.table) exclusive(tableKey1(slot), kTableKey2);
        if (before.marker != after.marker) {
            if (before.marker == OpenMarker::Exclusive) exclusive(tableKey1(slot), kOpenKey2);
            if (before.marker == OpenMarker::Shared) shared(tableKey1(slot), kOpenKey2);
        }
        if (before.rowsInTable() && !after.rowsInTable()) shared(tableKey1(slot), kTableKey2);
    }

    bool empty() const { return exclusive1.empty() && shared1.empty(); }
    // Gives the keys back in one statement (none when the connection is gone).
    void send(ServerOwner::Connection& c) const;
    void merge(const Release& other) {
        exclusive1.insert(exclusive1.end(), other.exclusive1.begin(), other.exclusive1.end());
        exclusive2.insert(exclusive2.end(), other.exclusive2.begin(), other.exclusive2.end());
        shared1.insert(shared1.end(), other.shared1.begin(), other.shared1.end());
        shared2.insert(shared2.end(), other.shared2.begin(), other.shared2.end());
    }
    void exclusive(std::int32_t k1, std::int32_t k2) {
        exclusive1.push_back(k1);
        exclusive2.push_back(k2);
    }
    void shared(std::int32_t k1, std::int32_t k2) {
        shared1.push_back(k1);
        shared2.push_back(k2);
    }
};

// Keys let go of while releases are deferred, counted by key: each stays
// held on the server as often as it was taken, until it goes back.
struct Later {
    using Key = std::pair<std::int32_t, std::int32_t>;
    std::map<Key, int> exclusive, shared;

    bool empty() const { return exclusive.empty() && shared.empty(); }
    void put(bool isExclusive, std::int32_t k1, std::int32_t k2) {
        ++(isExclusive ? exclusive : shared)[{k1, k2}];
    }
    void add(const Release& r) {
        for (size_t i = 0; i < r.exclusive1.size(); ++i)
            put(true, r.exclusive1[i], r.exclusive2[i]);
        for (size_t i = 0; i < r.shared1.size(); ++i) put(false, r.shared1[i], r.shared2[i]);
    }
    // Takes one key back: true when it was there, still held on the server.
    bool take(bool isExclusive, std::int32_t k1, std::int32_t k2) {
        auto& keys = isExclusive ? exclusive : shared;
        auto it = keys.find({k1, k2});
        if (it == keys.end()) return false;
        if (--it->second == 0) keys.erase(it);
        return true;
    }
    // Everything, as one release (the exclusive keys first).
    Release release() const {
        Release r;
        for (const auto& [key, times] : exclusive)
            for (int n = 0; n < times; ++n) r.exclusive(key.first, key.second);
        for (const auto& [key, times] : shared)
            for (int n = 0; n < times; ++n) r.shared(key.first, key.second);
        return r;
    }
};

// One owner's connection to one server and everything it holds there. A
// null conn with holdings left is a lost connection.
struct ServerOwner::Connection {
    std::shared_ptr<ServerSpace> space;
    PGconn* conn = nullptr;
    int pid = 0;  // the server process serving conn; read by other owners under the mutex
    Slots slots;
    // Keys the owner let go of while it defers its releases: still held on
    // the server, given back in one statement when the deferral ends.
    Later later;

    explicit Connection(std::shared_ptr<ServerSpace> s) : space(std::move(s)) {
        std::lock_guard<std::mutex> guard(registryMutex());
        space->owners.push_back(this);
    }

    ~Connection() {
        {
            std::lock_guard<std::mutex> guard(registryMutex());
            auto& owners = space->owners;
            owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
        }
        if (!conn) return;
        // Released before the connection ends, so that they are free the
        // moment the owner is gone rather than when the server notices.
        if (!slots.empty()) PQclear(PQexec(conn, "SELECT pg_advisory_unlock_all()"));
        PQfinish(conn);
    }

    void connect() {
        // Defaults the options may override: a bounded connect, and a
        // network that fails is noticed within about a minute, idle or not.
        const char* keywords[] = {"connect_timeout",
                                  "keepalives_idle",
                                  "keepalives_interval",
                                  "keepalives_count",
                                  "tcp_user_timeout",
                                  "fallback_application_name",
                                  "dbname",
                                  nullptr};
        const char* values[] = {
            "10", "30", "10", "3", "60000", "torq locks", space->options.c_str(), nullptr};
        PGconn* c = PQconnectdbParams(keywords, values, 1);
        if (!c || PQstatus(c) != CONNECTION_OK) {
            const std::string why = c ? firstLine(PQerrorMessage(c)) : "out of memory";
            PQfinish(c);
            throw DbError(err::kFileAccessDenied, "lock server " + space->where + ": " + why);
        }
        PQsetNoticeProcessor(c, ignoreNotice, nullptr);
        // The server drops the locks of a workstation whose network is gone
        // once its keepalives fail, and never for idling.
        std::string setup =
            "SET tcp_keepalives_idle = 30; SET tcp_keepalives_interval = 10;"
            " SET tcp_keepalives_count = 3; SET statement_timeout = 0;";
        if (PQserverVersion(c) >= 140000) setup += " SET idle_session_timeout = 0;";
        bool ok = true;
        PGresult* r = PQexec(c, setup.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        for (const Statement& s : kStatements) {
            if (!ok) break;
            r = PQprepare(c, s.name, s.text, 0, nullptr);
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok) {
            const std::string why = firstLine(PQerrorMessage(c));
            PQfinish(c);
            throw DbError(err::kFileAccessDenied, "lock server " + space->where + ": " + why);
        }
        std::lock_guard<std::mutex> guard(registryMutex());
        conn = c;
        pid = PQbackendPID(c);
    }

    // Ends the connection after a failure; the server releases what it held.
    void drop() {
        {
            std::lock_guard<std::mutex> guard(registryMutex());
            pid = 0;
        }
        PQfinish(conn);
        conn = nullptr;
        later = {};
    }

    // Runs a prepared statement. On failure the connection is dropped and,
    // when `raise`, the failure thrown; otherwise null is returned.
    PGresult* run(const char* name, const std::vector<std::string>& params, bool raise) {
        std::vector<const char*> values;
        for (const std::string& p : params) values.push_back(p.c_str());
        backend::countRoundTrip(backend::RoundTrip::Lock);
        PGresult* r =
            PQexecPrepared(conn, name, int(values.size()), values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK) return r;
        const bool lost = PQstatus(conn) != CONNECTION_OK;
        const std::string why =
            firstLine(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(conn));
        PQclear(r);
        drop();
        if (!raise) return nullptr;
        if (lost)
            throw DbError(err::kFileAccessDenied,
                          "lock server " + space->where + ": connection lost: " + why);
        throw DbError(err::kStorageError, "lock server " + space->where + ": " + why);
    }

    // One attempt at a lock: true when granted.
    bool ask(const char* name, const std::vector<std::string>& params) {
        PGresult* r = run(name, params, true);
        const bool granted = PQntuples(r) == 1 && std::string(PQgetvalue(r, 0, 0)) == "t";
        PQclear(r);
        return granted;
    }

    void lostError() const {
        throw DbError(err::kFileAccessDenied,
                      "lock server " + space->where + ": connection lost; its locks are gone");
    }
};

void Release::send(ServerOwner::Connection& c) const {
    if (!c.conn || (exclusive1.empty() && shared1.empty())) return;
    if (exclusive1.size() + shared1.size() == 1 ||
        (exclusive1.size() == 1 && shared1.size() == 1)) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < exclusive1.size(); ++i) {
            keys.push_back(std::to_string(exclusive1[i]));
            keys.push_back(std::to_string(exclusive2[i]));
        }
        for (std::size_t i = 0; i < shared1.size(); ++i) {
            keys.push_back(std::to_string(shared1[i]));
            keys.push_back(std::to_string(shared2[i]));
        }
        const char* name = shared1.empty()      ? "unlock"
                           : exclusive1.empty() ? "unlock_shared"
                                                : "unlock_and_shared";
        PQclear(c.run(name, keys, false));
        return;
    }
    PQclear(c.run(
        "release",
        {arrayText(exclusive1), arrayText(exclusive2), arrayText(shared1), arrayText(shared2)},
        false));
}

ServerOwner::ServerOwner(const LockWait& wait) : wait_(wait) {}

ServerOwner::~ServerOwner() = default;

void ServerOwner::give(Connection& c, Release& release) {
    if (deferring_ && c.conn) {
        c.later.add(release);
        return;
    }
    release.send(c);
}

void ServerOwner::deferReleases() {
    deferring_ = true;
}

void ServerOwner::sendReleases() {
    deferring_ = false;
    for (auto& c : connections_) {
        if (c->later.empty()) continue;
        const Release release = c->later.release();
        c->later = {};
        release.send(*c);
    }
}

ServerOwner::Connection* ServerOwner::find(const TableKey& key) const {
    for (auto& c : connections_)
        if (c->space == key.server_) return c.get();
    return nullptr;
}

ServerOwner::Connection& ServerOwner::usable(const TableKey& key) {
    Connection* c = find(key);
    if (!c) {
        connections_.push_back(std::make_unique<Connection>(key.server_));
        c = connections_.back().get();
    }
    if (!c->conn) {
        if (!c->slots.empty()) c->lostError();
        c->connect();
    }
    return *c;
}

const TableState* ServerOwner::findState(const TableKey& key) const {
    const Connection* c = find(key);
    return c ? lockdetail::findState(c->slots, key.slot_, key.name_) : nullptr;
}

bool ServerOwner::lockRecord(const TableKey& key, std::uint32_t record) {
    Connection& c = usable(key);
    Slot& slot = c.slots[key.slot_];
    const bool held = slot.anyRowLock(record);
    const bool firstRow = std::all_of(slot.tables.begin(), slot.tables.end(),
                                      [](const TableState& t) { return t.records.empty(); });
    TableState& t = slot.state(key.name_);
    if (!held) {
        // Keys let go of earlier in a deferral are still held: taken back
        // without asking.
        const bool rowKept = c.later.take(true, rowKey1(key.slot_), recordKey2(record));
        const bool tableKept =
            firstRow && c.later.take(false, tableKey1(key.slot_), kTableKey2);
        const auto restore = [&] {
            if (rowKept) c.later.put(true, rowKey1(key.slot_), recordKey2(record));
            if (tableKept) c.later.put(false, tableKey1(key.slot_), kTableKey2);
        };
        const std::string k1t = std::to_string(tableKey1(key.slot_));
        const std::string k1r = std::to_string(rowKey1(key.slot_));
        const std::string k2 = std::to_string(recordKey2(record));
        const bool needTable = firstRow && !tableKept;
        bool granted = true;
        try {
            if (!rowKept)
                granted = withWait(wait_, [&] {
                    return needTable ? c.ask("lock_row_and_table", {k1t, k1r, k2})
                                     : c.ask("lock", {k1r, k2});
                });
            else if (needTable)
                granted = c.ask("lock_shared", {k1t, std::to_string(kTableKey2)});
        } catch (...) {
            restore();
            prune(c.slots, key.slot_);
            throw;
        }
        if (!granted) {
            restore();
            prune(c.slots, key.slot_);
            return false;
        }
    }
    t.records.insert(record);
    return true;
}

std::vector<std::uint32_t> ServerOwner::lockRecords(const TableKey& key,
                                                    const std::vector<std::uint32_t>& records) {
    Connection& c = usable(key);
    Slot& slot = c.slots[key.slot_];
    const bool firstRow = std::all_of(slot.tables.begin(), slot.tables.end(),
                                      [](const TableState& t) { return t.records.empty(); });
    TableState& t = slot.state(key.name_);
    // A number listed twice is asked for once, in the request's order.
    std::vector<std::uint32_t> asked;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t r : records)
        if (!slot.anyRowLock(r) && seen.insert(r).second) asked.push_back(r);
    if (asked.empty()) {
        for (std::uint32_t r : records) t.records.insert(r);
        return {};
    }
    std::vector<std::int32_t> keys;
    for (std::uint32_t r : asked) keys.push_back(recordKey2(r));
    const std::string k1r = std::to_string(rowKey1(key.slot_));
    PGresult* res = nullptr;
    try {
        res = firstRow ? c.run("lock_rows",
                               {std::to_string(tableKey1(key.slot_)), k1r, arrayText(keys)}, true)
                       : c.run("lock_more_rows", {k1r, arrayText(keys)}, true);
    } catch (...) {
        prune(c.slots, key.slot_);
        throw;
    }
    std::vector<std::uint32_t> refused;
    if (PQgetisnull(res, 0, 0)) {
        PQclear(res);
        prune(c.slots, key.slot_);
        return asked;
    }
    const std::string text = PQgetvalue(res, 0, 0);
    PQclear(res);
    for (size_t i = 1; i < text.size();) {
        size_t end = text.find_first_of(",}", i);
        if (end == std::string::npos || end == i) break;
        refused.push_back(std::uint32_t(std::stol(text.substr(i, end - i))));
        i = end + 1;
    }
    for (std::uint32_t r : records)
        if (std::find(refused.begin(), refused.end(), r) == refused.end()) t.records.insert(r);
    if (firstRow && refused.size() == asked.size()) {
        // Nothing granted: the table key taken for the rows goes again.
        Release release;
        release.shared(tableKey1(key.slot_), kTableKey2);
        prune(c.slots, key.slot_);
        give(c, release);
    }
    return refused;
}

void ServerOwner::unlockRecord(const TableKey& key, std::uint32_t record) {
    Connection* c = find(key);
    if (!c) return;
    auto it = c->slots.find(key.slot_);
    if (it == c->slots.end()) return;
    Slot& slot = it->second;
    TableState* t = slot.find(key.name_);
    if (!t || t->records.erase(record) == 0) return;
    // The common case, kept free of work in proportion to the rows held.
    Release release;
    if (!slot.anyRowLock(record)) release.exclusive(rowKey1(key.slot_), recordKey2(record));
    if (std::all_of(slot.tables.begin(), slot.tables.end(),
                    [](const TableState& s) { return s.records.empty(); }))
        release.shared(tableKey1(key.slot_), kTableKey2);
    prune(c->slots, key.slot_);
    give(*c, release);
}

void ServerOwner::unlockRecords(const TableKey& key, const std::vector<std::uint32_t>& records) {
    Connection* c = find(key);
    if (!c) return;
    auto it = c->slots.find(key.slot_);
    if (it == c->slots.end()) return;
    TableState* t = it->second.find(key.name_);
    if (!t) return;
    const Held before = heldIn(c->slots, key.slot_);
    for (std::uint32_t r : records) t->records.erase(r);
    Release release;
    release.add(key.slot_, before, heldIn(c->slots, key.slot_));
    prune(c->slots, key.slot_);
    give(*c, release);
}

bool ServerOwner::lockTable(const TableKey& key) {
    Connection& c = usable(key);
    Slot& slot = c.slots[key.slot_];
    const bool covered = slot.anyTableLocked();
    TableState& t = slot.state(key.name_);
    if (!covered) {
        const std::string k1 = std::to_string(tableKey1(key.slot_));
        const std::string k2 = std::to_string(kTableKey2);
        bool granted = false;
        try {
            granted = withWait(wait_, [&] { return c.ask("lock", {k1, k2}); });
        } catch (...) {
            prune(c.slots, key.slot_);
            throw;
        }
        if (!granted) {
            prune(c.slots, key.slot_);
            return false;
        }
    }
    t.tableLocked = true;
    return true;
}

void ServerOwner::releaseTable(const TableKey& key, bool rows, bool table) {
    Connection* c = find(key);
    if (!c) return;
    auto it = c->slots.find(key.slot_);
    if (it == c->slots.end()) return;
    TableState* t = it->second.find(key.name_);
    if (!t) return;
    const Held before = heldIn(c->slots, key.slot_);
    if (rows) t->records.clear();
    if (table) t->tableLocked = false;
    Release release;
    release.add(key.slot_, before, heldIn(c->slots, key.slot_));
    prune(c->slots, key.slot_);
    give(*c, release);
}

void ServerOwner::unlockTable(const TableKey& key) {
    releaseTable(key, false, true);
}

void ServerOwner::unlockAll(const TableKey& key) {
    releaseTable(key, true, true);
}

void ServerOwner::unlockAll() {
    for (auto& c : connections_) {
        Release release;
        std::vector<std::uint32_t> ids;
        for (auto& [id, slot] : c->slots) {
            ids.push_back(id);
            const Held before = heldIn(c->slots, id);
            for (TableState& t : slot.tables) {
                t.records.clear();
                t.tableLocked = false;
            }
            release.add(id, before, heldIn(c->slots, id));
        }
        for (std::uint32_t id : ids) prune(c->slots, id);
        release.merge(c->later.release());
        c->later = {};
        release.send(*c);
    }
}

void ServerOwner::open(const TableKey& key, bool exclusive) {
    Connection& c = usable(key);
    Slot& slot = c.slots[key.slot_];
    const OpenMarker before = slot.marker();
    TableState& t = slot.state(key.name_);
    if (t.exclusiveOpen || (exclusive && t.sharedOpens > 0)) {
        prune(c.slots, key.slot_);
        throw LockError(err::kFileInUseByAnother, key.shown_, 0);
    }
    const auto undo = [&] {
        if (exclusive)
            t.exclusiveOpen = false;
        else
            --t.sharedOpens;
        prune(c.slots, key.slot_);
    };
    if (exclusive)
        t.exclusiveOpen = true;
    else
        ++t.sharedOpens;
    const OpenMarker after = slot.marker();
    if (after == before) return;
    const std::vector<std::string> marker = {std::to_string(tableKey1(key.slot_)),
                                             std::to_string(kOpenKey2)};
    // A marker let go of earlier in a deferral is still held: taken back.
    bool granted = c.later.take(after == OpenMarker::Exclusive, tableKey1(key.slot_), kOpenKey2);
    try {
        if (!granted)
            granted = c.ask(after == OpenMarker::Exclusive ? "lock" : "lock_shared", marker);
    } catch (...) {
        undo();
        throw;
    }
    if (!granted) {
        undo();
        throw LockError(err::kFileInUseByAnother, key.shown_, 0);
    }
    if (before == OpenMarker::Shared) {
        // Upgraded: the shared marker of the slot's other name is covered now.
        Held was, now;
        was.marker = OpenMarker::Shared;
        now.marker = OpenMarker::Exclusive;
        Release release;
        release.add(key.slot_, was, now);
        give(c, release);
    }
}

void ServerOwner::close(const TableKey& key, bool exclusive) {
    Connection* c = find(key);
    if (!c) return;
    auto it = c->slots.find(key.slot_);
    if (it == c->slots.end()) return;
    TableState* t = it->second.find(key.name_);
    if (!t) return;
    const Held before = heldIn(c->slots, key.slot_);
    if (exclusive)
        t->exclusiveOpen = false;
    else if (t->sharedOpens > 0)
        --t->sharedOpens;
    const Held after = heldIn(c->slots, key.slot_);
    if (before.marker == OpenMarker::Exclusive && after.marker == OpenMarker::Shared && c->conn) {
        // Downgraded: the shared marker first, granted beside our own
        // exclusive one, which no other owner's can meet.
        PQclear(c->run("lock_shared",
                       {std::to_string(tableKey1(key.slot_)), std::to_string(kOpenKey2)}, false));
    }
    Release release;
    release.add(key.slot_, before, after);
    prune(c->slots, key.slot_);
    give(*c, release);
}

LockHolder ServerOwner::holderOf(const TableKey& key, std::uint32_t record) {
    if (const TableState* t = findState(key); t && (t->tableLocked || t->records.count(record)))
        return LockHolder::Self;
    Connection& mine = usable(key);
    PGresult* r = mine.run("holders",
                           {std::to_string(rowKey1(key.slot_)), std::to_string(record),
                            std::to_string(tableKey1(key.slot_))},
                           true);
    std::vector<int> pids;
    for (int i = 0; i < PQntuples(r); ++i) pids.push_back(std::atoi(PQgetvalue(r, i, 0)));
    PQclear(r);
    if (pids.empty()) return LockHolder::Nobody;
    std::lock_guard<std::mutex> guard(registryMutex());
    for (const Connection* other : key.server_->owners)
        if (other != &mine && other->pid != 0 &&
            std::find(pids.begin(), pids.end(), other->pid) != pids.end())
            return LockHolder::OtherOwner;
    return LockHolder::OtherProcess;
}

}  // namespace torq::db::lockdetail
