// Another running copy of the program for tests that need one: this test
// program started again, running only one disabled test, and driven line by
// line over two pipes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace torq::testing {

// The helper reads its commands on this descriptor and answers on the next.
inline constexpr int kChildCommandFd = 3;
inline constexpr int kChildReplyFd = 4;

// The helper's side, run inside the disabled test the parent starts.
// Answers the parent: `text` and a line end on the reply descriptor.
void reply(const std::string& text);
// One command from the parent: its first word, and a stream over the whole
// line (without its line end) that stands just after that word.
using CommandHandler = std::function<void(const std::string& command, std::istringstream& words)>;
// Hands `handle` the parent's commands one line at a time until the parent
// ends its input. An exception `handle` lets out is answered
// "error <what it says>" and the next line is read.
void serveCommands(const CommandHandler& handle);

class ChildProcess {
  public:
    // Starts the helper running only the tests `filter` names (disabled ones
    // included), with `environment` ("NAME=value" entries) added to this
    // process's. Its test output (failures only) goes to this process's
    // standard error when it ends with a failure, unless killHard ended it.
    // Throws std::runtime_error when it cannot be started.
    ChildProcess(const std::string& filter, const std::vector<std::string>& environment);
    // Ends its input, waits up to 10 s for it to leave, then kills it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Sends one command and returns its answer (see answer).
    std::string send(const std::string& command,
                     std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Sends one command without waiting; throws std::runtime_error when the
    // helper is gone.
    void post(const std::string& command);
    // The next answer line; "timeout" when none comes within the limit
    // (zero: only an answer already there), "gone" when the helper has ended.
    std::string answer(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Ends the helper the way a crash or "kill -9" would, and waits for it.
    void killHard();
    // Lets the helper leave on its own (end of its input); false when it has
    // not left within 10 s.
    bool finish();

  private:
    bool reap(std::chrono::seconds limit);
    // Copies the helper's test output to this process's standard error.
    void showOutput();

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    int output_ = -1;
    bool killed_ = false;
    std::string pending_;
};

}  // namespace torq::testing
