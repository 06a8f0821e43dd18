// The deal records cu002 and cu003 (their rows found, made and read by
// vehicles/deal_rows.h): the fields the finance and tax sub-forms zero in a
// new cu003 row, and the follow-up retirement mark that cu002 keeps with
// cu001's follow-up code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// Fields of a new cu003 row that the finance sub-form zeroes: buy rate,
// fixed reserve, finance reserve.
extern const std::vector<std::string> kFinanceFields;
// Fields of a new cu003 row that the tax sub-forms zero: cu356 to cu369.
extern const std::vector<std::string> kTaxFields;

// The follow-up retirement mark of one customer record: cu001.cu1b9, and
// cu2g6 (date) and cu2g7 (reason) of the customer's cu002 row. Setting it
// creates a missing cu002 row. `reason` nullopt keeps cu2g7 as it is (the
// import's "SOL" mark of earlier owners). One unit of work; the cu001 row
// is locked while written. False when the record is locked by another user
// or `cu001Recno` is not a record; nothing changes then.
bool setRetirementMark(db::Session& session, long long cu001Recno, Date retiredOn,
                       const std::optional<std::string>& reason, const std::string& code);
// Clears the mark: cu1b9 blank, cu2g6 empty, cu2g7 empty (a missing cu002
// row stays missing). Same unit, lock and result as setRetirementMark.
bool clearRetirementMark(db::Session& session, long long cu001Recno);

// The reason the system month-end writes: "0-SERVICES", or with a known
// last visit "0-SERVICES", a blank and the days since it directly followed
// by "days" ("0-SERVICES 812days").
std::string noServiceReason(std::optional<long long> daysSinceLastVisit);

}  // namespace torq::customers
