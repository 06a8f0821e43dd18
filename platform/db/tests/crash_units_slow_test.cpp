// A writer killed at random moments in the middle of units of work over
// three tables, hundreds of times over: after each restart the database is
// whole, every unit the writer reported committed is there in full, and no
// unit it left unfinished shows. The writer is this test program again,
// running only CrashWriter, and reports on a pipe.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/backend.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

extern char** environ;

namespace torq::db::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kReportFd = 3;
constexpr const char* kRootVariable = "TORQ_CRASH_ROOT";
constexpr const char* kBackendVariable = "TORQ_CRASH_BACKEND";
constexpr const char* kFirstVariable = "TORQ_CRASH_FIRST";

// Unit u posts lines(u) journal lines of cents(u, j) each.
int lines(int u) {
    return 1 + u % 9;
}
long long cents(int u, int j) {
    return (u * 37LL + j * 11LL) % 5000 + 1;
}
long long unitCents(int u) {
    long long total = 0;
    for (int j = 0; j < lines(u); ++j) total += cents(u, j);
    return total;
}
Decimal money(long long c) {
    return Decimal::fromScaled(c, 2);
}

// Unit u, in one unit of work: the journal lines into gl003, the cheque into
// pa008, the total onto the balance of account row 1 and the unit's name
// into account row 2.
void postUnit(Session& session, int u) {
    Session::Transaction unit(session);
    Cursor& journal = session.cursor("gl003");
    for (int j = 0; j < lines(u); ++j)
        journal.append({{"gl303", Value::numeric(Decimal::fromInt(u))},
                        {"gl306", Value::character("line " + std::to_string(j))},
                        {"gl307", Value::numeric(money(cents(u, j)))}});
    session.cursor("pa008").append({{"pa802", Value::character(std::to_string(u))},
                                    {"pa808", Value::numeric(money(unitCents(u)))}});
    Cursor& accounts = session.cursor("gl001");
    accounts.go(1);
    accounts.replace("gl104", accounts.decimal("gl104") + money(unitCents(u)));
    accounts.go(2);
    accounts.replace("gl102", "unit " + std::to_string(u));
    unit.commit();
}

void report(const std::string& line) {
    const std::string out = line + "\n";
    if (write(kReportFd, out.data(), out.size()) != ssize_t(out.size())) _exit(3);
}

// The writer's side: posts units from the first number on until it is
// killed, reporting "begin u" before each unit and "commit u" once the
// commit has returned.
TEST(CrashWriter, DISABLED_Write) {
    const char* root = std::getenv(kRootVariable);
    if (!root) GTEST_SKIP() << "only runs as the writer of the crash test";
    Installation installation(
        root, sampleCatalogue(),
        torq::testing::databaseOptions(root, false, std::getenv(kBackendVariable)));
    Location location(installation, "LOC1");
    Session session(location);
    for (const char* table : {"gl003", "pa008", "gl001"}) session.use(table);
    report("ready");
    for (int u = std::atoi(std::getenv(kFirstVariable));; ++u) {
        report("begin " + std::to_string(u));
        postUnit(session, u);
        report("commit " + std::to_string(u));
    }
}

// Starts the writer at unit `first`; its reports arrive on the returned
// descriptor.
pid_t startWriter(const std::string& root, const std::string& backend, int first, int& reports) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {exe, "--gtest_filter=CrashWriter.DISABLED_Write",
                                     "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kRootVariable) + "=" + root);
    env.push_back(std::string(kBackendVariable) + "=" + backend);
    env.push_back(std::string(kFirstVariable) + "=" + std::to_string(first));
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (rc != 0) {
        ::close(ends[0]);
        throw std::runtime_error("posix_spawn failed");
    }
    reports = ends[0];
    return pid;
}

// Reads report lines until `until` arrives (true), the writer's end of the
// pipe closes or the limit passes (false).
bool readReports(int fd, std::string& pending, std::vector<std::string>& out,
                 const std::string& until, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            out.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (out.back() == until) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p = {fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, size_t(n));
    }
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result +=
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + ";";
        }
        sqlite3_finalize(stmt);
    }
    if (result.empty()) result = std::string("cannot check: ") + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return result;
}

