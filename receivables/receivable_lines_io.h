// Reading a receivable line from a cursor of `ar001` or `ar002` and the
// field values that write one (inside the receivables library).
#pragma once

#include "platform/db/cursor.h"
#include "receivables/receivable_lines.h"

namespace torq::receivables::detail {

// The current row of a cursor of the open items or, with `history`, of history.
ReceivableLine readLine(const db::Cursor& cursor, bool history);
// The seventeen fields of a line under the table's names.
db::FieldValues lineValues(const ReceivableLine& line, bool history);

}  // namespace torq::receivables::detail
