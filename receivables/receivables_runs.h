// The receivables' runs a user waits on, in the run registry: the customer
// statements run, the receipts by date and the invoice and receipt journals.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::receivables {

void registerReceivablesRuns(framework::RunRegistry& runs);

}  // namespace torq::receivables
