// The service department's runs a user waits on, in the run registry: the
// service listing.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::service {

void registerServiceRuns(framework::RunRegistry& runs);

}  // namespace torq::service
