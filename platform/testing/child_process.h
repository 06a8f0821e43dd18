// Another running copy of the program for tests that need one: this test
// program started again, running only one disabled test, and driven line by
// line over two pipes. A test declares its helper's steps with TORQ_CHILD
// and starts it with startChild:
//
//   TORQ_CHILD(CountChild) {              // runs in the helper, `folder` given
//       db::Installation installation(folder, ...);
//       serveCommands([&](const std::string& verb, std::istringstream& words) {...});
//   }
//   ChildProcess child = startChild("CountChild", root);
//   child.send("count 40 P-100"); child.killHard(); ...
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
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

// The environment entry that hands a helper started by startChild its folder.
inline constexpr const char* kChildFolder = "TORQ_CHILD_FOLDER";

// The folder the parent gave this helper; null in any other process.
const char* childFolder();

// The helper declared TORQ_CHILD(`name`), handed `folder` ("" for one whose
// commands name what it works on), with `environment` ("NAME=value" entries)
// added to this process's, each in place of one of the same name.
struct ChildSteps {
    ChildSteps(std::string name, std::string folder = {}, std::vector<std::string> environment = {})
        : name(std::move(name)), folder(std::move(folder)), environment(std::move(environment)) {}
    std::string name;
    std::string folder;
    std::vector<std::string> environment;
};

class ChildProcess;

// Starts the helper declared TORQ_CHILD(`name`) on `folder`.
ChildProcess startChild(const std::string& name, const std::string& folder,
                        std::vector<std::string> environment = {});

// Declares a helper's steps: the body, a function of `folder` (the folder
// the parent gave), runs only in a helper that startChild started; the
// disabled test that is its entry skips anywhere else.
#define TORQ_CHILD(Name)                                                            \
    void Name##Steps(const std::string& folder);                                    \
    TEST(Name, DISABLED_Serve) {                                                    \
        const char* folder = ::torq::testing::childFolder();                        \
        if (!folder) GTEST_SKIP() << "runs only as the helper another test starts"; \
        Name##Steps(folder);                                                        \
    }                                                                               \
    void Name##Steps(const std::string& folder)

class ChildProcess {
  public:
    // Starts the helper running only the tests `filter` names (disabled ones
    // included), with `environment` ("NAME=value" entries) added to this
    // process's, each in place of one of the same name. Its test output
    // (failures only) goes to this process's standard error when it ends
    // with a failure, unless killHard ended it. Throws std::runtime_error
    // when it cannot be started.
    ChildProcess(const std::string& filter, const std::vector<std::string>& environment);
    // Starts the helper `steps` names (see TORQ_CHILD).
    explicit ChildProcess(const ChildSteps& steps);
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
