// Every run a user waits on is registered, and the runs bench walks every
// registered run: each registration names its run, caption and start; each
// progress window a screen opens (runWithProgress) is captioned as a
// registered run; and on a new company every registered run starts as the
// bench starts it and ends without an error.
#include <gtest/gtest.h>

#include <QSet>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/startup.h"
#include "app/subsystems.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/run_registry.h"
#include "framework/ui/main_window.h"
#include "platform/db/session.h"
#include "support/run_walk.h"
#include "support/startup_fixture.h"

using namespace torq;

namespace {

namespace fs = std::filesystem;

const QString kPassword = "Tr0ub4dor&3";

framework::RunRegistry programRuns() {
    framework::RunRegistry runs;
    app::registerAllRuns(runs);
    return runs;
}

// The caption of each runWithProgress call in the program's sources (its
// tests and benchmarks left out), with where it stands; a call whose
// caption is no text in quotes is listed as "?".
std::vector<std::pair<std::string, std::string>> progressCaptions(const fs::path& root) {
    static const std::regex call(R"(runWithProgress\s*\(\s*[^,]+,\s*("([^"\\]|\\.)*"|[^,]*))");
    std::vector<std::pair<std::string, std::string>> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with('.') || name.starts_with("build") || name == "tests" ||
                name == "bench" || name == "testing")
                it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".cpp" || name == "run_progress_dialog.cpp") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            const std::string caption = (*m)[1].str();
            found.emplace_back(caption.size() >= 2 && caption.front() == '"'
                                   ? caption.substr(1, caption.size() - 2)
                                   : std::string("?"),
                               fs::relative(it->path(), root).string());
        }
    }
    return found;
}

class EveryRunTest : public app::testing::StartupFixture {};

}  // namespace

TEST(EveryRun, EachRegistrationNamesItsRunCaptionAndStartAndTheBenchWalksEveryOne) {
    const framework::RunRegistry runs = programRuns();
    ASSERT_FALSE(runs.entries().empty());
    static const std::regex name("[a-z][a-z0-9_]*");
    for (const framework::RunEntry& e : runs.entries()) {
        EXPECT_TRUE(std::regex_match(e.name, name)) << e.name;
        EXPECT_FALSE(e.caption.trimmed().isEmpty()) << e.name;
        EXPECT_FALSE(e.startedFrom.trimmed().isEmpty()) << e.name;
        EXPECT_TRUE(bool(e.start)) << e.name;
    }
    std::set<std::string> walked;
    for (const framework::RunEntry* e : app::testing::runWalk(runs)) walked.insert(e->name);
    for (const framework::RunEntry& e : runs.entries())
        EXPECT_TRUE(walked.count(e.name)) << e.name << " is not in the runs bench's walk";
    EXPECT_EQ(runs.entries().size(), walked.size());
}

TEST(EveryRun, EveryProgressWindowAScreenOpensIsARegisteredRun) {
    QSet<QString> captions;
    const framework::RunRegistry runs = programRuns();
    for (const framework::RunEntry& e : runs.entries()) captions.insert(e.caption);
    const auto found = progressCaptions(TORQ_SOURCE_DIR);
    EXPECT_FALSE(found.empty());
    for (const auto& [caption, where] : found)
        EXPECT_TRUE(captions.contains(QString::fromStdString(caption)))
            << where << ": the run \"" << caption << "\" is not registered";
}

TEST_F(EveryRunTest, EveryRegisteredRunEndsOnANewCompany) {
    app::Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(framework::LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(framework::LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    const framework::RunRegistry runs = programRuns();
    whenSignedIn([&](int) {
        framework::AppGlobals globals = startup.goApp()->globals();
        globals.gcmailpause = 0;
        for (const framework::RunEntry* e : app::testing::runWalk(runs)) {
            const app::testing::StartedRun run = app::testing::startRun(
                *e, *startup.goApp()->formContext().location, globals, [&](db::Session& session) {
                    startup.goApp()->getuserenvironmentpreferences(session);
                });
            EXPECT_EQ("", run.error) << e->name;
            EXPECT_FALSE(run.result.cancelled) << e->name;
            EXPECT_FALSE(run.result.note.isEmpty()) << e->name;
        }
        messages.expect("Exit Torq?", framework::mb::kAnswerYes);
        startup.mainWindow().close();
    });
    EXPECT_EQ(0, startup.run());
}
