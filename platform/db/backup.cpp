// Whole-database copies: the engine's online backup on SQLite, pg_dump on a server.
#include "platform/db/backup.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"

extern char** environ;

namespace torq::db {

namespace {

// How often a running check looks whether it was told to stop.
constexpr std::chrono::milliseconds kLookEvery(20);

// Runs a program (found on PATH) with its arguments, no shell between;
// returns its exit code (-1 when it could not run or was ended) and its
// error output. Once `stopped` is true the program is told to end.
int runProgram(const std::vector<std::string>& args, std::string& errors,
               const std::function<bool()>& stopped = {}) {
    char errorFile[] = "/tmp/torq-backup-XXXXXX";
    const int fd = mkstemp(errorFile);
    if (fd < 0) return -1;
    close(fd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile, O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int code = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        bool ended = false;
        for (;;) {
            const pid_t done = waitpid(pid, &status, stopped && !ended ? WNOHANG : 0);
            if (done == pid) break;
            if (done < 0 && errno != EINTR) break;
            if (done == 0) {
                if (stopped()) {
                    kill(pid, SIGTERM);
                    ended = true;
                } else {
                    std::this_thread::sleep_for(kLookEvery);
                }
            }
        }
        code = WIFEXITED(status) && !ended ? WEXITSTATUS(status) : -1;
    } else {
        errors = "cannot run " + args[0];
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    if (errors.empty()) errors = text.str();
    unlink(errorFile);
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
    return code;
}

bool onServer(const Database& database) {
    return std::string(database.backend().name()) != "sqlite";
}

// Runs one psql command; empty when it succeeded, else its error text.
std::string psql(const std::string& conninfo, const std::vector<std::string>& more,
                 const std::function<bool()>& stopped = {}) {
    std::vector<std::string> args = {"psql", "--no-psqlrc",     "--quiet",
                                     "-v",   "ON_ERROR_STOP=1", "--dbname=" + conninfo};
    args.insert(args.end(), more.begin(), more.end());
    std::string errors;
    const int code = runProgram(args, errors, stopped);
    if (code == 0) return {};
    return errors.empty() ? "psql failed" : errors;
}

// The first line of a check that is not "ok", empty when it is.
std::string checkFailure(backend::Connection& connection, const std::string& pragma) {
    auto check = connection.prepare(pragma);
    const std::string result = check->step() ? std::string(check->columnText(0)) : "";
    return result == "ok" ? std::string() : result;
}

// The engine's whole integrity check of a database file, worked on several
// connections at once: the quick check on one (every tree's pages and cells,
// each page of the file used once, the free list, the values' constraints)
// while the others check each table with its indexes (its trees, and every
// row against every index entry, the entries' counts and unique keys).
// Together they check what one "PRAGMA integrity_check" checks. Empty when
// all is sound, else the first failure found. Once `stopped` is true the
// checks running are interrupted and none is begun.
std::string integrityFailure(const backend::Backend& backend, const std::filesystem::path& file,
                             const std::function<bool()>& stopped) {
    std::vector<std::string> tables;
    {
        auto connection = backend.open(file.string(), false);
        auto list = connection->prepare(
            "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        while (list->step()) tables.emplace_back(list->columnText(0));
    }
    const unsigned cores = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::mutex found;
    std::string failure;
    const auto fail = [&](std::string why) {
        const std::lock_guard<std::mutex> hold(found);
        if (failure.empty()) failure = std::move(why);
    };
    std::atomic<bool> stopping{false};
    std::atomic<unsigned> running{0};
    std::vector<backend::Connection*> open;  // under `found`
    const auto work = [&](bool quick) {
        try {
            auto connection = backend.open(file.string(), false);
            struct Listed {
                std::mutex& lock;
                std::vector<backend::Connection*>& open;
                backend::Connection* connection;
                ~Listed() {
                    const std::lock_guard<std::mutex> hold(lock);
                    std::erase(open, connection);
                }
            };
            {
                const std::lock_guard<std::mutex> hold(found);
                open.push_back(connection.get());
            }
            const Listed listed{found, open, connection.get()};
            if (stopping) return;
            if (quick) {
                if (std::string why = checkFailure(*connection, "PRAGMA quick_check"); !why.empty())
                    fail(std::move(why));
                return;
            }
            for (size_t at = next++; at < tables.size() && !stopping; at = next++) {
                std::string why = checkFailure(
                    *connection, "PRAGMA integrity_check(" + backend.quote(tables[at]) + ")");
                if (!why.empty()) return fail(std::move(why));
            }
        } catch (const std::exception& e) {
            fail(e.what());
        }
    };
    const auto worker = [&](bool quick) {
        work(quick);
        --running;
    };
    std::vector<std::thread> workers;
    running = cores;
    workers.emplace_back(worker, true);
    for (unsigned i = 1; i < cores; ++i) workers.emplace_back(worker, false);
    while (running > 0) {
        std::this_thread::sleep_for(kLookEvery);
        if (!stopping && stopped && stopped()) {
            stopping = true;
            const std::lock_guard<std::mutex> hold(found);
            for (backend::Connection* c : open) c->interrupt();
        }
    }
    for (std::thread& t : workers) t.join();
    return stopping ? std::string(kCheckStopped) : failure;
}

}  // namespace

void backupDatabase(const Database& database, const std::filesystem::path& file) {
    std::error_code ignored;
    try {
        if (!onServer(database)) {
            // Page for page under one read snapshot: the committed state of
            // one moment, in the source's own layout.
            if (!database.impl().connect()->copyInto(file))
                throw DbError(err::kFileAccessDenied, "this database cannot be copied as a file");
            return;
        }
        std::vector<std::string> args = {"pg_dump",
                                         "--dbname=" + database.backend().serverConninfo(),
                                         "--schema=" + database.serverSchema(),
                                         "--no-owner",
                                         "--no-privileges",
                                         "--file=" + file.string()};
        // The extensions the schema's indexes may use (the trigram operators)
        // live outside it: the dump creates them where they are missing, so
        // that it loads into a database that has not got them.
        {
            auto connection = database.impl().connect();
            auto extensions = connection->prepare(
                "SELECT extname FROM pg_catalog.pg_extension WHERE extname <> 'plpgsql' "
                "ORDER BY extname");
            while (extensions->step())
                args.push_back("--extension=\"" + std::string(extensions->columnText(0)) + "\"");
        }
        std::string errors;
        const int code = runProgram(args, errors);
        if (code != 0) throw DbError(err::kFileAccessDenied, "pg_dump: " + errors);
    } catch (...) {
        std::filesystem::remove(file, ignored);
        throw;
    }
}

std::string verifyBackup(const Database& database, const std::filesystem::path& file,
                         const std::function<bool()>& stopped) {
    if (!std::filesystem::exists(file)) return "the copy " + file.string() + " is missing";
    if (!onServer(database)) {
        try {
            DatabaseOptions options;
            auto backend = backend::backendFor(options);
            const std::string result = integrityFailure(*backend, file, stopped);
            if (result == kCheckStopped) return result;
            if (!result.empty()) return "the copy fails the integrity check: " + result;
            // Borrowed, not owned: the catalogue outlives this check.
            std::shared_ptr<const Catalogue> catalogue(&database.catalogue(),
                                                       [](const Catalogue*) {});
            Database::open(file, database.kind(), catalogue, options);
        } catch (const std::exception& e) {
            return std::string("the copy does not open: ") + e.what();
        }
        return {};
    }
    // A scratch database of this process's own, dropped after the load.
    static std::atomic<int> counter{0};
    const std::string scratch =
        "torq_verify_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    const std::string server = database.backend().serverConninfo();
    std::string failure = psql(server, {"-c", "CREATE DATABASE " + scratch});
    if (!failure.empty()) return "no scratch database for the check: " + failure;
    failure = psql(server + " dbname=" + scratch, {"-f", file.string()}, stopped);
    const bool stop = stopped && stopped();
    if (failure.empty() && !stop)
        failure =
            psql(server + " dbname=" + scratch,
                 {"-c", "SELECT count(*) FROM \"" + database.serverSchema() + "\"._torq_meta"});
    // A load that was ended may leave its session on the server a moment:
    // it is ended too, so that the scratch database can go.
    const std::string endSessions =
        "SELECT pg_terminate_backend(pid) FROM pg_catalog.pg_stat_activity WHERE datname = '" +
        scratch + "' AND pid <> pg_backend_pid()";
    for (int attempt = 0; attempt < 50; ++attempt) {
        psql(server, {"-c", endSessions});
        if (psql(server, {"-c", "DROP DATABASE IF EXISTS " + scratch}).empty()) break;
        std::this_thread::sleep_for(kLookEvery * 5);
    }
    if (stop) return kCheckStopped;
    return failure.empty() ? std::string() : "the copy does not load: " + failure;
}

}  // namespace torq::db
