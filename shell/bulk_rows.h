// Reading and writing many rows of a table in few statements, for the runs
// that go through every customer (a customer list, a campaign): a read a
// window of rows at a time that sees Cancel as it goes, and rows named by
// field as an append of many rows takes them.
#pragma once

#include <functional>
#include <vector>

#include "framework/run_progress.h"
#include "platform/db/cursor.h"

namespace torq {
class Value;
}

namespace torq::db {
class Query;
class Session;
}  // namespace torq::db

namespace torq::shell {

// Reads the rows of `table` that `build` narrows and chooses the columns
// of (after column 0, the record number), a window of rows at a time in
// record order, so that Cancel is seen between windows and no statement
// holds the whole table; `row` takes each row's values. Each window walks
// the table's record numbers on from the last one read: `build` adds no
// condition that the database would answer from a tag (a company compared
// as a field is one), or each window would read and sort every row of that
// tag's range again; such a test belongs in `row`. Rows marked deleted are
// read as the session's setting has them. `progress` (none: no Cancel)
// counts the rows read. The read begins after record number `after` (0:
// at the first row): a record-number condition of `build`'s own would sit
// beside the window's, and a database that starts its walk at the window's
// would read every row before the first wanted, at each window. False
// when Cancel came.
bool readInRecordOrder(db::Session& session, const char* table,
                       const std::function<void(db::Query&)>& build,
                       const std::function<void(const std::vector<Value>&)>& row,
                       framework::RunProgress* progress, long long after = 0);

// A row's values named by field, in the order of `table`'s fields as
// Cursor::appendRows takes them: the fields not named empty, as append
// leaves them. An unknown field throws DbError 12.
std::vector<Value> rowByPosition(const db::Cursor& table, const db::FieldValues& values);

}  // namespace torq::shell
