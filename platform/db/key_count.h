// Counting the rows of a key range, or the key beginnings among them, in a
// cursor's order from its index alone, for a list that must know its length
// before it reads its rows (a list that opens at its last row).
#pragma once

#include <optional>
#include <string_view>

namespace torq::db {

class Cursor;

// The visible rows, in the cursor's order and filter, whose key begins with
// `prefix` (an empty prefix: every row the order holds), in one count query
// over the order's index range; with `width` above 0 the number of distinct
// beginnings of `width` characters among their keys (the documents among a
// customer's lines). Rows marked deleted are left out while DELETED is on.
// nullopt when the order is not a text key the index holds as it is (a key
// of plain fields without a FOR condition), or a filter is tested row by
// row: the caller walks then. The pointer does not move.
std::optional<long long> keyCount(const Cursor& cursor, std::string_view prefix, int width = 0);

}  // namespace torq::db
