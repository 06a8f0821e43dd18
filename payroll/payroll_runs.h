// The payroll's runs a user waits on, in the run registry: the register
// print, the pay statements to file and by mail, the direct-deposit bank
// file, the payroll cheques to PDF and by mail, and the T4 slips to file
// and by mail.
#pragma once

namespace torq::framework {
class RunRegistry;
}

namespace torq::payroll {

void registerPayrollRuns(framework::RunRegistry& runs);

}  // namespace torq::payroll
