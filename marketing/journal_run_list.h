// The journals' runs in the program's run registry, so that the bench of
// every run measures them: the service journals' web pages, the journal
// preview's list and pages, and the follow-up journal export.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::marketing {

void registerJournalRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
