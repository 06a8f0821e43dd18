// Reading a payable line from a cursor of `pa001` or `pa002`, the field
// values that write one, and the line writers on a cursor a routine has
// open already (inside the payables library).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/open_item_access.h"
#include "payables/payable_lines.h"
#include "platform/db/cursor.h"

namespace torq::payables::detail {

// The current row of a cursor of the open items or, with `history`, of history.
PayableLine readLine(const db::Cursor& cursor, bool history);
// The company's lines of one supplier in the open items or, with
// `history`, in history, in key order (none for a blank company or
// supplier).
std::vector<PayableLine> supplierLines(db::Session& session, const std::string& company,
                                       const std::string& supplier, bool history);
// An open line from the values of its 22 fields in stored order (as
// lineField numbers them) and its record number.
PayableLine readLine(const std::vector<Value>& values, long long recno);
// The 22 fields of a line under the table's names.
db::FieldValues lineValues(const PayableLine& line, bool history);
// The PA001A / PA002A key of a document: company, supplier and document
// each padded to its width.
std::string documentKeyText(std::string_view company, std::string_view supplier,
                            std::string_view document);
// add_line on `items` (a cursor of `pa001` in PA001A order) inside the
// caller's unit: the same checks, number and refusals.
std::string addLineTo(db::Cursor& items, const PayableLine& line);
// The sum of the open lines under a document key, read through `items`.
Decimal balanceOf(db::Cursor& items, const std::string& key);
// The checks add_line makes before it writes a later line; returns the
// line with its key fields trimmed on the right and its type as listed.
PayableLine checkedLaterLine(const PayableLine& line);
using ledger::items::valuesByPosition;
// The close to history of many lines at once, inside the caller's unit:
// `lines` (read from `items`, a cursor of `pa001`, with their record
// numbers) are appended to `history` in their order, then their rows in
// `items` are given a blank company and deleted, a few statements for all.
void moveLinesToHistory(db::Cursor& items, db::Cursor& history,
                        const std::vector<PayableLine>& lines);

}  // namespace torq::payables::detail