// What the database holds after a restart, by unit number.
struct Seen {
    std::map<int, std::pair<int, long long>> journal;  // unit: lines, cents
    std::map<int, std::vector<long long>> cheques;     // unit: amounts in cents
    long long balanceCents = 0;
    std::string lastName;
};

Seen readBack(const fs::path& root, const std::shared_ptr<Catalogue>& catalogue,
              const DatabaseOptions& options) {
    Installation installation(root, catalogue, options);
    Location location(installation, "LOC1");
    Session session(location);
    Seen seen;
    session.use("gl003").scan([&](Cursor& c) {
        auto& unit = seen.journal[int(c.integer("gl303"))];
        ++unit.first;
        unit.second += c.decimal("gl307").scaled(2);
    });
    session.use("pa008").scan([&](Cursor& c) {
        seen.cheques[std::stoi(c.text("pa802"))].push_back(c.decimal("pa808").scaled(2));
    });
    Cursor& accounts = session.use("gl001");
    accounts.go(1);
    seen.balanceCents = accounts.decimal("gl104").scaled(2);
    accounts.go(2);
    seen.lastName = accounts.text("gl102");
    return seen;
}

class CrashTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& gl = session_->use("gl001");
        addAccount(gl, "01", "1000", "Cash", "0");
        addAccount(gl, "01", "2000", "Bank", "0");
        // The restarts open the database afresh; this copy keeps nothing open.
        session_.reset();
    }
};

TEST_P(CrashTest, AWriterKilledMidUnitLeavesEveryReportedUnitWholeAndNoHalfOne) {
    constexpr int kIterations = 300;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const fs::path database = location_->companyDatabase()->path();

    int next = 1;  // the first unit the next writer posts
    int killedInUnit = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int fd = -1;
        const pid_t writer = startWriter(dir_.path().string(), GetParam(), next, fd);
        std::string pending;
        std::vector<std::string> reports;
        const bool ready =
            readReports(fd, pending, reports, "ready", std::chrono::milliseconds(30000));
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        readReports(fd, pending, reports, "", std::chrono::milliseconds(5000));
        ::close(fd);
        ASSERT_TRUE(ready) << "the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        int committed = next - 1, begun = next - 1;
        for (const std::string& line : reports) {
            std::istringstream words(line);
            std::string what;
            int u = 0;
            words >> what >> u;
            if (what == "begin") begun = u;
            if (what == "commit") committed = u;
        }
        if (begun > committed) ++killedInUnit;

        // A server keeps its own files whole; a file must still pass its check.
        if (GetParam() == "sqlite") {
            ASSERT_EQ("ok;", integrityOf(database));
        }
        const Seen seen = readBack(dir_.path(), catalogue_, options(false));
        // The units that show are 1 .. last, nothing reported is missing, and
        // only the unit under way when the writer died may show unreported.
        const int last = seen.journal.empty() ? 0 : seen.journal.rbegin()->first;
        ASSERT_LE(committed, last);
        ASSERT_LE(last, begun);
        ASSERT_EQ(size_t(last), seen.journal.size());
        ASSERT_EQ(size_t(last), seen.cheques.size());
        long long total = 0;
        for (int u = 1; u <= last; ++u) {
            SCOPED_TRACE("unit " + std::to_string(u));
            ASSERT_EQ(1u, seen.journal.count(u));
            EXPECT_EQ(lines(u), seen.journal.at(u).first);
            EXPECT_EQ(unitCents(u), seen.journal.at(u).second);
            ASSERT_EQ(1u, seen.cheques.count(u));
            EXPECT_EQ(std::vector<long long>{unitCents(u)}, seen.cheques.at(u));
            total += unitCents(u);
        }
        ASSERT_EQ(total, seen.balanceCents);
        ASSERT_EQ(last == 0 ? std::string("Bank") : "unit " + std::to_string(last), seen.lastName);
        next = last + 1;
    }
    // Most kills should land inside a unit; if none did, the test tested little.
    EXPECT_LT(kIterations / 4, killedInUnit);
    EXPECT_LT(kIterations, next);
}

INSTANTIATE_TEST_SUITE_P(Backends, CrashTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
