// The payroll's runs a user waits on, in the run registry: the pay
// statements' mail run.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::payroll {

void registerPayrollRuns(framework::RunRegistry& runs);

}  // namespace torq::payroll
