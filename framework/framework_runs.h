// The framework's own runs in the run registry: the purge of a business
// object form's rows ("Deleting..."), benched over the error log.
#pragma once

namespace torq::framework {

class RunRegistry;

void registerFrameworkRuns(RunRegistry& runs);

}  // namespace torq::framework
