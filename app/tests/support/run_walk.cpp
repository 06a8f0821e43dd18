// Starting the registered runs.
#include "run_walk.h"

#include <stdlib.h>

#include <QElapsedTimer>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "platform/db/session.h"
#include "platform/report/report_output.h"

namespace torq::app::testing {

namespace {

// A new folder under the temporary folder for the files of the run `name`.
std::filesystem::path newRunFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("run-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no folder for the run " + name);
    return pattern;
}

}  // namespace

std::vector<const framework::RunEntry*> runWalk(const framework::RunRegistry& runs) {
    std::vector<const framework::RunEntry*> walk;
    for (const framework::RunEntry& e : runs.entries()) walk.push_back(&e);
    return walk;
}

StartedRun startRun(const framework::RunEntry& entry, const db::Location& location,
                    const framework::AppGlobals& globals,
                    const std::function<void(db::Session&)>& user) {
    StartedRun started;
    QElapsedTimer clock;
    clock.start();
    std::filesystem::path folder;
    // A report's messages (a written file's completion) are the screen's to
    // show; a run started here has nobody to answer a box.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    try {
        folder = newRunFolder(entry.name);
        db::Session session(location);
        if (user) user(session);
        framework::RunProgress progress;
        framework::RunStart start{session, globals, progress, folder};
        started.result = entry.start(start);
    } catch (const std::exception& e) {
        started.error = e.what();
        if (started.error.empty()) started.error = "failed";
    }
    report::setMessageHook(nullptr);
    started.seconds = clock.nsecsElapsed() / 1e9;
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    return started;
}

}  // namespace torq::app::testing
