// The vacation file `misc/py900` "Modify Vacation File" as rules: an
// employee's vacation ledger rows `py009` read a window at a time, and the
// changes the screen makes, each in one unit of work with an audit row:
// the vacation dates (`py908` to `py912`) of any row, and rows entered by
// hand (marked `py915` "*") added, changed or removed for opening balances
// and corrections. Rows a posting wrote keep their amounts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

struct VacationRow {
    long long recno = 0;  // 0 for a row not yet written
    Date date;            // py902
    Decimal daysTaken;    // py903
    Decimal accrued;      // py904
    Decimal paid;         // py905
    std::string registerNumber;  // py906, blank on a row entered by hand
    bool accrual = false;        // py907 "*"
    Date firstDay, lastDay;      // py908, py909: a vacation period taken
    Date days[3];                // py910 to py912: single days taken
    Decimal daysAccrued;         // py913
    Decimal dollarsAccrued;      // py914
    bool manual = false;         // py915 "*": entered by hand
};

// Up to `n` rows of the employee after the row `after` (0: from the first)
// in ledger order, or before it (0: from the last), nearest first.
std::vector<VacationRow> vacationRowsAfter(db::Session& session, const std::string& company,
                                           const std::string& employee, long long after, int n);
std::vector<VacationRow> vacationRowsBefore(db::Session& session, const std::string& company,
                                            const std::string& employee, long long before, int n);
std::optional<VacationRow> vacationRow(db::Session& session, const std::string& company,
                                       const std::string& employee, long long recno);

// An opening balance of `year`: an accrual row ("*") dated 1 January with
// the days and dollars accrued, entered by hand.
VacationRow openingVacationBalance(int year, const Decimal& days, const Decimal& dollars);

struct VacationChange {
    std::string company, user;  // gcdealercode, gcid
    std::string employee;
    VacationRow row;  // recno 0 adds it
};

struct VacationWrite {
    bool done = false;
    long long recno = 0;  // of the row written
    std::string message;  // why nothing changed, empty when done
};

// Adds or changes a row in one unit, the row claimed under its lock and
// read again. A new row is entered by hand: `py915` "*", no register
// number. A row entered by hand takes every field; a posting's row takes
// only its vacation dates, and a change of its amounts or marks is refused.
// Refused besides: no date, an employee not on file, a last day without a
// first or before it, an amount too wide for its field, a row gone or of
// another employee. One audit row names the user and every changed field.
VacationWrite saveVacationRow(db::Session& session, const VacationChange& change);
// Removes a row entered by hand (a posting's row is refused), in one unit
// with an audit row.
VacationWrite removeVacationRow(db::Session& session, const std::string& company,
                                const std::string& user, const std::string& employee,
                                long long recno);

}  // namespace torq::payroll
