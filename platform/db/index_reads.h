// Reads of a cursor's order answered by one query over its index, for the
// lists that show a window of rows: the rows of a key range or the key
// beginnings among them counted (a list that opens at its last row must know
// its length), and the row at a place found (a jump to the middle of a list).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"

namespace torq::db {

// The visible rows, in the cursor's order and filter, whose key begins with
// `prefix` (an empty prefix: every row the order holds), in one count query
// over the order's index range; with `width` above 0 the number of distinct
// beginnings of `width` characters among their keys (the documents among a
// customer's lines). Rows marked deleted are left out while DELETED is on.
// nullopt when the order is not a text key the index holds as it is (a key
// of plain fields without a FOR condition), or a filter is tested row by
// row: the caller walks then. The pointer does not move.
std::optional<long long> keyCount(const Cursor& cursor, std::string_view prefix, int width = 0);

// The record number of the visible row at `place` (0 the first) in the
// cursor's order (ascending or descending, equal keys in record order, or
// record-number order without a tag) and filter, in one query that skips
// the rows before it in the index; 0 when the list is shorter. nullopt when
// a filter is tested row by row: the caller walks then. The pointer does
// not move.
std::optional<long long> recnoAt(const Cursor& cursor, long long place);

// The visible rows, in the cursor's order and compiled filter, whose key
// begins with `prefix`, grouped by the first `width` characters of their
// key (the documents among an account's lines): for each group, in key
// order, its beginning, its row count and the sum of the numeric field
// `field`, in one aggregate query over the order's index range. Rows
// marked deleted are left out while DELETED is on. nullopt where keyCount
// gives none, or when `field` is not a numeric field the database can
// sum exactly (a wide one): the caller walks then. The pointer does not
// move.
struct KeyGroupSum {
    std::string key;
    long long rows = 0;
    Decimal sum;
};
std::optional<std::vector<KeyGroupSum>> keyGroupSums(const Cursor& cursor, std::string_view prefix,
                                                     int width, std::string_view field);

// The same range grouped by the values of the fields `groupBy` rather than
// by a part of the key (a supplier's payment lines by date, cheque and
// remark): for each group, in no given order, those values, its row count,
// the sum of the numeric field `field` and the greatest key among its rows
// (what a walk of the order meets last), in one aggregate query. nullopt
// where keyGroupSums gives none: the caller walks then. The pointer does
// not move.
struct FieldGroupSum {
    std::vector<Value> values;  // one per field of `groupBy`
    long long rows = 0;
    Decimal sum;
    std::string lastKey;
};
std::optional<std::vector<FieldGroupSum>> fieldGroupSums(const Cursor& cursor,
                                                         std::string_view prefix,
                                                         const std::vector<std::string>& groupBy,
                                                         std::string_view field);

// For each of `prefixes`, every row whose key in the cursor's order begins
// with it, in the order's order (equal keys in record order), with the
// values of `fields` (an empty prefix finds nothing): the lines of many
// documents read together, a few
// statements however many prefixes (on the server each statement is a
// round trip, where a seek and a walk per document are several). Under the
// session's deleted setting and without the filter. With `limit` above 0
// only the first `limit` rows of each prefix (a list asking whether a
// document has more than one line). On the server the rows are read in one
// statement however many prefixes, each prefix a short walk of the index.
// nullopt when the order is not a text key the index holds as it is: the
// caller seeks then. The pointer does not move.
std::optional<std::vector<std::vector<Cursor::KeyedRow>>> rowsOfPrefixes(
    const Cursor& cursor, const std::vector<std::string>& prefixes,
    const std::vector<std::string>& fields, size_t limit = 0);

}  // namespace torq::db
