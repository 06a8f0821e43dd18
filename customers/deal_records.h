// The deal records cu002 and cu003: one row each per company and customer
// number, shared by every cu001 record with that customer number. Finding a
// deal's rows, creating the missing ones, reading them (a missing row reads
// blank, zero and false), and the follow-up retirement mark that cu002
// keeps with cu001's follow-up code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// Which deal records a caller needs.
enum class DealRecords { Cu002 = 1, Cu003 = 2, Both = 3 };

// The record numbers of a deal's rows (0 for a table not asked for).
struct DealRows {
    long long cu002 = 0;
    long long cu003 = 0;
};

// Fields of a new cu003 row that the finance sub-form zeroes: buy rate,
// fixed reserve, finance reserve.
extern const std::vector<std::string> kFinanceFields;
// Fields of a new cu003 row that the tax sub-forms zero: cu356 to cu369.
extern const std::vector<std::string> kTaxFields;

// Finds the rows of `which` for `company` (C(5)) and `customer` (the
// customer number, C(17)) and appends any that is missing, with its two
// key fields and `zeroed` (fields set to 0; for cu002 or cu003 alike, a
// name the table lacks is skipped). Find and create are one step: when
// another user appends the same row in between, that row is taken, so a
// customer number never gets a second row (the unique tags CU002A and
// CU003A refuse one). Opens the tables under aliases of its own in
// `session` and closes them again; the caller's cursors and positions stay.
// Joins the caller's unit of work when one is open.
DealRows ensureDealRecords(db::Session& session, const std::string& company,
                           const std::string& customer, DealRecords which,
                           const std::vector<std::string>& zeroed = {});

// The values of `fields` of the deal's row in `table` ("cu002" or "cu003");
// when the row is missing, the empty value of each field (blank, zero,
// false, empty date). Unknown field: DbError 12.
db::FieldValues readDealRecord(db::Session& session, const std::string& table,
                               const std::string& company, const std::string& customer,
                               const std::vector<std::string>& fields);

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
