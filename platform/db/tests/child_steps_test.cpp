// The helper copies of the test program: a helper declared by its steps is
// started on a folder, answers, leaves when its input ends, and when killed
// is gone and waited for, answering nothing more.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <thread>

#include "platform/testing/child_process.h"

namespace torq::testing {
namespace {

// "echo <word>" answers the word, "folder" the folder it was given, "pid"
// its process id; "hang" answers "hanging" and never returns.
TORQ_CHILD(EchoChild) {
    serveCommands([&](const std::string& verb, std::istringstream& words) {
        if (verb == "echo") {
            std::string word;
            words >> word;
            reply(word);
        } else if (verb == "folder") {
            reply(folder);
        } else if (verb == "pid") {
            reply(std::to_string(getpid()));
        } else if (verb == "hang") {
            reply("hanging");
            std::this_thread::sleep_for(std::chrono::minutes(5));
        }
    });
}

TEST(ChildSteps, AHelperGetsItsFolderAnswersAndLeavesWhenItsInputEnds) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ChildProcess child = startChild("EchoChild", folder);
    EXPECT_EQ("hello", child.send("echo hello", std::chrono::seconds(60)));
    EXPECT_EQ(folder, child.send("folder"));
    EXPECT_EQ(nullptr, childFolder());  // only the helper has one
    EXPECT_TRUE(child.finish());
}

TEST(ChildSteps, AKilledHelperIsGoneAndWaitedFor) {
    QTemporaryDir dir;
    ChildProcess child = startChild("EchoChild", dir.path().toStdString());
    const pid_t pid = std::stoi(child.send("pid", std::chrono::seconds(60)));
    ASSERT_GT(pid, 0);
    EXPECT_EQ("hanging", child.send("hang"));
    child.killHard();
    EXPECT_EQ("gone", child.answer(std::chrono::seconds(5)));
    // Reaped: no process, not even a zombie, is left under its id.
    errno = 0;
    EXPECT_EQ(-1, kill(pid, 0));
    EXPECT_EQ(ESRCH, errno);
}

}  // namespace
}  // namespace torq::testing
