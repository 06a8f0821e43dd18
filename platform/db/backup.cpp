// Whole-database copies: VACUUM INTO on SQLite, pg_dump on a server.
#include "platform/db/backup.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"

extern char** environ;

namespace torq::db {

namespace {

// Runs a program (found on PATH) with its arguments, no shell between;
// returns its exit code (-1 when it could not run) and its error output.
int runProgram(const std::vector<std::string>& args, std::string& errors) {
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
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
std::string psql(const std::string& conninfo, const std::vector<std::string>& more) {
    std::vector<std::string> args = {"psql", "--no-psqlrc",     "--quiet",
                                     "-v",   "ON_ERROR_STOP=1", "--dbname=" + conninfo};
    args.insert(args.end(), more.begin(), more.end());
    std::string errors;
    const int code = runProgram(args, errors);
    if (code == 0) return {};
    return errors.empty() ? "psql failed" : errors;
}

}  // namespace

void backupDatabase(const Database& database, const std::filesystem::path& file) {
    std::error_code ignored;
    try {
        if (!onServer(database)) {
            // One read transaction copies the committed state of one moment.
            auto connection = database.impl().connect();
            auto statement = connection->prepare("VACUUM INTO ?");
            statement->bindText(1, file.string());
            statement->step();
            return;
        }
        std::string errors;
        const int code = runProgram({"pg_dump", "--dbname=" + database.backend().serverConninfo(),
                                     "--schema=" + database.serverSchema(), "--no-owner",
                                     "--no-privileges", "--file=" + file.string()},
                                    errors);
        if (code != 0) throw DbError(err::kFileAccessDenied, "pg_dump: " + errors);
    } catch (...) {
        std::filesystem::remove(file, ignored);
        throw;
    }
}

std::string verifyBackup(const Database& database, const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return "the copy " + file.string() + " is missing";
    if (!onServer(database)) {
        try {
            DatabaseOptions options;
            auto backend = backend::backendFor(options);
            {
                auto connection = backend->open(file.string(), false);
                auto check = connection->prepare("PRAGMA integrity_check");
                const std::string result = check->step() ? std::string(check->columnText(0)) : "";
                if (result != "ok") return "the copy fails the integrity check: " + result;
            }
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
    failure = psql(server + " dbname=" + scratch, {"-f", file.string()});
    if (failure.empty())
        failure =
            psql(server + " dbname=" + scratch,
                 {"-c", "SELECT count(*) FROM \"" + database.serverSchema() + "\"._torq_meta"});
    psql(server, {"-c", "DROP DATABASE IF EXISTS " + scratch});
    return failure.empty() ? std::string() : "the copy does not load: " + failure;
}

}  // namespace torq::db
