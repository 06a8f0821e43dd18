// How long the program takes to start and to close, headless: this program
// runs itself again as the program (the start-up loop with scripted
// answers) and prints, in seconds of wall time,
//   first_start_s    process start to the set-password dialog, on a new
//                    installation in a folder (target 1)
//   upgrade_start_s  process start to the login dialog, the first start
//                    after a version that added a table (target 1)
//   close_s          "Exit Torq?" answered to the process end (target 0.5)
//   pg_first_start_s first_start_s on the server TORQ_TEST_PG names (target 5)
// Each figure is the best of three runs; an idle machine gives the figures
// the targets are about. To follow one start under a profiler:
//   bench_first_start --run FOLDER      one start in FOLDER (new: a first start)
//   bench_first_start --forget FOLDER   makes FOLDER's next start an upgrade start
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/all_tables.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/storage_file.h"
#include "framework/ui/main_window.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/company_setup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const QString kPassword = "Tr0ub4dor&3";

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The child's marks go to its standard output as "mark <name> <ns>".
void mark(const char* name) {
    std::printf("mark %s %lld\n", name, nowNs());
    std::fflush(stdout);
}

// The program's questions, answered: Yes to "Exit Torq?", the default to
// anything else.
class Answers : public torq::framework::MessageService {
  public:
    int messageBox(const QString& text, int type, const QString&) override {
        namespace mb = torq::framework::mb;
        if (text.contains("Exit Torq?")) {
            mark("exit_answered");
            return mb::kAnswerYes;
        }
        const int buttons = type & 15;
        return buttons == mb::kYesNo || buttons == mb::kYesNoCancel ? mb::kAnswerYes
                                                                    : mb::kAnswerOk;
    }
    void notice(const QString&, int) override {}
    void beep() override {}
};

// The login dialogs: the first one asked is marked; one login, then the
// main window is closed once its event loop runs.
class Prompt : public torq::framework::LoginPrompt {
  public:
    explicit Prompt(torq::app::Startup*& startup) : startup_(startup) {}
    std::optional<Credentials> askLogin(const QString&, const QString&) override {
        first();
        if (logins_++ > 0) return std::nullopt;
        QTimer::singleShot(0, [this] { startup_->mainWindow().close(); });
        return Credentials{"SUPERVISOR", kPassword};
    }
    std::optional<NewPassword> askNewPassword(const QString&, const QString&) override {
        first();
        return NewPassword{kPassword, kPassword};
    }

  private:
    void first() {
        if (!asked_) mark("first_dialog");
        asked_ = true;
    }
    torq::app::Startup*& startup_;
    bool asked_ = false;
    int logins_ = 0;
};

int runProgram(int argc, char** argv, const fs::path& folder) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Answers answers;
    torq::framework::setDefaultMessageService(&answers);
    torq::app::Startup* running = nullptr;
    Prompt prompt(running);
    torq::app::Startup::Options options;
    options.dataFolder = folder;
    options.settingsFolder = folder / "user";
    options.prompt = &prompt;
    options.messages = &answers;
    torq::app::Startup startup(options);
    running = &startup;
    return startup.run();
}

// One run of the program in `folder`: its marks, and the end as a mark
// "end"; "start" is taken just before it is started.
std::map<std::string, long long> timeRun(const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {exe, "--run", folder.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::map<std::string, long long> marks;
    marks["start"] = nowNs();
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start the program");
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    marks["end"] = nowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the program ended with status " + std::to_string(status));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what, name;
        long long ns = 0;
        if (words >> what >> name >> ns && what == "mark") marks[name] = ns;
    }
    for (const char* needed : {"first_dialog", "exit_answered"})
        if (!marks.count(needed)) throw std::runtime_error(std::string("no mark ") + needed);
    return marks;
}

double seconds(const std::map<std::string, long long>& m, const char* from, const char* to) {
    return double(m.at(to) - m.at(from)) / 1e9;
}

// A version that adds a table: the data dictionary no longer lists gl001,
// as it would not before the step that brings it.
void forgetOneTable(const fs::path& folder) {
    torq::db::DatabaseOptions storage = torq::framework::storageOf(folder);
    torq::db::Installation installation(folder, torq::app::declareAllTables(), storage);
    torq::shell::Connection connection = torq::shell::connect(installation, {});
    torq::db::Session session(*connection.location);
    torq::db::Cursor& dbc = session.use("mdxdbc");
    long long table = 0;
    dbc.scan([&](torq::db::Cursor& c) {
        if (c.text("objecttype") == "Table" &&
            QString::fromStdString(c.text("objectname")).toLower() == "gl001")
            table = c.integer("objectid");
    });
    if (table == 0) throw std::runtime_error("gl001 is not in the data dictionary");
    torq::db::Session::Transaction unit(session);
    dbc.scan([&](torq::db::Cursor& c) {
        if (c.integer("objectid") == table || c.integer("parentid") == table) c.markDeleted();
    });
    unit.commit();
}

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "torq-first-start-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const int kRuns = torq::testing::benchSize(3, 1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--run") return runProgram(argc, argv, argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--forget") {
        forgetOneTable(argv[2]);
        return 0;
    }
    try {
        double first = 1e9, upgrade = 1e9, close = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            Folder folder;
            const auto created = timeRun(folder.path);
            first = std::min(first, seconds(created, "start", "first_dialog"));
            close = std::min(close, seconds(created, "exit_answered", "end"));
            forgetOneTable(folder.path);
            const auto upgraded = timeRun(folder.path);
            upgrade = std::min(upgrade, seconds(upgraded, "start", "first_dialog"));
            close = std::min(close, seconds(upgraded, "exit_answered", "end"));
        }
        std::printf("first_start_s: %.3f\n", first);
        std::printf("upgrade_start_s: %.3f\n", upgrade);
        std::printf("close_s: %.3f\n", close);
        const char* server = std::getenv("TORQ_TEST_PG");
        if (!server || !*server) {
            std::printf("pg_first_start_s: left out, TORQ_TEST_PG names no server\n");
            return 0;
        }
        double pg = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            Folder folder;
            torq::framework::writeStorage(
                folder.path, torq::testing::databaseOptions(folder.path, true, "postgres").server);
            pg = std::min(pg, seconds(timeRun(folder.path), "start", "first_dialog"));
            torq::testing::removeBenchInstallation(folder.path, "postgres");
        }
        std::printf("pg_first_start_s: %.3f\n", pg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_first_start: %s\n", e.what());
        return 1;
    }
    return 0;
}
