// The compiled-in list of the runs a user waits on, each with its caption
// and how it is started, so that one bench (app/bench/bench_every_run)
// measures every one of them without code of its own per run. A subsystem
// registers its runs from its rules target at start-up, beside its forms:
//
//     void registerStatementRuns(framework::RunRegistry& runs) {
//         runs.add({"ar_statements", "Statements", "Receivables > Statements, Print",
//                   [](framework::RunStart& s) { return printStatements(s.session, ..., s.progress); }});
//     }
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/run_progress.h"

namespace torq::db {
class Session;
}

namespace torq::framework {

struct AppGlobals;

// What a registered run is started with. The session is on the connected
// company, at the user's settings; `globals` are the signed-in user's and
// company's (the mail settings pointed at the server the run may use, the
// pause between messages among them); `folder` is an empty folder of the
// caller's for any file the run writes (a report to file names its file
// there, never elsewhere); the run reports to `progress` and obeys its
// Cancel.
struct RunStart {
    db::Session& session;
    const AppGlobals& globals;
    RunProgress& progress;
    std::filesystem::path folder;
};

struct RunEntry {
    // Unique, lower case with underscores; the bench prints run_s:<name>.
    std::string name;
    // The caption of the run's progress window ("Statements"), as the
    // screen that starts it passes it to runWithProgress.
    QString caption;
    // Where a user starts it: "Receivables > Statements (misc/ar700), Print".
    QString startedFrom;
    // Runs it over the whole company, with the widest choices its screen
    // offers and a printed report going to a file in `folder`; returns what
    // it did. Throws what the run throws.
    std::function<RunResult(RunStart&)> start;
};

class RunRegistry {
  public:
    // The program's registry; each subsystem adds its runs at start-up.
    static RunRegistry& global();

    // Adds a run, or replaces the one of the same name.
    void add(RunEntry entry);
    // The run of that name, or null.
    const RunEntry* find(const std::string& name) const;
    // Every run, in the order first added.
    const std::vector<RunEntry>& entries() const { return entries_; }

  private:
    std::vector<RunEntry> entries_;
};

}  // namespace torq::framework
