// The medical plan file `misc/py910` "Modify Medical Plan File" as rules:
// an employee's medical-plan ledger rows `py00b` read a window at a time,
// and the use rows (`pyb05`, `pyb07` blank) added, changed or removed, each
// in one unit of work with an audit row. The posting's accrual rows
// (`pyb07` "*") are kept as they are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

struct MedicalPlanRow {
    long long recno = 0;  // 0 for a row not yet written
    Date date;            // pyb02
    Decimal accrued;      // pyb04
    Decimal used;         // pyb05
    std::string registerNumber;  // pyb06
    bool accrual = false;        // pyb07 "*"
};

std::vector<MedicalPlanRow> medicalPlanRowsAfter(db::Session& session, const std::string& company,
                                                 const std::string& employee, long long after,
                                                 int n);
std::vector<MedicalPlanRow> medicalPlanRowsBefore(db::Session& session,
                                                  const std::string& company,
                                                  const std::string& employee, long long before,
                                                  int n);
std::optional<MedicalPlanRow> medicalPlanRow(db::Session& session, const std::string& company,
                                             const std::string& employee, long long recno);

struct MedicalUse {
    std::string company, user;  // gcdealercode, gcid
    std::string employee;
    long long recno = 0;  // 0 adds a use
    Date date;
    Decimal used;
};

struct MedicalPlanWrite {
    bool done = false;
    long long recno = 0;
    std::string message;  // why nothing changed, empty when done
};

// Adds or changes a use row (`pyb04` 0.00, `pyb05` the amount, no register
// number, `pyb07` blank) in one unit, the row claimed under its lock and
// read again. Refused: an accrual row, no date, an employee not on file, an
// amount too wide for its field, a row gone or of another employee. One
// audit row names the user and every changed field.
MedicalPlanWrite saveMedicalUse(db::Session& session, const MedicalUse& use);
// Removes a use row (an accrual row is refused), in one unit with an audit row.
MedicalPlanWrite removeMedicalUse(db::Session& session, const std::string& company,
                                  const std::string& user, const std::string& employee,
                                  long long recno);

}  // namespace torq::payroll
