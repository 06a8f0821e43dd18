// Cost of the lock layer's primitives on one lock file, in microseconds per
// operation: the round trips a screen pays around every write of a row. With
// TORQ_TEST_PG naming a server, the same figures on it, prefixed "pg_", and
// a row's lock and unlock against libpq doing the same two statements.
#include "platform/db/lock_manager.h"

#include <libpq-fe.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

using namespace torq::db;

namespace {

double microsecondsPer(int times, const std::function<void(int)>& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) step(i);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / times;
}

// One lock and unlock of an advisory key straight through libpq, prepared
// once: the floor for a row's lock and unlock on the server.
double rawLockUnlockUs(const std::string& options, int times) {
    PGconn* c = PQconnectdb(options.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return -1;
    }
    PQclear(PQprepare(c, "l", "SELECT pg_try_advisory_lock($1::int4, $2::int4)", 0, nullptr));
    PQclear(PQprepare(c, "u", "SELECT pg_advisory_unlock($1::int4, $2::int4)", 0, nullptr));
    const char* key[] = {"12345", "5"};
    const double us = microsecondsPer(times, [&](int) {
        PQclear(PQexecPrepared(c, "l", 2, key, nullptr, nullptr, 0));
        PQclear(PQexecPrepared(c, "u", 2, key, nullptr, nullptr, 0));
    });
    PQfinish(c);
    return us;
}

// Every figure for one database, `times` rounds each.
// Returns the microseconds of a row's lock and unlock.
double measure(const std::string& db, const std::string& prefix, int times) {
    const TableKey gl003(db, "gl003");
    const TableKey gl001(db, "gl001");
    const auto print = [&](const std::string& name, double us) {
        std::printf("%s%s: %.3f\n", prefix.c_str(), name.c_str(), us);
    };
    LockOwner owner(LockWait{0, 0});
    LockOwner other(LockWait{0, 0});

    const double lockUnlock = microsecondsPer(times, [&](int) {
        owner.lockRecord(gl003, 5);
        owner.unlockRecord(gl003, 5);
    });
    print("lock_unlock_record_us", lockUnlock);

    other.lockRecord(gl003, 5);
    print("refused_record_attempt_us",
          microsecondsPer(times, [&](int) { owner.tryLockRecord(gl003, 5); }));

    // A lock store keeps a database's locks together, so rows held elsewhere
    // in the same database may make every lock a little dearer.
    for (int held : {100, 1000}) {
        for (int r = 1; r <= held; ++r) other.lockRecord(gl001, std::uint64_t(r) * 2);
        print("lock_unlock_record_beside_" + std::to_string(held) + "_held_rows_us",
              microsecondsPer(times / 10, [&](int) {
                  owner.lockRecord(gl003, 7);
                  owner.unlockRecord(gl003, 7);
              }));
        other.unlockAll();
    }

    print("lock_unlock_table_us", microsecondsPer(times, [&](int) {
              owner.lockTable(gl003);
              owner.unlockTable(gl003);
          }));

    print("open_close_shared_us",
          microsecondsPer(times, [&](int) { TableOpen open = owner.openShared(gl003); }));
    return lockUnlock;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "torq-bench-locks-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    measure((fs::path(dir) / "company.db").string(), "", 200000);
    fs::remove_all(dir);

    if (const char* server = std::getenv("TORQ_TEST_PG")) {
        const std::string db =
            "pgsql:bench_" + std::to_string(::getpid()) + ":" + std::string(server);
        try {
            const double ours = measure(db, "pg_", 5000);
            const double raw = rawLockUnlockUs(server, 5000);
            std::printf("pg_raw_lock_unlock_us: %.3f\n", raw);
            std::printf("pg_ratio_lock_unlock_record: %.2f\n", ours / raw);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pg: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
