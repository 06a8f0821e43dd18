// The deal records cu002 and cu003 (their rows found, made and read by
// vehicles/deal_rows.h): the fields the finance and tax sub-forms zero in a
// new cu003 row, and the follow-up retirement mark that cu002 keeps with
// cu001's follow-up code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::shell {
class FollowUpRows;
}  // namespace torq::shell

namespace torq::db {
class Session;
}

namespace torq::customers {

// Fields of a new cu003 row that the finance sub-form zeroes: buy rate,
// fixed reserve, finance reserve.
extern const std::vector<std::string> kFinanceFields;
// Fields of a new cu003 row that the tax sub-forms zero: cu356 to cu369.
extern const std::vector<std::string> kTaxFields;

// How a retirement mark is written.
struct RetirementMarkOptions {
    // A missing cu002 row is created (the month-end, the import) or left
    // missing (the company filters, which never create one).
    bool createRow = true;
    // A hold or delete code set (isHoldOrDeleteCode, followup_codes.h) is
    // recorded by a "DEL" history row (shell/followup_rows.h) dated `today`,
    // of user `user`; false writes no history (the company filters).
    bool history = true;
    std::string user;  // hi118
    Date today;        // empty: the system date
    // The writer of the history rows, kept by a caller that writes marks
    // batch after batch in one run (keepSequences); none: one of the call's
    // own.
    shell::FollowUpRows* historyRows = nullptr;
};

// The follow-up retirement mark of one customer record: cu001.cu1b9, and
// cu2g6 (date) and cu2g7 (reason) of the customer's cu002 row. `reason`
// nullopt keeps cu2g7 as it is (the import's "SOL" mark of earlier
// owners). Joins the session's unit of work when one is open (a run's
// record, a save), else one unit of its own; the cu001 row is locked while
// written. False when the record is locked by another user or `cu001Recno`
// is not a record; nothing changes then.
bool setRetirementMark(db::Session& session, long long cu001Recno, Date retiredOn,
                       const std::optional<std::string>& reason, const std::string& code,
                       const RetirementMarkOptions& options = {});
// Clears the mark: cu1b9 blank, cu2g6 empty, cu2g7 empty (a missing cu002
// row stays missing; no history). Same unit, lock and result as
// setRetirementMark.
bool clearRetirementMark(db::Session& session, long long cu001Recno);

// One record's mark among many: its cu001 row and the keys the caller read
// of it (company, customer number, VIN).
struct RetirementMark {
    long long cu001Recno = 0;
    std::string company;   // cu100
    std::string customer;  // cu1d9
    std::string vin;       // cu101
    Date retiredOn;
    std::optional<std::string> reason;
    std::string code;
};
// The marks of many records set as setRetirementMark sets one, in a few
// statements: the cu001 rows locked and written together, the cu002 rows
// found together. Joins the session's open unit, else one unit of its own.
// Returns the record numbers left unchanged: not a record, or locked by
// another user.
std::vector<long long> setRetirementMarks(db::Session& session,
                                          const std::vector<RetirementMark>& marks,
                                          const RetirementMarkOptions& options = {});

// The reason the system month-end writes: "0-SERVICES", or with a known
// last visit "0-SERVICES", a blank and the days since it directly followed
// by "days" ("0-SERVICES 812days").
std::string noServiceReason(std::optional<long long> daysSinceLastVisit);

}  // namespace torq::customers
