// The update of a payroll cheque run, `clear_journal` of `misc/py500`: the
// numbers of a printed run (or the direct-deposit reference) entered on the
// payroll lines, their history rows and their ".Payroll" ledger lines, with
// the bank items `gl006` and the cheque register rows `pa008` the run
// leaves. One unit of work: all of it lands or none.
#pragma once

#include <string>
#include <vector>

#include "payroll/payroll_cheques.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// What the update takes beside its plan.
struct ChequeUpdateSettings {
    std::string companyOptions;  // gccompaccessoptions, for the stored stub memo
    std::string country;         // gccountry: the register rows' currency
};

struct ChequeUpdateResult {
    // True when the plan's lines were entered (also for a plan of no line).
    bool updated = false;
    int lines = 0;       // lines numbered
    int bankItems = 0;   // gl006 rows added
    // The employees of the plan's lines that another run numbered (or that
    // are no longer posted lines of the file) meanwhile; the update then
    // writes nothing.
    std::vector<std::string> alreadyNumbered;
    // The refusal's text, empty when updated.
    std::string message;
};

// The refusal of a plan whose lines `employees` were numbered by another run.
std::string alreadyNumberedMessage(const std::vector<std::string>& employees);

// Enters `plan` (made by planChequeRun when the run printed). Under the
// company database's write lock, and with the plan's lines locked, each
// line must still be a posted line of the file without a cheque number;
// else nothing is written and the result names the lines. For each line,
// in the plan's order: `py436` the planned number; the first `py005` row of
// the employee and the file's register with a blank `py503` and the line's
// net pay; every live ".Payroll" "CHK" line of the employee in `gl003`,
// `gl004` and `gl007` dated the pay ending or the deposit date whose amount
// is minus the net pay or minus the advances repaid; in a cheque run an
// "OUTSTANDING CHECK" item of the line's batch ("PAY" when no ledger line
// was numbered); and a `pa008` row (no supplier, printed "Y", the stored
// stub memo of the stub the line printed with, else built now). A
// direct-deposit run adds one summary item with the full
// reference and the total net pay of its lines, none when it took no line.
// A file that no longer exists writes nothing. Throws the table errors of
// the writes, with nothing written.
ChequeUpdateResult clear_journal(db::Session& session, const ChequeRunPlan& plan,
                                 const ChequeUpdateSettings& settings);

}  // namespace torq::payroll
