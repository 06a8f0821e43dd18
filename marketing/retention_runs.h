// The retention run in the program's run registry, so that the bench of
// every run measures it: the run with its reports' cursors, and the run
// that writes the retention web page.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::marketing {

void registerRetentionRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
