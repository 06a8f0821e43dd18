// The live lines of one batch in one year's journal table, as the journal
// entry, the batch deletion, the bank reconciliation and the ledger reports
// walk them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::ledger {

// The tag of a year's journal table ordered by company and batch number.
std::string journalOrder(FiscalYear year);

// A year-end closing line of a journal table: period 12, type "***", text
// "YEAR-END PROCEDURE" and batch "AUTO", the texts compared without their
// surrounding blanks. The year-end run writes these; listings leave them out.
bool isYearEndLine(int period, std::string_view type, std::string_view description,
                   std::string_view batch);

// The company's live lines of the batch in `year`'s table, in key order
// (equal keys keep table order): their record numbers, with `visit` called
// on each. A blank batch number, or a company or batch number wider than its
// field, has none.
std::vector<long long> batchLines(db::Session& session, std::string_view company, FiscalYear year,
                                  std::string_view batchNumber,
                                  const std::function<void(db::Cursor&)>& visit = {});

}  // namespace torq::ledger
