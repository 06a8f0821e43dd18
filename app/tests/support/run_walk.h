// How the runs bench and the every-run test start a registered run: the
// walk's list (every run the registry holds, in its order) and one run
// started on a company with its own session, a new folder for its files
// (removed after) and a progress nobody cancels, timed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/run_registry.h"

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::app::testing {

// The runs the walk starts, in its order: every run of `runs`.
std::vector<const framework::RunEntry*> runWalk(const framework::RunRegistry& runs);

struct StartedRun {
    double seconds = 0;
    framework::RunResult result;
    std::string error;  // what the run threw, empty when it ended
};

// `user` (when given) sets the run's session up as a screen's is, at the
// user's environment preferences.
StartedRun startRun(const framework::RunEntry& entry, const db::Location& location,
                    const framework::AppGlobals& globals,
                    const std::function<void(db::Session&)>& user = {});

}  // namespace torq::app::testing
