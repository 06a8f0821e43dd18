// The ledger's runs a user waits on, in the run registry: the year-end
// rollover.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::ledger {

void registerLedgerRuns(framework::RunRegistry& runs);

}  // namespace torq::ledger
