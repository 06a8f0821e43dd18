// The payroll month-end and year-end: packing the payroll tables of every
// company of the data folder, and setting the employees' year-to-date
// statutory totals of the connected company for a new payroll year.
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The payroll tables the month-end packs, in its order; a table that the
// catalogue does not declare is passed over.
const std::vector<std::string>& monthEndTables();

struct MonthEndResult {
    bool done = false;
    long long removed = 0;               // deleted rows removed for good
    int tables = 0;                      // tables packed
    std::vector<std::string> busy;       // tables another user or screen has open
    std::vector<ledger::LedgerMessage> messages;  // one per busy table
};

// Takes every payroll table exclusively first; when one is in use, nothing
// is packed, every table is let go and the busy ones are named (the
// ledger's "Unable to open table ... exclusively." message each). Otherwise
// removes the deleted rows of each table, whichever company they belonged
// to, and rebuilds its indexes. Throws DbError for any other failure.
MonthEndResult runPayrollMonthEnd(db::Session& session);

struct YearEndContext {
    std::string company;  // gcdealercode
    std::string userId;   // gcid
    Date today;
};

struct YearEndResult {
    bool done = false;
    int employees = 0;  // employees whose totals were set
    int payrollYear = 0;
    std::vector<ledger::LedgerMessage> messages;
};

// The stop message of a year-end outside January by a user other than
// "SUPERVISOR": three lines, title "Warning".
ledger::LedgerMessage yearEndRefusedMessage();

// Outside January only "SUPERVISOR" may run it (else the stop message and
// nothing changes). Sets, in one unit, for every employee of the company
// that is not deleted, the year-to-date totals `py163` (Canada Pension
// Plan, `py536`), `py164` (Quebec Pension Plan, `py537`), `py165`
// (employment insurance, `py535`), `py166` (provincial health, `py538`),
// `py1e4` (parental insurance, `py579`), `py1g5` and `py1g6` (second
// pension plans, `py585`, `py586`) to the employee's posted history of the
// new payroll year: today's year, the next one when run in December; not
// void, private rows included. 0 when nothing is posted yet, so a second
// run, or one after January's first posting, loses nothing.
YearEndResult runPayrollYearEnd(db::Session& session, const YearEndContext& context);

}  // namespace torq::payroll
