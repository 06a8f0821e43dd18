// The deal rows cu002 and cu003 of a customer number: one row each per
// company and customer number, shared by every cu001 record with that
// number. Finding a deal's rows, creating the missing ones and reading them
// (a missing row reads blank, zero and false), for the customers' deal
// records and for the sold vehicle's cost worksheet alike.
#pragma once

#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::vehicles {

// Which deal rows a caller needs.
enum class DealRecords { Cu002 = 1, Cu003 = 2, Both = 3 };

// The record numbers of a deal's rows (0 for a table not asked for).
struct DealRows {
    long long cu002 = 0;
    long long cu003 = 0;
};

// The key of a deal's rows (CU002A, CU003A): `company` in 5 characters and
// `customer` in 17, each padded or cut.
std::string dealKey(const std::string& company, const std::string& customer);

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

// The deal rows of many customer numbers of `company` made at once, each
// found or appended as ensureDealRecords would, and `cu002` and `cu003`
// written to them: one read and one write of a few statements per table
// for the whole list (an import's new customers of one unit of work). Each
// customer number once in the list. Joins the caller's unit of work when
// one is open, else one of its own.
struct DealRowValues {
    std::string customer;
    db::FieldValues cu002, cu003;
};
void writeDealRecords(db::Session& session, const std::string& company,
                      const std::vector<DealRowValues>& rows);

// The values of `fields` of the deal's row in `table` ("cu002" or "cu003");
// when the row is missing, the empty value of each field (blank, zero,
// false, empty date). Unknown field: DbError 12.
db::FieldValues readDealRecord(db::Session& session, const std::string& table,
                               const std::string& company, const std::string& customer,
                               const std::vector<std::string>& fields);

}  // namespace torq::vehicles
