// Another running copy of the program for tests: spawning, the line
// protocol over two pipes, and reaping.
#include "platform/testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace torq::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

void reply(const std::string& text) {
    const std::string out = text + "\n";
    ASSERT_EQ(ssize_t(out.size()), write(kChildReplyFd, out.data(), out.size()));
}

void serveCommands(const CommandHandler& handle) {
    FILE* in = fdopen(kChildCommandFd, "r");
    ASSERT_NE(nullptr, in);
    char* text = nullptr;
    size_t capacity = 0;
    for (ssize_t n; (n = getline(&text, &capacity, in)) > 0;) {
        std::string line(text, size_t(n));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        try {
            handle(command, words);
        } catch (const std::exception& e) {
            reply(std::string("error ") + e.what());
        }
    }
    free(text);
}

const char* childFolder() {
    return std::getenv(kChildFolder);
}

namespace {

std::vector<std::string> withFolder(const ChildSteps& steps) {
    std::vector<std::string> environment = steps.environment;
    environment.push_back(std::string(kChildFolder) + "=" + steps.folder);
    return environment;
}

}  // namespace

ChildProcess startChild(const std::string& name, const std::string& folder,
                        std::vector<std::string> environment) {
    return ChildProcess(ChildSteps{name, folder, std::move(environment)});
}

ChildProcess::ChildProcess(const ChildSteps& steps)
    : ChildProcess(steps.name + ".DISABLED_Serve", withFolder(steps)) {}

ChildProcess::ChildProcess(const std::string& filter, const std::vector<std::string>& environment) {
    int commands[2], replies[2];
    if (pipe2(commands, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (pipe2(replies, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        throw std::runtime_error("pipe");
    }
    // Keep the pipe ends away from the helper's fixed descriptors.
    const int commandRead = fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
    to_ = fcntl(commands[1], F_DUPFD_CLOEXEC, 10);
    from_ = fcntl(replies[0], F_DUPFD_CLOEXEC, 10);
    const int replyWrite = fcntl(replies[1], F_DUPFD_CLOEXEC, 10);
    for (int fd : {commands[0], commands[1], replies[0], replies[1]}) ::close(fd);

    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {exe, "--gtest_filter=" + filter,
                                     "--gtest_also_run_disabled_tests", "--gtest_brief=1"};
    // An entry given replaces this process's of the same name: the first of
    // two is the one a program reads.
    const auto named = [&](const std::string& entry) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) return false;
        const std::string name = entry.substr(0, equals + 1);
        for (const std::string& given : environment)
            if (given.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!named(*e)) env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commandRead, kChildCommandFd);
    posix_spawn_file_actions_adddup2(&actions, replyWrite, kChildReplyFd);
    // The helper's test output is kept aside and shown only when it fails.
    output_ = memfd_create("torq-helper-output", MFD_CLOEXEC);
    if (output_ >= 0)
        posix_spawn_file_actions_adddup2(&actions, output_, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    auto argv = pointers(args);
    auto envp = pointers(env);
    const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(commandRead);
    ::close(replyWrite);
    if (rc != 0) {
        ::close(to_);
        ::close(from_);
        if (output_ >= 0) ::close(output_);
        throw std::runtime_error("posix_spawn failed");
    }
}

ChildProcess::~ChildProcess() {
    if (to_ >= 0) ::close(to_);
    ::close(from_);
    if (pid_ > 0 && !reap(std::chrono::seconds(10))) killHard();
    if (output_ >= 0) ::close(output_);
}

std::string ChildProcess::send(const std::string& command, std::chrono::milliseconds limit) {
    post(command);
    return answer(limit);
}

void ChildProcess::post(const std::string& command) {
    const std::string line = command + "\n";
    if (to_ < 0 || write(to_, line.data(), line.size()) != ssize_t(line.size()))
        throw std::runtime_error("helper gone");
}

std::string ChildProcess::answer(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p = {from_, POLLIN, 0};
        if (poll(&p, 1, int(std::max<long long>(left.count(), 0))) <= 0) return "timeout";
        char buffer[256];
        const ssize_t n = read(from_, buffer, sizeof buffer);
        if (n <= 0) return "gone";
        pending_.append(buffer, size_t(n));
    }
}

void ChildProcess::killHard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    killed_ = true;
    reap(std::chrono::seconds(10));
}

bool ChildProcess::finish() {
    if (to_ >= 0) ::close(to_);
    to_ = -1;
    return reap(std::chrono::seconds(10));
}

bool ChildProcess::reap(std::chrono::seconds limit) {
    if (pid_ <= 0) return true;
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!clean && !killed_) showOutput();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void ChildProcess::showOutput() {
    if (output_ < 0 || lseek(output_, 0, SEEK_SET) != 0) return;
    std::fputs("--- the helper's output:\n", stderr);
    char buffer[4096];
    for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
        std::fwrite(buffer, 1, size_t(n), stderr);
    std::fputs("--- end of the helper's output\n", stderr);
}

}  // namespace torq::testing
