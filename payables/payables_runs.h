// The payables' runs a user waits on, in the run registry: the reports by
// supplier and by invoice.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::payables {

void registerPayablesRuns(framework::RunRegistry& runs);

}  // namespace torq::payables
